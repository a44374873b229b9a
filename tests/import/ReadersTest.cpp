// SPDX-License-Identifier: GPL-3.0-or-later
// The readers of the files an import takes: CSV, JSON Lines, Tellico's XML
// and zip; what they read and how they refuse what is no file of theirs.
#include "ZipFixture.h"
#include "import/Source.h"
#include "support/Files.h"

#include <gtest/gtest.h>
#include <optional>

using namespace zov::imports;

namespace {

// Keeps a read's outcome beside what it read, so that a test can look at the message of a refused
// file as well as at the cells of a good one.
struct Read
{
    zov::Status status;
    Source source;
};

// Goes through a real file, since readSource takes a path. Without a format the reader has to find
// it from the file, so the name's ending matters to a test. A name used again in one directory
// holds the latest bytes, which lets a loop of cases share one name.
Read readBytes(const test::TempDir& dir, const std::string& name, const std::string& bytes,
               std::optional<Format> format = std::nullopt)
{
    const std::string path = dir.file(name);
    test::writeText(path, bytes);
    Read r;
    r.status = readSource(path, format, r.source);
    return r;
}

// Flattens a row to strings that can be compared in one go. A list shows only its length: ["a",""]
// becomes "[2]". A cell that was not given and one that holds an empty text both come out as "",
// so a test that must tell them apart checks given itself. The row must exist, as the index is not
// checked.
std::vector<std::string> texts(const Source& source, std::size_t row)
{
    std::vector<std::string> out;
    for (const Cell& c : source.cellsOf(source.rows[row]))
        out.push_back(c.isList ? "[" + std::to_string(source.listOf(c).size()) + "]" : std::string(c.text));
    return out;
}

TEST(CsvReader, ExportWithAHeaderRow)
{
    test::TempDir dir;
    // Three quotes at the end of a field are a doubled quote and then the closing one, so "The
    // ""Band""" reads as The "Band".
    const Read r = readBytes(dir, "a.csv",
                             "\"Artist\",\"Album Title\",\"Song\"\r\n"
                             "\"The \"\"Band\"\"\",\"Stage\",\"Stage Fright\"\r\n"
                             "\"The \"\"Band\"\"\",\"Stage\",\"\"\r\n");
    ASSERT_TRUE(r.status) << r.status.message();
    EXPECT_EQ(r.source.format, Format::Csv);
    EXPECT_EQ(r.source.columns, (std::vector<std::string>{"Artist", "Album Title", "Song"}));
    ASSERT_EQ(r.source.rows.size(), 2u);
    EXPECT_EQ(texts(r.source, 0), (std::vector<std::string>{"The \"Band\"", "Stage", "Stage Fright"}));
    EXPECT_EQ(texts(r.source, 1), (std::vector<std::string>{"The \"Band\"", "Stage", ""}));
    EXPECT_EQ(r.source.rows[1].line, 3);
}

// The texts a reader makes (unquoted, converted) are kept side by side in
// blocks, long ones on their own; each cell finds its text again, past the
// end of a block, among the file's own bytes, and as a copy of its own.
TEST(CsvReader, EveryCellFindsItsText)
{
    test::TempDir dir;
    std::string file = "A,B,C\n";
    std::vector<std::vector<std::string>> wanted;
    // Enough rows to fill more than one block, with a single text of 40000 characters in the
    // middle, at row 3000, so that ordinary texts are made both before and after the long one.
    for (int i = 0; i < 6000; ++i) {
        const std::string n = std::to_string(i);
        const std::string quoted = i == 3000 ? std::string(40000, 'q') : "say \"" + n + "\" again";
        std::string doubled;
        // Writes the text as CSV wants it, each quote doubled, while the undoubled text stays at
        // hand as the expected value.
        for (char c : quoted)
            doubled += c == '"' ? std::string("\"\"") : std::string(1, c);
        // One plain field, one with doubled quotes and one that is short or empty. Row 7 is
        // written as plain 7,"say ""7"" again","x""" and must read as plain 7, say "7" again and
        // x".
        file += "plain " + n + ",\"" + doubled + "\",\"" + (i % 7 == 0 ? "x\"\"" : "") + "\"\n";
        wanted.push_back({"plain " + n, quoted, i % 7 == 0 ? "x\"" : ""});
    }
    const Read r = readBytes(dir, "many.csv", file);
    ASSERT_TRUE(r.status) << r.status.message();
    ASSERT_EQ(r.source.rows.size(), wanted.size());
    // Compares only after the whole file is read, so a text that a later row overwrote or moved
    // would show here.
    for (std::size_t row = 0; row < wanted.size(); ++row)
        ASSERT_EQ(texts(r.source, row), wanted[row]) << "row " << row;

    Source s;
    s.path = "made";
    const std::string literal = "true";
    ASSERT_TRUE(s.addRow(1, std::vector<Cell>{{literal, 0, true, false}, {{}, 0, false, false}}));
    EXPECT_EQ(texts(s, 0), (std::vector<std::string>{"true", ""}));
    // A different address shows that addRow took its own copy of the text, so the caller's string
    // need not outlive the call.
    EXPECT_NE(s.cellsOf(s.rows[0])[0].text.data(), literal.data());
    EXPECT_FALSE(s.cellsOf(s.rows[0])[1].given);
}

// Spreadsheets: the separator of the header line, a byte order mark, LF or
// CR LF, Windows-1252 when the bytes are no UTF-8, quoted line breaks.
TEST(CsvReader, SpreadsheetForms)
{
    struct Case
    {
        // Some literals are split right after a \x escape: the b that follows is a hex digit and
        // would otherwise be taken into the escape.
        std::string bytes;
        std::vector<std::string> columns;
        std::vector<std::string> first;
        // The file line on which the second data row starts. It shows whether line breaks inside
        // quotes and skipped lines were counted.
        int secondLine;
    };
    const std::vector<Case> cases = {
        {"A;B;C\n1;2,5;x\n1;2;3\n", {"A", "B", "C"}, {"1", "2,5", "x"}, 3},
        {"A\tB\n\"a\tb\"\tc\r\nx\ty\r\n", {"A", "B"}, {"a\tb", "c"}, 3},
        {"\xEF\xBB\xBFTitle,Price\r\nD\xC3\xA9"
         "but,1\r\nx,2\r\n",
         {"Title", "Price"},
         {"D\xC3\xA9"
          "but",
          "1"},
         3},
        {"Title,Price\r\nD\xE9"
         "but,1\r\nx,2\r\n",
         {"Title", "Price"},
         {"D\xC3\xA9"
          "but",
          "1"},
         3},
        {"T,N\r\n\"two\r\nlines\",12\" Single\r\n\r\n,\r\nx,y", {"T", "N"}, {"two\r\nlines", "12\" Single"}, 6},
        {"Only\nx\ny\n", {"Only"}, {"x"}, 3},
        // Line breaks in long quoted fields, beside doubled quotes, and just
        // before and just after a closing quote: each counted once.
        {"T,N\n\"a long first line\nand its second\",\"ends \"\"here\"\"\nx\"\nx,y\n",
         {"T", "N"},
         {"a long first line\nand its second", "ends \"here\"\nx"},
         5},
        {"T,N\n\"123456\n\",\"ab\"\r\n\"x\",y\n", {"T", "N"}, {"123456\n", "ab"}, 4},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        const Read r = readBytes(dir, "s.csv", c.bytes);
        ASSERT_TRUE(r.status) << r.status.message();
        EXPECT_EQ(r.source.columns, c.columns) << c.bytes;
        // Each case is built to give two rows. This has to stop the test when it fails, because
        // the checks below index both.
        ASSERT_EQ(r.source.rows.size(), 2u) << c.bytes;
        EXPECT_EQ(texts(r.source, 0), c.first) << c.bytes;
        EXPECT_EQ(r.source.rows[1].line, c.secondLine) << c.bytes;
    }
}

TEST(JsonLinesReader, ExportLines)
{
    test::TempDir dir;
    const Read r =
        readBytes(dir, "a.json",
                  "{\"item\":1,\"deleted\":false,\"Artist\":\"Bj\\u00f6rk \\\"x\\\"\",\"Song List\":[\"a\",\"\"],"
                  "\"Media Type\":3,\"Price\":-12.5,\"Flag\":true,\"None\":null}\n"
                  "{\"item\":2,\"deleted\":true}\n"
                  "\n"
                  "{\"item\":3,\"deleted\":false,\"Artist\":\"\\ud83c\\udfb5\",\"Extra\":\"x\"}\n");
    ASSERT_TRUE(r.status) << r.status.message();
    // Columns come in the order in which their names are first met, so Extra, seen only on the
    // last line, is last. The members item and deleted steer the reading and make no columns.
    EXPECT_EQ(r.source.columns,
              (std::vector<std::string>{"Artist", "Song List", "Media Type", "Price", "Flag", "None", "Extra"}));
    ASSERT_EQ(r.source.rows.size(), 2u);
    EXPECT_EQ(r.source.deletedRows, 1);
    // Six texts for seven columns: Extra was not yet known when this row was read, and the row is
    // not lengthened later. Check a column's index against the row's own cells before using it.
    EXPECT_EQ(texts(r.source, 0), (std::vector<std::string>{"Bj\xC3\xB6rk \"x\"", "[2]", "3", "-12.5", "true", ""}));
    // Cell 5 is None, whose null counts as not given, unlike an empty text.
    EXPECT_FALSE(r.source.cellsOf(r.source.rows[0])[5].given);
    EXPECT_EQ(r.source.rows[1].line, 4);
    // The pair d83c dfb5 joins to U+1F3B5, which is these four bytes in UTF-8.
    EXPECT_EQ(r.source.cellsOf(r.source.rows[1])[0].text, "\xF0\x9F\x8E\xB5");
}

// Bad input of every format: a message that names the file, the line or the
// place, and the reason.
TEST(Readers, BadInputNamesTheFileThePlaceAndTheReason)
{
    const std::string tellicoXml =
        "<?xml version=\"1.0\"?><tellico xmlns=\"http://periapsis.org/tellico/\"><collection type=\"4\">"
        "<entry id=\"1\"><title>A</title></entry></collection></tellico>";
    struct Case
    {
        const char* name;
        std::string bytes;
        std::string message; // after the path
    };
    const std::vector<Case> cases = {
        {"empty.csv", "", ": the file is empty."},
        {"blank.csv", " \r\n\r\n", ": the file is empty."},
        {"quote.csv", "A,B\r\n1,2\r\n\"open,3\r\n4,5\r\n", ": line 3: a quote opened here is never closed."},
        {"more.csv", "A,B\r\n1,2\r\n1,2,3\r\n", ": line 3: 3 fields, but the header names 2."},
        {"after.csv", "A,B\r\n\"1\"x,2\r\n", ": line 2: field 1 goes on after its closing quote."},
        {"binary.csv", std::string("A,B\n\x01\x00\x7F", 7),
         ": line 2: a control character: this is a binary file, not comma-separated text."},
        {"empty.json", "", ": the file is empty."},
        {"array.json", "[1,2]\n", ": line 1: a line must hold one JSON object, beginning with \"{\"."},
        {"open.json", "{\"A\":\"x\n", ": line 1: a text is not closed with a double quote."},
        {"nested.json", "{\"A\":1}\n{\"A\":{\"b\":1}}\n", ": line 2: \"A\" holds an object, which no field can take."},
        {"trail.json", "{\"A\":1} x\n", ": line 1: something follows the object."},
        {"latin.json", "{\"A\":\"\xE9\"}\n", ": line 1: the line is not UTF-8, as JSON must be."},
        {"surrogate.json", "{\"A\":\"\\ud83c\"}\n", ": line 1: a \\u escape of a surrogate must come in a pair."},
        {"empty.tc", "", ": the file is empty."},
        {"other.tc", importtest::storedZip({{"content.xml", "<x/>"}}),
         ": a zip file that holds no tellico.xml: not a Tellico file."},
        {"cut.tc", importtest::storedZip({{"tellico.xml", tellicoXml}}).substr(0, 60),
         ": the zip file has no directory at its end."},
        {"notwell.xml", "<?xml version=\"1.0\"?>\n<tellico>\n<collection>\n</tellico>\n",
         ": line 4, column 10: Opening and ending tag mismatch."},
        {"other.xml", "<?xml version=\"1.0\"?>\n<bookcase/>\n",
         ": line 2: not a Tellico file: its first element is <bookcase>, not <tellico>."},
        {"nocollection.xml", "<tellico/>", ": line 1, column 10: the Tellico file holds no <collection>."},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        const Read r = readBytes(dir, c.name, c.bytes);
        EXPECT_FALSE(r.status) << c.name;
        EXPECT_EQ(r.status.message(), dir.file(c.name) + c.message) << c.name;
    }
    // A zip's entry whose bytes do not agree with its checksum.
    std::string zip = importtest::storedZip({{"tellico.xml", tellicoXml}});
    // The name tellico.xml has 11 characters, so the content starts at 41 and byte 45 is the l of
    // <?xml. The flipped bit makes it an m, yet the message expected is the checksum's and not one
    // about the XML.
    zip[45] ^= 1; // in the entry's bytes, after its 30-byte header and its name
    const Read r = readBytes(dir, "crc.tc", zip);
    EXPECT_EQ(r.status.message(),
              dir.file("crc.tc") + ": the entry tellico.xml is damaged: its checksum does not agree.");
}

TEST(Readers, FormatByNameAndFirstBytes)
{
    // A known ending wins over the content, in upper or lower case. Only when the name says
    // nothing do the first bytes decide, after any spaces or byte order mark, and CSV is what
    // remains when they match nothing else.
    EXPECT_EQ(guessFormat("a.CSV", "{"), Format::Csv);
    EXPECT_EQ(guessFormat("a.txt", "  {\"a\":1}"), Format::Json);
    EXPECT_EQ(guessFormat("a.JSONL", "x"), Format::Json);
    EXPECT_EQ(guessFormat("a", "PK\x03\x04"), Format::Tellico);
    EXPECT_EQ(guessFormat("a.Tc", ""), Format::Tellico);
    EXPECT_EQ(guessFormat("a", "\xEF\xBB\xBF<?xml"), Format::Tellico);
    EXPECT_EQ(guessFormat("a", "Artist,Title"), Format::Csv);
}

} // namespace

