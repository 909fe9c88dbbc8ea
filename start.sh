#!/bin/sh
# Sets up, builds and starts the pack's main program from the pack folder, in the folder
# given (./start.sh ~/art) or, without one, in the pack's sample art.
set -eu
caller=$(pwd)
cd "$(dirname "$0")"
./setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
cd build/pack
if [ -x ./artview ]; then
    if [ $# -eq 0 ]; then
        set -- samples
    else
        # A folder named relative to where start.sh was run from.
        case $1 in
            /*) ;;
            *) folder=$caller/$1; shift; set -- "$folder" "$@" ;;
        esac
    fi
    exec ./artview "$@"
fi
echo "The pack is built in build/pack:"
ls
