#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds Zovaria with its tests and benchmarks, and
# runs every test; then builds it again with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test once more; then runs each fuzz
# target over its seed corpus and for a few seconds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
jobs=$(nproc)

cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOVARIA_TESTS=ON -DZOVARIA_BENCH=ON >/dev/null
cmake --build "$root/build" -j "$jobs"
(cd "$root/build" && ctest --output-on-failure -j "$jobs")

cmake -S "$root" -B "$root/build-sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOVARIA_TESTS=ON \
    -DZOVARIA_SANITIZE=ON >/dev/null
cmake --build "$root/build-sanitize" -j "$jobs"
(cd "$root/build-sanitize" && ctest --output-on-failure -j "$jobs")

"$root/scripts/fuzz.sh" 5
