// SPDX-License-Identifier: GPL-3.0-or-later
// find and summary on a Unicode collection: folded in any script, written
// in UTF-8 as stored.
#include "Collections.h"
#include "ToolProcess.h"
#include "kinds/music/MusicRecord.h"

#include <gtest/gtest.h>

namespace tooltest {
namespace {

using zov::Kind;

// Checks that find and summary treat letters alike across case and accents in Latin, Cyrillic and
// Japanese text, yet print them as stored. Each test writes the five albums of shelf() to a
// collection and runs the tool on it. The searches compare item numbers, which follow the order of
// shelf(), and the summary test compares the grouped artists.
const std::string lodz = "\u0141\u00f3d\u017a";                                                       // Łódź
const std::string shostakovichUpper = "\u0428\u041e\u0421\u0422\u0410\u041a\u041e\u0412\u0418\u0427"; // ШОСТАКОВИЧ
const std::string sakamoto = "\u5742\u672c\u9f8d\u4e00";                                              // 坂本龍一

test::ByteVector album(const std::string& artist, const std::string& title)
{
    zov::MusicRecord r;
    zov::setText(r.span(), zov::music::Artist, artist);
    zov::setText(r.span(), zov::music::AlbumTitle, title);
    return test::ByteVector(r.bytes.begin(), r.bytes.end());
}

std::vector<test::ByteVector> shelf()
{
    // Items 1, 4 and 5 are one artist in three spellings: accented, accented capitals, and plain
    // letters.
    return {album(lodz + " Philharmonic", "One"), album(shostakovichUpper, "Two"), album(sakamoto, "Three"),
            album("\u0141\u00d3D\u0179 philharmonic", "Four"), album("lodz philharmonic", "Five")};
}

TEST(ToolOnUnicode, FindFoldsCaseAndAccentsOfAnyScript)
{
    test::TempDir dir;
    const std::string path = writeCollection(Kind::Music, dir.file("World.MKX"), shelf(), 5, 6);
    const struct
    {
        std::string word;
        std::vector<std::string> items;
    } cases[] = {
        {"lodz", {"1", "4", "5"}},
        {"\u0142\u00f3d\u017a", {"1", "4", "5"}},
        {"\u0448\u043e\u0441\u0442\u0430\u043a\u043e\u0432\u0438\u0447", {"2"}}, // шостакович
        {"\u5742\u672c", {"3"}},                                                 // 坂本
        {"artist:" + sakamoto, {"3"}},
        {"album:" + sakamoto, {}},
    };
    for (const auto& c : cases) {
        const tooltest::Run run = runTool({"find", path, c.word}, dir.path().string());
        std::vector<std::string> items;
        // Takes the text before the first tab of each line, the item number: "3", tab, artist
        // gives "3". Empty output gives an empty list.
        for (std::size_t at = 0; at < run.out.size(); at = run.out.find('\n', at) + 1)
            items.push_back(run.out.substr(at, run.out.find('\t', at) - at));
        EXPECT_EQ(items, c.items) << c.word << run.err;
    }
    const tooltest::Run run = runTool({"find", path, "\u5742\u672c"}, dir.path().string());
    // Compares the row only up to its "No" column: number, artist, title, two empty fields and two
    // zeros.
    EXPECT_EQ(run.out.substr(0, run.out.find("\tNo\t")), "3\t" + sakamoto + "\tThree\t\t\t0\t0") << run.out;
}

TEST(ToolOnUnicode, SummaryCountsSpellingsTogetherInAnyScriptAndWritesThemAsStored)
{
    test::TempDir dir;
    const std::string path = writeCollection(Kind::Music, dir.file("World.MKX"), shelf(), 5, 6);
    const tooltest::Run json = runTool({"summary", "--json", path}, dir.path().string());
    EXPECT_EQ(json.status, 0) << json.err;
    // Five items make three artists: the three spellings count as 3 under the spelling of item 1,
    // and the other two follow with 1 each, in item order.
    EXPECT_NE(json.out.find("\"frequent\":[{\"field\":\"Artist\",\"distinct\":3,\"top\":[{\"value\":\"" + lodz +
                            " Philharmonic\",\"count\":3,\"item\":1},{\"value\":\"" + shostakovichUpper +
                            "\",\"count\":1,\"item\":2},{\"value\":\"" + sakamoto + "\",\"count\":1,\"item\":3}]}"),
              std::string::npos)
        << json.out;
    const tooltest::Run text = runTool({"summary", path}, dir.path().string());
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("  3  " + lodz + " Philharmonic  (item 1)\n"), std::string::npos) << text.out;
}

} // namespace
} // namespace tooltest
