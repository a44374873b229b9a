// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frmBegin2.h"
#include "kinds/comics/ComicFixture.h"
#include "kinds/comics/frmComicSearch.h"
#include "print/frmRecDisp.h"

#include <QLabel>

using namespace zov;
using test::ByteVector;
using test::Comic;

namespace {

// Runs the search window on top of the comic window: the Search command hides the manager, a hit
// closes the search window and shows the found item, and a failed search tells the user and stays
// open. The forms are reached through Forms::get() and keep their contents while hidden, so the
// later steps of a test build on the text typed earlier. Expected messages are queued before the
// click that causes them.
class ComicSearchWindow : public test::ComicFixture
{
protected:
    frmComicSearch& s() { return Forms::get().comicSearch(); }
    // Items 3 and 4 share a comic title, so a search for it must stop at 3.
    std::vector<Comic> collection()
    {
        return {Comic::written("Watchmen #1").title("Watchmen"), Comic::deleted(),
                Comic::written("Saga #1").title("Saga"), Comic::written("Saga #2").title("Saga")};
    }
    // As first shown the boxes hold one blank, which counts as a condition, so those not under
    // test have to be cleared. With -1 all ten are cleared.
    void emptyAllBut(int keep)
    {
        for (int i = 0; i < 10; ++i) {
            if (i != keep)
                s().txtCmic[static_cast<std::size_t>(i)]->clear();
        }
    }
    void search() { click(&s(), "cmdSearch"); }
};

TEST_F(ComicSearchWindow, AsFirstShownItFindsNothingAndAnExactTitleFindsItsFirstComic)
{
    open(collection());
    trigger(&w(), "Search");
    EXPECT_FALSE(w().isVisible());
    EXPECT_TRUE(s().isVisible());
    EXPECT_EQ(s().windowTitle(), QStringLiteral("Comic Search"));
    EXPECT_EQ(s().lblHeading->text(), QStringLiteral("Input Data To Search For"));
    EXPECT_TRUE(s().cmdSearch->isDefault());
    EXPECT_EQ(text(&s(), "cmdSearch"), QStringLiteral("B&egin Search"));
    EXPECT_EQ(text(&s(), "cmdExit"), QStringLiteral("E&xit Window"));
    EXPECT_EQ(text(&s(), "lblCmic(4)"), QStringLiteral("&Villan(s)"));
    for (QLineEdit* e : s().txtCmic)
        EXPECT_EQ(e->text(), QStringLiteral(" "));
    // Checked while the message is up: the progress window must be gone before the user is told.
    script.expectMessage(QStringLiteral("Data Not Found...")).then([] { EXPECT_FALSE(progressWindow().isVisible()); });
    search();
    EXPECT_TRUE(s().isVisible());
    EXPECT_EQ(progressWindow().windowTitle(), QStringLiteral("Searching..."));
    // A hidden progress window keeps its last text. Here it shows that all four items were read;
    // after the hit further down it stops at 3.
    EXPECT_EQ(progressWindow().text(), QStringLiteral("Searching Record  4 of  4..."));

    // With the other nine boxes cleared, the comic title is the one condition left.
    emptyAllBut(1);
    type(&s(), "txtCmic(1)", QStringLiteral("Saga"));
    search();
    EXPECT_FALSE(s().isVisible());
    EXPECT_FALSE(progressWindow().isVisible());
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(label(), QStringLiteral("Record # 3 of 4"));
    EXPECT_EQ(bookTitle(), QStringLiteral("Saga #1"));
    EXPECT_EQ(progressWindow().text(), QStringLiteral("Searching Record  3 of  4..."));
    // The hit is item 3 of 4, so there is an item to go on to.
    EXPECT_TRUE(w().cmdNext->isEnabled());

    // The window keeps what was typed; a hit makes the item current for Write Data.
    trigger(&w(), "Search");
    EXPECT_EQ(s().txtCmic[1]->text(), QStringLiteral("Saga"));
    // Escape leaves the search and the manager still holds item 3, so Write Data below must change
    // that item and no other.
    QTest::keyClick(s().txtCmic[1], Qt::Key_Escape);
    typeBox(2, QStringLiteral("Staples"));
    click(&w(), "cmdUpdate");
    EXPECT_EQ(file(), test::comicFile({collection()[0], collection()[1], Comic(collection()[2]).artists("Staples"),
                                       collection()[3]}));
}

// The manager stands on item 3 when the search fails, and leaving the search must bring back that
// same item.
TEST_F(ComicSearchWindow, ADeletedItemCanBeAHitAndNothingFoundLeavesTheManagerAsItWas)
{
    open(collection());
    click(&w(), "cmdNext");
    click(&w(), "cmdNext");
    trigger(&w(), "Search");
    emptyAllBut(0);
    type(&s(), "txtCmic(0)", QStringLiteral("Nobody"));
    script.expectMessage(QStringLiteral("Data Not Found..."));
    // Enter in a text box presses the default button, which is why cmdSearch has to be the
    // default.
    QTest::keyClick(s().txtCmic[0], Qt::Key_Return); // Enter: Begin Search
    EXPECT_TRUE(s().isVisible());
    click(&s(), "cmdExit");
    EXPECT_FALSE(s().isVisible());
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(label(), QStringLiteral("Record # 3 of 4"));

    // The other boxes are still empty from the first search, so only the book title needs typing.
    // Deleted items are compared like the rest and can be found by their marker text.
    trigger(&w(), "Search");
    type(&s(), "txtCmic(0)", QStringLiteral("DELETED"));
    search();
    EXPECT_EQ(label(), QStringLiteral("Record # 2 of 4"));
    EXPECT_EQ(bookTitle(), QStringLiteral("DELETED"));
}

// The close box does not go back to the manager as cmdExit does. It leaves for the launcher and
// rewrites the header, seen by the stamp changing from 0.9.0 to 1.0.0 with the items unchanged.
TEST_F(ComicSearchWindow, TheCloseBoxWritesTheHeaderAndLeavesForTheLauncher)
{
    test::writeFile(path, test::comicFile(collection(), 4, "0.9.0   "));
    openPath();
    trigger(&w(), "Search");
    s().close();
    EXPECT_FALSE(s().isVisible());
    EXPECT_FALSE(w().isVisible());
    EXPECT_TRUE(Forms::get().launcher().isVisible());
    EXPECT_EQ(file(), test::comicFile(collection(), 4, "1.0.0   "));
}

// With all boxes cleared there is no condition and the first item would match, but there is none,
// so the result is still Data Not Found.
TEST_F(ComicSearchWindow, AnEmptyCollectionFindsNothing)
{
    open({});
    trigger(&w(), "Search");
    emptyAllBut(-1);
    script.expectMessage(QStringLiteral("Data Not Found..."));
    search();
    EXPECT_TRUE(s().isVisible());
}

} // namespace
