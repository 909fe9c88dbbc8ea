#!/bin/sh
# Installs the Debian packages the pack needs. Safe to run again: it installs only what is
# missing. Works as root and through sudo.
#   ./setup.sh pack   what building and running the pack need (./start.sh)
#   ./setup.sh        that, and what the tests, benchmarks, fuzzing and peers need (./check.sh)
set -eu

# What building and running the pack need, and why:
#   build-essential cmake pkg-config   the compiler and the build
#   libpng-dev                          PNG frames (snapshots, screenshots)
#   vgabios                             the VGA BIOS image: its 8x16, 8x14 and 8x8 font tables are
#                                       the machine's fonts and the base of the form's screen font
#   hershey-fonts-data                  the stroked graphics fonts
#   libsdl2-dev                         the window frontend: display, keyboard, sound
#   libasound2-dev                      the sound device switches off ALSA's own error lines
#   libx11-dev                          the window frontend ends cleanly when its display or
#                                       window goes away; the window tests read the X screen back
#   libchafa-dev                        graphics screens in a terminal
#   libxmp-dev                          modmaker reads tracker modules (MOD, S3M, XM, IT and more)
#                                       through it; the build makes the pack's song with modmaker
pack_packages="build-essential cmake pkg-config libpng-dev vgabios hershey-fonts-data
libsdl2-dev libasound2-dev libx11-dev libchafa-dev libxmp-dev"

# What the tests, the benchmarks, fuzzing and the peers need besides, and why:
#   googletest libgtest-dev libgmock-dev libbenchmark-dev   tests and benchmarks
#   xvfb xauth tmux                     tests of the window and terminal frontends
#   xdotool                             typing into the window in its tests
#   clang libclang-rt-14-dev            the fuzz harnesses (fuzz/run.sh): compiler and fuzzer runtime
#   valgrind                            the module loader's tests run under it, for leaks and stray reads
#   groff-base                          the install test formats each manual page and fails on
#                                       groff's warnings
#   ansilove                            the peer renderer of ANSI art to PNG that the viewer's benchmark
#                                       (bench/artview) measures beside its interpreter, and
#                                       bench/artpack-render beside artpack-render
#   openmpt123                          the peer tracker-module player that the sound kit's benchmarks
#                                       (bench/songintro) measure beside its mixer and its timing
#   python3                             bench/run's table of the benchmarks' figures
#   optipng                             tools/readme-pictures keeps the README's pictures small:
#                                       lossless palette PNGs of the snapshots
#   clang-format                        the test that every C++ file follows .clang-format
check_packages="googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth tmux xdotool
clang libclang-rt-14-dev valgrind groff-base ansilove openmpt123 python3 optipng clang-format"

case ${1:-all} in
    pack) packages=$pack_packages ;;
    all) packages="$pack_packages $check_packages" ;;
    *)
        echo "usage: ./setup.sh [pack]" >&2
        exit 2
        ;;
esac

missing=""
for p in $packages; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    as_root=""
elif command -v sudo >/dev/null 2>&1; then
    as_root="sudo"
else
    echo "setup: these packages are missing and there is no sudo to install them:$missing" >&2
    exit 1
fi
echo "setup: installing$missing"
export DEBIAN_FRONTEND=noninteractive
$as_root apt-get update -qq
# shellcheck disable=SC2086
$as_root apt-get install -y -qq --no-install-recommends $missing
