#!/bin/sh
# Sets up, builds and starts the pack's main program from the pack folder.
set -eu
cd "$(dirname "$0")"
./setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
cd build/pack
if [ -x ./artview ]; then
    exec ./artview "$@"
fi
echo "The pack is built in build/pack:"
ls
