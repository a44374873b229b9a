// SPDX-License-Identifier: GPL-3.0-or-later
#include "BookFixture.h"
#include "app/Main.h"
#include "app/frmBegin2.h"
#include "app/frmNewCollection.h"
#include "kinds/books/frmBookSearch.h"
#include "kinds/books/frmBookSort.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <filesystem>

using namespace zov;
using test::Book;
using test::ByteVector;
using test::operator+;

namespace {

// Runs the book window through writing, showing, moving, deleting and opening, and compares the
// results with the collection file byte for byte. The label tells the window's mode: with a record
// number Write Data overwrites that item, with New File or New Record it appends one. The file is
// a header as long as one record, followed by the items, and the header's count decides how many
// of them belong to the collection. Messages and dialog answers are queued on script before the
// action that raises them.
const QString about = QStringLiteral("Zovaria V1.0.0 \r\nCopyright (C) 2026 The Zovaria developers\r\n"
                                     "Zovaria is a trademark of the Zovaria developers");

std::string blanks(std::size_t n)
{
    return std::string(n, ' ');
}

class BookWindow : public test::BookFixture
{};

TEST_F(BookWindow, ANewBookIsAppendedWithEveryFieldAtItsOffset)
{
    open({});
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Book Collection Manager (Shelf.BKX)"));
    EXPECT_EQ(label(), QStringLiteral("New File"));
    EXPECT_FALSE(w().cmdPrevious->isEnabled());
    EXPECT_FALSE(w().cmdNext->isEnabled());
    // The accented letter has to come out as the single byte 0xEB, so the field holds 6 bytes of
    // text and 44 blanks.
    w().txtBooks[0]->setText(QStringLiteral("Bront\u00eb"));
    // Ten characters more than the 50-byte field holds: the excess must be lost and not run into
    // the publisher at offset 100.
    type(&w(), "txtBooks(1)", QString(60, QLatin1Char('x')));
    type(&w(), "txtBooks(2)", QStringLiteral("Allen & Unwin"));
    w().cmbGenre->setCurrentIndex(3); // Reference
    w().cmbMedia->setCurrentIndex(1); // Brail
    type(&w(), "txtBooks(3)", QStringLiteral("First"));
    click(&w(), "cmdWriteData");

    EXPECT_EQ(label(), QStringLiteral("New Record"));
    // After an append the window is ready for another new item, so writing again adds a record
    // rather than overwriting the one just stored.
    for (QLineEdit* box : w().txtBooks)
        EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(w().cmbGenre->currentIndex(), -1);
    EXPECT_EQ(w().cmbMedia->currentIndex(), -1);
    ByteVector bytes = file();
    // The header fills a whole record, so item n starts at n * bookLength and a file with one item
    // is two records long.
    ASSERT_EQ(bytes.size(), 2 * test::bookLength);
    // The header begins with the item count and a second number, both 16-bit little-endian, then
    // the 8-character stamp. Of these, the count alone changes when the next book is added.
    EXPECT_EQ(test::slice(bytes, 0, 12), test::le16(1) + test::le16(1) + test::bytesOf("1.0.0   "));
    ByteVector item = test::bookItem(bytes, 1);
    EXPECT_EQ(test::slice(item, 0, 50), (ByteVector{'B', 'r', 'o', 'n', 't', 0xEB}) + test::bytesOf(blanks(44)));
    EXPECT_EQ(test::slice(item, 50, 50), test::bytesOf(std::string(50, 'x')));
    EXPECT_EQ(test::slice(item, 100, 50), test::bytesOf("Allen & Unwin" + blanks(37)));
    // Genre and media are list positions, stored as 16-bit little-endian numbers at 150 and 152: 3
    // gives 03 00 and 1 gives 01 00.
    EXPECT_EQ(test::slice(item, 150, 4), (ByteVector{0x03, 0x00, 0x01, 0x00}));
    EXPECT_EQ(test::slice(item, 154, 50), test::bytesOf("First" + blanks(45)));
    EXPECT_EQ(test::slice(item, 204, 20), ByteVector(20, 0));

    // A blank screen is no book: nothing is written.
    script.expectMessage(
        QStringLiteral("Every box of the new item is empty, so there is nothing to write. Nothing was written."));
    click(&w(), "cmdWriteData");
    EXPECT_EQ(file(), bytes);

    // An author alone is a book, appended at the end; no list entry stores -1.
    type(w().txtBooks[0], QStringLiteral("Z"));
    click(&w(), "cmdWriteData");
    bytes = file();
    ASSERT_EQ(bytes.size(), 3 * test::bookLength);
    EXPECT_EQ(test::slice(bytes, 0, 12), test::le16(2) + test::le16(1) + test::bytesOf("1.0.0   "));
    item = test::bookItem(bytes, 2);
    EXPECT_EQ(test::slice(item, 0, 150), test::bytesOf("Z" + blanks(149)));
    // -1 in 16 bits is FF FF, once for genre and once for media. Zero could not stand for no
    // choice, since position 0 is a real entry.
    EXPECT_EQ(test::slice(item, 150, 4), (ByteVector{0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(test::slice(item, 154, 50), test::bytesOf(blanks(50)));
    EXPECT_EQ(test::slice(item, 204, 20), ByteVector(20, 0));
    EXPECT_TRUE(w().cmdPrevious->isEnabled());
    EXPECT_TRUE(w().cmdNext->isEnabled());
}

TEST_F(BookWindow, ABookIsShownAsStoredWithItsListPositions)
{
    ByteVector half = Book::written("Half").bytes;
    // The third byte of Half becomes zero, so the field reads H, a, NUL, f and the box must stop
    // at Ha although more text follows.
    half[2] = 0; // shown up to its first NUL
    Book cut;
    cut.bytes = half;
    // The second record has two positions without a list entry: -1 for no choice, and 9, which is
    // past the last media entry, 3.
    open({Book::written("Tolkien").title("The Hobbit").genre(0).media(2).notes("signed"), cut.genre(-1).media(9),
          Book()});
    EXPECT_EQ(label(), QStringLiteral("Record # 1 of 3"));
    EXPECT_EQ(w().txtBooks[0]->text(), QStringLiteral("Tolkien"));
    EXPECT_EQ(w().txtBooks[1]->text(), QStringLiteral("The Hobbit"));
    EXPECT_EQ(w().txtBooks[2]->text(), QString());
    EXPECT_EQ(w().txtBooks[3]->text(), QStringLiteral("signed"));
    EXPECT_EQ(w().cmbGenre->currentText(), QStringLiteral("Fantasy"));
    EXPECT_EQ(w().cmbMedia->currentText(), QStringLiteral("Hardcover"));
    EXPECT_FALSE(w().cmdPrevious->isEnabled());
    EXPECT_TRUE(w().cmdNext->isEnabled());

    click(&w(), "cmdNext");
    EXPECT_EQ(w().txtBooks[0]->text(), QStringLiteral("Ha"));
    EXPECT_EQ(w().cmbGenre->currentIndex(), -1);
    EXPECT_EQ(w().cmbMedia->currentIndex(), -1); // 9 names no entry
    // A record never written: empty boxes, and its zero bytes are position 0.
    click(&w(), "cmdNext");
    EXPECT_EQ(label(), QStringLiteral("Record # 3 of 3"));
    EXPECT_TRUE(w().txtBooks[0]->text().isEmpty());
    EXPECT_EQ(w().cmbGenre->currentText(), QStringLiteral("Fantasy"));
    EXPECT_TRUE(w().cmdPrevious->isEnabled());
    EXPECT_FALSE(w().cmdNext->isEnabled());
}

TEST_F(BookWindow, WritingOverAShownBookLeavesTheHeaderAndZeroesTheReservedField)
{
    // The old stamp and the text in the reserved field show what a write touches. Overwriting an
    // item does not change the count, so the header stays as it was, while the item's record is
    // written whole, with zeros in the reserved field.
    open({Book::written("A").reserved("from elsewhere"), Book::written("B")}, -1, "0.9.0   ");
    type(&w(), "txtBooks(3)", QStringLiteral("changed"));
    w().cmbGenre->setCurrentIndex(4); // Romance
    click(&w(), "cmdWriteData");
    EXPECT_EQ(file(),
              test::bookFile({Book::written("A").genre(4).notes("changed"), Book::written("B")}, -1, "0.9.0   "));
    EXPECT_EQ(label(), QStringLiteral("Record # 1 of 2"));
    EXPECT_EQ(w().txtBooks[3]->text(), QStringLiteral("changed"));
}

// One row of the navigation table: how many items there are, which one to start from, the button
// to press, and the state and label expected. The row's name becomes part of the test's name, so
// it must be unique and made of letters, digits or underscores.
struct Walk
{
    const char* name;
    int count;
    int from;
    bool cleared; // Clear Data after going to `from`
    const char* button;
    bool enabled;
    const char* lands; // the label afterwards
};

// GoogleTest finds this by argument-dependent lookup when it prints a row; it must stay in the
// namespace of Walk, or the row is printed as raw bytes.
void PrintTo(const Walk& w, std::ostream* os)
{
    *os << w.name;
}

class BookWalk : public test::BookFixture, public ::testing::WithParamInterface<Walk>
{};

TEST_P(BookWalk, LandsOnTheRightItem)
{
    const Walk& c = GetParam();
    open(test::books(c.count));
    const ByteVector before = file();
    goTo(c.from);
    if (c.cleared)
        click(&w(), "cmdClearData");
    auto* button = w().findChild<QPushButton*>(QString::fromLatin1(c.button));
    EXPECT_EQ(button->isEnabled(), c.enabled);
    // Qt ignores click() on a disabled button, so the rows with enabled false expect the label
    // they started with.
    button->click();
    EXPECT_EQ(label(), QString::fromLatin1(c.lands));
    EXPECT_EQ(file(), before);
}

// The cleared rows start from new-item mode, where the item shown before no longer matters: after
// clearing item 2 of 3, Next goes to 1 and not to 3, and Previous goes to the last item. This is
// also why Previous is enabled there with a single item.
INSTANTIATE_TEST_SUITE_P(
    Table, BookWalk,
    ::testing::Values(Walk{"NextFromTheFirst", 3, 1, false, "cmdNext", true, "Record # 2 of 3"},
                      Walk{"NextOnTheLastStays", 3, 3, false, "cmdNext", false, "Record # 3 of 3"},
                      Walk{"PreviousFromTheSecond", 3, 2, false, "cmdPrevious", true, "Record # 1 of 3"},
                      Walk{"PreviousOnTheFirstStays", 3, 1, false, "cmdPrevious", false, "Record # 1 of 3"},
                      Walk{"NewItemNextGoesToItemOne", 3, 2, true, "cmdNext", true, "Record # 1 of 3"},
                      Walk{"NewItemPreviousGoesToTheLast", 3, 1, true, "cmdPrevious", true, "Record # 3 of 3"},
                      Walk{"OneItemNeitherWay", 1, 1, false, "cmdNext", false, "Record # 1 of 1"},
                      Walk{"OneItemFromNewItem", 1, 1, true, "cmdPrevious", true, "Record # 1 of 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BookWindow, GoToShowsAnyItemAndRefusesWhatIsNoItem)
{
    open(test::books(3));
    // With three items the range is 1 to 3, so 0 and 4 are just outside it. The others do not read
    // as a number from end to end: 1x must not be taken for 1.
    for (const char* answer : {"0", "4", "", "two", "1x"}) {
        script.expectInput(QStringLiteral("Record #"), QStringLiteral("Go To Record"), QString::fromLatin1(answer),
                           QStringLiteral("1"));
        script.expectMessage(QStringLiteral("Invalid input?!"));
        click(&w(), "cmdGoTo");
        EXPECT_EQ(label(), QStringLiteral("Record # 1 of 3"));
    }
    script.expectInput(QStringLiteral("Record #"), QStringLiteral("Go To Record"), std::nullopt);
    click(&w(), "cmdGoTo");
    EXPECT_EQ(label(), QStringLiteral("Record # 1 of 3"));

    // From new-item mode Go To makes the item current: Write Data then writes over it.
    click(&w(), "cmdClearData");
    // 1.5 is accepted and rounded to 2; cutting off the fraction would show item 1.
    script.expectInput(QStringLiteral("Record #"), QStringLiteral("Go To Record"), QStringLiteral("1.5"));
    click(&w(), "cmdGoTo");
    EXPECT_EQ(label(), QStringLiteral("Record # 2 of 3"));
    EXPECT_EQ(author(), QStringLiteral("Author 2"));
    type(&w(), "txtBooks(1)", QStringLiteral("Second"));
    click(&w(), "cmdWriteData");
    EXPECT_EQ(file(), test::bookFile({Book::written("Author 1"), Book::written("Author 2").title("Second"),
                                      Book::written("Author 3")}));
}

TEST_F(BookWindow, AMissingOrEmptyCollectionStartsOnNewFile)
{
    openPath();
    EXPECT_EQ(file(), test::headerRecord(0, 1, "1.0.0   ", test::bookLength));
    EXPECT_EQ(label(), QStringLiteral("New File"));
    EXPECT_EQ(shared().currentRecord, -1);
    type(w().txtBooks[0], QStringLiteral("First"));
    click(&w(), "cmdWriteData");
    EXPECT_EQ(file(), test::bookFile({Book::written("First")}));
    EXPECT_EQ(label(), QStringLiteral("New Record"));
    click(&w(), "cmdNext");
    EXPECT_EQ(label(), QStringLiteral("Record # 1 of 1"));

    // Records past the header's count are not part of the collection.
    open({Book::written("Left over")}, 0);
    EXPECT_EQ(label(), QStringLiteral("New File"));
    type(&w(), "txtBooks(0)", QStringLiteral("First"));
    click(&w(), "cmdWriteData");
    // The header said 0 although a record followed it. The place of a new item comes from the
    // count, so First goes to item 1, over the leftover record, and the file does not grow.
    EXPECT_EQ(file(), test::bookFile({Book::written("First")}));
}

TEST_F(BookWindow, AFullCollectionAndAFileErrorAreToldAndNothingIsWritten)
{
    // The header claims the full 32766 items with no records behind it, so the refusal has to come
    // from the count and not from the file's length.
    test::writeFile(path, test::headerRecord(32766, 1, "1.0.0   ", test::bookLength));
    openPath();
    const ByteVector before = file();
    click(&w(), "cmdClearData");
    type(&w(), "txtBooks(0)", QStringLiteral("One too many"));
    script.expectMessage(QString::fromStdString("The collection \"" + path +
                                                "\" is full: it already holds 32766 items, the most a collection can "
                                                "hold. The new item was not written."));
    click(&w(), "cmdWriteData");
    EXPECT_EQ(file(), before);
    EXPECT_EQ(author(), QStringLiteral("One too many"));

    open(test::books(1));
    std::filesystem::remove(path);
    // A folder at the same path makes the writes below fail with a known message, while the window
    // still holds the item it read.
    std::filesystem::create_directory(path);
    type(&w(), "txtBooks(0)", QStringLiteral("Typed"));
    const QString folder = QString::fromStdString("Cannot write \"" + path + "\": it is a folder, not a file.");
    script.expectMessage(folder);
    click(&w(), "cmdWriteData");
    EXPECT_EQ(w().txtBooks[0]->text(), QStringLiteral("Typed"));
    EXPECT_EQ(label(), QStringLiteral("Record # 1 of 1"));
    // The failed write left the item marked as changed, so clearing asks first. Answering No drops
    // the text without another attempt at the file.
    script.expectMessage(QStringLiteral("Write the changes to this item?"), ui::applicationTitle, ui::Answer::No,
                         ui::Buttons::YesNoCancel);
    click(&w(), "cmdClearData");
    type(&w(), "txtBooks(0)", QStringLiteral("New"));
    script.expectMessage(folder);
    click(&w(), "cmdWriteData");
    EXPECT_EQ(author(), QStringLiteral("New"));
    // The count in memory must not go up when an append fails; raised too early, it would claim an
    // item that the file does not have.
    EXPECT_EQ(shared().header.count, 1);
}

TEST_F(BookWindow, OpensFromTheCommandLineOpenCollectionAndNewCollection)
{
    test::writeFile(path, test::bookFile(test::books(2)));
    // A path on the command line must open that collection directly and leave the launcher hidden.
    // The about text is queued because starting up shows it too.
    script.commandLineValue = QString::fromStdString(path);
    script.expectMessage(about, QStringLiteral("Zovaria V1.0.0 "));
    startUp();
    EXPECT_TRUE(w().isVisible());
    EXPECT_FALSE(Forms::get().launcher().isVisible());
    EXPECT_EQ(label(), QStringLiteral("Record # 1 of 2"));
    EXPECT_EQ(author(), QStringLiteral("Author 1"));

    // Open Collection, from the book window itself, with the ending in any case.
    test::writeFile(dir.file("novels.bkx"), test::bookFile(test::books(3)));
    script.expectOpen(QStringLiteral("Open Collection"), QString::fromStdString(dir.file("novels.bkx")));
    trigger(&w(), "OpenFile");
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Book Collection Manager (novels.bkx)"));
    EXPECT_EQ(label(), QStringLiteral("Record # 1 of 3"));

    // New Collection: the header of a new, empty collection.
    shared().collectionFolder = dir.path().string();
    trigger(&w(), "NewFile");
    EXPECT_FALSE(w().isVisible());
    frmNewCollection& dialog = Forms::get().newCollection();
    dialog.optZOV[4]->click(); // Book Collection
    dialog.txtColName->setText(QStringLiteral("Poetry"));
    click(&dialog, "cmdNew");
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Book Collection Manager (Poetry.BKX)"));
    EXPECT_EQ(label(), QStringLiteral("New File"));
    EXPECT_EQ(test::readFile(dir.file("Poetry.BKX")), test::headerRecord(0, 1, "1.0.0   ", test::bookLength));
    type(w().txtBooks[0], QStringLiteral("Keats"));
    click(&w(), "cmdWriteData");
    // The first two bytes are the header's count, now 1, so the book went into the new collection
    // and not into the one opened before it.
    EXPECT_EQ(test::slice(test::readFile(dir.file("Poetry.BKX")), 0, 2), test::le16(1));
}

TEST_F(BookWindow, NewWritesTheHeaderWithTheCountAndTheProgramsStamp)
{
    // The old stamp is there to be replaced: unlike overwriting an item, New writes the header
    // again with the program's own stamp and the current count, while the items stay as they are.
    open(test::books(2), -1, "0.9.0   ");
    trigger(&w(), "NewFile");
    EXPECT_TRUE(Forms::get().newCollection().isVisible());
    EXPECT_FALSE(w().isVisible());
    EXPECT_EQ(file(), test::bookFile(test::books(2)));
}

TEST_F(BookWindow, ExitCloseAndAboutWriteNothing)
{
    open(test::books(1));
    script.expectMessage(about, QStringLiteral("About Book Collection Manager"));
    trigger(&w(), "AboutBooks");
    EXPECT_FALSE(w().ExportData->isEnabled());
    EXPECT_TRUE(w().BookContents->isEnabled()); // the manual
    trigger(&w(), "ExitBooks");
    EXPECT_FALSE(w().isVisible());
    EXPECT_TRUE(Forms::get().launcher().isVisible());
    // Hidden again so that the later check proves that the close box brings the launcher back, not
    // the earlier Exit.
    Forms::get().launcher().hide();
    openPath();
    w().close();
    EXPECT_FALSE(w().isVisible());
    EXPECT_TRUE(Forms::get().launcher().isVisible());
    EXPECT_EQ(file(), test::bookFile(test::books(1)));
}

TEST_F(BookWindow, EveryControlAndMenuEntryHasItsNameCaptionAndShortcut)
{
    // Nothing has been opened here, so this is the title and label the window is built with, the
    // two blanks in the title included.
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Book Collection  Manager"));
    EXPECT_EQ(label(), QStringLiteral("No Data"));
    struct
    {
        const char* name;
        const char* caption;
    } controls[] = {{"cmdPrevious", "Pre&vious"},   {"cmdClearData", "&Clear Data"},
                    {"cmdWriteData", "&WriteData"}, {"cmdGoTo", "G&oTo"},
                    {"cmdNext", "&Next"},           {"lblBooks(0)", "&Author:"},
                    {"lblBooks(1)", "&Title:"},     {"lblBooks(2)", "&Publisher:"},
                    {"lblGenre", "&Genre:"},        {"lblMedia", "&Media Type:"},
                    {"lblBooks(3)", "&Notes:"}};
    for (const auto& c : controls)
        EXPECT_EQ(text(&w(), c.name), QString::fromLatin1(c.caption));
    EXPECT_TRUE(w().cmdWriteData->isDefault());
    EXPECT_EQ(w().findChildren<QPushButton*>().size(), 5); // no Delete
    auto entries = [](QComboBox* list) {
        QStringList all;
        for (int i = 0; i < list->count(); ++i)
            all << list->itemText(i);
        return all;
    };
    // The order is part of the file format: a record stores the position, so moving Reference away
    // from 3 would give stored books another genre.
    EXPECT_EQ(entries(w().cmbGenre),
              (QStringList{"Fantasy", "Horror", "Periodical", "Reference", "Romance", "Science Fiction"}));
    EXPECT_EQ(entries(w().cmbMedia), (QStringList{"Audio Books", "Brail", "Hardcover", "Paperback"}));
    EXPECT_FALSE(w().cmbGenre->isEditable());
    EXPECT_FALSE(w().cmbMedia->isEditable());
    struct
    {
        const char* name;
        const char* caption;
        QKeySequence key;
    } menus[] = {{"FileMenu", "&File", {}},
                 {"NewFile", "&New", Qt::Key_F1},
                 {"OpenFile", "&Open", Qt::Key_F2},
                 {"ExitBooks", "E&xit", Qt::CTRL | Qt::Key_F4},
                 {"EditMenu", "&Edit", {}},
                 {"DeleteItem", "&Delete Item", {}},
                 {"SortBooks", "&Sort", Qt::CTRL | Qt::Key_O},
                 {"SearchBooks", "S&earch", Qt::CTRL | Qt::Key_E},
                 {"PrintMenu", "&Print", {}},
                 {"PrinterSetup", "&Setup Printer", Qt::CTRL | Qt::Key_S},
                 {"PrintList", "&Print List", Qt::CTRL | Qt::Key_P},
                 {"ExportData", "&Export Data", Qt::Key_F4},
                 {"HelpMenu", "&Help", {}},
                 {"AboutBooks", "&About", {}},
                 {"BookContents", "Contents", Qt::SHIFT | Qt::Key_F1}};
    for (const auto& m : menus) {
        if (auto* menu = w().findChild<QMenu*>(QString::fromLatin1(m.name))) {
            EXPECT_EQ(menu->title(), QString::fromLatin1(m.caption));
            continue;
        }
        auto* a = w().findChild<QAction*>(QString::fromLatin1(m.name));
        ASSERT_NE(a, nullptr) << m.name;
        EXPECT_EQ(a->text(), QString::fromLatin1(m.caption));
        EXPECT_EQ(a->shortcut(), m.key) << m.name;
    }
    // In a QLabel the letter after & moves the focus to the label's buddy; without a buddy the key
    // does nothing.
    for (QLabel* l : w().findChildren<QLabel*>()) {
        if (l->text().contains(QLatin1Char('&'))) {
            EXPECT_NE(l->buddy(), nullptr) << l->objectName().toStdString();
        }
    }
}

TEST_F(BookWindow, ShortcutsReachTheirCommandsFromAFocusedTextBox)
{
    open(test::books(1));
    struct
    {
        QKeyCombination key;
        QWidget* opens;
    } cases[] = {{Qt::CTRL | Qt::Key_E, &Forms::get().bookSearch()},
                 {Qt::CTRL | Qt::Key_O, &Forms::get().bookSort()},
                 {QKeyCombination(Qt::Key_F1), &Forms::get().newCollection()},
                 {Qt::CTRL | Qt::Key_F4, &Forms::get().launcher()}};
    for (const auto& c : cases) {
        // Qt matches shortcuts against the active window, and the round before moved on to another
        // one, so window and focus are set again for each key.
        QApplication::setActiveWindow(&w());
        w().txtBooks[3]->setFocus();
        QTest::keyClick(w().txtBooks[3], c.key.key(), c.key.keyboardModifiers());
        EXPECT_TRUE(c.opens->isVisible()) << c.opens->objectName().toStdString();
        EXPECT_FALSE(w().isVisible());
        c.opens->hide();
        w().show();
    }
}

// Edit, Delete Item asks, writes the deleted marker over the book and is undone to the byte.
TEST_F(BookWindow, DeleteItemAsksMarksTheBookAndIsUndone)
{
    open({Book::written("Tolkien").title("The Hobbit"), Book::written("Austen")});
    const ByteVector before = file();
    auto* entry = w().findChild<QAction*>(QStringLiteral("DeleteItem"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), QStringLiteral("&Delete Item"));
    const QString question = QStringLiteral("Do you really want to delete this?!");
    script.expectQuestion(question, w().windowTitle(), ui::Answer::No);
    trigger(&w(), "DeleteItem");
    EXPECT_EQ(file(), before);

    script.expectQuestion(question, w().windowTitle(), ui::Answer::Yes);
    trigger(&w(), "DeleteItem");
    // The expected record: DELETED and 43 blanks fill the 50-byte author field, and the rest is
    // zero, genre and media included.
    ByteVector marked(test::bookLength, 0);
    const std::string marker = "DELETED" + std::string(43, ' ');
    std::copy(marker.begin(), marker.end(), marked.begin());
    EXPECT_EQ(test::bookItem(file(), 1), marked);
    // Deleting marks the record in place, so the next item keeps its number and its bytes.
    EXPECT_EQ(test::bookItem(file(), 2), test::bookItem(before, 2));
    EXPECT_EQ(author(), QStringLiteral("DELETED"));
    trigger(&w(), "Undo");
    EXPECT_EQ(file(), before);
    EXPECT_EQ(author(), QStringLiteral("Tolkien"));
}

} // namespace
