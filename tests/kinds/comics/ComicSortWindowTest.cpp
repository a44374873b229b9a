// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/comics/ComicFixture.h"
#include "kinds/comics/frmComicSort.h"
#include "print/frmRecDisp.h"

#include <QCheckBox>
#include <filesystem>

using namespace zov;
using test::ByteVector;
using test::Comic;

namespace {

// Runs the sort window on top of the comic window: Sort Records hides the manager, the ticks
// choose the keys, and a finished sort returns to the manager at item 1 of the new order. A
// refused sort leaves the window open and the file alone. The tests compare the whole file with an
// expected one built from the same items, so dropped, moved and changed items all show up. The
// window keeps its ticks while hidden, which matters when a test opens it twice.
class ComicSortWindow : public test::ComicFixture
{
protected:
    frmComicSort& s() { return Forms::get().comicSort(); }
    static Comic comic(const std::string& book, const std::string& title, const std::string& artists)
    {
        return Comic::written(book).title(title).artists(artists);
    }
};

// With all three keys, case ignored and the deleted item dropped, the order is Avengers, X-Men a
// Byrne, x-men a Kirby, X-Men b Lee, which are items 3, 4, 2 and 0 of the list.
TEST_F(ComicSortWindow, SortsByTheTickedKeysShowingItsProgressAndHandsItemOneBack)
{
    const std::vector<Comic> items = {comic("X-Men", "b", "Lee"), Comic::deleted(), comic("x-men", "a", "Kirby"),
                                      comic("Avengers", "a", "Kirby"), comic("X-Men", "a", "Byrne")};
    open(items);
    // Starts away from item 1, so that ending on item 1 is the work of the sort.
    goTo(3);
    trigger(&w(), "SortRecords");
    EXPECT_FALSE(w().isVisible());
    EXPECT_EQ(s().windowTitle(), QStringLiteral("Sorting Options"));
    // Book title is the one key ticked when the window first appears; the two clicks below add the
    // others.
    EXPECT_TRUE(s().chkSort[0]->isChecked());
    EXPECT_FALSE(s().chkSort[1]->isChecked());
    EXPECT_FALSE(s().chkSort[2]->isChecked());
    s().chkSort[1]->click();
    s().chkSort[2]->click();
    // The progress window is looked at while the closing message is up: already hidden, but still
    // holding its last text. Each Reading line replaced the one before it, and the passes were
    // added below, one for each key.
    script.expectMessage(QStringLiteral("Sorting complete.")).then([] {
        // The lines the window was given: the last item read, then one line per pass.
        EXPECT_FALSE(progressWindow().isVisible());
        EXPECT_EQ(progressWindow().windowTitle(), QStringLiteral("Writing File..."));
        EXPECT_EQ(progressWindow().text(), QStringLiteral("Reading 5 of 5...\nSorting 4. Please wait...\n"
                                                          "Sorting 4. Please wait...\nSorting 4. Please wait..."));
    });
    click(&s(), "cmdBeginSort");
    EXPECT_FALSE(s().isVisible());
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(label(), QStringLiteral("Record # 1 of 4"));
    EXPECT_EQ(bookTitle(), QStringLiteral("Avengers"));
    EXPECT_EQ(file(), test::comicFile({items[3], items[4], items[2], items[0]}));
    // No backup may be left behind, since an existing one would stop the next sort.
    EXPECT_FALSE(std::filesystem::exists(dir.file("Shelf.bak")));

    // Writing from the manager then changes item 1 only.
    typeBox(2, QStringLiteral("Perez"));
    // The manager has to hold the new item 1 with its new position. If it still had position 3,
    // this would overwrite another comic.
    click(&w(), "cmdUpdate");
    EXPECT_EQ(file(), test::comicFile({Comic(items[3]).artists("Perez"), items[4], items[2], items[0]}));
}

// Sorting without a key is refused with a message, and neither that nor leaving the window touches
// the file.
TEST_F(ComicSortWindow, NothingTickedIsRefusedAndTheTicksStay)
{
    open({comic("B", "", ""), comic("A", "", "")});
    const ByteVector before = file();
    trigger(&w(), "SortRecords");
    // Takes off the tick that is set at first, so none is left.
    s().chkSort[0]->click();
    script.expectMessage(QStringLiteral("You must pick at least one option."), QStringLiteral("Comic Sort"));
    QTest::keyClick(s().chkSort[1], Qt::Key_Return); // Enter: Begin Sort
    EXPECT_TRUE(s().isVisible());
    EXPECT_EQ(file(), before);
    // Changed just before leaving with Escape, to show that the ticks are kept even when no sort
    // was run.
    s().chkSort[2]->click();
    QTest::keyClick(s().chkSort[1], Qt::Key_Escape); // Esc: Exit
    EXPECT_FALSE(s().isVisible());
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(file(), before);
    trigger(&w(), "SortRecords");
    EXPECT_FALSE(s().chkSort[0]->isChecked());
    EXPECT_TRUE(s().chkSort[2]->isChecked());
    EXPECT_EQ(text(&s(), "cmdBeginSort"), QStringLiteral("Be&gin Sort"));
    EXPECT_EQ(text(&s(), "cmdExit"), QStringLiteral("E&xit"));
    EXPECT_EQ(text(&s(), "chkSort(1)"), QStringLiteral("&Comic Title"));
}

// Dropping the deleted items leaves a file with a header and nothing else. There is no item 1 to
// show, so the manager goes to new-item mode, where currentRecord is -1, and both ways to move are
// disabled.
TEST_F(ComicSortWindow, AllDeletedLeavesAnEmptyCollectionInNewItemMode)
{
    open({Comic::deleted(), Comic::deleted()});
    trigger(&w(), "SortRecords");
    script.expectMessage(QStringLiteral("Sorting complete."));
    click(&s(), "cmdBeginSort");
    EXPECT_EQ(file(), test::headerRecord(0, 1, "1.0.0   ", test::comicLength));
    EXPECT_EQ(label(), QStringLiteral("New Record"));
    EXPECT_EQ(shared().currentRecord, -1);
    EXPECT_FALSE(w().cmdNext->isEnabled());
    EXPECT_FALSE(w().cmdPrevious->isEnabled());
}

// The sort needs Shelf.bak for its backup. If that name is taken it stops before changing
// anything, and the window stays open so that the user can move the file and try again.
TEST_F(ComicSortWindow, ATakenBackupPathIsNeverTouched)
{
    open({comic("B", "", ""), comic("A", "", "")});
    const ByteVector before = file();
    test::writeText(dir.file("Shelf.bak"), "precious");
    trigger(&w(), "SortRecords");
    script.expectMessage(QString::fromStdString("The collection cannot be sorted because its backup file \"" +
                                                dir.file("Shelf.bak") +
                                                "\" already exists. Move or delete that file and sort again. "
                                                "Nothing was changed."));
    click(&s(), "cmdBeginSort");
    EXPECT_TRUE(s().isVisible());
    EXPECT_FALSE(progressWindow().isVisible());
    // Both files are compared, since neither the collection nor the file found in the way may
    // change.
    EXPECT_EQ(file(), before);
    EXPECT_EQ(test::readText(dir.file("Shelf.bak")), "precious");
}

} // namespace
