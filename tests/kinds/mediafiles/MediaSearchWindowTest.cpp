// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/mediafiles/MediaFixture.h"
#include "kinds/mediafiles/frmWaveSearch.h"

#include <QTest>

using namespace zov;
using test::ByteVector;
using test::MediaFile;

namespace {

// Checks the search window against a small collection file: the typed name is compared with whole
// stored names, whatever the case, and the first match counts. A hit closes the search window and
// shows the item in the file window, while a miss gives a message and leaves the search window
// open. Both windows are reached through Forms, and the search text is still in its box at the
// next search. Searching never changes the file.
class MediaSearchWindow : public test::MediaFixture
{
protected:
    frmWaveSearch& s() { return Forms::get().waveSearch(); }
    std::vector<MediaFile> collection()
    {
        // Items 2 and 4 differ in name only by case, and items 3 and 5 both carry the name
        // DELETED, so it shows whether a search stops at the first of two.
        return {MediaFile::written("intro.wav"), MediaFile::written("SONG.WAV", "/a"), MediaFile::deleted(),
                MediaFile::written("song.wav", "/b"), MediaFile().name("DELETED")};
    }
};

TEST_F(MediaSearchWindow, TheFirstItemWhoseNameIsTheOneTypedInAnyCaseIsShown)
{
    struct
    {
        const char* typed;
        const char* lands; // empty: nothing is found
    } cases[] = {
        {"song.wav", "Record #: 2 of 5"}, // not item 4, which has it in small letters
        {"Intro.WAV", "Record #: 1 of 5"},
        {"deleted", "Record #: 3 of 5"}, // deleted items are looked at like the others
        {"song.wav ", nullptr},          // the box is not trimmed
        {" song.wav", nullptr},
        {"song", nullptr},
        {"", nullptr},
    };
    open(collection());
    for (const auto& c : cases) {
        // Starting on item 5 shows that a search begins at item 1 and not behind the item shown.
        // It also makes a miss visible: the label stays at 5.
        goTo(5);
        trigger(&w(), "SearchCollection");
        s().txtSearch->setText(QString::fromLatin1(c.typed));
        if (!c.lands)
            script.expectMessage(QStringLiteral("Data Not Found..."));
        click(&s(), "cmbBeginSearch");
        if (c.lands) {
            EXPECT_FALSE(s().isVisible()) << c.typed;
            EXPECT_TRUE(w().isVisible());
            EXPECT_EQ(label(), QString::fromLatin1(c.lands)) << c.typed;
        } else {
            // The search window stays; the file window still holds what it showed.
            EXPECT_TRUE(s().isVisible()) << c.typed;
            EXPECT_EQ(label(), QStringLiteral("Record #: 5 of 5"));
            // A miss leaves the search window up, so it is closed here for the next round to start
            // from the file window.
            click(&s(), "cmdExit");
        }
    }
    EXPECT_EQ(file(), test::mediaFile(collection()));
}

TEST_F(MediaSearchWindow, AHitLeavesNewItemModeAndTheCriterionStays)
{
    open(collection());
    // Clear Data puts the window in new-item mode, which the hit on item 2 has to end.
    click(&w(), "cmdClear");
    trigger(&w(), "SearchCollection");
    EXPECT_EQ(s().lblSearch->text(), QStringLiteral("FileName:"));
    EXPECT_EQ(s().cmbBeginSearch->text(), QStringLiteral("&Begin Search"));
    EXPECT_EQ(s().cmdExit->text(), QStringLiteral("E&xit Window"));
    EXPECT_TRUE(s().cmbBeginSearch->isDefault());
    QTest::keyClicks(s().txtSearch, QStringLiteral("SONG.wav"));
    QTest::keyClick(s().txtSearch, Qt::Key_Return); // Enter begins
    EXPECT_FALSE(w().newItemMode());
    EXPECT_EQ(shared().currentRecord, 2);
    EXPECT_EQ(w().txtPath->text().trimmed(), QStringLiteral("/a"));
    EXPECT_TRUE(w().cmdPrev->isEnabled());
    EXPECT_TRUE(w().cmdNext->isEnabled());
    trigger(&w(), "SearchCollection");
    EXPECT_EQ(s().txtSearch->text(), QStringLiteral("SONG.wav"));
    QTest::keyClick(s().txtSearch, Qt::Key_Escape);
    EXPECT_TRUE(w().isVisible());
    // The close box goes back to the file window too.
    trigger(&w(), "SearchCollection");
    s().close();
    EXPECT_TRUE(w().isVisible());

    open({});
    trigger(&w(), "SearchCollection");
    // With no items to look at, the search ends in the same message as a miss.
    script.expectMessage(QStringLiteral("Data Not Found..."));
    click(&s(), "cmbBeginSearch");
}

TEST_F(MediaSearchWindow, TheCaptionFollowsTheSubKind)
{
    const char* captions[] = {"Wave Collection Manager", "MIDI Collection Manager", "Graphics Collection Manager",
                              "MP3 Collection Manager"};
    for (int sub = 1; sub <= 4; ++sub) {
        open(collection(), -1, sub);
        trigger(&w(), "SearchCollection");
        // Sub kinds count from 1 and the array from 0, so sub kind 4 takes captions[3].
        EXPECT_EQ(s().windowTitle(), QString::fromLatin1(captions[sub - 1]));
        click(&s(), "cmdExit");
    }
}

} // namespace
