// SPDX-License-Identifier: GPL-3.0-or-later
#include "Collections.h"
#include "ToolProcess.h"
#include "browse/ItemTable.h"
#include "kinds/music/MusicRecord.h"
#include "tool/ToolKinds.h"

#include <gtest/gtest.h>

namespace tooltest {
namespace {

using zov::Kind;

// Checks the summary command's JSON and text output by running the tool on collections written for
// each test. The parameterized fixture compares its counts with those of an ItemTable loaded from
// the same file, once for each listed kind. The tests on albums use four hand-made records, one of
// them deleted, so that each total, group and ranking can be worked out by hand. The last test
// covers a missing file, two files at once and the help text.
class ToolSummary : public testing::TestWithParam<Kind>
{
protected:
    test::TempDir dir;
};

// The live items the item list counts are the items the summary tells.
TEST_P(ToolSummary, CountsTheItemsTheItemListShows)
{
    const std::string path = writeCollection(GetParam(), dir.path().string());
    zov::ItemTable table(zov::tool::tableKind(zov::tool::toolKind(GetParam())));
    ASSERT_TRUE(table.load(path).ok());
    // The table's rows include the deleted items, so the difference is the number the summary must
    // give as deleted.
    const int deleted = table.rowCount() - table.liveCount();

    const tooltest::Run json = runTool({"summary", path, "--json"}, dir.path().string());
    EXPECT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.err, "");
    // Both counts are matched as one piece of text, which also fixes their order and the names of
    // the keys.
    EXPECT_NE(
        json.out.find("\"items\":" + std::to_string(table.liveCount()) + ",\"deleted\":" + std::to_string(deleted)),
        std::string::npos)
        << json.out;
    // Stops here on empty output, since front() and the substr below need characters to look at.
    ASSERT_FALSE(json.out.empty());
    EXPECT_EQ(json.out.front(), '{');
    EXPECT_EQ(json.out.substr(json.out.size() - 2), "}\n");

    const tooltest::Run text = runTool({"summary", path}, dir.path().string());
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("  items:              " + std::to_string(table.liveCount()) + "\n"), std::string::npos)
        << text.out;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ToolSummary,
                         testing::Values(Kind::Music, Kind::Video, Kind::Comics, Kind::Software, Kind::Books,
                                         Kind::Wave, Kind::CompParts));

// Four records in file order: two spellings of one artist, a deleted record and a second artist.
// The deleted one sits in the middle, so item numbers that skipped it would show up as wrong.
std::vector<test::ByteVector> albums()
{
    using namespace zov::music;
    // Amounts are in ten-thousandths: a cost of 100000 is 10.00 and a price of 155000 is 15.50.
    auto album = [](const char* artist, const char* bought, std::int64_t cost, std::int64_t price, int genre) {
        zov::MusicRecord r;
        zov::setText(r.span(), Artist, artist);
        zov::setText(r.span(), AquisitionDate, bought);
        zov::setCurrency(r.span(), AquisitionCost, cost);
        zov::setCurrency(r.span(), CurrentPrice, price);
        zov::setInteger(r.span(), Genre, static_cast<std::int16_t>(genre));
        return test::ByteVector(r.bytes.begin(), r.bytes.end());
    };
    const zov::MusicRecord gone = deletedRecord();
    // "RUSH " differs from "Rush" in case and a trailing space, and "1990" has no month or day, so
    // it must count as an unreadable date under M/d/yyyy.
    return {album("Rush", "3/12/1990", 100000, 155000, 13), album("RUSH ", "1990", 50000, 25000, 13),
            test::ByteVector(gone.bytes.begin(), gone.bytes.end()), album("Yes", "7/4/1985", 0, 1000000, 3)};
}

