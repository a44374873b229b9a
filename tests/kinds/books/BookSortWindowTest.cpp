// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/books/BookFixture.h"
#include "kinds/books/frmBookSort.h"
#include "print/frmRecDisp.h"

#include <QCheckBox>
#include <QTest>
#include <filesystem>

using namespace zov;
using test::Book;
using test::ByteVector;

namespace {

// Sorts a book collection through its options window and checks the outcome in three places: the
// bytes on disk, the windows left visible and the record the book window shows. The tests open a
// file of known records, trigger SortBooks on the book window, set the tick boxes and start the
// sort. The sort window works on the collection that the book window has open, so some tests go
// back to the book window afterwards and write from it.
class BookSortWindow : public test::BookFixture
{
protected:
    frmBookSort& s() { return Forms::get().bookSort(); }
};

TEST_F(BookSortWindow, SortsWithoutAMessageAndStaysUpUntilExitWindow)
{
    // The second record is a blank Book and is dropped by the sort, which is why the progress text
    // and the header below both say 3 for a file of four.
    open({Book::written("Zola"), Book(), Book::written("abc").genre(2), Book::written("ABC").genre(1)});
    click(&w(), "cmdNext");
    trigger(&w(), "SortBooks");
    EXPECT_FALSE(w().isVisible());
    EXPECT_TRUE(s().isVisible());
    EXPECT_EQ(s().windowTitle(), QStringLiteral("Book Sort Options"));
    const char* captions[] = {"&Author", "&Publisher", "&Media Type", "&Genre"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(s().chkBsort[i]->text(), QString::fromLatin1(captions[i]));
        EXPECT_EQ(s().chkBsort[i]->isChecked(), i == 0);
    }
    EXPECT_EQ(s().cmdSort->text(), QStringLiteral("&Begin Sort"));
    EXPECT_EQ(s().cmdExit->text(), QStringLiteral("E&xit Window"));

    click(&s(), "cmdSort"); // no message is expected
    EXPECT_TRUE(s().isVisible());
    EXPECT_FALSE(w().isVisible());
    EXPECT_FALSE(progressWindow().isVisible());
    EXPECT_EQ(progressWindow().windowTitle(), QStringLiteral("Sorting by Author"));
    EXPECT_EQ(progressWindow().text(), QStringLiteral("Writing 3 of 3..."));
    // abc and ABC tie because case does not count, and the tie keeps file order: abc came first.
    // Comparing plain bytes would give ABC, Zola, abc instead.
    EXPECT_EQ(file(),
              test::bookFile({Book::written("abc").genre(2), Book::written("ABC").genre(1), Book::written("Zola")}));
    EXPECT_FALSE(std::filesystem::exists(dir.file("Shelf.bak")));
    // The hidden book window already holds item 1 of the sorted file.
    EXPECT_EQ(label(), QStringLiteral("Record # 1 of 3"));
    EXPECT_EQ(shared().header.count, 3);

    // Sorted by genre alone: no genre first, then the genres in alphabetical order.
    s().chkBsort[0]->click();
    // The click before this one takes the Author tick away, so a single key is in force. The order
    // follows the stored number: -1 for Zola, then 1, then 2.
    s().chkBsort[3]->click();
    click(&s(), "cmdSort");
    EXPECT_EQ(progressWindow().windowTitle(), QStringLiteral("Sorting by Genre"));
    EXPECT_EQ(file(),
              test::bookFile({Book::written("Zola"), Book::written("ABC").genre(1), Book::written("abc").genre(2)}));

    click(&s(), "cmdExit");
    EXPECT_FALSE(s().isVisible());
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(label(), QStringLiteral("Record # 1 of 3"));
    EXPECT_EQ(author(), QStringLiteral("Zola"));
    // Writing from the book window then changes item 1 only.
    type(&w(), "txtBooks(3)", QStringLiteral("first"));
    click(&w(), "cmdWriteData");
    EXPECT_EQ(file(), test::bookFile({Book::written("Zola").notes("first"), Book::written("ABC").genre(1),
                                      Book::written("abc").genre(2)}));
}

TEST_F(BookSortWindow, NothingTickedIsRefusedAndTheTicksStay)
{
    open({Book::written("B"), Book::written("A")});
    const ByteVector before = file();
    trigger(&w(), "SortBooks");
    // Author is ticked from the start, so one click leaves nothing ticked.
    s().chkBsort[0]->click();
    script.expectMessage(QStringLiteral("You must pick at least one option."), QStringLiteral("Book Sort"));
    QTest::keyClick(s().chkBsort[1], Qt::Key_Return); // Enter: Begin Sort
    EXPECT_TRUE(s().isVisible());
    EXPECT_EQ(file(), before);
    s().chkBsort[2]->click();
    QTest::keyClick(s().chkBsort[1], Qt::Key_Escape); // Esc: Exit Window
    EXPECT_FALSE(s().isVisible());
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(file(), before);
    trigger(&w(), "SortBooks");
    // The ticks outlive the window being closed: Media Type is still on, and Author has not come
    // back as the default.
    EXPECT_FALSE(s().chkBsort[0]->isChecked());
    EXPECT_TRUE(s().chkBsort[2]->isChecked());
    s().close(); // the close box goes back as Exit Window does
    EXPECT_TRUE(w().isVisible());
}

TEST_F(BookSortWindow, NothingLeftPutsTheBookWindowOnNewFile)
{
    open({Book(), Book()});
    trigger(&w(), "SortBooks");
    click(&s(), "cmdSort");
    EXPECT_EQ(file(), test::headerRecord(0, 1, "1.0.0   ", test::bookLength));
    EXPECT_EQ(label(), QStringLiteral("New File"));
    // -1 means that no stored item is current, so the write further down appends item 1.
    EXPECT_EQ(shared().currentRecord, -1);
    EXPECT_TRUE(s().isVisible());
    click(&s(), "cmdExit");
    type(w().txtBooks[0], QStringLiteral("Next"));
    click(&w(), "cmdWriteData");
    EXPECT_EQ(file(), test::bookFile({Book::written("Next")}));
}

TEST_F(BookSortWindow, AFailureIsToldAndNothingChanges)
{
    open({Book::written("B"), Book::written("A")});
    // Item 2 is made current so that the last check can tell a refused sort from a finished one,
    // which would show item 1.
    click(&w(), "cmdNext");
    const ByteVector before = file();
    test::writeText(dir.file("Shelf.bak"), "precious");
    trigger(&w(), "SortBooks");
    script.expectMessage(QString::fromStdString("The collection cannot be sorted because its backup file \"" +
                                                dir.file("Shelf.bak") +
                                                "\" already exists. Move or delete that file and sort again. "
                                                "Nothing was changed."));
    click(&s(), "cmdSort");
    EXPECT_EQ(file(), before);
    EXPECT_EQ(test::readText(dir.file("Shelf.bak")), "precious");
    EXPECT_FALSE(progressWindow().isVisible());
    click(&s(), "cmdExit");
    EXPECT_EQ(label(), QStringLiteral("Record # 2 of 2"));
}

} // namespace
