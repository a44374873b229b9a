// SPDX-License-Identifier: GPL-3.0-or-later
// A Unicode collection of every kind through the tool: its exports, an import
// of them into a new collection, its list file, and the same export into a
// Windows-1252 collection, which cannot hold the text.
#include "Collections.h"
#include "ToolProcess.h"
#include "app/Kinds.h"
#include "collection/CollectionFile.h"
#include "collection/StoredText.h"
#include "tool/Text.h"
#include "tool/ToolKinds.h"

#include <gtest/gtest.h>

using namespace zov;
using test::ByteVector;
using tooltest::runTool;

namespace {

using tooltest::anyLanguage;
using tooltest::everyKind;

std::string ending(Kind kind)
{
    return std::string(kindInfo(kind).ending);
}

std::int16_t unicodeRevision(Kind kind)
{
    return revisionFor(kindInfo(kind).revision, TextEncoding::Utf8);
}

std::string unicodeCollection(Kind kind, const std::string& folder, const std::string& name)
{
    const std::string path = folder + "/" + name + "." + ending(kind);
    const std::vector<ByteVector> items = tooltest::itemsHolding(kind, anyLanguage);
    return tooltest::writeCollection(kind, path, items, static_cast<int>(items.size()), unicodeRevision(kind));
}

std::string emptyCollection(Kind kind, const std::string& folder, const std::string& name, std::int16_t revision)
{
    const std::string path = folder + "/" + name + "." + ending(kind);
    EXPECT_TRUE(collection::create(path, kindInfo(kind).recordLength, revision, "1.0.0   "));
    return path;
}

int revisionOf(const ByteVector& file)
{
    return file[2] | file[3] << 8;
}

class UnicodeTool : public ::testing::TestWithParam<Kind>
{
protected:
    test::TempDir dir;
    std::string folder() const { return dir.path().string(); }
};

// Exported with a header row and as JSON, the text is UTF-8 as stored; each
// export imported into a new Unicode collection gives back every record byte
// for byte (a text never written, zero bytes, comes back as blanks), and the
// file stays a Unicode one.
TEST_P(UnicodeTool, ExportsCarryTheTextAndImportBackByteForByte)
{
    const Kind kind = GetParam();
    const std::string original = unicodeCollection(kind, folder(), "Items");
    const ByteVector before = test::readFile(original);
    const std::size_t length = kindInfo(kind).recordLength;
    for (const std::string format : {"csv-header", "json"}) {
        const std::string exported = format + ".out";
        ASSERT_EQ(runTool({"export", original, "--format", format, "-o", exported}, folder()).status, 0);
        const std::string text = test::readText(dir.file(exported));
        EXPECT_TRUE(unicode::isUtf8(text)) << format;
        EXPECT_NE(text.find(anyLanguage), std::string::npos) << format;

        const std::string copy = emptyCollection(kind, folder(), "Copy" + format, unicodeRevision(kind));
        const tooltest::Run run = runTool({"import", copy, exported}, folder());
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        const ByteVector after = test::readFile(copy);
        EXPECT_EQ(revisionOf(after), unicodeRevision(kind));
        const tool::ToolKind& tk = *tool::toolKindForPath(original);
        std::size_t at = length;
        for (std::size_t from = length; from + length <= before.size(); from += length) {
            const ByteVector item(before.begin() + static_cast<std::ptrdiff_t>(from),
                                  before.begin() + static_cast<std::ptrdiff_t>(from + length));
            if (tool::isDeleted(tk, item))
                continue;
            ASSERT_LE(at + length, after.size()) << format;
            for (std::size_t b = 0; b < length; ++b) {
                const std::uint8_t got = after[at + b];
                if (got != item[b] && !(item[b] == 0 && got == ' ')) {
                    ADD_FAILURE() << ending(kind) << " " << format << " byte " << b << ": " << test::hex(item, b, 16)
                                  << " became " << test::hex(after, at + b, 16);
                    break;
                }
            }
            at += length;
        }
        EXPECT_EQ(at, after.size()) << format;
    }
}

// Into a Windows-1252 collection the rows are left out, each saying that a
// Unicode collection would hold what it gives; nothing is written.
TEST_P(UnicodeTool, AWindows1252CollectionLeavesTheRowsOutAndSaysWhy)
{
    const Kind kind = GetParam();
    const std::string original = unicodeCollection(kind, folder(), "Items");
    ASSERT_EQ(runTool({"export", original, "--format", "csv-header", "-o", "a.csv"}, folder()).status, 0);
    const std::string plain = emptyCollection(kind, folder(), "Plain", kindInfo(kind).revision);
    const ByteVector empty = test::readFile(plain);
    const tooltest::Run run = runTool({"import", plain, "a.csv"}, folder());
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_NE(run.out.find("left out: "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("cannot hold: \"\xC5\x81\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("(a Unicode collection would hold them)"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(": 0 items imported"), std::string::npos) << run.out;
    EXPECT_EQ(test::readFile(plain), empty);
}

// --unicode makes the collection an import creates a Unicode one, which then
// holds every row; a collection that exists keeps its encoding.
TEST_P(UnicodeTool, AnImportMakesAUnicodeCollectionWhenAsked)
{
    const Kind kind = GetParam();
    const std::string original = unicodeCollection(kind, folder(), "Items");
    ASSERT_EQ(runTool({"export", original, "--format", "csv-header", "-o", "a.csv"}, folder()).status, 0);
    const std::string made = "Made." + ending(kind);
    const tooltest::Run run = runTool({"import", made, "a.csv", "--unicode"}, folder());
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    const ByteVector file = test::readFile(dir.file(made));
    ASSERT_GE(file.size(), 4u);
    EXPECT_EQ(revisionOf(file), unicodeRevision(kind));
    EXPECT_NE(std::string(file.begin(), file.end()).find("\xC5\x81\xC3\xB3"), std::string::npos);

    const std::string plain = emptyCollection(kind, folder(), "Plain", kindInfo(kind).revision);
    EXPECT_EQ(runTool({"import", plain, "a.csv", "--unicode"}, folder()).status, 1);
    EXPECT_EQ(revisionOf(test::readFile(plain)), kindInfo(kind).revision);
}

// The list file holds the stored text as it is: each value after its label,
// in the column the label field leaves, the whole file UTF-8.
TEST_P(UnicodeTool, TheListFileHoldsTheTextAfterItsLabels)
{
    const Kind kind = GetParam();
    const std::string original = unicodeCollection(kind, folder(), "Items");
    const tooltest::Run run = runTool({"list", original, "-o", "list.txt"}, folder());
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string list = test::readText(dir.file("list.txt"));
    EXPECT_TRUE(unicode::isUtf8(list));
    // The first characters of the text, which every field wide enough holds.
    const std::string start = anyLanguage.substr(0, 7);
    int found = 0;
    for (std::size_t at = list.find(start); at != std::string::npos; at = list.find(start, at + 1)) {
        const std::size_t line = list.rfind('\n', at) + 1;
        EXPECT_EQ(at - line, 25u) << list.substr(line, at + 20 - line); // five blanks, then the label field
        ++found;
    }
    EXPECT_GT(found, 0);
    if (kind != Kind::CompParts) { // its description is broken into lines of the paper
        EXPECT_NE(list.find(anyLanguage), std::string::npos);
    }
}

// A byte of a Unicode collection's field that starts no character (another
// program's Windows-1252) reaches the list file as that character in UTF-8.
TEST(UnicodeToolList, AStrayByteIsItsWindows1252Character)
{
    test::TempDir dir;
    const std::string path = dir.file("Books.BKX");
    std::vector<ByteVector> items = tooltest::itemsHolding(Kind::Books, "caf\xE9 " + anyLanguage);
    tooltest::writeCollection(Kind::Books, path, items, static_cast<int>(items.size()), unicodeRevision(Kind::Books));
    ASSERT_EQ(runTool({"list", path, "-o", "list.txt"}, dir.path().string()).status, 0);
    const std::string list = test::readText(dir.file("list.txt"));
    EXPECT_TRUE(unicode::isUtf8(list));
    EXPECT_NE(list.find("caf\xC3\xA9 \xC5\x81"), std::string::npos) << list;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, UnicodeTool, ::testing::ValuesIn(everyKind),
                         [](const auto& info) { return ending(info.param); });

// The tool's other outputs of stored text: find's columns and the summary.
TEST(UnicodeToolOutputs, FindAndSummaryShowTheText)
{
    test::TempDir dir;
    const std::string path = unicodeCollection(Kind::Books, dir.path().string(), "Books");
    const tooltest::Run found = runTool({"find", path, "--deleted"}, dir.path().string());
    EXPECT_NE(found.out.find(anyLanguage.substr(0, 20)), std::string::npos) << found.out << found.err;
    EXPECT_TRUE(unicode::isUtf8(found.out));
    const tooltest::Run summary = runTool({"summary", path, "--json"}, dir.path().string());
    EXPECT_EQ(summary.status, 0) << summary.err;
    EXPECT_NE(summary.out.find(anyLanguage.substr(0, 20)), std::string::npos) << summary.out;
    EXPECT_TRUE(unicode::isUtf8(summary.out));
}

} // namespace

namespace {

// A JSON text and a terminal's line of a Unicode collection: its characters
// as stored, a byte that starts none as its Windows-1252 character, escapes
// as for any text.
TEST(UnicodeToolText, JsonAndPrintableReadTheEncoding)
{
    struct
    {
        TextEncoding encoding;
        std::string stored;
        std::string json;
        std::string printable;
    } cases[] = {
        {TextEncoding::Utf8,
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA \"\xE2\x82\xAC\"\t   ",
         "\"\xC5\x81\xC3\xB3"
         "d\xC5\xBA \\\"\xE2\x82\xAC\\\"\\t\"",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA \"\xE2\x82\xAC\"\\x09   "},
        {TextEncoding::Utf8, std::string("caf\xE9\0zzz", 8), "\"caf\xC3\xA9\"", "caf\xC3\xA9\\x00zzz"},
        {TextEncoding::Windows1252, "\xC5\x81", "\"\xC3\x85\xC2\x81\"", "\xC3\x85\xC2\x81"},
    };
    for (const auto& c : cases) {
        std::string json;
        tool::appendJsonText(json, c.stored, c.encoding);
        EXPECT_EQ(json, c.json) << c.stored;
        EXPECT_EQ(tool::printable(c.stored, c.encoding), c.printable) << c.stored;
    }
}

} // namespace
