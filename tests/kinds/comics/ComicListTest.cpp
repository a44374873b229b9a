// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/comics/ComicList.h"

#include "kinds/comics/Comic.h"
#include "kinds/comics/ComicExport.h"
#include "print/ListKind.h"

#include <gtest/gtest.h>

using namespace zov;
using test::ByteVector;
using test::Comic;

namespace {

using Lines = std::vector<std::string>;

// Checks the lines the comic printout makes of a record and the lines of the text export.
// entries() runs itemEntries() on a single record and returns the n entries that start at index 1
// of the buffer. fullComic() and comicLines belong together, one being the record and the other
// its expected print, so a change to one needs a change to the other. The later tests write whole
// files to a temporary directory and go through spoolItems() and exportCollection().
Lines entries(const Comic& comic, int item = 2, int count = 7)
{
    PrintLines lines;
    const int n = itemEntries(comics::listKind(), comic.bytes, item, count, lines);
    return Lines(lines.begin() + 1, lines.begin() + 1 + n);
}

Lines operator+(Lines a, const Lines& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::string separator = "     " + std::string(70, '-');
const std::string notesHeading = std::string(35, ' ') + "Notes";

// The prices are scaled by 10 000: 15000 prints as 1.5 and 1234567 as 123.4567. All five notes are
// blank, so a test adds the ones it needs.
Comic fullComic()
{
    return Comic::written("Watchmen #1")
        .title("Watchmen")
        .publisher("DC")
        .date("09/1986")
        .purchase(15000)
        .current(1234567)
        .artists("Gibbons")
        .heroes("Rorschach")
        .villains("Veidt")
        .first("Comedian")
        .bagged(1)
        .boarded(0);
}

// These 14 entries come before any note. "2 of 7" comes from the default arguments of entries().
const Lines comicLines = {
    "Record #          :  2 of 7",   "Comic Name        : Watchmen #1",
    "Comic Title       : Watchmen",  "Publisher         : DC",
    "Aquisition Date   : 09/1986",   "Purchase Price    : 1.5",
    "Current Price     : 123.4567",  "Artists           : Gibbons",
    "Hero(es)          : Rorschach", "Villain(s)        : Veidt",
    "First Appearance  : Comedian",  "Bagged            : Yes",
    "Boarded           : No",        notesHeading,
};

TEST(ComicList, HeaderAndTitle)
{
    const ListKind kind = comics::listKind();
    EXPECT_EQ(pageHeaderText(kind, "1.0.0 "), "Zovaria V1.0.0  - Comic Collection Printout Page #");
    EXPECT_EQ(listTitle(kind, "1.0.0 "), "Zovaria V1.0.0  - Comic Collection");
    EXPECT_FALSE(kind.countFromFile);
}

TEST(ComicList, NotesUpToTheFirstUnwrittenOrBlankSlotUnderAHeadingAlwaysThere)
{
    // Every note written blank: the heading alone, separator in entry 16.
    Lines e = entries(fullComic());
    EXPECT_EQ(e, (comicLines + Lines{"", separator}));
    EXPECT_EQ(e.size(), 16u);

    Comic c = fullComic();
    // Slot 3 stays blank, so the list ends after note 2 and note 4 is not printed.
    c.note(1, "Signed  ").note(2, "Variant").note(4, "after the gap");
    EXPECT_EQ(entries(c),
              (comicLines + Lines{"Note  1           : Signed", "Note  2           : Variant", "", separator}));
    for (int i = 1; i <= 5; ++i)
        c.note(i, "n" + std::to_string(i));
    EXPECT_EQ(entries(c).size(), 14u + 5 + 2);
    // A slot never written stops the list as well.
    std::fill(c.bytes.begin() + 200, c.bytes.begin() + 250, 0);
    EXPECT_EQ(entries(c).size(), 14u + 2 + 2);
}

TEST(ComicList, DeletedItemsAndOddFlags)
{
    // A deleted item prints this one line, even with a note left in its record.
    EXPECT_EQ(entries(Comic::deleted().note(1, "left"), 3, 5), Lines{"Record # 3 Has been deleted."});
    EXPECT_EQ(entries(Comic::written(" DELETED"), 3, 5).size(), 16u); // only trailing blanks are ignored
    Comic c = fullComic();
    c.bagged(2).boarded(-1);
    const Lines e = entries(c);
    // Only 1 and 0 become Yes and No in these tests; 2 and -1 print as numbers.
    EXPECT_EQ(e[11], "Bagged            : 2");
    EXPECT_EQ(e[12], "Boarded           : -1");
}

TEST(ComicList, TheCountIsTheWindowsAndDeletedItemsAreNumbered)
{
    test::TempDir dir;
    const std::string path = dir.file("Shelf.CKX");
    // The header claims 9 items, but the caller passes 3, and the entries say "of 3".
    test::writeFile(path, test::comicFile({fullComic(), Comic::deleted(), fullComic()}, 9));
    PrintLines lines;
    std::vector<std::pair<std::string, int>> seen;
    ASSERT_TRUE(spoolItems(path, comics::listKind(), 3, lines, [&](PrintLines& l, int n) {
        seen.emplace_back(l[1], n);
        return Status{};
    }));
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"Record #          :  1 of 3", 16},
                                                              {"Record # 2 Has been deleted.", 1},
                                                              {"Record #          :  3 of 3", 16}}));
}

TEST(ComicExport, OneLinePerWrittenNoteAndNoneForADeletedItem)
{
    test::TempDir dir;
    const std::string path = dir.file("Shelf.CKX");
    Comic gap = fullComic();
    gap.title("Say \"Hi\"").note(1, "a").note(3, "c  ");
    // Zeros make note 2, and below it notes 4 and 5, never written. The export skips such a slot
    // and goes on to note 3, where the printout would stop.
    std::fill(gap.bytes.begin() + 150, gap.bytes.begin() + 200, 0);
    std::fill(gap.bytes.begin() + 250, gap.bytes.begin() + 350, 0);
    test::writeFile(path, test::comicFile({gap, Comic::deleted(), Comic().book("Never written notes")}));
    const std::string out = dir.file("out.csv");
    ASSERT_TRUE(exportCollection(path, 3, comics::exportKind(), out));
    EXPECT_EQ(test::readText(out), "\"Watchmen #1\",\"Say \"Hi\"\",\"a\"\r\n"
                                   "\"Watchmen #1\",\"Say \"Hi\"\",\"c\"\r\n");
    // A count of 0 still replaces the earlier output, leaving an empty file.
    ASSERT_TRUE(exportCollection(path, 0, comics::exportKind(), out));
    EXPECT_EQ(test::readText(out), "");
}

} // namespace
