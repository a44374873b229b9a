// SPDX-License-Identifier: GPL-3.0-or-later
// A music collection made Unicode: by New Collection's check box, or by
// Convert to Unicode in its window.
#include "MusicFixture.h"
#include "app/frmNewCollection.h"
#include "kinds/music/frmSongEdit.h"
#include "ui/Text.h"

#include <QCheckBox>
#include <QLabel>

using namespace zov;
using test::Album;
using test::ByteVector;
using test::readFile;

namespace {

// Follows a collection's encoding from the dialog or the menu entry into the header, the shared
// encoding and the stored bytes of the items. Text is typed into the windows, Write Data saves it,
// and the file is then compared byte by byte. The header is built with 5 for Windows-1252 and with
// 6 for UTF-8. Records have the fixed length musicLength and the header takes the first, so item 1
// starts at offset musicLength.
class UnicodeCollection : public test::MusicFixture
{
protected:
    frmNewCollection& dialog() { return Forms::get().newCollection(); }
    // Works on the dialog without going through the launcher. The box is set after drawoptions(),
    // which prepares the offered choice, so that the caller's value is the one in force at the
    // click.
    void makeNew(const QString& name, bool unicode)
    {
        shared().collectionFolder = dir.path().string();
        dialog().drawoptions();
        dialog().chkUnicode->setChecked(unicode);
        type(&dialog(), "txtColName", name);
        click(&dialog(), "cmdNew");
    }
    QAction* convertEntry() { return find<QAction>(&w(), "ConvertUnicode"); }
};

TEST_F(UnicodeCollection, NewCollectionsCheckBoxIsOffAtFirstAndRemembered)
{
    dialog().drawoptions();
    EXPECT_FALSE(dialog().chkUnicode->isChecked());
    EXPECT_EQ(dialog().chkUnicode->text(), QStringLiteral("&Unicode text (any language)"));
    EXPECT_TRUE(dialog().lblUnicode->text().contains(QStringLiteral("plain letters")));

    makeNew(QStringLiteral("World"), true);
    EXPECT_EQ(readFile(dir.file("World.MKX")), test::headerRecord(0, 6, "1.0.0   ", test::musicLength));
    EXPECT_EQ(shared().encoding, TextEncoding::Utf8);
    // A collection that is Unicode already has nothing to convert; the entry is enabled again
    // below for the plain one.
    EXPECT_FALSE(convertEntry()->isEnabled());
    // The window takes what Windows-1252 cannot hold.
    type(w().txtArtist, QStringLiteral("\u5742\u672c\u9f8d\u4e00"));
    click(&w(), "cmdWriteData");
    // Four characters of 3 bytes make 12; the 13th byte is the space that pads the field.
    EXPECT_EQ(test::slice(readFile(dir.file("World.MKX")), test::musicLength, 13),
              test::bytesOf("\xE5\x9D\x82\xE6\x9C\xAC\xE9\xBE\x8D\xE4\xB8\x80 "));

    // Next time the dialog offers the choice made last.
    dialog().drawoptions();
    EXPECT_TRUE(dialog().chkUnicode->isChecked());
    makeNew(QStringLiteral("Plain"), false);
    EXPECT_EQ(readFile(dir.file("Plain.MKX")), test::headerRecord(0, 5, "1.0.0   ", test::musicLength));
    EXPECT_EQ(ui::storedEncoding(), TextEncoding::Windows1252);
    EXPECT_TRUE(convertEntry()->isEnabled());
}

// The song pages take whole characters up to their fields' 50 bytes, on
// both pages, and Write Data stores them with the item as UTF-8.
TEST_F(UnicodeCollection, SongTitlesTypedOnBothPagesAreStoredAsUtf8)
{
    makeNew(QStringLiteral("Songs"), true);
    trigger(&w(), "EditSongs");
    // 47 bytes: a 2-, 3- and 4-byte character after it no longer fit whole.
    const QString text = QStringLiteral("Łódź 坂本龍一 "
                                        "Шостакович é€");
    type(w().songPage(1).txtSongTitle[0],
         text + QStringLiteral("\u00e9\u20ac") + QString::fromUcs4(U"\U0001F3B5") + QStringLiteral("\u00e9"));
    // 2 + 47 = 49 bytes, which leaves one padding space.
    type(w().songPage(1).txtSongTitle[19], QStringLiteral("20") + text);
    click(&w().songPage(1), "cmdNextPage");
    // 3 + 47 bytes fill the field exactly, so the "x" would be byte 51 and is not taken. Twenty
    // titles to a page make index 19 of page 2 song 40.
    type(w().songPage(2).txtSongTitle[19], QStringLiteral("400") + text + QStringLiteral("x"));
    EXPECT_EQ(w().songPage(2).txtSongTitle[19]->text(), QStringLiteral("400") + text);
    click(&w().songPage(2), "cmdExit");
    click(&w(), "cmdWriteData");

    const ByteVector written = readFile(dir.file("Songs.MKX"));
    // One header and one item. This has to hold before the bytes below are indexed.
    ASSERT_EQ(written.size(), 2 * test::musicLength);
    EXPECT_EQ(written[2], 6);
    // The literal is split before the "d" because a hex escape takes in every hex digit that
    // follows, and "d" is one.
    const std::string utf8 = "\xC5\x81\xC3\xB3"
                             "d\xC5\xBA \xE5\x9D\x82\xE6\x9C\xAC\xE9\xBE\x8D\xE4\xB8\x80 "
                             "\xD0\xA8\xD0\xBE\xD1\x81\xD1\x82\xD0\xB0\xD0\xBA\xD0\xBE\xD0\xB2\xD0\xB8\xD1\x87 "
                             "\xC3\xA9\xE2\x82\xAC";
    // Song 1 at 150, song 20 at 1100, song 40 at 2100: 50 bytes each.
    EXPECT_EQ(test::slice(written, test::musicLength + 150, 50), test::bytesOf(utf8 + "\xC3\xA9 "));
    EXPECT_EQ(test::slice(written, test::musicLength + 1100, 50), test::bytesOf("20" + utf8 + " "));
    EXPECT_EQ(test::slice(written, test::musicLength + 2100, 50), test::bytesOf("400" + utf8));
}

TEST_F(UnicodeCollection, ConvertAsksNamingTheFileThenShowsTheConvertedCollection)
{
    // The accented letters are single Windows-1252 bytes, while the second album is plain ASCII,
    // so the two show what conversion changes and what it leaves alone.
    open({Album{.artist = "Caf\xE9", .album = "Bj\xF6rk"}.bytes(), Album{.artist = "ABBA"}.bytes()});
    const ByteVector before = file();
    ASSERT_TRUE(convertEntry()->isEnabled());
    const QString question = QStringLiteral("Convert \"Rock.MKX\" to Unicode text (UTF-8), so that it can hold the "
                                            "characters of any language? Older programs show only the plain "
                                            "letters of a Unicode collection.");
    script.expectQuestion(question, QStringLiteral("Convert to Unicode"), ui::Answer::No);
    trigger(&w(), "ConvertUnicode");
    EXPECT_EQ(file(), before);

    // Yes raises two prompts, the question and then the report, so both are queued before the
    // trigger.
    script.expectQuestion(question, QStringLiteral("Convert to Unicode"), ui::Answer::Yes);
    script.expectMessage(QStringLiteral("\"Rock.MKX\" now holds Unicode text."), QStringLiteral("Convert to Unicode"));
    trigger(&w(), "ConvertUnicode");
    const ByteVector after = file();
    // Converted text grows inside its fixed field, using up padding, so the file keeps its size:
    // "Café" goes from 4 bytes to 5.
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[2], 6);
    EXPECT_EQ(test::slice(after, test::musicLength, 6), test::bytesOf("Caf\xC3\xA9 "));
    EXPECT_EQ(test::slice(after, test::musicLength + 50, 7), test::bytesOf("Bj\xC3\xB6rk "));
    // ASCII has the same bytes in both encodings, so the second item's whole record has to be
    // unchanged.
    EXPECT_EQ(test::slice(after, 2 * test::musicLength, test::musicLength),
              test::slice(before, 2 * test::musicLength, test::musicLength));
    EXPECT_TRUE(w().isVisible());
    // The window has to decode the new bytes as UTF-8; read as Windows-1252, the last letter would
    // show as two characters.
    EXPECT_EQ(artist(), QStringLiteral("Caf\u00e9"));
    EXPECT_EQ(shared().encoding, TextEncoding::Utf8);
    EXPECT_FALSE(convertEntry()->isEnabled());
    // About says what the collection holds.
    script.expectMessageWhere(
        [](const QString& text) {
            // Only the ending is compared, so the rest of the About text can change without
            // breaking this test.
            return text.endsWith(QStringLiteral("\r\nText of this collection: Unicode (UTF-8)"));
        },
        QStringLiteral("the About text with the encoding"), QStringLiteral("About Music Collection Manager"));
    trigger(&w(), "AboutMusic");
}

} // namespace
