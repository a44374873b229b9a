// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/books/BookFixture.h"
#include "kinds/books/frmBookSearch.h"
#include "print/frmRecDisp.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace zov;
using test::Book;
using test::ByteVector;

namespace {

// Drives the search window from the book window's menu and checks what the user gets back. A
// collection is opened, the search window takes the place of the book window, and a hit brings the
// book window back on the record found, while a miss leaves the search window up. Both windows
// come from the shared Forms object, so what was chosen in one search is still there in the next,
// and the tests have to clear or replace it. Comparing the file after Write Data shows which
// record the book window holds as current.
class BookSearchWindow : public test::BookFixture
{
protected:
    frmBookSearch& s() { return Forms::get().bookSearch(); }
    static std::vector<Book> collection()
    {
        // The tests rely on this order: records 1 to 4 have the stored genres 0, 3, 1 and 1, which
        // are Fantasy, Reference, Horror and Horror.
        return {Book::written("Tolkien").genre(0).media(3), Book::written("King").title("It").genre(3),
                Book::written("King").title("Carrie").genre(1).media(2), Book::written("Austen").genre(1)};
    }
    static QStringList entries(QComboBox* list)
    {
        QStringList all;
        for (int i = 0; i < list->count(); ++i)
            all << list->itemText(i);
        return all;
    }
    void search() { click(&s(), "cmdBeginSearch"); }
};

TEST_F(BookSearchWindow, StartsEmptyWithListsOfItsOwn)
{
    open(collection());
    trigger(&w(), "SearchBooks");
    EXPECT_FALSE(w().isVisible());
    EXPECT_TRUE(s().isVisible());
    EXPECT_EQ(s().windowTitle(), QStringLiteral("Book Search Data"));
    for (QLineEdit* box : s().txtBooks)
        EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(entries(s().cmbGenre),
              (QStringList{"Reference", "Fantasy", "Horror", "Romance", "Science Fiction", "Periodical"}));
    EXPECT_EQ(entries(s().cmbMedia), (QStringList{"Paperback", "Hardcover", "Audio Books"}));
    // A QComboBox that is not editable selects its first entry when it is filled, so "nothing
    // chosen" has to be set explicitly as -1.
    EXPECT_EQ(s().cmbGenre->currentIndex(), -1);
    EXPECT_EQ(s().cmbMedia->currentIndex(), -1);
    EXPECT_FALSE(s().cmbGenre->isEditable());
    struct
    {
        const char* name;
        const char* caption;
    } captions[] = {{"lblBooks(0)", "&Author:"},         {"lblBooks(1)", "&Title:"},
                    {"lblBooks(2)", "&Publisher:"},      {"lblGenre", "&Genre:"},
                    {"lblMedia", "&Media Type:"},        {"lblBooks(3)", "&Notes:"},
                    {"cmdBeginSearch", "&Begin Search"}, {"cmdExitWindow", "E&xit Search"}};
    for (const auto& c : captions)
        EXPECT_EQ(text(&s(), c.name), QString::fromLatin1(c.caption));
    EXPECT_TRUE(s().cmdBeginSearch->isDefault());
}

TEST_F(BookSearchWindow, AHitIsShownInTheBookWindow)
{
    open(collection());
    trigger(&w(), "SearchBooks");
    s().cmbGenre->setCurrentIndex(2);                 // Horror: the second entry of the book window
    // Return in a text box presses the default button of the window, so this depends on Begin
    // Search being the default.
    QTest::keyClick(s().txtBooks[0], Qt::Key_Return); // Enter: Begin Search
    EXPECT_FALSE(s().isVisible());
    EXPECT_TRUE(w().isVisible());
    EXPECT_FALSE(progressWindow().isVisible());
    // Records 3 and 4 are both Horror; the one that comes first in the file is shown.
    EXPECT_EQ(label(), QStringLiteral("Record # 3 of 4"));
    EXPECT_EQ(w().txtBooks[1]->text().trimmed(), QStringLiteral("Carrie"));
    EXPECT_EQ(w().cmbGenre->currentText(), QStringLiteral("Horror"));

    // The window keeps what was chosen; more criteria narrow it down, and a
    // hit from new-item mode makes the item current for Write Data.
    click(&w(), "cmdClearData");
    trigger(&w(), "SearchBooks");
    EXPECT_EQ(s().cmbGenre->currentText(), QStringLiteral("Horror"));
    // Horror alone would stop at record 3 again, so landing on 4 proves that both criteria are
    // applied.
    type(&s(), "txtBooks(0)", QStringLiteral("Austen"));
    search();
    EXPECT_EQ(label(), QStringLiteral("Record # 4 of 4"));
    type(&w(), "txtBooks(3)", QStringLiteral("found"));
    click(&w(), "cmdWriteData");
    std::vector<Book> after = collection();
    // Index 3 is record 4. The whole file is compared, so an appended item or a change to another
    // record would show as well.
    after[3].notes("found");
    EXPECT_EQ(file(), test::bookFile(after));

    // Reference, first in the search list, is stored as 3.
    trigger(&w(), "SearchBooks");
    // The author typed before is still in its box and would rule out the Reference book.
    type(&s(), "txtBooks(0)", QString());
    s().cmbGenre->setCurrentIndex(0);
    search();
    EXPECT_EQ(label(), QStringLiteral("Record # 2 of 4"));
    trigger(&w(), "SearchBooks");
    s().cmbGenre->setCurrentIndex(1); // Fantasy
    // Stored genre 0 and stored media type 3 meet in record 1 only.
    s().cmbMedia->setCurrentIndex(0); // Paperback
    search();
    EXPECT_EQ(label(), QStringLiteral("Record # 1 of 4"));
}

TEST_F(BookSearchWindow, NotFoundLeavesTheBookWindowAsItWas)
{
    open(collection());
    // Moves off the first record, so that coming back to record 2 differs from simply starting
    // again at 1.
    click(&w(), "cmdNext");
    const ByteVector before = file();
    trigger(&w(), "SearchBooks");
    // The collection holds the title "It"; the lower-case spelling must not find it, because case
    // counts.
    type(&s(), "txtBooks(1)", QStringLiteral("it"));
    script.expectMessage(QStringLiteral("Not Found"));
    search();
    EXPECT_TRUE(s().isVisible());
    EXPECT_FALSE(w().isVisible());
    QTest::keyClick(s().txtBooks[1], Qt::Key_Escape); // Esc: Exit Search
    EXPECT_FALSE(s().isVisible());
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(label(), QStringLiteral("Record # 2 of 4"));
    // The write goes over record 2 with its own contents. Had the search changed the current
    // record or switched to a new item, the file would differ.
    click(&w(), "cmdWriteData");
    EXPECT_EQ(file(), before);
}

TEST_F(BookSearchWindow, AnEmptyCollectionFindsNothingAndTheCloseBoxGoesBack)
{
    open({});
    trigger(&w(), "SearchBooks");
    script.expectMessage(QStringLiteral("Not Found"));
    search();
    // No hit has closed the search window yet, so the close box itself must bring the book window
    // back.
    s().close();
    EXPECT_FALSE(s().isVisible());
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(label(), QStringLiteral("New File"));
}

} // namespace
