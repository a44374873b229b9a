// SPDX-License-Identifier: GPL-3.0-or-later
#include "WriteFaults.h"
#include "kinds/comics/Comic.h"
#include "kinds/comics/frmComicSort.h"
#include "kinds/comics/frmComics.h"

using namespace zov;
using test::ByteVector;
using test::WriteFaults;

namespace {

// Runs the comic window through the common write paths, then through leaving by the close box and
// starting a new collection, and has every fault tried on each.
const std::string name = "Heroes.CKX";

// The numbers in `deleted` are passed on to the item set, which lets the common paths ask for a
// file with deleted slots.
ByteVector comicFile(std::vector<int> deleted)
{
    return test::comicFile(test::comicSet(3, deleted));
}

QWidget* comics()
{
    return &Forms::get().comics();
}

TEST_F(WriteFaults, ComicWindow)
{
    std::vector<WriteFaults::Path> paths = test::commonPaths(
        "comics", name, comicFile, comics, "cmdUpdate", "cmdClearData", "txtCmic(0)", {},
        [] { return static_cast<QWidget*>(&Forms::get().comicSort()); }, "cmdBeginSort");
    // Exit Collection writes nothing; the close box writes the header.
    paths.push_back(test::leaving("comics", name, comicFile, comics, nullptr));
    paths.push_back(test::newCollection("comics", 2));
    for (const WriteFaults::Path& p : paths)
        runEveryFault(p);
    RecordProperty("cases", cases);
}

} // namespace
