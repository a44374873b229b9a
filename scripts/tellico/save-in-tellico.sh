#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Has Tellico open a collection file, change one value and save the file with
# its own Save, on a virtual display:
#
#     scripts/tellico/save-in-tellico.sh FILE.tc [ENTRY FIELD VALUE]
#
# Tellico (the peer cataloguer, package tellico) is needed only for this.
# Its D-Bus exports drop the loans, so the file is saved as a user saves it.
set -eu
if [ "${1:-}" != "--inside" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- "$0" --inside "$@"
fi
shift
file=$(realpath "$1")
entry=${2:-1}
field=${3:-comments}
value=${4:-Saved by Tellico}
before=$(stat -c %Y.%s "$file")
# Tellico's web view will not start as root without this.
QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox tellico >"${TMPDIR:-/tmp}/tellico-save.log" 2>&1 &
pid=$!
call() { gdbus call --session --dest org.kde.tellico "$@"; }
window=/tellico/MainWindow_1
for _ in $(seq 1 120); do
    call --object-path /Tellico --method org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1 && break
    sleep 1
done
call --object-path /Tellico --method org.kde.tellico.openFile "file://$file" >/dev/null
# Loading takes a while for a large file: the entry to change is there once it is loaded.
for _ in $(seq 1 600); do
    if call --object-path /Collections --method org.kde.tellico.setEntryValue "$entry" "$field" "$value" \
        2>/dev/null | grep -q true; then
        break
    fi
    sleep 1
done
call --object-path $window --method org.kde.KMainWindow.activateAction file_save >/dev/null
for _ in $(seq 1 600); do
    [ "$(stat -c %Y.%s "$file")" != "$before" ] && [ "$(call --object-path $window \
        --method org.kde.KMainWindow.actionIsEnabled file_save)" = "(false,)" ] && break
    sleep 1
done
call --object-path $window --method org.kde.KMainWindow.activateAction file_quit >/dev/null 2>&1 || true
sleep 2
kill "$pid" 2>/dev/null || true
[ "$(stat -c %Y.%s "$file")" != "$before" ] || { echo "Tellico did not save $file" >&2; exit 1; }
echo "$file: saved by Tellico"
