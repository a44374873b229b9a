#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# zovaria --version and --help answer on standard output and exit, as terminal
# programs do; any other option is refused with the usage on standard error and
# status 2. No display is offered: were a window or the start-up message made,
# Qt would find no X server and abort.
set -uo pipefail
exe=$1
version=$2
failures=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$exe" "$@"
}

out=$(run --version) || fail "--version exits with $?"
[[ $out == "zovaria $version" ]] || fail "--version printed '$out'"

for option in --help -h; do
    out=$(run "$option") || fail "$option exits with $?"
    [[ $out == "Usage: zovaria [COLLECTION]"* ]] || fail "$option printed '$out'"
done

for args in --bogus -x "--help extra" "Rock.MKX --bogus"; do
    # shellcheck disable=SC2086 # split on purpose: some cases are two arguments
    out=$(run $args 2>"$tmp/err")
    rc=$?
    [[ $rc == 2 ]] || fail "'$args' exits with $rc"
    [[ -z $out ]] || fail "'$args' printed '$out' on standard output"
    err=$(<"$tmp/err")
    [[ $err == "zovaria: "*$'\n'"Usage: zovaria [COLLECTION]"* ]] || fail "'$args' printed '$err' on standard error"
done

# A reply that cannot be written is a failure, not a success.
if [[ -w /dev/full ]]; then
    run --version >/dev/full && fail "--version into a full disk exits with 0"
fi

exit $((failures > 0))
