// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/music/MusicFixture.h"
#include "kinds/music/frmMusSearch.h"
#include "print/frmRecDisp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace zov;
using test::Album;
using test::ByteVector;

namespace {

// Drives the music search window from the manager and checks which item a search lands on. The
// tests open a collection, go to the search window through the manager's SearchRecords command,
// fill in criteria and click Search; the hit is then read from the manager's record label. The
// search window keeps its contents between searches, so a test that searches again has to clear
// the criteria left from the time before. A message box is announced to script before the click
// that raises it.
class MusicSearchWindow : public test::MusicFixture
{
protected:
    frmMusSearch& s() { return Forms::get().musicSearch(); }
    // The tests rely on the positions of these five items. Item 1 contains "Beatles" without being
    // equal to it, 2 and 4 share the artist but differ in album and loan state, 3 is deleted, and
    // 5 is the one with genre 13. Reordering them changes the expected record labels.
    std::vector<ByteVector> collection()
    {
        return {
            Album{.artist = "The Beatles", .date = "03-05-1999"}.bytes(),
            Album{.artist = "Beatles", .album = "Help", .cost = 125000, .media = 3}.bytes(), test::deletedMusicItem(),
            Album{
                .artist = "Beatles", .album = "Abbey Road", .date = "12-24-1998", .loaned = 1, .dueBack = "01-01-2000"}
                .bytes(),
            Album{.artist = "beatles", .genre = 13}.bytes()};
    }
    void search() { click(&s(), "cmdSearch"); }
};

TEST_F(MusicSearchWindow, StartsBlankWithOneBlankInDueDate)
{
    open(collection());
    trigger(&w(), "SearchRecords");
    EXPECT_FALSE(w().isVisible());
    EXPECT_TRUE(s().isVisible());
    EXPECT_EQ(s().windowTitle(), QStringLiteral("Music Search"));
    EXPECT_EQ(s().lblHeading->text(), QStringLiteral("Input Data To Search With"));
    EXPECT_EQ(s().txtDueDate->text(), QStringLiteral(" "));
    EXPECT_TRUE(s().txtArtist->text().isEmpty());
    EXPECT_EQ(s().cmbMediaType->currentIndex(), -1);
    EXPECT_EQ(s().cmbMediaType->count(), 8);
    EXPECT_EQ(s().cmbGenre->currentIndex(), -1);
    EXPECT_FALSE(s().txtBorrower->isEnabled());
    EXPECT_FALSE(s().chkBookLoaned->isEnabled());
    EXPECT_TRUE(s().cmdSearch->isDefault());
}

TEST_F(MusicSearchWindow, AHitIsShownInTheMusicWindow)
{
    open(collection());
    trigger(&w(), "SearchRecords");
    // Item 1, "The Beatles", comes first but is passed over: containing the typed text is not
    // enough for a hit, so the search stops at item 2.
    type(&s(), "txtArtist", QStringLiteral("Beatles"));
    search();
    EXPECT_FALSE(s().isVisible());
    EXPECT_FALSE(progressWindow().isVisible());
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(label(), QStringLiteral("Record #: 2 Of 5"));
    EXPECT_EQ(w().txtAlbum->text().trimmed(), QStringLiteral("Help"));
    EXPECT_EQ(progressWindow().windowTitle(), QStringLiteral("Searching..."));
    EXPECT_EQ(progressWindow().text(), QStringLiteral("Searching Record  2 of  5..."));

    // The window keeps what was typed; more criteria narrow it down.
    trigger(&w(), "SearchRecords");
    EXPECT_EQ(s().txtArtist->text(), QStringLiteral("Beatles"));
    // The first search found item 2 although the Due Date box held its initial blank. Ticking this
    // box enables Due Date, and from then on that blank counts as a criterion.
    s().chkCurrLoaned->click();
    EXPECT_TRUE(s().txtDueDate->isEnabled());
    script.expectMessage(QStringLiteral("Data Not Found...")); // the Due Date blank finds nothing
    search();
    EXPECT_TRUE(s().isVisible());
    // With the blank gone, the artist and the loan tick remain: item 2 is passed over and item 4,
    // stored with loaned = 1, is the hit.
    type(&s(), "txtDueDate", QString());
    search();
    EXPECT_EQ(label(), QStringLiteral("Record #: 4 Of 5"));
}

TEST_F(MusicSearchWindow, EachControlIsItsOwnCriterion)
{
    open(collection());
    struct
    {
        const char* box;
        const char* text;
        const char* lands;
    } cases[] = {{"txtAquireCost", "12.50", "Record #: 2 Of 5"},
                 {"txtAquireDate", "12-24-1998", "Record #: 4 Of 5"},
                 {"txtAlbum", "Abbey Road", "Record #: 4 Of 5"}};
    // Costs are stored in units of 1/10000, so the typed 12.50 has to match 12.50 * 10000 =
    // 125000, the cost of item 2.
    for (const auto& c : cases) {
        trigger(&w(), "SearchRecords");
        // Clears the previous row's text and the Due Date blank. Otherwise the second row would
        // ask for the cost 12.50 together with the date 12-24-1998, which no item has.
        for (QLineEdit* e : s().findChildren<QLineEdit*>())
            e->clear();
        type(&s(), c.box, QString::fromLatin1(c.text));
        search();
        EXPECT_EQ(label(), QString::fromLatin1(c.lands)) << c.box;
    }
    trigger(&w(), "SearchRecords");
    // The last row of the table left "Abbey Road" here, which would rule out item 2.
    type(&s(), "txtAlbum", QString());
    s().cmbMediaType->setCurrentIndex(3);
    search();
    EXPECT_EQ(label(), QStringLiteral("Record #: 2 Of 5"));
    trigger(&w(), "SearchRecords");
    // Index -1 takes the media type out of the search; a leftover 3 would exclude item 5.
    s().cmbMediaType->setCurrentIndex(-1);
    s().cmbGenre->setCurrentIndex(13);
    search();
    EXPECT_EQ(label(), QStringLiteral("Record #: 5 Of 5"));

    // A date that begins with 0 is no criterion value: it finds only a date
    // never written (the deleted item 3), not item 1 that holds it.
    trigger(&w(), "SearchRecords");
    s().cmbGenre->setCurrentIndex(-1);
    type(&s(), "txtAquireDate", QStringLiteral("03-05-1999"));
    search();
    EXPECT_EQ(label(), QStringLiteral("Record #: 3 Of 5"));
}

TEST_F(MusicSearchWindow, NothingFoundLeavesTheManagerAsItWas)
{
    open(collection());
    // Leaves item 1, so that coming back to item 2 later cannot be mistaken for a fresh start.
    click(&w(), "cmdNext");
    const ByteVector before = file();
    trigger(&w(), "SearchRecords");
    type(&s(), "txtArtist", QStringLiteral("Nobody"));
    script.expectMessage(QStringLiteral("Data Not Found..."));
    search();
    EXPECT_TRUE(s().isVisible());
    EXPECT_FALSE(progressWindow().isVisible());
    QTest::keyClick(s().txtArtist, Qt::Key_Escape); // Exit Search
    EXPECT_FALSE(s().isVisible());
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(label(), QStringLiteral("Record #: 2 Of 5"));
    // Writing the screen back proves that both position and contents survived the failed search:
    // item 2 gets the same bytes again and its neighbours stay untouched.
    click(&w(), "cmdWriteData");
    const ByteVector after = file();
    for (int n : {1, 3, 4, 5})
        EXPECT_EQ(test::musicItem(after, n), test::musicItem(before, n)) << n;
    EXPECT_EQ(test::musicItem(after, 2), collection()[1]);
}

TEST_F(MusicSearchWindow, EveryBoxEmptyFindsTheFirstItemEvenWhenDeleted)
{
    std::vector<ByteVector> items = collection();
    items[0] = test::deletedMusicItem();
    open(items);
    trigger(&w(), "SearchRecords");
    // Removing the blank leaves no criterion at all, so the first item matches whatever its state.
    type(&s(), "txtDueDate", QString());
    search();
    EXPECT_EQ(label(), QStringLiteral("Record #: 1 Of 5"));
    EXPECT_EQ(artist(), QStringLiteral("DETELED"));

    // Without items, even a search that asks for nothing has nothing to match.
    open({});
    trigger(&w(), "SearchRecords");
    script.expectMessage(QStringLiteral("Data Not Found..."));
    search();
}

} // namespace
