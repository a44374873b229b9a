#!/usr/bin/env bash
# zovaria --version and --help answer on standard output and exit, as terminal
# programs do. No display is offered: were a window or the start-up message
# made, Qt would find no X server and abort.
set -uo pipefail
exe=$1
version=$2
failures=0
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

# A reply that cannot be written is a failure, not a success.
if [[ -w /dev/full ]]; then
    run --version >/dev/full && fail "--version into a full disk exits with 0"
fi

exit $((failures > 0))
