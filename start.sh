#!/bin/sh
# Sets up, builds and starts the pack's main program from the pack folder, in the folder
# given (./start.sh ~/art), on the file given (./start.sh ~/art/logo.ans) or, without
# either, in the pack's sample art. It installs only what building and running the pack
# need, and builds the programs and their data, not the tests, benchmarks or fuzz harnesses.
set -eu
caller=$(pwd)
cd "$(dirname "$0")"
./setup.sh pack
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DARTPACK_TESTS=OFF -DARTPACK_BENCH=OFF \
    >/dev/null
cmake --build build -j "$(nproc)"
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