TEST(ToolSummaryOfAlbums, WritesEveryFigure)
{
    test::TempDir dir;
    const std::string path = writeCollection(Kind::Music, dir.file("Albums.MKX"), albums(), 4, 5);
    // The option stands before the path here and after it in the test above; both orders must
    // work.
    const tooltest::Run json = runTool({"summary", "--json", path, "--date-format", "M/d/yyyy"}, dir.path().string());
    EXPECT_EQ(json.status, 0) << json.err;
    // Worked from albums(): paid is 10 + 5 + 0 = 15, worth is 15.5 + 2.5 + 100 = 118, and the
    // difference is 103. Rock holds both Rush records, 15.5 + 2.5 = 18. Yes is item 4, not 3,
    // because the deleted record keeps its place in the numbering. The two spellings of Rush count
    // as one artist, shown as first stored, while the most valued list labels each item with its
    // own spelling.
    EXPECT_EQ(json.out, "{\"file\":\"" + path +
                            "\",\"kind\":\"music\",\"items\":3,\"deleted\":1,\"onLoan\":0,\"overdue\":0,"
                            "\"paid\":15,\"worth\":118,\"difference\":103,"
                            "\"dates\":[{\"field\":\"Aquisition Date\",\"readable\":2,\"unreadable\":1,"
                            "\"oldest\":\"1985-07-04\",\"newest\":\"1990-03-12\",\"years\":{\"1985\":1,\"1990\":1}}],"
                            "\"lists\":[{\"field\":\"Media Type\",\"entries\":[{\"entry\":\"Compact Disc\","
                            "\"count\":3,\"worth\":118}],\"none\":0,\"unreadable\":0},"
                            "{\"field\":\"Genre\",\"entries\":[{\"entry\":\"Rock\",\"count\":2,\"worth\":18},"
                            "{\"entry\":\"Classic Rock\",\"count\":1,\"worth\":100}],\"none\":0,\"unreadable\":0}],"
                            "\"frequent\":[{\"field\":\"Artist\",\"distinct\":2,\"top\":[{\"value\":\"Rush\","
                            "\"count\":2,\"item\":1},{\"value\":\"Yes\",\"count\":1,\"item\":4}]},"
                            "{\"field\":\"Record Company\",\"distinct\":0,\"top\":[]}],"
                            "\"mostValued\":[{\"item\":4,\"worth\":100,\"label\":\"Yes\"},"
                            "{\"item\":1,\"worth\":15.5,\"label\":\"Rush\"},"
                            "{\"item\":2,\"worth\":2.5,\"label\":\"RUSH\"}]}\n");

    const tooltest::Run text = runTool({"summary", path, "--date-format", "M/d/yyyy"}, dir.path().string());
    EXPECT_EQ(text.status, 0) << text.err;
    // The text form writes the same sums with two decimals, and the dates in ISO order whatever
    // format they were read in.
    EXPECT_NE(text.out.find("  paid:               15.00\n  worth now:          118.00\n"
                            "  difference:         103.00\n"
                            "  Aquisition Date:    1985-07-04 to 1990-03-12, 1 unreadable\n"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("By Genre:\n  Rock:               2  worth 18.00\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Most valued:\n  100.00  Yes  (item 4)\n"), std::string::npos) << text.out;
}

TEST(ToolSummaryOfAlbums, FailsOnWhatItCannotRead)
{
    test::TempDir dir;
    const tooltest::Run missing = runTool({"summary", dir.file("None.MKX")}, dir.path().string());
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.out, "");
    EXPECT_TRUE(missing.err.starts_with("zovaria-tool: ")) << missing.err;

    // The collection exists and is readable, so the refusal below can only come from naming two
    // files.
    const std::string path = writeCollection(Kind::Music, dir.path().string());
    const tooltest::Run two = runTool({"summary", path, path}, dir.path().string());
    EXPECT_EQ(two.status, 2);
    EXPECT_NE(two.err.find("one collection file at a time"), std::string::npos);

    const tooltest::Run help = runTool({"summary", "--help"}, dir.path().string());
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--json"), std::string::npos);
}

} // namespace
} // namespace tooltest
