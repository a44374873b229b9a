#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every include runs down the layers: app -> kinds -> engines (sort, search,
# print, import, browse) -> ui -> collection; the tool uses the core alone. Static
# libraries may still link a call upwards by chance, so the includes are
# what is checked (the tool may use the Qt-free part of app). Prints each
# include that runs upwards; fails on any.
set -uo pipefail
src=${1:?usage: layers.sh SRC}
status=0
check() {
    local folder=$1 pattern=$2
    local found
    found=$(grep -rnE "^#include [\"<]($pattern)" "$src/$folder" --include='*.cpp' --include='*.h' || true)
    if [[ -n $found ]]; then
        echo "$found"
        status=1
    fi
}
check collection 'ui/|browse/|sort/|search/|print/|kinds/|app/|Q'
check ui 'browse/|sort/|search/|print/|kinds/|app/'
for engine in browse sort search print import; do
    check "$engine" 'kinds/|app/'
done
check kinds 'app/'
check tool 'ui/|Q|app/(Forms|IO|Icons|Main|frm|OpenCollection)'
exit $status
