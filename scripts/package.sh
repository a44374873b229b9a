#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds Zovaria and makes its Debian package,
# build/zovaria_<version>_<arch>.deb. CPack packages what has been built, so
# the build comes first; the tests and benchmarks are left out here, and
# test.sh puts them back.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOVARIA_TESTS=OFF -DZOVARIA_BENCH=OFF >/dev/null
cmake --build "$root/build" -j "$(nproc)"
cd "$root/build"
cpack -G DEB
