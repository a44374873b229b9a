# SPDX-License-Identifier: GPL-3.0-or-later
# Installing and packaging take what has been built; they never start a
# build of their own (a package made while the tests run must not relink the
# programs under them).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# The Debian package (cpack -G DEB): the install rules laid out under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zovaria)
set(CPACK_PACKAGE_VENDOR "The Zovaria developers")
set(CPACK_PACKAGE_CONTACT "The Zovaria developers <developers@zovaria.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cataloguer for private collections")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Zovaria keeps a catalogue of a private collection, one collection to a file:
music albums with their song titles and loans, video tapes and films, comics,
software, books, wave, MIDI, graphic and MP3 files on disk, and vintage
computer parts. Each kind has a window in which its items are browsed, added,
changed, deleted, sorted, searched, printed as a list and exported as
comma-separated text. zovaria-tool does the same from the command line,
without a display: it tells and checks what a collection file holds,
exports it (also with a header row or as JSON), writes its list file and
sorts it.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its platform plugin at run time, out of sight of dpkg-shlibdeps;
# without it no window opens.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# The MIME types, the menu's list of what opens which file and the icon
# theme's folders come alive through these.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, hicolor-icon-theme")
# Qt's plugins for TIFF and other pictures, loaded at run time as well: a
# graphic collection's TIFF files get their size and colours from them.
string(APPEND CPACK_DEBIAN_PACKAGE_RECOMMENDS ", qt6-image-formats-plugins")
# A Unicode collection's text in the windows and on paper: Latin, Greek and
# Cyrillic from DejaVu, which the windows' faces fall back on, and Chinese,
# Japanese and Korean from a face that holds them.
string(APPEND CPACK_DEBIAN_PACKAGE_RECOMMENDS ", fonts-dejavu-core, fonts-wqy-microhei | fonts-noto-cjk")
# A Debian version: the program's own, then the packaging's revision, which
# data/debian/changelog counts. With it the package is not a native one and
# its changelog is changelog.Debian.gz.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
# The changelog and the lintian overrides go into the package alone (a plain
# install is no Debian package), and the programs are stripped there.
set(CPACK_ZOVARIA_STRIP ${CMAKE_STRIP})
set(CPACK_ZOVARIA_DEBIAN_DIR ${CMAKE_CURRENT_SOURCE_DIR}/data/debian)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianPackageStage.cmake)
include(CPack)
