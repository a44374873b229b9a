// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/software/SoftwareList.h"

#include "kinds/software/Package.h"
#include "print/ListKind.h"

#include <gtest/gtest.h>

using namespace zov;
using test::Package;

namespace {

using Lines = std::vector<std::string>;

// The entries 1 to n of an item.
Lines entries(const Package& p, int item = 2, int count = 7)
{
    const ListKind kind = software::listKind();
    PrintLines lines;
    const int n = itemEntries(kind, p.bytes, item, count, lines);
    // The entries count from 1, so lines[0] is skipped and n elements are copied: with n = 23 that
    // is lines[1] to lines[23].
    return Lines(lines.begin() + 1, lines.begin() + 1 + n);
}

const std::string separator = "     ----------------------------------------------------------------------";
const std::string heading = "                                   Program List";

// Current price is the largest signed 16-bit number, and cdRequired is 0 between two flags of 1,
// so the list shows both Yes and No.
Package fullPackage()
{
    return Package::written("Civilization")
        .publisher("MicroProse")
        .notes("manual missing")
        .purchase(-12)
        .current(32767)
        .media(1)
        .commercial(1)
        .cdRequired(0)
        .shareware(1);
}

// The eleven entries that come before the programs. They match fullPackage() and the default
// arguments of entries(), item 2 of 7, and must change with either.
const Lines itemLines = {
    "Record #          :  2 of 7",
    "Disk Label        : Civilization",
    "Publisher         : MicroProse",
    "Purchase Price    : -12",
    "Current Price     : 32767",
    "Media Type        : 5.25\" Floppy Disk",
    "Notes             : manual missing",
    "Commercial        : Yes",
    "CD Required       : No",
    "Shareware         : Yes",
    heading,
};

// The left side is taken by value, so the shared itemLines stays as it is.
Lines operator+(Lines a, const Lines& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(SoftwareList, HeaderAndTitle)
{
    const ListKind kind = software::listKind();
    // The version keeps its trailing blank, which is why two blanks stand before the dash.
    EXPECT_EQ(pageHeaderText(kind, "1.0.0 "), "Zovaria V1.0.0  - Software Collection Printout Page #");
    EXPECT_EQ(listTitle(kind, "1.0.0 "), "Zovaria V1.0.0  - Software Collection");
    EXPECT_FALSE(kind.countFromFile);
}

TEST(SoftwareList, TheProgramListStopsAtTheFirstSlotNeverWrittenOrBlank)
{
    Package p = fullPackage();
    // Program 3 is blank, so the list ends after two programs and program 4 is left out although
    // it holds text.
    p.program(1, "CIV.EXE").program(2, "INSTALL.EXE").program(3, "").program(4, "after a blank");
    EXPECT_EQ(entries(p),
              (itemLines + Lines{"Program 1         : CIV.EXE", "Program 2         : INSTALL.EXE", "", separator}));
    Package never = fullPackage();
    // Bytes 60 to 559 are the ten program slots of 50 bytes each. With slot 1 zeroed the list ends
    // at once, even though slot 2 is filled again.
    std::fill(never.bytes.begin() + 60, never.bytes.begin() + 560, 0);
    never.program(2, "after a gap");
    EXPECT_EQ(entries(never), (itemLines + Lines{"", separator}));
}

TEST(SoftwareList, TenProgramsPutTheSeparatorInEntry23)
{
    Package p = fullPackage();
    for (int i = 1; i <= 10; ++i)
        p.program(i, "P" + std::to_string(i) + "   ");
    const Lines e = entries(p);
    // Eleven fixed entries, ten programs, an empty entry and the separator make 23, so program 1
    // has index 11 and program 10 index 20.
    ASSERT_EQ(e.size(), 23u);
    EXPECT_EQ(e[11], "Program 1         : P1");
    EXPECT_EQ(e[20], "Program 10        : P10");
    EXPECT_EQ(e[21], "");
    EXPECT_EQ(e[22], separator);
}

TEST(SoftwareList, DeletedOddFlagsAndListPositions)
{
    EXPECT_EQ(entries(Package::deleted(), 3), Lines{"Record # 3 Has been deleted."});
    // Only trailing blanks are dropped before the marker is compared.
    EXPECT_EQ(entries(Package::written(" DELETED"))[1], "Disk Label        :  DELETED");
    // Media positions run from 0 to 4, so -1 and 5 both print no text. A flag other than 0 or 1
    // prints as its number.
    Package odd = fullPackage();
    odd.media(-1).commercial(2);
    EXPECT_EQ(entries(odd)[5], "Media Type        : ");
    EXPECT_EQ(entries(odd)[7], "Commercial        : 2");
    odd.media(5);
    EXPECT_EQ(entries(odd)[5], "Media Type        : ");
    odd.media(0);
    EXPECT_EQ(entries(odd)[5], "Media Type        : 3.5\" Floppy Disk");
}

} // namespace
