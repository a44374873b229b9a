// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/compparts/CompPartsList.h"

#include "kinds/compparts/Part.h"
#include "print/ListKind.h"

#include <cstdint>
#include <gtest/gtest.h>

using namespace zov;
using test::Part;

namespace {

using Lines = std::vector<std::string>;

const std::string separator = "     ----------------------------------------------------------------------";

// itemEntries fills the table from index 1 and returns the index of the last line used, so slot 0
// is skipped and exactly n lines are copied.
Lines entries(const Part& part, const compparts::NumberStyle& style = {}, int item = 2, int count = 7)
{
    const ListKind kind = compparts::listKind(style);
    PrintLines lines;
    const int n = itemEntries(kind, part.bytes, item, count, lines);
    return Lines(lines.begin() + 1, lines.begin() + 1 + n);
}

// Amounts are given times 10 000: 1255000 prints as 125.5 and -2500 as -0.25. Tests change single
// fields by calling the setters again on the returned Part.
Part fullPart()
{
    return Part()
        .name("Disk II Controller")
        .type(0)
        .maker("Apple Computers")
        .madeOn("1978")
        .boughtOn("3/12/90")
        .purchase(1255000)
        .current(-2500)
        .description("Two drives.");
}

TEST(CompPartsList, HeaderAndTitle)
{
    // The version text ends in a blank of its own, which is why two blanks stand before the dash
    // in both results.
    const ListKind kind = compparts::listKind({});
    EXPECT_EQ(pageHeaderText(kind, "1.0.0 "), "Zovaria V1.0.0  - Computer Collection Printout Page #");
    EXPECT_EQ(listTitle(kind, "1.0.0 "), "Zovaria V1.0.0  - Computer Collection");
}

TEST(CompPartsList, AnItemWithAShortDescription)
{
    // The pad blanks of the fields do not reach the paper, and trailing zeros of the amounts are
    // dropped. The separator counts as one of the ten lines.
    EXPECT_EQ(entries(fullPart()), (Lines{
                                       "Record #          :  2 of 7",
                                       "Part Name         : Disk II Controller",
                                       "Part Type         : 0",
                                       "Manufacturer      : Apple Computers",
                                       "Purchase Date     : 3/12/90",
                                       "Manufacture Date  : 1978",
                                       "Purchase Price    : 125.5",
                                       "Current Value     : -0.25",
                                       "Description       : Two drives.",
                                       separator,
                                   }));
}

TEST(CompPartsList, AmountsAndThePartTypeInTheLocalesNumberText)
{
    const compparts::NumberStyle comma{",", "\x96"}; // a locale with an en dash for its minus sign
    const Lines e = entries(fullPart().type(-1), comma);
    // The literal is split because a hex escape takes in all the hex digits that follow: written
    // in one piece, the 1 would become part of the escape.
    EXPECT_EQ(e[2], "Part Type         : \x96"
                    "1");
    EXPECT_EQ(e[6], "Purchase Price    : 125,5");
    EXPECT_EQ(e[7], "Current Value     : \x96"
                    "0,25");
    // A fraction is padded to four places before trailing zeros go, so 1 gives 0,0001, and a whole
    // amount has no decimal sign. INT64_MIN is the hard case: its magnitude, 9223372036854775808,
    // does not fit a signed 64-bit integer, so plainly negating it would overflow.
    struct
    {
        std::int64_t scaled;
        const char* text;
    } cases[] = {{0, "0"},
                 {10000, "1"},
                 {1, "0,0001"},
                 {-12345678, "\x96"
                             "1234,5678"},
                 {INT64_MAX, "922337203685477,5807"},
                 {INT64_MIN, "\x96"
                             "922337203685477,5808"}};
    for (const auto& c : cases)
        EXPECT_EQ(compparts::localeNumberText(c.scaled, comma), c.text) << c.scaled;
    // No thousands separator is put in, here or in the amounts above.
    EXPECT_EQ(compparts::localeWholeNumberText(32767, comma), "32767");
    EXPECT_EQ(compparts::localeNumberText(-5000, {}), "-0.5");
}

TEST(CompPartsList, ADescriptionBreaksAtItsLineBreaksAndAtTheWidthPreferringANearBlank)
{
    // All rows use a width of 10. A blank that takes the break stays at the end of its line, so
    // joining the pieces gives back the paragraph. CR LF is one break, not two, so "a\r\n\r\nb"
    // has a single empty line between. After a line break the width is counted from zero again.
    struct
    {
        const char* text;
        Lines lines;
    } cases[] = {
        {"", {""}},
        {"abcdefghij", {"abcdefghij"}},
        {"abcdefghijk", {"abcdefghij", "k"}},
        {"abcdefgh ijklm", {"abcdefgh ", "ijklm"}},   // a blank near the end takes the break
        {"abc defghijklmn", {"abc defghi", "jklmn"}}, // one far back does not
        {"abcdefghij klm", {"abcdefghij", " klm"}},   // every character stays, blanks too
        {"one\r\ntwo\rthree\nfour", {"one", "two", "three", "four"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"abcdefghijkl\nmn", {"abcdefghij", "kl", "mn"}},
    };
    for (const auto& c : cases) {
        Lines got;
        compparts::descriptionLines(c.text, 10, [&](std::string_view l) { got.emplace_back(l); });
        EXPECT_EQ(got, c.lines) << c.text;
    }
    // A break anywhere in a long paragraph, among bytes that differ from CR
    // and LF in their high bit only.
    for (std::size_t at = 0; at < 24; ++at) {
        for (const char brk : {'\r', '\n'}) {
            std::string text = "x\x8A\x8Dy\x0B\x0C\x8Az\x8D" + std::string(15, 'w');
            text[at] = brk;
            Lines got;
            // A width of 100 is more than the text holds, so only the line break can split it.
            compparts::descriptionLines(text, 100, [&](std::string_view l) { got.emplace_back(l); });
            EXPECT_EQ(got, (Lines{text.substr(0, at), text.substr(at + 1)})) << at;
        }
    }
    // In UTF-8 the width counts columns: "Ж" is two bytes and "€" three, one
    // column each, and a byte that starts no character takes the one column
    // of the character it shows.
    const std::string zh = "\xD0\x96", euro = "\xE2\x82\xAC", han = "\xE5\x9D\x82";
    auto times = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += s;
        return out;
    };
    // Again 10 columns. Eight letters and a blank are 9 columns, near enough to break there; three
    // euro signs and a blank are 4, so that line is filled up instead. In the last row the blank
    // ends column 7 and is passed over: one more Chinese character makes 9 columns, and a second
    // would make 11, so the line closes one column short.
    struct
    {
        std::string text;
        Lines lines;
    } utf8[] = {
        {times(zh, 10), {times(zh, 10)}},
        {times(zh, 11), {times(zh, 10), zh}},
        {times(zh, 8) + " " + times(euro, 5), {times(zh, 8) + " ", times(euro, 5)}},
        {times(euro, 3) + " " + times(zh, 9), {times(euro, 3) + " " + times(zh, 6), times(zh, 3)}},
        {"\xE9" + times(zh, 10), {"\xE9" + times(zh, 9), zh}},
        // Chinese characters take two columns each.
        {times(han, 6), {times(han, 5), han}},
        {"ab" + times(han, 5), {"ab" + times(han, 4), han}},
        {times(han, 3) + " " + times(han, 3), {times(han, 3) + " " + times(han, 1), times(han, 2)}},
    };
    for (const auto& c : utf8) {
        Lines got;
        compparts::descriptionLines(
            c.text, 10, [&](std::string_view l) { got.emplace_back(l); }, TextEncoding::Utf8);
        EXPECT_EQ(got, c.lines) << c.text;
    }
    // What is left of the paper after the indent and the label field.
    EXPECT_EQ(compparts::descriptionLineWidth(96), 71u);
    // The indent takes 5 columns and the label 20, which leaves 71 of 96. The result is held
    // between 10 and 2000, so a paper width of 0 does not go below zero and a huge one does not
    // give endless lines.
    EXPECT_EQ(compparts::descriptionLineWidth(0), 10u);
    EXPECT_EQ(compparts::descriptionLineWidth(32767), 2000u);
}

TEST(CompPartsList, TheLongestDescriptionTakesALineForEachOfItsLinesOnPaperAllUnderItsFirst)
{
    std::string d;
    // Each word carries its number, so a piece lost, repeated or out of order shows when the lines
    // are joined. A line break goes in before every 97th word.
    for (int i = 0; d.size() < 20000; ++i)
        d += (i % 97 == 96 ? "\r\n" : "") + std::string("word") + std::to_string(i) + ' ';
    // Brings the text to exactly 20000 characters with the added "!". As the last character is not
    // a blank, it cannot be dropped as padding, and a cut at the end would be noticed.
    d.resize(19999);
    d += "!";
    for (int perLine : {96, 60}) {
        const ListKind kind = compparts::listKind({});
        PrintLines lines;
        lines.charactersPerLine = perLine;
        const int n = itemEntries(kind, fullPart().description(d).bytes, 2, 7, lines);
        ASSERT_GT(n, 261) << perLine; // more than the table holds at first
        EXPECT_EQ(lines[static_cast<std::size_t>(n)], separator);
        // Eight lines for the other fields come first, so the description starts at index 9. Its
        // label is 20 characters wide, and the lines that follow have as many blanks in its place.
        ASSERT_TRUE(lines[9].starts_with("Description       : ")) << perLine;
        std::string joined = lines[9].substr(20);
        for (int i = 10; i < n; ++i) {
            const std::string& l = lines[static_cast<std::size_t>(i)];
            ASSERT_TRUE(l.starts_with(std::string(20, ' '))) << i;
            // The 5 is the page indent, which is not part of the stored line but takes room on the
            // paper.
            EXPECT_LE(l.size() + 5, static_cast<std::size_t>(perLine)) << i;
            joined += l.substr(20);
        }
        // Only CR and LF vanish in print. The blanks at which lines were broken must still be
        // there.
        std::string unbroken = d;
        std::erase(unbroken, '\r');
        std::erase(unbroken, '\n');
        EXPECT_EQ(joined, unbroken) << perLine;
    }
    // A description that fits its first line takes no more than before.
    EXPECT_EQ(entries(fullPart().description(std::string(71, 'x') + "   ")).size(), 10u);
    // One character past the 71 that fit makes an eleventh line, while in the case above the
    // trailing blanks after 71 characters make none.
    EXPECT_EQ(entries(fullPart().description(std::string(72, 'x'))).size(), 11u);
}

TEST(CompPartsList, ADeletedItemIsOneLine)
{
    EXPECT_EQ(entries(fullPart().name("DELETED"), {}, 3, 5), Lines{"Record # 3 Has been deleted."});
    // The mark is matched in capitals only: a part named "deleted" is an ordinary item and prints
    // its ten lines.
    EXPECT_EQ(entries(fullPart().name("deleted"), {}, 3, 5).size(), 10u);
}

TEST(CompPartsList, TheCountComesFromTheFile)
{
    test::TempDir dir;
    const std::string path = dir.file("Parts.CKP");
    test::writeFile(path, test::partsFile({fullPart(), Part().name("DELETED"), fullPart().description("")}));
    PrintLines lines;
    std::vector<std::pair<std::string, int>> seen;
    // The total printed is 3, the number of items in the file, although 99 is passed in. The
    // deleted item keeps its number, so the one after it is 3 and not 2.
    ASSERT_TRUE(spoolItems(path, compparts::listKind({}), 99, lines, [&](PrintLines& l, int n) {
        seen.emplace_back(l[1], n);
        // The lines are emptied once their first one has been copied, so whatever the next call
        // finds there was written for its own item.
        for (int i = 1; i <= n; ++i)
            l[static_cast<std::size_t>(i)].clear();
        return Status{};
    }));
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"Record #          :  1 of 3", 10},
                                                              {"Record # 2 Has been deleted.", 1},
                                                              {"Record #          :  3 of 3", 10}}));
}

} // namespace
