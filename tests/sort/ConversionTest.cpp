// SPDX-License-Identifier: GPL-3.0-or-later
#include "sort/Conversion.h"

#include "SortSupport.h"
#include "kinds/music/MusicRecord.h"

#include <filesystem>

using namespace sorttest;
using test::ByteVector;
using test::operator+;
using zov::TextEncoding;

namespace {

// Runs collection conversions on a real file at the fixture's path and compares the bytes on disk
// afterwards. Each test writes a collection, calls convert(), then checks the outcome and the
// file. Revision 5 in the header stands for Windows-1252 texts and revision 6 for UTF-8, so the
// expected header changes along with the texts. Refusals are checked by reading the file before
// and after.
class Conversion : public SortTest
{
protected:
    // Without a status pointer the conversion has to succeed, and a failure is reported with its
    // message. A test that expects a refusal passes a pointer and checks the status itself.
    zov::ConversionOutcome convert(TextEncoding to, const std::string& out = {}, bool dryRun = false,
                                   zov::Status* status = nullptr)
    {
        zov::ConversionJob job;
        job.path = path;
        job.kind = &zov::music::tableKind;
        job.kindName = "music";
        job.kindRevision = 5;
        job.to = to;
        job.out = out;
        job.dryRun = dryRun;
        // The stamp takes eight bytes in the header, so these five characters come out with three
        // blanks after them, as headerOf() spells them.
        job.stamp = "2.0.0";
        zov::ConversionOutcome outcome;
        const zov::Status s = zov::convertCollection(job, outcome);
        if (status)
            *status = s;
        else
            EXPECT_TRUE(s) << s.message();
        return outcome;
    }
    // The header record as a conversion writes it.
    static ByteVector headerOf(int count, int revision) { return test::headerRecord(count, revision, "2.0.0   ", L); }
};

TEST_F(Conversion, ToUnicodeRewritesTheTextsAsUtf8AndKeepsEverythingElse)
{
    // In Windows-1252 0xF6 is "ö" and 0x80 is the euro sign. As UTF-8 they take two and three
    // bytes, so the artist grows from 7 bytes to 10.
    ByteVector accented = record("Bj\xF6rk \x80", "Caf\xE9");
    accented[2170] = 0x7F; // a price: no text, never converted
    const ByteVector plain = record("ABBA");
    ByteVector deleted = deletedRecord();
    // Byte 60 lies in the album field (bytes 50 to 99), so in a live item this 0xE9 would be
    // converted.
    deleted[60] = 0xE9; // what a deleted item holds stays as it is
    writeCollection({accented, plain, deleted});
    const zov::ConversionOutcome outcome = convert(TextEncoding::Utf8);
    // Only the accented item counts: the texts of the plain one are ASCII, which has the same
    // bytes in both encodings, and the deleted one is passed over.
    EXPECT_EQ(outcome.converted, 1);
    EXPECT_EQ(outcome.header.revision, 6);

    ByteVector expected = accented;
    put(expected, 0, 50, "Bj\xC3\xB6rk \xE2\x82\xAC");
    put(expected, 50, 50, "Caf\xC3\xA9");
    // record() builds the notes from the artist, so the same accents have to be converted here
    // too.
    put(expected, 2284, 50, "notes of Bj\xC3\xB6rk \xE2\x82\xAC");
    EXPECT_EQ(test::readFile(path), headerOf(3, 6) + expected + plain + deleted);
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"Rock.MKX"});

    // And back: the very bytes of the old platform.
    convert(TextEncoding::Windows1252);
    EXPECT_EQ(test::readFile(path), headerOf(3, 5) + accented + plain + deleted);
}

