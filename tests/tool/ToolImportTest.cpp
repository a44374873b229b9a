// SPDX-License-Identifier: GPL-3.0-or-later
// zovaria-tool import as a process: the round trips through the tool's own
// exports for every kind, the exit statuses, --map and --dry-run.
#include "Collections.h"
#include "ToolProcess.h"
#include "app/Kinds.h"

#include <gtest/gtest.h>

using namespace zov;
using test::ByteVector;
using tooltest::runTool;

namespace {

const std::vector<Kind> everyKind = {Kind::Music, Kind::Comics, Kind::Video,   Kind::Software, Kind::Books,
                                     Kind::Wave,  Kind::Midi,   Kind::Graphic, Kind::Mp3,      Kind::CompParts};

bool hasWindowExport(Kind kind)
{
    return kind != Kind::Books && kind != Kind::CompParts;
}

// The live items of a collection file, without its header.
std::vector<ByteVector> liveItems(Kind kind, const ByteVector& file)
{
    const std::size_t length = kindInfo(kind).recordLength;
    std::vector<ByteVector> out;
    const std::string marker = kind == Kind::Music ? "DETELED" : "DELETED";
    for (std::size_t at = length; at + length <= file.size(); at += length) {
        ByteVector item(file.begin() + static_cast<std::ptrdiff_t>(at),
                        file.begin() + static_cast<std::ptrdiff_t>(at + length));
        if (std::string(item.begin(), item.begin() + static_cast<std::ptrdiff_t>(marker.size())) == marker &&
            item[marker.size()] == ' ')
            continue;
        out.push_back(std::move(item));
    }
    return out;
}

class ImportRoundTrip : public ::testing::TestWithParam<Kind>
{
protected:
    test::TempDir dir;
};

// Every byte comes back but those of a text never written (zero bytes),
// which the export gives as an empty text and the import stores as blanks.
TEST_P(ImportRoundTrip, JsonGivesBackEveryWrittenField)
{
    const Kind kind = GetParam();
    const std::string ending(kindInfo(kind).ending);
    const std::string original = tooltest::writeCollection(kind, dir.path().string());
    ASSERT_EQ(runTool({"export", original, "--format", "json", "-o", "items.json"}, dir.path().string()).status, 0);
    const std::string copy = dir.file("Copy." + ending);
    const tooltest::Run run = runTool({"import", copy, "items.json"}, dir.path().string());
    ASSERT_EQ(run.status, 0) << run.out << run.err;

    const std::vector<ByteVector> before = liveItems(kind, test::readFile(original));
    const ByteVector file = test::readFile(copy);
    const std::vector<ByteVector> after = liveItems(kind, file);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(file[0] | file[1] << 8, static_cast<int>(before.size()));
    for (std::size_t i = 0; i < before.size(); ++i) {
        for (std::size_t b = 0; b < before[i].size(); ++b) {
            if (before[i][b] == after[i][b])
                continue;
            ASSERT_TRUE(before[i][b] == 0 && after[i][b] == ' ')
                << ending << " item " << i + 1 << " byte " << b << ": " << test::hex(before[i], b, 16) << " became "
                << test::hex(after[i], b, 16);
        }
    }
    EXPECT_EQ(run.out, copy + ": " + std::to_string(before.size()) + " items imported, 0 left out.\n");
}

// The comma-separated export with a header row holds only the fields of its
// lines: what comes back exports to the same bytes, but for the line a file
// collection's export writes for a deleted item, which is passed over.
TEST_P(ImportRoundTrip, CsvHeaderExportsTheSameAgain)
{
    const Kind kind = GetParam();
    if (!hasWindowExport(kind))
        GTEST_SKIP() << "no comma-separated export";
    const std::string ending(kindInfo(kind).ending);
    const std::string original = tooltest::writeCollection(kind, dir.path().string());
    ASSERT_EQ(runTool({"export", original, "--format", "csv-header", "-o", "a.csv"}, dir.path().string()).status, 0);
    const std::string copy = dir.file("Copy." + ending);
    const tooltest::Run run = runTool({"import", copy, "a.csv"}, dir.path().string());
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    ASSERT_EQ(runTool({"export", copy, "--format", "csv-header", "-o", "b.csv"}, dir.path().string()).status, 0);
    std::string expected = test::readText(dir.file("a.csv"));
    for (std::size_t at; (at = expected.find("\r\n\"DELETED ")) != std::string::npos;)
        expected.erase(at + 2, expected.find("\r\n", at + 2) - at);
    EXPECT_EQ(test::readText(dir.file("b.csv")), expected);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ImportRoundTrip, ::testing::ValuesIn(everyKind),
                         [](const auto& info) { return std::string(kindInfo(info.param).ending); });

} // namespace
