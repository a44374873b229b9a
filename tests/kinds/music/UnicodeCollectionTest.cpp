// SPDX-License-Identifier: GPL-3.0-or-later
// A music collection made Unicode: by New Collection's check box, or by
// Convert to Unicode in its window.
#include "MusicFixture.h"
#include "app/frmNewCollection.h"
#include "ui/Text.h"

#include <QCheckBox>
#include <QLabel>

using namespace zov;
using test::Album;
using test::ByteVector;
using test::readFile;

namespace {

class UnicodeCollection : public test::MusicFixture
{
protected:
    frmNewCollection& dialog() { return Forms::get().newCollection(); }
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
    EXPECT_FALSE(convertEntry()->isEnabled());
    // The window takes what Windows-1252 cannot hold.
    type(w().txtArtist, QStringLiteral("\u5742\u672c\u9f8d\u4e00"));
    click(&w(), "cmdWriteData");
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

TEST_F(UnicodeCollection, ConvertAsksNamingTheFileThenShowsTheConvertedCollection)
{
    open({Album{.artist = "Caf\xE9", .album = "Bj\xF6rk"}.bytes(), Album{.artist = "ABBA"}.bytes()});
    const ByteVector before = file();
    ASSERT_TRUE(convertEntry()->isEnabled());
    const QString question = QStringLiteral("Convert \"Rock.MKX\" to Unicode text (UTF-8), so that it can hold the "
                                            "characters of any language? Older programs show only the plain "
                                            "letters of a Unicode collection.");
    script.expectQuestion(question, QStringLiteral("Convert to Unicode"), ui::Answer::No);
    trigger(&w(), "ConvertUnicode");
    EXPECT_EQ(file(), before);

    script.expectQuestion(question, QStringLiteral("Convert to Unicode"), ui::Answer::Yes);
    script.expectMessage(QStringLiteral("\"Rock.MKX\" now holds Unicode text."), QStringLiteral("Convert to Unicode"));
    trigger(&w(), "ConvertUnicode");
    const ByteVector after = file();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[2], 6);
    EXPECT_EQ(test::slice(after, test::musicLength, 6), test::bytesOf("Caf\xC3\xA9 "));
    EXPECT_EQ(test::slice(after, test::musicLength + 50, 7), test::bytesOf("Bj\xC3\xB6rk "));
    EXPECT_EQ(test::slice(after, 2 * test::musicLength, test::musicLength),
              test::slice(before, 2 * test::musicLength, test::musicLength));
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(artist(), QStringLiteral("Caf\u00e9"));
    EXPECT_EQ(shared().encoding, TextEncoding::Utf8);
    EXPECT_FALSE(convertEntry()->isEnabled());
    // About says what the collection holds.
    script.expectMessageWhere(
        [](const QString& text) {
            return text.endsWith(QStringLiteral("\r\nText of this collection: Unicode (UTF-8)"));
        },
        QStringLiteral("the About text with the encoding"), QStringLiteral("About Music Collection Manager"));
    trigger(&w(), "AboutMusic");
}

} // namespace
