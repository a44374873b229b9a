#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The metainfo passes appstreamcli's most pedantic validation, and says under
# which licences the program and the metainfo itself are.
set -uo pipefail
metainfo=$1
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# --strict fails on any warning or info; pedantic hints only print, so they
# are read here. The one let pass: the id carries a capital, as the desktop
# file's name, the icon's and the running program's do; an id must never
# change once released, and every desktop already knows this one.
allowed='cid-contains-uppercase-letter'
out=$(appstreamcli validate --pedantic --strict --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
hints=$(grep -E '^[EWIP]: ' <<<"$out" | awk '{print $3}' | grep -vxF "$allowed")
[[ -z $hints ]] || fail "appstreamcli validate --pedantic: $out"

value() {
    xmllint --xpath "string($1)" "$metainfo"
}
[[ $(value /component/project_license) == GPL-3.0-or-later ]] || fail "project_license: $(value /component/project_license)"
[[ $(value /component/metadata_license) == CC0-1.0 ]] || fail "metadata_license: $(value /component/metadata_license)"

exit $((failures > 0))
