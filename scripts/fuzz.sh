#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets (clang, AddressSanitizer, UndefinedBehavior-
# Sanitizer) in build-fuzz/ and runs each over its seed corpus in fuzz/corpus/
# and then for the given number of seconds (default 5). New inputs go to a
# scratch corpus, never into the tree; a crash leaves its input in
# build-fuzz/crashes/ and fails the run. Each target runs held to 512 MB in
# all and 256 MB for one allocation, as an import is held, so that an input
# costing memory out of proportion to its size is found too.
#
#   ./scripts/fuzz.sh            a short run of every target
#   ./scripts/fuzz.sh 600        ten minutes each
#   ./scripts/fuzz.sh 60 FuzzDates
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-5}
shift || true
targets=("$@")
if ((${#targets[@]} == 0)); then
    targets=(FuzzNumbers FuzzDates FuzzText FuzzUtf8Field FuzzRecords FuzzMidi FuzzImport FuzzTellico)
fi

cmake -S "$root" -B "$root/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DZOVARIA_FUZZ=ON -DZOVARIA_TESTS=OFF -DZOVARIA_BENCH=OFF >/dev/null
cmake --build "$root/build-fuzz" -j "$(nproc)" --target "${targets[@]}"

# What the sanitizer keeps of freed memory, and does not give back, counts
# against the limit as well: held small, the limit tells of the inputs.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=32:allocator_release_to_os_interval_ms=500}

mkdir -p "$root/build-fuzz/crashes"
for t in "${targets[@]}"; do
    scratch="$root/build-fuzz/corpus/$t"
    mkdir -p "$scratch"
    echo "== $t: seeds, then ${seconds}s"
    "$root/build-fuzz/fuzz/$t" -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=512 -malloc_limit_mb=256 \
        -artifact_prefix="$root/build-fuzz/crashes/$t-" "$scratch" "$root/fuzz/corpus/$t" 2>&1 |
        grep -E '^(stat::number_of_executed_units|stat::new_units_added)|ERROR|SUMMARY|BINGO|Test unit written|out-of-memory|malloc\(' || true
    if ls "$root/build-fuzz/crashes/$t-"* >/dev/null 2>&1; then
        echo "$t found a failing input: $(ls "$root/build-fuzz/crashes/$t-"*)" >&2
        exit 1
    fi
done
