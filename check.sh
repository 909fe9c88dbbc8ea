#!/bin/sh
# Sets up, builds and runs every test; then the same tests built with the address and
# undefined-behaviour sanitizers (in build-sanitize/), and each fuzz harness over its seeds
# and regression cases. Each stage runs only when the one before passed. Their output goes
# to build/check.log; the last line says how many tests ran, passed, failed and were
# skipped, and how long it took. The exit status is 0 when everything passed.
set -u
cd "$(dirname "$0")"
./setup.sh || exit 1
mkdir -p build
log=build/check.log
: >"$log"
started=$(date +%s)
ran=0 passed=0 failed=0 skipped=0
failed_at=""

# stage WHAT COMMAND...: runs COMMAND with its output into the log, unless a stage failed.
stage() {
    [ -z "$failed_at" ] || return 0
    what=$1
    shift
    echo "check: $what"
    printf '\n=== %s: %s\n' "$what" "$*" >>"$log"
    "$@" >>"$log" 2>&1 || failed_at=$what
}

# build FOLDER OPTION...: configures FOLDER with the options and builds it.
build() {
    folder=$1
    shift
    cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" &&
        cmake --build "$folder" -j "$(nproc)"
}

# One value of the <testsuite> element of a JUnit report: its attributes stand a line each.
junit_count() {
    sed -n "s/^[[:space:]]*$2=\"\([0-9]*\)\".*/\1/p" "$1" | head -n 1
}

# tests FOLDER: ctest in FOLDER, its report counted.
tests() {
    report=$PWD/$1/check-tests.xml
    rm -f "$report"
    (cd "$1" && ctest --output-on-failure -j "$(nproc)" --output-junit "$report")
    status=$?
    if [ -f "$report" ]; then
        n=$(junit_count "$report" tests) f=$(junit_count "$report" failures)
        s=$(($(junit_count "$report" skipped) + $(junit_count "$report" disabled)))
        ran=$((ran + n)) failed=$((failed + f)) skipped=$((skipped + s))
        passed=$((passed + n - f - s))
    fi
    return $status
}

# The fuzz check, each harness counted as a test.
fuzz_check() {
    out=build/check-fuzz.txt
    fuzz/run.sh check >"$out" 2>&1
    status=$?
    cat "$out"
    n=$(grep -cE '^[a-z0-9_]+: ' "$out") f=$(grep -cE '^[a-z0-9_]+: FAILED' "$out")
    ran=$((ran + n)) failed=$((failed + f)) passed=$((passed + n - f))
    return $status
}

stage "the build in build/" build build -DARTPACK_TESTS=ON -DARTPACK_BENCH=ON
stage "the tests in build/" tests build
stage "the sanitized build in build-sanitize/" build build-sanitize -DARTPACK_SANITIZE=ON \
    -DARTPACK_TESTS=ON -DARTPACK_BENCH=OFF
stage "the tests in build-sanitize/" tests build-sanitize
stage "the fuzz harnesses' check" fuzz_check

took=$(($(date +%s) - started))
counts="$ran tests ran, $passed passed, $failed failed, $skipped skipped"
time="in $((took / 60))m $((took % 60))s"
if [ -z "$failed_at" ]; then
    echo "check: all passed: $counts $time; the full log is $log"
    exit 0
fi
# What failed, from the log: the failed tests, the fuzz harnesses, or the build's errors.
grep -E '^[[:space:]]+[0-9]+ - .* \((Failed|Timeout|SEGFAULT|Subprocess aborted|Child aborted|Exception|Not Run)\)$|^[a-z0-9_]+: FAILED' \
    "$log" | sed 's/^[[:space:]]*/  /' | tail -n 40
case $failed_at in
    *build*) grep -E 'error|Error' "$log" | tail -n 10 ;;
esac
echo "check: FAILED in $failed_at: $counts $time; the full log is $log"
exit 1
