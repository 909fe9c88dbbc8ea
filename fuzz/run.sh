#!/bin/bash
# Builds the fuzz harnesses in build-fuzz/ with clang and the address, undefined-behaviour
# and fuzzer sanitizers, then runs each for SECONDS (default 30) on its seeds (and, for the
# harnesses of art, RIP and module files, the corpus beside the checkout when it is there
# and the sample art of data/).
#   fuzz/run.sh [SECONDS] [HARNESS...]     FUZZ_JOBS=N runs N harnesses at once (default 1)
# A crash, hang or sanitizer report leaves its input in build-fuzz/artifacts/ and makes the
# script fail; the run's output is in build-fuzz/logs/.
#   fuzz/run.sh check [HARNESS...]
# builds the same and runs each harness once on every file of its seeds and of its
# regression cases (fuzz/regressions/HARNESS/, inputs that once failed); it fails when one
# fails. CI runs it.
set -u
cd "$(dirname "$0")/.."
root=$(pwd)
mode=fuzz
if [ "${1:-}" = check ]; then
    mode=check
    shift
fi
seconds=${1:-30}
[ $mode = fuzz ] && shift $(( $# > 0 ? 1 : 0 ))
all="rip_script rip_collection rip_icon ansiscreen ansi_render ansi_reader art_file bin_reader tagsmith
xbin_loader adf_loader idf_loader pcboard_loader tundra_loader text_loader art_reader
key_decoder cell_writer key_script dos_names bgi_images appform_font dsm_load dsm_play sound_config
mod_convert song_source"
harnesses=${*:-$all}
jobs=${FUZZ_JOBS:-1}
build=$root/build-fuzz
corpus_dir=$root/../shared/corpus

flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
targets=""
for h in $harnesses; do targets="$targets fuzz_$h"; done
mkdir -p "$build"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DARTPACK_FUZZ=ON -DARTPACK_TESTS=OFF \
    -DARTPACK_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" >"$build/configure.log" 2>&1 ||
    { cat "$build/configure.log"; exit 1; }
# shellcheck disable=SC2086
cmake --build "$build" -j4 --target $targets || exit 1
export UBSAN_OPTIONS=print_stacktrace=1

# Each harness once over each of its seeds and regression cases.
if [ $mode = check ]; then
    mkdir -p "$build/logs"
    failed=0
    for h in $harnesses; do
        log=$build/logs/$h-check.log
        inputs=$(find "$root/fuzz/seeds/$h" "$root/fuzz/regressions/$h" -type f 2>/dev/null | sort)
        # Without inputs the harness would fuzz on and on.
        [ -n "$inputs" ] || { echo "$h: FAILED, no seeds"; failed=1; continue; }
        # shellcheck disable=SC2086
        if "$build/fuzz/fuzz_$h" -timeout=10 -rss_limit_mb=2048 $inputs >"$log" 2>&1; then
            echo "$h: $(echo "$inputs" | wc -w) inputs, no fault"
        else
            echo "$h: FAILED, see $log"
            grep -E "^(==[0-9]+==ERROR|SUMMARY|Running: )" "$log" | tail -5
            failed=1
        fi
    done
    exit $failed
fi

# Art files for a harness, from the corpus beside the checkout and the samples in data/,
# linked (never copied) into the build folder.
extra_corpus() {
    local h=$1 dir=$build/corpus-art/$1 samples=$root/data/artview/samples patterns
    case $h in
        rip_script) patterns="$corpus_dir/rip/*.[rR][iI][pP]" ;;
        ansiscreen | art_file | ansi_reader | tagsmith)
            patterns="$corpus_dir/ans/*.[aA][nN][sS] $samples/*.ANS" ;;
        bin_reader) patterns="$corpus_dir/bin/*.[bB][iI][nN] $samples/*.BIN" ;;
        # The loaders read any art: the corpus's is other formats' input to them, and
        # files of their own formats are taken wherever the corpus has them.
        xbin_loader | adf_loader | idf_loader | pcboard_loader | tundra_loader | text_loader | art_reader)
            patterns="$corpus_dir/*/*.[xX][bB] $corpus_dir/*/*.[aAiI][dD][fF] $corpus_dir/*/*.[pP][cC][bB]
                $corpus_dir/*/*.[tT][nN][dD] $corpus_dir/*/*.[aA][sS][cC] $corpus_dir/*/*.[nN][fF][oO]
                $corpus_dir/*/*.[tT][xX][tT] $corpus_dir/ans/*.[aA][nN][sS] $corpus_dir/bin/*.[bB][iI][nN]" ;;
        mod_convert) patterns="$corpus_dir/modules/*.[mM][oO][dD] $corpus_dir/modules/*.[sS]3[mM]" ;;
        *) return ;;
    esac
    mkdir -p "$dir"
    # shellcheck disable=SC2086
    for f in $patterns; do [ -f "$f" ] && ln -sf "$f" "$dir/"; done
    echo "$dir"
}

run_one() {
    local h=$1 log=$build/logs/$1.log dict=() max_len=65536
    # The direct player spends its time on each byte it plays to the screen: shorter inputs
    # keep that harness exploring rather than replaying long files.
    [ "$h" = art_file ] && max_len=16384
    mkdir -p "$build/corpus/$h" "$build/artifacts" "$build/logs"
    [ -f "$root/fuzz/dicts/$h.dict" ] && dict=(-dict="$root/fuzz/dicts/$h.dict")
    # shellcheck disable=SC2046
    "$build/fuzz/fuzz_$h" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len="$max_len" -print_final_stats=1 -artifact_prefix="$build/artifacts/$h-" "${dict[@]}" \
        "$build/corpus/$h" "$root/fuzz/seeds/$h" $(extra_corpus "$h") >"$log" 2>&1
    local status=$?
    local runs speed
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    if [ $status -eq 0 ]; then
        echo "$h: ${runs:-?} runs, ${speed:-?} exec/s"
    else
        echo "$h: FAILED (status $status), see $log"
        grep -E "^(==[0-9]+==ERROR|SUMMARY|artifact_prefix|Test unit written)" "$log"
    fi
    return $status
}

failed=0
running=0
for h in $harnesses; do
    if [ "$running" -ge "$jobs" ]; then
        wait -n || failed=1
        running=$((running - 1))
    fi
    run_one "$h" &
    running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
done
exit $failed
