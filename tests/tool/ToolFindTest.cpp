// SPDX-License-Identifier: GPL-3.0-or-later
#include "Collections.h"
#include "ToolProcess.h"
#include "browse/ItemTable.h"
#include "collection/Cp1252.h"
#include "tool/ToolKinds.h"

#include <gtest/gtest.h>

namespace tooltest {
namespace {

using zov::Kind;

// The lines the tool must print for a filter: the model's rows, as the
// item list holds them.
std::string modelLines(const zov::ItemTable& table, const std::string& typed, bool withDeleted)
{
    std::string out;
    // The typed text is UTF-8 while the table works in code page 1252, so the filter is converted
    // on the way in and each cell on the way out.
    for (int row : table.match(table.filter(zov::cp1252::fromUtf8(typed)), withDeleted)) {
        for (int col = 0; col < table.columnCount(); ++col) {
            if (col > 0)
                out += '\t';
            out += zov::cp1252::toUtf8(table.text(row, col));
        }
        // The extra last column appears only when deleted items were asked for, and only on their
        // rows; live rows have no empty field in its place.
        if (withDeleted && table.deleted(row))
            out += "\tdeleted";
        out += '\n';
    }
    return out;
}

class ToolFind : public testing::TestWithParam<Kind>
{
protected:
    test::TempDir dir;
};

// Loads the same file into the item table directly and lets it work out the expected lines, so the
// tool and the item list cannot drift apart unnoticed.
TEST_P(ToolFind, PrintsWhatTheItemListShowsForEveryFilter)
{
    const std::string path = writeCollection(GetParam(), dir.path().string());
    const zov::tool::ToolKind& kind = zov::tool::toolKind(GetParam());
    std::vector<std::string> warnings;
    const zov::tool::Settings settings = zov::tool::settingsFor(kind.needs, {}, warnings);
    // The tool's own helpers choose the table's kind and style, so that cells are formatted here
    // as in the process under test.
    zov::ItemTable table(zov::tool::tableKind(kind), zov::tool::showStyle(settings));
    ASSERT_TRUE(table.load(path).ok());
    // front() below needs a live row, and with more than one the filter "item:1" has something to
    // leave out.
    ASSERT_GT(table.liveCount(), 1);

    // Words taken from the items themselves: the first word of the first
    // column of the first live item, upper-cased, and the item number column.
    const int first = table.match({}, false).front();
    std::string word = zov::cp1252::toUtf8(table.text(first, 1));
    word = word.substr(0, word.find(' '));
    std::string upper;
    // toupper is undefined for negative values, which the bytes of accented UTF-8 letters are
    // where char is signed; hence the cast.
    for (char c : word)
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Its caption without blanks: "LabelText:" names "Label Text".
    std::string column = table.caption(1);
    std::erase(column, ' ');

    struct Case
    {
        std::vector<std::string> words;
        std::string typed;
        bool deleted = false;
    };
    // The upper-cased word tests letter case, and the one with the caption limits the search to a
    // column. The last must match nothing, which covers the exit status for an empty result.
    const std::vector<Case> cases = {
        {{}, "", false},
        {{"--deleted"}, "", true},
        {{word}, word, false},
        {{upper}, upper, false},
        {{column + ":" + word}, column + ":" + word, false},
        {{"item:1"}, "item:1", false},
        {{"nothing-like-this"}, "nothing-like-this", false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"find", path};
        args.insert(args.end(), c.words.begin(), c.words.end());
        const tooltest::Run run = runTool(args, dir.path().string());
        const std::string expected = modelLines(table, c.typed, c.deleted);
        EXPECT_EQ(run.out, expected) << c.typed;
        // As with grep, 1 means that nothing was found and is not an error; a file that cannot be
        // read gives 2.
        EXPECT_EQ(run.status, expected.empty() ? 1 : 0) << c.typed << run.err;
    }
}

// The kinds are listed by hand, so a new one is tested here only once it is added.
INSTANTIATE_TEST_SUITE_P(EveryKind, ToolFind,
                         testing::Values(Kind::Music, Kind::Video, Kind::Comics, Kind::Software, Kind::Books,
                                         Kind::Wave, Kind::Midi, Kind::Graphic, Kind::Mp3, Kind::CompParts));

TEST(ToolFindCommandLine, HeaderPhrasesAndUnknownColumns)
{
    test::TempDir dir;
    const std::string path = writeCollection(Kind::Books, dir.path().string());
    tooltest::Run run = runTool({"find", path, "--header", "no-such-word"}, dir.path().string());
    EXPECT_EQ(run.status, 1);
    // The header line is printed even with no rows below it, and does not turn the status into 0.
    EXPECT_EQ(run.out, "Item\tAuthor\tTitle\tPublisher\tGenre\tMedia Type\tNotes\n");

    run = runTool({"find", path, "autor:x"}, dir.path().string());
    EXPECT_EQ(run.status, 1);
    // A mistyped column does not stop the search. The status is 1 because no book matches, not
    // because of the warning.
    EXPECT_EQ(run.err, "zovaria-tool: warning: no column is called \"autor\"; it is looked for as a word\n");

    run = runTool({"find", dir.file("missing.BKX")}, dir.path().string());
    EXPECT_EQ(run.status, 2);
    EXPECT_FALSE(run.err.empty());
}

} // namespace
} // namespace tooltest
