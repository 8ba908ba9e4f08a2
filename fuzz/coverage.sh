#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Line and branch coverage of core by each fuzz target's corpus: builds the replay programs with clang's
# source coverage and runs each over its seed corpus and the corpus a fuzzing run grew.
#   bash fuzz/coverage.sh CORPUS-DIR [BUILD-DIR]
# CORPUS-DIR holds one folder per target (army_file, paste, nation_file, strip_namespaces), as
# run-fuzzers.sh leaves them in BUILD/fuzz-corpus. Prints one summary line per target and for all.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
corpus=$(cd "${1:?usage: coverage.sh CORPUS-DIR [BUILD-DIR]}" && pwd)
build=${2:-$source_dir/build/fuzz-coverage}
profdata=$(command -v llvm-profdata || command -v llvm-profdata-14)
cov=$(command -v llvm-cov || command -v llvm-cov-14)

cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="-fprofile-instr-generate -fcoverage-mapping" -DBREVANE_BUILD_TESTS=ON >/dev/null
targets=(army_file paste nation_file strip_namespaces)
replays=()
for target in "${targets[@]}"; do
    replays+=("fuzz_${target}_replay")
done
cmake --build "$build" --target "${replays[@]}" >/dev/null

export TMPDIR=${TMPDIR:-/tmp}
rm -rf "$build/profiles"
mkdir -p "$build/profiles"
programs=()
for target in "${targets[@]}"; do
    program="$build/fuzz/fuzz_${target}_replay"
    inputs=("$source_dir/fuzz/corpus/$target")
    [ -d "$corpus/$target" ] && inputs+=("$corpus/$target")
    LLVM_PROFILE_FILE="$build/profiles/$target.profraw" "$program" "${inputs[@]}" >/dev/null 2>&1
    "$profdata" merge -sparse "$build/profiles/$target.profraw" -o "$build/profiles/$target.profdata"
    printf '%-18s ' "$target"
    "$cov" report "$program" -instr-profile="$build/profiles/$target.profdata" "$source_dir/src/core" |
        awk '/^TOTAL/ { printf "regions %s  functions %s  lines %s  branches %s\n", $4, $7, $10, $13 }'
    programs+=("$program")
done
objects=()
for program in "${programs[@]:1}"; do
    objects+=(-object "$program")
done
"$profdata" merge -sparse "$build"/profiles/*.profraw -o "$build/profiles/all.profdata"
printf '%-18s ' "all"
"$cov" report "${programs[0]}" "${objects[@]}" -instr-profile="$build/profiles/all.profdata" "$source_dir/src/core" 2>/dev/null |
    awk '/^TOTAL/ { printf "regions %s  functions %s  lines %s  branches %s\n", $4, $7, $10, $13 }'
