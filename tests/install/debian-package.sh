#!/usr/bin/env bash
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
deb=$(ls "$out"/zovaria_"$version"_*.deb 2>/dev/null)
[[ -f $deb ]] || {
    echo "FAIL: no zovaria_${version}_*.deb in: $(ls "$out")" >&2
    exit 1
}

[[ $(dpkg-deb -f "$deb" Package) == zovaria ]] || fail "package name"
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "package version"
depends=$(dpkg-deb -f "$deb" Depends)
names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
# Found by dpkg-shlibdeps from the program's libraries, and the one plugin it cannot see.
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 qt6-qpa-plugins; do
    grep -qxF "$package" <<<"$names" || fail "Depends lacks $package: $depends"
done

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in ./usr/bin/zovaria ./usr/bin/zovaria-tool ./usr/share/man/man1/zovaria-tool.1.gz \
    ./usr/share/applications/org.zovaria.Zovaria.desktop \
    ./usr/share/metainfo/org.zovaria.Zovaria.metainfo.xml ./usr/share/mime/packages/org.zovaria.Zovaria.xml \
    ./usr/share/icons/hicolor/scalable/apps/org.zovaria.Zovaria.svg \
    ./usr/share/icons/hicolor/48x48/apps/org.zovaria.Zovaria.png ./usr/share/man/man1/zovaria.1.gz; do
    grep -qxF "$file" <<<"$contents" || fail "the package lacks $file"
done
# The desktop's caches are built by the triggers of the packages that own
# them; a copy in the package would clash with theirs.
grep -E '^\./usr/share/(mime/[^p]|applications/mimeinfo\.cache|icons/hicolor/icon-theme\.cache)' <<<"$contents" &&
    fail "the package holds a cache"

exit $((failures > 0))
