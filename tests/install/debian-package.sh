#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from the install rules and checks that it names
# the libraries the program needs and holds what the desktop looks for.
set -uo pipefail
build=$1
version=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

log=$(cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" 2>&1) || {
    echo "FAIL: cpack: $log" >&2
    exit 1
}
deb=$(ls "$out"/zovaria_"$version"-*_*.deb 2>/dev/null)
[[ -f $deb ]] || {
    echo "FAIL: no zovaria_${version}-*_*.deb in: $(ls "$out")" >&2
    exit 1
}

[[ $(dpkg-deb -f "$deb" Package) == zovaria ]] || fail "package name"
# The program's version and the packaging's revision, which its changelog names.
package_version=$(dpkg-deb -f "$deb" Version)
[[ $package_version =~ ^"$version"-[1-9][0-9]*$ ]] || fail "package version $package_version"
depends=$(dpkg-deb -f "$deb" Depends)
names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
# Found by dpkg-shlibdeps from the program's libraries, and the one plugin it cannot see.
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libtag1v5 qt6-qpa-plugins; do
    grep -qxF "$package" <<<"$names" || fail "Depends lacks $package: $depends"
done

recommends=$(dpkg-deb -f "$deb" Recommends)
grep -qw qt6-image-formats-plugins <<<"$recommends" || fail "Recommends lacks qt6-image-formats-plugins: $recommends"
grep -qw fonts-wqy-microhei <<<"$recommends" || fail "Recommends lacks a face for Chinese, Japanese and Korean: $recommends"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in ./usr/bin/zovaria ./usr/bin/zovaria-tool ./usr/share/man/man1/zovaria-tool.1.gz \
    ./usr/share/applications/org.zovaria.Zovaria.desktop \
    ./usr/share/metainfo/org.zovaria.Zovaria.metainfo.xml ./usr/share/mime/packages/org.zovaria.Zovaria.xml \
    ./usr/share/icons/hicolor/scalable/apps/org.zovaria.Zovaria.svg \
    ./usr/share/icons/hicolor/48x48/apps/org.zovaria.Zovaria.png ./usr/share/man/man1/zovaria.1.gz \
    ./usr/share/doc/zovaria/manual/index.html ./usr/share/doc/zovaria/manual/formats.html \
    ./usr/share/doc/zovaria/manual/style.css; do
    grep -qxF "$file" <<<"$contents" || fail "the package lacks $file"
done
tree=$out/tree
dpkg-deb -x "$deb" "$tree"
doc=$tree/usr/share/doc/zovaria
copyright=$doc/copyright
if [[ -f $copyright && ! -L $copyright ]]; then
    [[ $(head -n 1 "$copyright") == "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ]] ||
        fail "the copyright file is not in the machine-readable format: $(head -n 1 "$copyright")"
    # Every file falls under the licence the metainfo names (GPL-3.0-or-later).
    licence=$(awk '/^Files: \*$/ {found = 1; next} found && /^License:/ {print $2; exit}' "$copyright")
    [[ $licence == GPL-3+ ]] || fail "the copyright file gives 'Files: *' the licence '$licence'"
    grep -qF /usr/share/common-licenses/GPL-3 "$copyright" || fail "the copyright file does not point at the GPL's text"
else
    fail "no plain file usr/share/doc/zovaria/copyright"
fi
changelog=$doc/changelog.Debian.gz
if gzip -t "$changelog" 2>/dev/null; then
    # gzip -n: no file name (flag bit 3) and no time (bytes 4 to 7) in the header.
    header=$(od -An -tx1 -N8 "$changelog" | tr -d ' \n')
    ((!(0x${header:6:2} & 8))) && [[ ${header:8:8} == 00000000 ]] ||
        fail "changelog.Debian.gz carries a name or a time: $header"
    gzip -dc "$changelog" >"$out/changelog"
    entry=$(dpkg-parsechangelog -l "$out/changelog" -S Version 2>&1) || fail "dpkg-parsechangelog: $entry"
    [[ $entry == "$package_version" ]] || fail "the changelog's newest entry is '$entry', the package $package_version"
    [[ $(dpkg-parsechangelog -l "$out/changelog" -S Source) == zovaria ]] || fail "the changelog is not zovaria's"
else
    fail "no gzip file usr/share/doc/zovaria/changelog.Debian.gz"
fi

# The desktop's caches are built by the triggers of the packages that own
# them; a copy in the package would clash with theirs.
grep -E '^\./usr/share/(mime/[^p]|applications/mimeinfo\.cache|icons/hicolor/icon-theme\.cache)' <<<"$contents" &&
    fail "the package holds a cache"

exit $((failures > 0))
