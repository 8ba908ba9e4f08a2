#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every libFuzzer fuzzer of a BREVANE_FUZZ build at once for a while, each on its seed corpus, and
# fails when any of them found a crash, a sanitizer report, a hang or a leak.
#   cmake -S . -B build/fuzz-libfuzzer -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
#         -DCMAKE_CXX_COMPILER=clang++ -DBREVANE_FUZZ=ON -DBREVANE_BUILD_TESTS=OFF
#   cmake --build build/fuzz-libfuzzer
#   bash fuzz/run-fuzzers.sh build/fuzz-libfuzzer 60          # one process per fuzzer, stops at a fault
#   bash fuzz/run-fuzzers.sh build/fuzz-libfuzzer 1800 4      # four workers per fuzzer, goes on past faults
# New corpus entries go to BUILD/fuzz-corpus/<target>/, faults to BUILD/fuzz-artifacts/<target>/, the
# log of each fuzzer to BUILD/fuzz-logs/<target>.log. At the end a table gives for each fuzzer the inputs
# run, the coverage (edges and features) and the faults found.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: run-fuzzers.sh BUILD-DIR [SECONDS] [WORKERS]}" && pwd)
seconds=${2:-180}
workers=${3:-0}

# The targets write their army and nation files here; a memory file system keeps that fast.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi
mkdir -p "$build/fuzz-logs"
fuzzers=()
for fuzzer in "$build"/fuzz/fuzz_*; do
    case "$(basename "$fuzzer")" in *_replay) continue ;; esac
    [ -x "$fuzzer" ] && fuzzers+=("$fuzzer")
done
if [ ${#fuzzers[@]} -eq 0 ]; then
    echo "run-fuzzers.sh: no fuzzers in $build/fuzz (configure with -DBREVANE_FUZZ=ON)" >&2
    exit 2
fi

pids=()
for fuzzer in "${fuzzers[@]}"; do
    name=$(basename "$fuzzer")
    corpus=${name#fuzz_}
    mkdir -p "$build/fuzz-corpus/$corpus" "$build/fuzz-artifacts/$corpus"
    mode=()
    if [ "$workers" -gt 0 ]; then
        mode=(-fork="$workers" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
    fi
    "$fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -max_len=8192 -print_final_stats=1 \
        -dict="$source_dir/brevane.dict" "${mode[@]}" -artifact_prefix="$build/fuzz-artifacts/$corpus/" \
        "$build/fuzz-corpus/$corpus" "$source_dir/corpus/$corpus" >"$build/fuzz-logs/$name.log" 2>&1 &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
    wait "$pid" || status=1
done

printf '%-24s %12s %8s %9s %8s %8s  %s\n' fuzzer inputs edges features corpus slowest faults
for fuzzer in "${fuzzers[@]}"; do
    name=$(basename "$fuzzer")
    corpus=${name#fuzz_}
    log="$build/fuzz-logs/$name.log"
    # The last status line: "#N ... cov: E ft: F corp: C..." (one process) or "#N: cov: E ft: F corp: C" (fork).
    runs='' edges='' features='' entries=''
    read -r runs edges features entries < <(grep -E '^#[0-9]+:?[[:space:]]' "$log" | tail -1 |
        sed -E 's/^#([0-9]+):?.* cov: ([0-9]+) ft: ([0-9]+) corp: ([0-9]+).*/\1 \2 \3 \4/') || true
    # One process reports the slowest input in its final statistics (whole seconds).
    slowest=$(sed -n 's/^stat::slowest_unit_time_sec: *//p' "$log" | tail -1)
    faults=$(find "$build/fuzz-artifacts/$corpus" -type f | wc -l)
    printf '%-24s %12s %8s %9s %8s %8s  %s\n' "$name" "${runs:-?}" "${edges:-?}" "${features:-?}" \
        "${entries:-?}" "${slowest:+${slowest} s}" "$faults"
    if [ "$faults" -gt 0 ]; then
        status=1
        find "$build/fuzz-artifacts/$corpus" -type f | sed 's/^/  /'
        grep -E 'fuzz check failed|ERROR: |SUMMARY: ' "$log" | head -5 | sed 's/^/  /'
    fi
done
exit $status
