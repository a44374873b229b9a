// SPDX-License-Identifier: GPL-3.0-or-later
#include "MusicFixture.h"
#include "browse/frmItemList.h"
#include "collection/CollectionFile.h"
#include "kinds/music/MusicRecord.h"
#include "ui/Text.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <functional>

namespace test {
namespace {

// Checks the browsable list of a music collection at two levels: ItemTable, which loads a file and
// filters and orders its rows, and the list window built on it. The table tests write bytes to a
// file, load it and compare item numbers. The window tests open a collection in the manager
// window, trigger "ItemList", then drive the list through its filter box, header and keys. Most of
// them start from the same four items, the third deleted, so expected results speak of items 1, 2
// and 4. Message boxes are announced to `script` before the action that raises them.
const QString managerTitle = QStringLiteral("ZOV - Music Manager");

// Items are numbered from 1 in this order, and the expectations below depend on it. Item 3 is
// deleted, so visible rows and item numbers part ways from the third row on. Items 1 and 4 share
// the price 125000 to give the ordering tests a tie, and items 2 and 4 share a company to give the
// filter tests two hits. Prices are stored in ten-thousandths: 125000 is 12.5 and 99900 is 9.99.
std::vector<ByteVector> shelf()
{
    return {
        Album{.artist = "Bj\xf6rk",
              .album = "Homogenic",
              .company = "One Little Indian",
              .price = 125000,
              .hasBooklet = 1,
              .genre = 0}
            .bytes(),
        Album{.artist = "Leonard Cohen",
              .album = "Songs of Love and Hate",
              .company = "Columbia",
              .price = 99900,
              .media = 3,
              .loaned = 1,
              .borrower = "Anna",
              .genre = 6}
            .bytes(),
        deletedMusicItem(),
        Album{.artist = "Miles Davis", .album = "Kind of Blue", .company = "Columbia", .price = 125000, .genre = 1}
            .bytes(),
    };
}

// Turns table rows, counted from 0, into item numbers, counted from 1, keeping the order given.
// Without a deleted item in between, a mix-up of the two would be harder to notice.
std::vector<int> items(const zov::ItemTable& table, const std::vector<int>& rows)
{
    std::vector<int> out;
    for (int r : rows)
        out.push_back(table.item(r));
    return out;
}

// The list is reached through the manager window, so a test sees the same list however often it
// asks. `caughtUp` polls for up to five seconds and returns false when the time runs out, so its
// result has to be checked.
class MusicItemList : public MusicFixture
{
protected:
    zov::frmItemList& list() { return w().itemList(); }
    // The list follows a write once the program is idle: until it shows `shown`.
    bool caughtUp(const std::function<bool()>& shown) { return QTest::qWaitFor(shown, 5000); }
    QString status() { return list().lblStatus->text(); }
};

TEST_F(MusicItemList, TheTableShowsTheFieldsAsTheWindowDoes)
{
    writeFile(path, musicFile(shelf()));
    zov::ItemTable table(zov::music::tableKind);
    ASSERT_TRUE(table.load(path).ok());
    // The deleted item keeps its row: four rows are loaded, three of them live. The check is an
    // ASSERT because the lines below index those rows.
    ASSERT_EQ(table.rowCount(), 4);
    EXPECT_EQ(table.liveCount(), 3);
    std::vector<std::string> captions;
    // Column 0 is the item number, so the record's fields start at column 1. The column numbers
    // used in the other tests (1 Artist, 5 cost, 6 price) count this way.
    for (int c = 0; c < table.columnCount(); ++c)
        captions.push_back(table.caption(c));
    EXPECT_EQ(captions, (std::vector<std::string>{"Item", "Artist", "Album Title", "Record Company", "Aquisition Date",
                                                  "Aquisition Cost", "Current Price", "Has Booklet", "Media Type",
                                                  "Currently Loaned", "Borrower", "Loaned On", "Due Back On",
                                                  "Book Loaned", "Notes", "Genre", "Bar Code/ID"}));
    // Row 1 is item 2. Codes come out as their names (media 3 as "Record Album", genre 6 as
    // "Folk"), flags as Yes or No, and unset dates as blanks. Amounts are plain here, "0" and
    // "9.99"; the window's model gives them two decimals.
    std::vector<std::string> row;
    for (int c = 0; c < table.columnCount(); ++c)
        row.push_back(std::string(table.text(1, c)));
    EXPECT_EQ(row,
              (std::vector<std::string>{"2", "Leonard Cohen", "Songs of Love and Hate", "Columbia", "", "0", "9.99",
                                        "No", "Record Album", "Yes", "Anna", "", "", "No", "", "Folk", ""}));
    // The text keeps the stored byte F6, the Windows-1252 "ö"; folding belongs to the filter and
    // the ordering, not to what is shown.
    EXPECT_EQ(table.text(0, 1), "Bj\xf6rk");
    EXPECT_EQ(table.text(0, 6), "12.5");
    EXPECT_EQ(table.text(0, 7), "Yes");
    EXPECT_TRUE(table.deleted(2));
}

TEST_F(MusicItemList, FiltersByWordsColumnsAndPhrasesWithoutRegardToCaseOrAccents)
{
    writeFile(path, musicFile(shelf()));
    zov::ItemTable table(zov::music::tableKind);
    ASSERT_TRUE(table.load(path).ok());
    // Several words must all be found in one item, but may stand in different columns: "columbia
    // blue" finds item 4 by its company and its album, while item 2 has only the first word.
    // Quotes keep the words together and in order, so "hate love" finds nothing. An empty filter
    // gives every live item.
    const struct
    {
        std::string typed;
        std::vector<int> items;
    } cases[] = {
        {"", {1, 2, 4}},
        {"bjork", {1}},
        {"BJ\xd6RK", {1}},
        {"columbia", {2, 4}},
        {"columbia blue", {4}},
        {"artist:cohen genre:folk", {2}},
        {"artist:columbia", {}},
        {"album:blue", {4}},           // the start of "Album Title"
        {"title:homogenic", {1}},      // one of its words
        {"RecordCompany:indian", {1}}, // blanks do not count
        {"\"love and hate\"", {2}},
        {"\"hate love\"", {}},
        {"borrower:\"anna\"", {2}},
        {"genre:", {1, 2, 4}}, // a column named, its word still to come
    };
    for (const auto& c : cases)
        EXPECT_EQ(items(table, table.match(table.filter(c.typed), false)), c.items) << c.typed;
    // The second argument of `match` lets deleted items in; the loop above passes false and so
    // never sees item 3.
    EXPECT_EQ(items(table, table.match(table.filter("deteled"), true)), std::vector<int>{3});
    // A column name that fits no caption is reported in `unknownColumn` and matches nothing,
    // rather than being searched for as ordinary text.
    const zov::ItemFilter unknown = table.filter("artst:cohen");
    EXPECT_EQ(unknown.unknownColumn, "artst");
    EXPECT_TRUE(table.match(unknown, false).empty());
}

TEST_F(MusicItemList, OrdersByAColumnBothWaysAndTiesKeepItemOrder)
{
    writeFile(path, musicFile(shelf()));
    zov::ItemTable table(zov::music::tableKind);
    ASSERT_TRUE(table.load(path).ok());
    // `order` sorts the row list in place; the last argument asks for descending.
    std::vector<int> rows = table.match({}, false);
    table.order(rows, 1, false); // Artist: "Björk" as "bjork"
    EXPECT_EQ(items(table, rows), (std::vector<int>{1, 2, 4}));
    table.order(rows, 1, true);
    EXPECT_EQ(items(table, rows), (std::vector<int>{4, 2, 1}));
    // Fetched afresh so that the rows are in item order again before the tie is tested.
    rows = table.match({}, false);
    // Descending is not the ascending result reversed: ascending gives 2, 1, 4, whose reverse
    // would be 4, 1, 2, yet items 1 and 4 must keep their order both ways.
    table.order(rows, 6, true); // Current Price by amount: 12.5 (items 1 and 4, in item order), 9.99
    EXPECT_EQ(items(table, rows), (std::vector<int>{1, 4, 2}));
    rows = table.match({}, false);
    table.order(rows, 6, false);
    EXPECT_EQ(items(table, rows), (std::vector<int>{2, 1, 4}));
    table.order(rows, 0, true);
    EXPECT_EQ(items(table, rows), (std::vector<int>{4, 2, 1}));
}

TEST_F(MusicItemList, ADamagedFileShowsWhatCanBeReadAndSaysWhy)
{
    // The last argument is the count written to the header: 9, though four items follow. The load
    // reports this in its status and still keeps the four rows.
    writeFile(path, musicFile(shelf(), 5, "1.0.0   ", 9));
    zov::ItemTable table(zov::music::tableKind);
    const zov::Status s = table.load(path);
    EXPECT_EQ(s.message(), "\"" + path + "\" holds 4 items where its header counts 9. The list shows the 4 it holds.");
    EXPECT_EQ(table.rowCount(), 4);

    ByteVector negative = musicFile(shelf());
    // The count is a signed 16-bit number, low byte first: FD FF reads as FFFD, and 65533 - 65536
    // = -3.
    negative[0] = 0xFD; // -3
    negative[1] = 0xFF;
    writeFile(path, negative);
    EXPECT_EQ(table.load(path).message(),
              "\"" + path + "\" counts -3 items in its header, which no collection does. The list shows none.");
    // The same table held four rows from the load before; a load that can read nothing must not
    // leave them behind.
    EXPECT_EQ(table.rowCount(), 0);

    EXPECT_FALSE(table.load(dir.file("Missing.MKX")).ok());
    EXPECT_EQ(table.rowCount(), 0);

    // The window says it once, when the list opens, and writes nothing.
    writeFile(path, musicFile(shelf(), 5, "1.0.0   ", 9));
    // Kept to compare with the file after the list has opened: the wrong count of 9 must still be
    // there, not corrected on disk.
    const ByteVector before = file();
    zov::shared().currentPath = path;
    zov::shared().newCollection = false;
    w().showCollection();
    script.expectMessage(QString::fromStdString("\"" + path +
                                                "\" holds 4 items where its header counts 9. The list shows "
                                                "the 4 it holds."));
    trigger(&w(), "ItemList");
    EXPECT_EQ(status(), QStringLiteral("3 of 3 items"));
    EXPECT_EQ(file(), before);
}

// The filter finds the songs of an album too, though no column shows them:
// the album's row comes up; a word for a named column looks in it alone.
TEST_F(MusicItemList, TheFilterFindsAnAlbumBySongs)
{
    // Only item 1 gets songs. "hunter bjork" joins a song with the artist of the same item, while
    // "hunter davis" would need two different items and so finds none.
    std::vector<ByteVector> items = shelf();
    Album homogenic{.artist = "Bj\xf6rk", .album = "Homogenic"};
    homogenic.songs = {"Hunter", "J\xf3ga"};
    items[0] = homogenic.bytes();
    open(items);
    trigger(&w(), "ItemList");
    ASSERT_TRUE(list().isVisible());
    const struct
    {
        const char* typed;
        std::vector<int> shown;
    } cases[] = {{"hunter", {1}}, {"joga", {1}}, {"hunter bjork", {1}}, {"artist:hunter", {}}, {"hunter davis", {}}};
    for (const auto& c : cases) {
        type(list().txtFilter, QString::fromLatin1(c.typed));
        EXPECT_EQ(list().shownItems(), c.shown) << c.typed;
    }
}

// A Unicode collection's items shown as stored and found by a filter that
// folds case and accents of any script.
TEST_F(MusicItemList, AUnicodeCollectionIsShownAndFilteredInAnyScript)
{
    // The encoding is global state, set both in the shared settings and in the text conversion.
    // The destructor puts Windows-1252 back even when an ASSERT leaves the test early; otherwise
    // later tests in the same process would read their bytes as UTF-8.
    struct Encoding
    {
        Encoding()
        {
            zov::shared().encoding = zov::TextEncoding::Utf8;
            ui::useStoredEncoding(zov::TextEncoding::Utf8);
        }
        ~Encoding()
        {
            zov::shared().encoding = zov::TextEncoding::Windows1252;
            ui::useStoredEncoding(zov::TextEncoding::Windows1252);
        }
    } unicode;
    const QString lodz = QStringLiteral("\u0141\u00f3d\u017a Philharmonic");
    const QString shostakovich = QStringLiteral("\u0428\u041e\u0421\u0422\u0410\u041a\u041e\u0412\u0418\u0427");
    const QString sakamoto = QStringLiteral("\u5742\u672c\u9f8d\u4e00");
    // `toStdString` yields UTF-8, which matches the encoding set above, so the object `unicode`
    // must exist before the collection is opened.
    open({Album{.artist = lodz.toStdString(), .album = "One"}.bytes(),
          Album{.artist = shostakovich.toStdString(), .album = "Two"}.bytes(),
          Album{.artist = sakamoto.toStdString(), .album = "Three \u00e9\u20ac"}.bytes(),
          Album{.artist = "Dvo\u0159\u00e1k", .album = "Four"}.bytes()},
         6);
    trigger(&w(), "ItemList");
    ASSERT_TRUE(list().isVisible());
    const QAbstractItemModel* model = list().grdItems->model();
    EXPECT_EQ(model->index(0, 1).data().toString(), lodz);
    EXPECT_EQ(model->index(1, 1).data().toString(), shostakovich);
    EXPECT_EQ(model->index(2, 1).data().toString(), sakamoto);
    EXPECT_EQ(model->index(2, 2).data().toString(), QStringLiteral("Three \u00e9\u20ac"));
    // "lodz" needs more than dropping accents: the barred L has no Unicode decomposition into L
    // and a mark, so it must be folded on its own. In "album:E€" the E matches the "é" of "é€"
    // while the euro sign stays as it is. The last case looks for the artist's characters in the
    // album column and finds none.
    const struct
    {
        QString typed;
        std::vector<int> shown;
    } cases[] = {
        {QStringLiteral("lodz"), {1}},
        {QStringLiteral("\u0141\u00d3D\u0179"), {1}},
        {QStringLiteral("\u0448\u043e\u0441\u0442\u0430\u043a\u043e\u0432\u0438\u0447"), {2}},
        {QStringLiteral("\u5742\u672c"), {3}},
        {QStringLiteral("artist:dvorak"), {4}},
        {QStringLiteral("album:E\u20ac"), {3}},
        {QStringLiteral("album:\u5742\u672c"), {}},
    };
    for (const auto& c : cases) {
        type(list().txtFilter, c.typed);
        EXPECT_EQ(list().shownItems(), c.shown) << c.typed.toStdString();
    }
}

TEST_F(MusicItemList, OpensBesideTheWindowFiltersOrdersAndGoesBackToAnItem)
{
    open(shelf());
    trigger(&w(), "ItemList");
    ASSERT_TRUE(list().isVisible());
    EXPECT_EQ(list().windowTitle(), QStringLiteral("Item List - Rock.MKX"));
    EXPECT_EQ(status(), QStringLiteral("3 of 3 items"));
    EXPECT_EQ(list().shownItems(), (std::vector<int>{1, 2, 4}));

    type(list().txtFilter, QStringLiteral("columbia"));
    EXPECT_EQ(status(), QStringLiteral("2 of 3 items"));
    EXPECT_EQ(list().shownItems(), (std::vector<int>{2, 4}));

    // A click on a header orders by it, a second click the other way.
    QHeaderView* header = list().grdItems->horizontalHeader();
    // Ascending by artist gives the order the rows already had, Leonard before Miles; the second
    // click is what shows that the order really changes.
    emit header->sectionClicked(1);
    EXPECT_EQ(list().shownItems(), (std::vector<int>{2, 4}));
    emit header->sectionClicked(1);
    EXPECT_EQ(list().shownItems(), (std::vector<int>{4, 2}));
    EXPECT_TRUE(list().chkDescending->isChecked());

    // Return on a row shows its item in the manager window.
    list().grdItems->setCurrentIndex(list().grdItems->model()->index(1, 0));
    // Row 1 is taken in the order shown, 4 then 2, so Return must lead to item 2. The label's
    // total of 4 includes the deleted item, unlike the list's "of 3".
    QTest::keyClick(list().grdItems, Qt::Key_Return);
    EXPECT_EQ(label(), QStringLiteral("Record #: 2 Of 4"));
    EXPECT_EQ(artist(), QStringLiteral("Leonard Cohen"));

    // Another Ctrl+L brings the same list back, filter and order kept.
    trigger(&w(), "ItemList");
    EXPECT_EQ(list().shownItems(), (std::vector<int>{4, 2}));
    QTest::keyClick(list().grdItems, Qt::Key_Escape);
    EXPECT_FALSE(list().isVisible());
}

TEST_F(MusicItemList, MoneyStandsRightAlignedWithTwoDecimalsAndOrdersByAmount)
{
    // The tests run in en_US: "," groups the digits.
    open({Album{.artist = "A", .cost = 99900, .price = 12345000}.bytes(),
          Album{.artist = "B", .cost = -5000, .price = 1000000}.bytes(), Album{.artist = "C", .price = 125000}.bytes(),
          Album{.artist = "D", .price = 99900}.bytes()});
    trigger(&w(), "ItemList");
    const QAbstractItemModel* model = list().grdItems->model();
    // Reads a cell through the model, as the view does, by default the text shown and otherwise
    // the role asked for.
    const auto cell = [model](int row, int column, int role = Qt::DisplayRole) {
        return model->index(row, column).data(role);
    };
    const int cost = 5, price = 6;
    ASSERT_EQ(model->headerData(price, Qt::Horizontal).toString(), QStringLiteral("Current Price"));
    const QStringList prices = {cell(0, price).toString(), cell(1, price).toString(), cell(2, price).toString(),
                                cell(3, price).toString()};
    EXPECT_EQ(prices, (QStringList{"1,234.50", "100.00", "12.50", "9.99"}));
    EXPECT_EQ(cell(0, cost).toString(), QStringLiteral("9.99"));
    EXPECT_EQ(cell(1, cost).toString(), QStringLiteral("-0.50"));
    EXPECT_EQ(cell(2, cost).toString(), QStringLiteral("0.00"));
    // The alignment is compared as a whole, vertical centring included. Item number, cost and
    // price are right-aligned, and the columns of the next loop must differ.
    const QVariant right = QVariant(Qt::AlignRight | Qt::AlignVCenter);
    for (int column : {0, cost, price})
        EXPECT_EQ(cell(0, column, Qt::TextAlignmentRole), right) << column;
    for (int column : {1, 7, 8}) // Artist, Has Booklet, Media Type
        EXPECT_NE(cell(0, column, Qt::TextAlignmentRole), right) << column;

    // By amount, not by the text shown.
    emit list().grdItems->horizontalHeader()->sectionClicked(price);
    EXPECT_EQ(list().shownItems(), (std::vector<int>{4, 3, 2, 1}));
    emit list().grdItems->horizontalHeader()->sectionClicked(price);
    EXPECT_EQ(list().shownItems(), (std::vector<int>{1, 2, 3, 4}));
    // The filter finds what the eye sees.
    type(list().txtFilter, QStringLiteral("price:1,234.50"));
    EXPECT_EQ(list().shownItems(), std::vector<int>{1});
}

TEST_F(MusicItemList, FollowsWriteDataDeleteAndAnotherCollection)
{
    open(shelf());
    trigger(&w(), "ItemList");
    // Rows shown are items 1, 2, 4, so row 2 is item 4. The selection is followed by item number
    // through the changes below.
    list().grdItems->selectRow(2); // item 4
    ASSERT_EQ(list().selectedItem(), 4);

    // Item 1 changed and written: its row reads again; the selection stays.
    type(w().txtArtist, QStringLiteral("Bjork Gudmundsdottir"));
    click(&w(), "cmdWriteData");
    EXPECT_TRUE(caughtUp([this] { return list().table().text(0, 1) == "Bjork Gudmundsdottir"; }));
    EXPECT_EQ(list().selectedItem(), 4);

    // Deleted: gone from the rows, back with "Show deleted items".
    script.expectQuestion(QStringLiteral("Do you really want to delete this?!"), managerTitle, ui::Answer::Yes);
    script.expectMessage(QStringLiteral("Deleted."), managerTitle);
    click(&w(), "cmdDelete");
    // While deleted items are hidden they are left out of the total as well, hence "2 of 2"; with
    // the box ticked it becomes "4 of 4".
    EXPECT_TRUE(caughtUp([this] { return status() == QStringLiteral("2 of 2 items"); })) << status().toStdString();
    EXPECT_EQ(list().shownItems(), (std::vector<int>{2, 4}));
    list().chkShowDeleted->setChecked(true);
    EXPECT_EQ(list().shownItems(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(status(), QStringLiteral("4 of 4 items"));
    EXPECT_EQ(list().grdItems->model()->index(0, 0).data().toString(), QStringLiteral("1 (deleted)"));
    // A deleted item is not shown in the window.
    list().grdItems->setCurrentIndex(list().grdItems->model()->index(0, 0));
    script.expectMessage(QStringLiteral("Item 1 is deleted: the manager window shows only items that are not."));
    QTest::keyClick(list().grdItems, Qt::Key_Return);

    // Another collection opened in the window: the list shows that one.
    const std::string other = dir.file("Jazz.MKX");
    writeFile(other, musicFile({Album{.artist = "Coltrane"}.bytes()}));
    // Only the manager window is told of the new file; "ItemList" is not triggered again, so the
    // list has to notice the change by itself.
    zov::shared().currentPath = other;
    w().showCollection();
    EXPECT_TRUE(caughtUp([this] { return list().windowTitle() == QStringLiteral("Item List - Jazz.MKX"); }));
    EXPECT_EQ(list().shownItems(), std::vector<int>{1});
}

// Activation and focus arrive through the window system some time after they are asked for, hence
// the waits before keys are sent.
TEST_F(MusicItemList, WorksFromTheKeyboardAlone)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        GTEST_SKIP() << "focus and key bindings want a real window system";
    open(shelf());
    QApplication::setActiveWindow(&w());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    QTest::keyClick(&w(), Qt::Key_L, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return list().txtFilter->hasFocus(); }));
    // Keys go to whichever widget has the focus, not to a named one, so the test fails if the
    // focus is not where a user would be typing.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("davis"));
    EXPECT_EQ(list().shownItems(), std::vector<int>{4});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_TRUE(list().grdItems->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(label(), QStringLiteral("Record #: 4 Of 4"));
    // Tab goes from the filter to the table and on to the options.
    QApplication::setActiveWindow(&list());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list()));
    list().txtFilter->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list().txtFilter, Qt::Key_Tab);
    EXPECT_TRUE(list().grdItems->hasFocus());
    // Alt+D ticks "Show deleted items".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return list().chkShowDeleted->isChecked(); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(list().isVisible());
}

} // namespace
} // namespace test