// What a file costs to read is held to the source's limit, whatever the file
// claims or repeats: each shape is refused with the reason, naming the file.
TEST(ReaderMemory, EveryShapeIsHeldToTheLimit)
{
    test::TempDir dir;
    auto many = [](const std::string& s, std::size_t n) {
        std::string out;
        for (std::size_t i = 0; i < n; ++i)
            out += s;
        return out;
    };
    std::string keys = "{";
    for (int i = 0; i < 2000; ++i)
        keys += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
    keys += "}\n";
    std::string spread; // the same number of members, over many lines
    for (int i = 0; i < 1100; ++i)
        spread += "{\"k" + std::to_string(i) + "\":1}\n";
    const std::string tellico = "<tellico><collection type=\"4\"><entry id=\"1\"><title>" + many("a", 3 << 20) +
                                "</title></entry></collection></tellico>";
    // A small file with a large claim: 9000 uses of a 4000-character entity make 36,000,000
    // characters, over 32 MB (33,554,432), from about 31,000 written ones.
    const std::string entity = "<!DOCTYPE tellico [<!ENTITY e \"" + many("x", 4000) +
                               "\">]><tellico><collection type=\"4\"><entry id=\"1\"><title>" + many("&e;", 9000) +
                               "</title></entry></collection></tellico>";
    struct Case
    {
        std::string name, bytes, reason;
        // Must stay at 1 MB for the cases that expect the memory message, since that text names
        // the limit.
        std::size_t limit = std::size_t{1} << 20;
    };
    const std::string memory = ": reading it would take more than 1 MB of memory, more than an import may take.";
    // Some files are smaller than the limit and still refused: rows.csv has about 600 KB and
    // list.json about 256 KB, so rows, cells and list items count as well as text. The spread case
    // gets 64 MB so that the bound on columns is what stops it.
    const std::vector<Case> cases = {
        {"wide.csv", many(",", 50000) + many("\n", 50000),
         ": line 1: the file names more than 1024 columns, more than any collection has fields for."},
        {"rows.csv", "A,B,C\n" + many("x,y,z\n", 100000), memory},
        {"quoted.csv", "A\n\"" + many("a\"\"", 1 << 19) + "\"\n", memory},
        {"keys.json", keys,
         ": line 1: the file names more than 1024 columns, more than any collection has fields for."},
        {"spread.json", spread,
         ": line 1025: the file names more than 1024 columns, more than any collection has fields for.",
         std::size_t{64} << 20},
        {"escaped.json", "{\"a\":\"" + many("\\u00e9", 1 << 19) + "\"}\n", memory},
        {"list.json", "{\"a\":[" + many("1,", 1 << 17) + "1]}\n", memory},
        {"big.xml", tellico, memory},
        {"values.xml",
         "<tellico><collection type=\"4\"><entry id=\"1\"><artists>" + many("<artist>a</artist>", 200000) +
             "</artists></entry></collection></tellico>",
         memory},
        {"inflated.tc", importtest::storedZip({{"tellico.xml", tellico}}), memory},
        {"entity.xml", entity, ": its entities would expand to more than 32 MB of text, more than an import may take.",
         importMemory},
    };
    for (const Case& c : cases) {
        const std::string path = dir.file(c.name);
        test::writeText(path, c.bytes);
        Source source;
        // Set before the read, which is held to it. A new Source for each case keeps one case's
        // use out of the next.
        source.memoryLimit = c.limit;
        const zov::Status st = readSource(path, std::nullopt, source);
        EXPECT_FALSE(st) << c.name;
        EXPECT_EQ(st.message(), path + c.reason) << c.name;
        // Reading stops at the first text past the limit.
        EXPECT_LE(source.memoryUsed(), 2 * source.memoryLimit) << c.name;
    }
}

// The bounds leave ordinary files as they were: Windows-1252 converted per
// field, a row of more fields than the header still counted exactly.
TEST(ReaderMemory, OrdinaryFilesReadAsBefore)
{
    test::TempDir dir;
    Read r = readBytes(dir, "a.csv",
                       "Title,Price\nD\xE9"
                       "but,1\nplain,2\n");
    ASSERT_TRUE(r.status) << r.status.message();
    EXPECT_EQ(texts(r.source, 0), (std::vector<std::string>{"D\xC3\xA9"
                                                            "but",
                                                            "1"}));
    EXPECT_EQ(texts(r.source, 1), (std::vector<std::string>{"plain", "2"}));
    r = readBytes(dir, "b.csv", "A,B\n1,2\n,,,,\n1,2,3,4,5,6\n");
    EXPECT_EQ(r.status.message(), dir.file("b.csv") + ": line 4: 6 fields, but the header names 2.");
}
