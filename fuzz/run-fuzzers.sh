#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every libFuzzer fuzzer of a BREVANE_FUZZ build at once for a while, each on its seed corpus.
#   cmake -S . -B build/fuzz-libfuzzer -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
#         -DCMAKE_CXX_COMPILER=clang++ -DBREVANE_FUZZ=ON -DBREVANE_BUILD_TESTS=OFF
#   cmake --build build/fuzz-libfuzzer
#   bash fuzz/run-fuzzers.sh build/fuzz-libfuzzer 180 [workers per fuzzer]
# New corpus entries go to BUILD/fuzz-corpus/<target>/, crashers to BUILD/fuzz-artifacts/<target>/, the
# log of each fuzzer to BUILD/fuzz-logs/<target>.log.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: run-fuzzers.sh BUILD-DIR [SECONDS] [WORKERS]}" && pwd)
seconds=${2:-180}
workers=${3:-1}

# The targets write their army and nation files here; a memory file system keeps that fast.
export TMPDIR=${TMPDIR:-/dev/shm}
mkdir -p "$build/fuzz-logs"
pids=()
for fuzzer in "$build"/fuzz/fuzz_*; do
    name=$(basename "$fuzzer")
    case "$name" in *_replay) continue ;; esac
    corpus=${name#fuzz_}
    mkdir -p "$build/fuzz-corpus/$corpus" "$build/fuzz-artifacts/$corpus"
    "$fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -max_len=8192 \
        -dict="$source_dir/brevane.dict" -fork="$workers" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
        -artifact_prefix="$build/fuzz-artifacts/$corpus/" \
        "$build/fuzz-corpus/$corpus" "$source_dir/corpus/$corpus" >"$build/fuzz-logs/$name.log" 2>&1 &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
    wait "$pid" || status=1
done
ls -l "$build"/fuzz-artifacts/*
exit $status