TEST_F(Conversion, ToWindows1252RefusesNamingEveryTextThatWouldNotFit)
{
    // The literal is split before "d" because a hex escape takes in every hex digit that follows
    // it. "ó" and "é" exist in Windows-1252 and must not be reported; the other four characters do
    // not.
    writeCollection({record("ABBA"), record("\xC5\x81\xC3\xB3"
                                            "d\xC5\xBA \xE5\x9D\x82",
                                            "\xD0\xA8\xC3\xA9")},
                    6);
    const ByteVector before = test::readFile(path);
    const zov::ConversionOutcome outcome = convert(TextEncoding::Windows1252);
    // The notes repeat the artist: three more.
    ASSERT_EQ(outcome.unfit.size(), 7u);
    const struct
    {
        const char* field;
        const char* character;
    } expected[] = {
        {"Artist", "\xC5\x81"}, {"Artist", "\xC5\xBA"}, {"Artist", "\xE5\x9D\x82"}, {"Album Title", "\xD0\xA8"}};
    // Only the first four entries are compared one by one. Items are numbered from 1, so the
    // second record is item 2.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(outcome.unfit[i].item, 2);
        EXPECT_EQ(outcome.unfit[i].field, expected[i].field);
        EXPECT_EQ(outcome.unfit[i].character, expected[i].character);
        EXPECT_EQ(outcome.unfit[i].why, zov::Unfit::Why::NotHeld);
    }
    EXPECT_EQ(test::readFile(path), before);
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"Rock.MKX"});
    // The message must give the item, the field and the character itself, so that the user can
    // find the text to change.
    EXPECT_NE(zov::unfitMessage(path, outcome.unfit, TextEncoding::Windows1252)
                  .find("item 2, Album Title: \"\xD0\xA8\" cannot be stored in Windows-1252"),
              std::string::npos);
}

TEST_F(Conversion, AFieldOfAccentsThatWouldOutgrowItsWidthIsRefused)
{
    // 50 Windows-1252 letters take 100 bytes as UTF-8; the song's place is named.
    ByteVector full = record("ABBA");
    // Song titles start at byte 150 and take 50 bytes each, so index 2 is the third title, bytes
    // 250 to 299.
    put(full, 150 + 2 * 50, 50, std::string(50, '\xE9'));
    writeCollection({full});
    const ByteVector before = test::readFile(path);
    const zov::ConversionOutcome outcome = convert(TextEncoding::Utf8);
    // One entry stands for the whole field, not one for each of its 50 letters.
    ASSERT_EQ(outcome.unfit.size(), 1u);
    EXPECT_EQ(outcome.unfit[0].field, "Song List 3");
    EXPECT_EQ(outcome.unfit[0].character, "\xC3\xA9");
    EXPECT_EQ(outcome.unfit[0].why, zov::Unfit::Why::TooLong);
    EXPECT_EQ(test::readFile(path), before);
}

TEST_F(Conversion, ADryRunAnOutputFileAndACollectionAlreadyThere)
{
    writeCollection({record("Caf\xE9")});
    const ByteVector before = test::readFile(path);
    // A dry run still counts what it would convert, while the file keeps its bytes.
    EXPECT_EQ(convert(TextEncoding::Utf8, {}, true).converted, 1);
    EXPECT_EQ(test::readFile(path), before);

    const std::string out = dir.file("Unicode.MKX");
    convert(TextEncoding::Utf8, out);
    EXPECT_EQ(test::readFile(path), before);
    ByteVector converted = record("Caf\xC3\xA9");
    EXPECT_EQ(test::readFile(out), headerOf(1, 6) + converted);
    // An output that exists is not overwritten.
    zov::Status s;
    // The second run meets the output of the first. The status is taken here because a failure is
    // expected.
    convert(TextEncoding::Utf8, out, false, &s);
    EXPECT_FALSE(s);
    EXPECT_EQ(test::readFile(out), headerOf(1, 6) + converted);

    // The converted file replaces the source, so the next conversion starts from a collection that
    // is UTF-8 already. That counts as a success and leaves the bytes alone.
    std::filesystem::rename(out, path);
    EXPECT_TRUE(convert(TextEncoding::Utf8).alreadyThere);
    EXPECT_EQ(test::readFile(path), headerOf(1, 6) + converted);
}

TEST_F(Conversion, AFileOfNoEncodingOfTheKindIsNeverWritten)
{
    // Revision 9 is neither of the two known ones, so the encoding of the texts cannot be told.
    writeCollection({record("Caf\xE9")}, 9);
    const ByteVector before = test::readFile(path);
    zov::Status s;
    convert(TextEncoding::Utf8, {}, false, &s);
    ASSERT_FALSE(s);
    EXPECT_NE(s.message().find("its format revision is 9"), std::string::npos) << s.message();
    EXPECT_EQ(test::readFile(path), before);
}

} // namespace
