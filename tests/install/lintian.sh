#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package and has lintian check it as Debian checks what it
# takes: any error or warning fails. Informational tags are shown, not failed.
set -uo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

log=$(cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" 2>&1) || {
    echo "FAIL: cpack: $log" >&2
    exit 1
}
debs=("$out"/zovaria_*.deb)
[[ -f ${debs[0]} ]] || {
    echo "FAIL: no zovaria_*.deb in: $(ls "$out")" >&2
    exit 1
}
lintian --fail-on error,warning --display-info --tag-display-limit 0 "${debs[0]}" || {
    echo "FAIL: lintian finds errors or warnings in ${debs[0]##*/}" >&2
    exit 1
}
