#!/bin/sh
# Sets up, builds and runs every test; then the same tests built with the address and
# undefined-behaviour sanitizers (in build-sanitize/), and each fuzz harness over its seeds
# and regression cases.
set -eu
cd "$(dirname "$0")"
./setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
(cd build && ctest --output-on-failure -j "$(nproc)")

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DARTPACK_SANITIZE=ON \
    -DARTPACK_BENCH=OFF >/dev/null
cmake --build build-sanitize -j "$(nproc)"
(cd build-sanitize && ctest --output-on-failure -j "$(nproc)")

fuzz/run.sh check
