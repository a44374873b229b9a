#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian 12 packages that building, running and testing Zovaria
# need and that this machine lacks. Uses sudo when not run as root.
set -euo pipefail

# zlib1g-dev: the import unpacks Tellico's zipped collection files.
# xvfb and xauth: the windows are tested on a virtual X server as well.
# fonts-dejavu-core is what fontconfig gives the windows for "Sans Serif" and
# fonts-liberation the metric-compatible faces; both have a glyph for every
# Windows-1252 character a collection can hold, and for Greek and Cyrillic.
# fonts-wqy-microhei is the face Qt falls back on for Chinese, Japanese and
# Korean, which a Unicode collection holds and its printouts show.
packages=(cmake make g++ pkg-config qt6-base-dev zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev
    fonts-dejavu-core fonts-liberation fonts-wqy-microhei xvfb xauth)
# qt6-base-private-dev: the tests switch on the platform's accessibility, as a screen reader does.
packages+=(qt6-base-private-dev)
# librsvg2-bin draws the icon's PNG sizes from its SVG at build time.
packages+=(librsvg2-bin)
# The media file collections read the tags of sound files with TagLib, and
# the headers of TIFF pictures (among others) through Qt's image plugins.
packages+=(libtag1-dev qt6-image-formats-plugins)
# The summary draws its charts with Qt Charts (whose CMake files want the
# OpenGL module's, which Debian packages apart) and saves them as SVG.
packages+=(qt6-charts-dev libqt6opengl6-dev qt6-svg-dev)
# libicu-dev: Unicode collections upper-case and fold their text by ICU's tables.
packages+=(libicu-dev)
# fonts-wqy-microhei: the windows of a Unicode collection show Chinese and
# Japanese text, which the faces above have no glyphs for.
packages+=(fonts-wqy-microhei)
# xdg-utils: Open File asks the desktop (xdg-mime) whether a program takes the file.
packages+=(xdg-utils)
# The Debian package (dpkg-dev and file for its library dependencies) and the
# checks of what gets installed: desktop file, metainfo, MIME types, man page,
# and Debian's own checks of the package (lintian).
packages+=(dpkg-dev file desktop-file-utils appstream shared-mime-info libxml2-utils man-db lintian)
# clang and its runtime libraries (libFuzzer, the sanitizers) for the fuzz targets.
packages+=(clang libclang-rt-14-dev)
if [[ "${1:-}" == "--with-tools" ]]; then
    # For looking at the program and its printouts: screenshots, PDF pages, keys sent to a window.
    packages+=(imagemagick xdotool)
fi
# poppler-utils: pdftotext reads back the text of a printout written to a PDF.
packages+=(poppler-utils)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if ((${#missing[@]})); then
    sudo=""
    if [[ $(id -u) -ne 0 ]]; then
        sudo="sudo"
    fi
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
