#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary prefix and checks what a desktop finds
# there: the program and its command-line tool, its menu entry, its metainfo,
# its MIME types, its icon, its man pages and its manual.
set -uo pipefail
build=$1
version=$2
id=org.zovaria.Zovaria
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
share=$prefix/share
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

cmake --install "$build" --prefix "$prefix" >/dev/null || {
    echo "FAIL: cmake --install" >&2
    exit 1
}

out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/zovaria" --version) || fail "installed zovaria --version"
[[ $out == "zovaria $version" ]] || fail "installed zovaria --version printed '$out'"

desktop=$share/applications/$id.desktop
out=$(desktop-file-validate "$desktop" 2>&1) && [[ -z $out ]] || fail "desktop-file-validate: $out"
grep -qx 'Exec=zovaria %f' "$desktop" || fail "the desktop file does not run 'zovaria %f'"
grep -qx 'GenericName=Collection Manager' "$desktop" || fail "the desktop file's generic name"

metainfo=$share/metainfo/$id.metainfo.xml
out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
# The newest release listed is the one being installed.
release=$(xmllint --xpath 'string(/component/releases/release[1]/@version)' "$metainfo")
[[ $release == "$version" ]] || fail "the metainfo's newest release is '$release', the program is $version"

mimexml=$share/mime/packages/$id.xml
xmllint --noout "$mimexml" || fail "the MIME types do not parse"
# On the search path, the database speaks only of what is wrong with the file.
out=$(XDG_DATA_DIRS=$share:/usr/share update-mime-database "$share/mime" 2>&1) && [[ -z $out ]] ||
    fail "update-mime-database: $out"
declare -A types=([MKX]=music [VKX]=video [CKX]=comics [SKX]=software [BKX]=books [WKX]=wave [IKX]=midi
    [GKX]=graphics [MKP]=mp3 [CKP]=computer-parts)
for ending in "${!types[@]}"; do
    type=application/x-zovaria-${types[$ending]}
    for glob in "*.$ending" "*.${ending,,}"; do
        grep -qF ":$type:$glob" "$share/mime/globs2" || fail "no glob $glob for $type"
    done
    [[ -f $share/mime/application/x-zovaria-${types[$ending]}.xml ]] || fail "$type is not in the MIME database"
done

# The menu entry, the metainfo and the MIME package name the same ten types.
mime_types=$(xmllint --xpath '//*[local-name()="mime-type"]/@type' "$mimexml" | sed 's/.*type="\(.*\)"/\1/' | sort)
desktop_types=$(sed -n 's/^MimeType=//p' "$desktop" | tr ';' '\n' | sed '/^$/d' | sort)
metainfo_types=$(xmllint --xpath '//mediatype/text()' "$metainfo" | sort)
[[ $(wc -l <<<"$mime_types") == 10 ]] || fail "the MIME package has not ten types: $mime_types"
[[ $desktop_types == "$mime_types" ]] || fail "the desktop file's MIME types differ: $desktop_types"
[[ $metainfo_types == "$mime_types" ]] || fail "the metainfo's MIME types differ: $metainfo_types"

icons=$share/icons/hicolor
xmllint --noout "$icons/scalable/apps/$id.svg" || fail "the SVG icon does not parse"
for size in 16 32 48 64 128 256; do
    png=$icons/${size}x${size}/apps/$id.png
    [[ $(file -b "$png") == "PNG image data, $size x $size,"* ]] || fail "$png is not a ${size}x${size} PNG"
done

man=$share/man/man1/zovaria.1.gz
out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$man" 2>"$prefix/man.err")
[[ ! -s $prefix/man.err ]] || fail "man -l: $(cat "$prefix/man.err")"
[[ $out == *"zovaria [COLLECTION]"* && $out == *"Zovaria $version"* ]] || fail "the man page renders as: $out"

# The command-line tool runs without a display and has a page of its own.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/zovaria-tool" --version) || fail "installed zovaria-tool --version"
[[ $out == "zovaria-tool $version" ]] || fail "installed zovaria-tool --version printed '$out'"
printf 'x' >"$prefix/Damaged.MKX"
"$prefix/bin/zovaria-tool" check "$prefix/Damaged.MKX" >/dev/null
[[ $? == 1 ]] || fail "installed zovaria-tool check of a damaged file does not exit with 1"
man=$share/man/man1/zovaria-tool.1.gz
out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$man" 2>"$prefix/man.err")
[[ ! -s $prefix/man.err ]] || fail "man -l zovaria-tool: $(cat "$prefix/man.err")"
[[ $out == *"zovaria-tool info FILE..."* && $out == *"Zovaria $version"* ]] ||
    fail "the tool's man page renders as: $out"

# The manual, where the help window looks for it from the installed program.
manual=$share/doc/zovaria/manual
for page in index launcher music video software comics books mediafiles compparts itemlist import printing undo \
    tool formats; do
    [[ -f $manual/$page.html ]] || fail "the manual lacks $page.html"
done
[[ -f $manual/style.css ]] || fail "the manual lacks its style sheet"
[[ $(realpath -m "$prefix/bin/../share/doc/zovaria/manual") == $(realpath "$manual") ]] ||
    fail "the manual is not at the program's ../share/doc/zovaria/manual"
for f in "$manual"/*.html; do
    xmllint --html --noout "$f" 2>"$prefix/html.err" && [[ ! -s $prefix/html.err ]] ||
        fail "$(basename "$f") does not parse as HTML: $(cat "$prefix/html.err")"
done

exit $((failures > 0))
