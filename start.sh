#!/bin/sh
# Sets up, builds and starts the pack's main program from the pack folder, in the folder
# given (./start.sh ~/art), on the file given (./start.sh ~/art/logo.ans) or, without
# either, in the pack's sample art. It installs only what building and running the pack
# need, and builds the programs and their data, not the tests, benchmarks or fuzz harnesses.
set -eu
caller=$(pwd)
cd "$(dirname "$0")"
./setup.sh pack
# A new build folder leaves the tests and benchmarks out, whose packages may be missing; one
# that has them keeps them, and only the pack is built.
options=""
[ -f build/CMakeCache.txt ] || options="-DARTPACK_TESTS=OFF -DARTPACK_BENCH=OFF"
# shellcheck disable=SC2086
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo $options >/dev/null
cmake --build build --target pack -j "$(nproc)"
cd build/pack
if [ -x ./artview ]; then
    if [ $# -eq 0 ]; then
        set -- samples
    else
        # A folder or file named relative to where start.sh was run from.
        case $1 in
            /* | -*) ;;
            *) where=$caller/$1; shift; set -- "$where" "$@" ;;
        esac
    fi
    exec ./artview "$@"
fi
echo "The pack is built in build/pack:"
ls
