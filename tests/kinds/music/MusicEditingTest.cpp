// SPDX-License-Identifier: GPL-3.0-or-later
#include "MusicFixture.h"
#include "app/frmBegin2.h"
#include "app/frmNewCollection.h"
#include "kinds/music/frmMusSearch.h"
#include "kinds/music/frmMusicSort.h"
#include "kinds/music/frmSongEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTextEdit>
#include <cstdint>
#include <functional>
#include <map>

using namespace zov;
using test::Album;
using test::ByteVector;
using test::operator+;

namespace {

// Checks how the music window takes edits, from the keystroke to the bytes in the collection file.
// A test opens a collection built from known bytes, works the boxes, buttons, menus and keys, then
// compares the window and the file. A changed item puts a star before the caption, and commands
// that would replace it first ask whether to write it; that question is queued in the script
// before the command runs. The song titles sit on pages of their own but belong to the same item,
// so an edit there marks the main window as changed too.
const QString question = QStringLiteral("Write the changes to this item?");
// The caption of an item without changes, so an exact match also shows that no edit is waiting to
// be written.
const QString caption = QStringLiteral("Music Collection Manager (Rock.MKX)");

class MusicEditing : public test::MusicFixture
{
protected:
    frmSongEdit& page(int n) { return w().songPage(n); }
    // Twenty titles to a page: 1 to 20 are on page 1, 21 to 40 on page 2. Song 33 is box (33 - 1)
    // % 20 = 12 of page 2.
    QLineEdit* song(int n) // 1..40
    {
        return page(n <= 20 ? 1 : 2).txtSongTitle[static_cast<std::size_t>((n - 1) % 20)];
    }
    QLineEdit* box(const char* name) { return find<QLineEdit>(&w(), name); }
    // Has to be called before the command that asks. The title and the three buttons offered are
    // part of what is expected.
    void expectQuestion(ui::Answer answer)
    {
        script.expectMessage(question, ui::applicationTitle, answer, ui::Buttons::YesNoCancel);
    }
    // The box gets the focus as from the Tab key, in its own active window.
    static void tabInto(QLineEdit* edit)
    {
        QWidget* window = edit->window();
        window->show();
        QApplication::setActiveWindow(window);
        // A plain line edit selects its whole text when Tab brings the focus, and typing would
        // then replace it. The tests give that focus reason on purpose and rely on the text being
        // kept and added to.
        edit->setFocus(Qt::TabFocusReason);
    }
    // The offset counts from the start of the item. The header takes up a record of its own, so
    // the notes of item 1 are at 2372 + 2284 = 4656.
    ByteVector field(std::size_t offset, std::size_t width, int item = 1)
    {
        return test::slice(file(), static_cast<std::size_t>(item) * test::musicLength + offset, width);
    }

    // The item is on loan because the borrower box is disabled otherwise. The due date and the
    // notes stay blank for the cases that start from an empty box.
    static Album beatles()
    {
        std::vector<std::string> songs(40);
        // Song 12 on the pages: the tests count titles from 1, the vector from 0.
        songs[11] = "Yesterday";
        return Album{.artist = "Beatles",
                     .album = "Help",
                     .company = "Apple",
                     .songs = songs,
                     .date = "12-24-1998",
                     .loaned = 1,
                     .borrower = "Ann",
                     .barcode = "077774"};
    }
};

// ---- What is typed is what is stored ---------------------------------------

struct Typing
{
    const char* name;
    const char* box; // on the window, or "song 12"
    // Both are in bytes. A character takes one byte in the file, so the width is also the most
    // characters the box accepts.
    std::size_t offset, width;
    const char* stored; // before
};

void PrintTo(const Typing& t, std::ostream* os)
{
    *os << t.name;
}

class MusicTyping : public MusicEditing, public ::testing::WithParamInterface<Typing>
{
protected:
    // Needs an open collection. For a song the pages are brought up first, since that box is not
    // on the main window.
    QLineEdit* edit()
    {
        if (std::string_view(GetParam().box) == "song 12") {
            trigger(&w(), "EditSongs");
            return song(12);
        }
        return box(GetParam().box);
    }
    void writeData()
    {
        // Leaves the song page first, because Write Data belongs to the main window.
        if (std::string_view(GetParam().box) == "song 12")
            click(&page(1), "cmdExit");
        click(&w(), "cmdWriteData");
    }
};

// The box shows the text without its pad blanks and the cursor goes after it,
// so " Live" follows the text in the field (or starts a blank one).
TEST_P(MusicTyping, TextTypedAfterTheFocusFollowsWhatWasShown)
{
    const Typing& t = GetParam();
    open({beatles().bytes()});
    QLineEdit* e = edit();
    EXPECT_EQ(e->text(), QString::fromLatin1(t.stored));
    tabInto(e);
    // The leading blank is part of the check: "Beatles" becomes "Beatles Live", and an empty box
    // stores " Live" with its blank.
    QTest::keyClicks(e, QStringLiteral(" Live"));
    writeData();
    EXPECT_EQ(field(t.offset, t.width), test::padded(std::string(t.stored) + " Live", t.width));
}

// Typing stops at the field's width and a paste that would not fit is refused:
// the file gets exactly what the box shows.
TEST_P(MusicTyping, TheBoxTakesNoMoreThanItsFieldHolds)
{
    const Typing& t = GetParam();
    open({beatles().bytes()});
    QLineEdit* e = edit();
    tabInto(e);
    const std::string more(t.width, 'x');
    QTest::keyClicks(e, QString::fromStdString(more));
    // A full width of x goes over the limit by the length of the text already there. For the
    // artist, 7 letters and 50 x are cut to 50, so 43 x remain.
    const std::string full = (std::string(t.stored) + more).substr(0, t.width);
    EXPECT_EQ(e->text(), QString::fromStdString(full));

    e->setText(QStringLiteral("ab"));
    // One character too many: 2 in the box and width - 1 on the clipboard make width + 1, for the
    // artist 51 against 50. setText leaves the cursor at the end, so the paste would follow "ab".
    QGuiApplication::clipboard()->setText(QString::fromStdString(std::string(t.width - 1, 'y')));
    script.expectMessage(
        QStringLiteral("The %1 box holds at most %2 characters; with the text pasted it would hold %3. "
                       "Nothing was pasted.")
            .arg(e->accessibleName())
            .arg(t.width)
            .arg(t.width + 1));
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e->text(), QStringLiteral("ab"));
    // One character less fits.
    QGuiApplication::clipboard()->setText(QString::fromStdString(std::string(t.width - 2, 'y')));
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    writeData();
    // 2 + (width - 2) fills the field to its last byte, so no pad blank follows.
    EXPECT_EQ(field(t.offset, t.width), test::bytesOf("ab" + std::string(t.width - 2, 'y')));
}

// Titles begin at 150 and take 50 bytes each, which puts song 12 at 150 + 11 * 50 = 700. The
// widths differ between rows, so a single limit shared by the boxes would fail.
INSTANTIATE_TEST_SUITE_P(Boxes, MusicTyping,
                         ::testing::Values(Typing{"Artist", "txtArtist", 0, 50, "Beatles"},
                                           Typing{"RecordCo", "txtRecordCo", 100, 50, "Apple"},
                                           Typing{"Date", "txtAquireDate", 2150, 20, "12-24-1998"},
                                           Typing{"Borrower", "txtBorrower", 2192, 50, "Ann"},
                                           Typing{"BlankDueDate", "txtDueDate", 2262, 20, ""},
                                           Typing{"BlankNotes", "txtNotes", 2284, 50, ""},
                                           Typing{"BarCode", "txtBarCode", 2336, 36, "077774"},
                                           Typing{"Song12", "song 12", 150 + 11 * 50, 50, "Yesterday"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MusicEditing, ATitleKeptLongerThanItsFieldCannotBeTyped)
{
    open({});
    trigger(&w(), "EditSongs");
    // The limit also holds for text set by code: QLineEdit cuts it at its maximum length.
    song(1)->setText(QString(60, QLatin1Char('x')));
    EXPECT_EQ(song(1)->text(), QString(50, QLatin1Char('x')));
    // The album box above the titles shows the album and takes nothing typed.
    EXPECT_TRUE(page(1).txtSongEdit->isReadOnly());
    EXPECT_EQ(page(1).txtSongEdit->focusPolicy(), Qt::NoFocus);
}

// ---- Characters a collection cannot hold -------------------------------------

TEST_F(MusicEditing, CharactersWindows1252CannotHoldAreRefusedByName)
{
    open({beatles().bytes()});
    const ByteVector before = file();
    // The message names just the characters that do not fit. The ó in the first text and the Ç in
    // the last are in Windows-1252 and so are not listed.
    struct
    {
        const char* box;
        QString text;
        QString message;
    } cases[] = {
        {"txtArtist", QStringLiteral("Łódź Ensemble"),
         QStringLiteral(
             "The Artist box holds \"Ł\", \"ź\", which a collection file cannot store. Nothing was written.")},
        {"txtNotes", QStringLiteral("日本 tour"),
         QStringLiteral(
             "The Notes box holds \"日\", \"本\", which a collection file cannot store. Nothing was written.")},
        {"song 40", QStringLiteral("Ça ira → live"),
         QStringLiteral("The Song 40 box holds \"→\", which a collection file cannot store. Nothing was written.")},
    };
    for (const auto& c : cases) {
        QLineEdit* e = std::string_view(c.box) == "song 40" ? song(40) : box(c.box);
        const QString old = e->text();
        e->setText(c.text);
        script.expectMessage(c.message);
        click(&w(), "cmdWriteData");
        // The item is refused as a whole; the boxes that could be stored are not written either.
        EXPECT_EQ(file(), before);
        EXPECT_EQ(e->text(), c.text);
        EXPECT_TRUE(w().windowTitle().startsWith(QLatin1Char('*')));
        // Putting the old text back ends the edit, so the next case has a single box at fault.
        e->setText(old);
    }
    EXPECT_EQ(w().windowTitle(), caption);

    // What Windows-1252 holds is stored as its bytes.
    box("txtArtist")->setText(QStringLiteral("Café Müller"));
    box("txtAlbum")->setText(QStringLiteral("Straße 5€"));
    song(40)->setText(QStringLiteral("Ó Sole"));
    click(&w(), "cmdWriteData");
    // One byte per character, é as 0xE9 and ü as 0xFC. In UTF-8 each would take two bytes and push
    // the rest of the field along.
    EXPECT_EQ(field(0, 11), (ByteVector{'C', 'a', 'f', 0xE9, ' ', 'M', 0xFC, 'l', 'l', 'e', 'r'}));
    EXPECT_EQ(field(50, 9), (ByteVector{'S', 't', 'r', 'a', 0xDF, 'e', ' ', '5', 0x80}));
    // Song 40 is the last title, at 150 + 39 * 50 = 2100, so its field ends where the date begins
    // at 2150.
    EXPECT_EQ(field(150 + 39 * 50, 6), (ByteVector{0xD3, ' ', 'S', 'o', 'l', 'e'}));
    EXPECT_EQ(box("txtArtist")->text(), QStringLiteral("Café Müller"));
    EXPECT_EQ(w().windowTitle(), caption);
}

// ---- A changed item is asked about ---------------------------------------------

enum class Reply
{
    Unchanged, // nothing was edited: nothing is asked
    Yes,
    No,
    Cancel,
};

// The command has to be a key of the table of steps in the test below.
struct Navigation
{
    const char* command;
    Reply reply;
};

// Gives the command and the number of the reply, for example "Next1" for Next answered with Yes.
void PrintTo(const Navigation& n, std::ostream* os)
{
    *os << n.command << static_cast<int>(n.reply);
}

class MusicNavigation : public MusicEditing, public ::testing::WithParamInterface<Navigation>
{};

TEST_P(MusicNavigation, AChangedItemIsWrittenDroppedOrKeptAsAnswered)
{
    const Navigation& n = GetParam();
    open(albums(3));
    const std::string jazz = dir.file("jazz.mkx");
    test::writeFile(jazz, test::musicFile(albums(1)));
    // Record 2 of 3 has a neighbour on both sides, so Next and Previous both have somewhere to go.
    click(&w(), "cmdNext");
    const ByteVector before = file();
    if (n.reply != Reply::Unchanged) {
        tabInto(w().txtNotes);
        QTest::keyClicks(w().txtNotes, QStringLiteral("Edited"));
        EXPECT_EQ(w().windowTitle(), QLatin1Char('*') + caption);
        expectQuestion(n.reply == Reply::Yes  ? ui::Answer::Yes
                       : n.reply == Reply::No ? ui::Answer::No
                                              : ui::Answer::Cancel);
    }
    // Cancel has to stop a command before it opens a dialog of its own. The steps for GoTo and
    // Open File therefore queue an answer for that dialog only when the command goes on.
    const bool goesOn = n.reply != Reply::Cancel;

    // `run` gives the command and `wentOn` checks where it led; after Cancel the second is not
    // called.
    struct Step
    {
        std::function<void()> run;
        std::function<void()> wentOn;
    };
    // Returns a check to be run after the command. The parameter hides the fixture's label(),
    // hence this->label() inside. The pointer is captured by value and leads to a literal, so it
    // is still valid when the check runs.
    auto showing = [this](const char* label) {
        return [this, label] {
            EXPECT_TRUE(w().isVisible());
            EXPECT_EQ(this->label(), QString::fromLatin1(label));
            EXPECT_EQ(w().windowTitle(), caption);
        };
    };
    auto atLauncher = [this] {
        EXPECT_FALSE(w().isVisible());
        EXPECT_TRUE(Forms::get().launcher().isVisible());
    };
    // Some of these lambdas capture locals by reference, which holds because they run before the
    // test returns.
    const std::map<std::string, Step> steps = {
        {"Next", {[this] { click(&w(), "cmdNext"); }, showing("Record #: 3 Of 3")}},
        {"Previous", {[this] { click(&w(), "cmdPrevious"); }, showing("Record #: 1 Of 3")}},
        {"GoTo",
         {[&] {
              if (goesOn)
                  script.expectInput(QStringLiteral("Record #"), QStringLiteral("Go To Record"), QStringLiteral("3"));
              click(&w(), "cmdGoTo");
          },
          showing("Record #: 3 Of 3")}},
        {"ClearData",
         {[this] { click(&w(), "cmdClearData"); },
          [&] {
              // The second pair of brackets runs the check that showing() returns; without it
              // nothing would be compared.
              showing("New Record")();
              EXPECT_TRUE(w().txtNotes->text().isEmpty());
          }}},
        {"NewFile",
         {[this] { trigger(&w(), "NewFile"); },
          [this] {
              EXPECT_FALSE(w().isVisible());
              EXPECT_TRUE(Forms::get().newCollection().isVisible());
          }}},
        {"OpenFile",
         {[&] {
              if (goesOn)
                  script.expectOpen(QStringLiteral("Open Collection"), QString::fromStdString(jazz));
              trigger(&w(), "OpenFile");
          },
          [this] {
              EXPECT_EQ(this->label(), QStringLiteral("Record #: 1 Of 1"));
              EXPECT_EQ(w().windowTitle(), QStringLiteral("Music Collection Manager (jazz.mkx)"));
          }}},
        {"ExitCollection", {[this] { trigger(&w(), "ExitCollection"); }, atLauncher}},
        {"CloseBox", {[this] { w().close(); }, atLauncher}},
    };
    // at() throws for a command that is not in the table, so a misspelt one fails instead of
    // passing with an empty step.
    const Step& step = steps.at(n.command);
    step.run();

    if (!goesOn) {
        EXPECT_TRUE(w().isVisible());
        EXPECT_EQ(label(), QStringLiteral("Record #: 2 Of 3"));
        EXPECT_EQ(w().txtNotes->text(), QStringLiteral("Edited"));
        EXPECT_EQ(w().windowTitle(), QLatin1Char('*') + caption);
        EXPECT_EQ(file(), before);
        return;
    }
    step.wentOn();
    if (n.reply == Reply::Yes) {
        std::vector<ByteVector> items = albums(3);
        // The date stored as blanks is shown as an empty box and written back as blanks.
        items[1] = Album{.artist = "Artist 2", .album = "Album 2", .notes = "Edited"}.bytes();
        // Yes must write record 2 with the new notes and leave the header and both neighbours as
        // they were, so the whole file is compared.
        EXPECT_EQ(file(), test::musicFile(items));
    } else {
        EXPECT_EQ(file(), before);
    }
}

// Pairs each of the 8 commands with each of the 4 replies, which makes 32 cases.
std::vector<Navigation> navigations()
{
    std::vector<Navigation> out;
    for (const char* c : {"Next", "Previous", "GoTo", "ClearData", "NewFile", "OpenFile", "ExitCollection", "CloseBox"})
        for (Reply r : {Reply::Unchanged, Reply::Yes, Reply::No, Reply::Cancel})
            out.push_back({c, r});
    return out;
}

std::string navigationName(const ::testing::TestParamInfo<Navigation>& info)
{
    // Indexed by the value of Reply, so the order has to follow the enum. Next with Reply::Yes
    // gives "NextYes".
    static const char* const replies[] = {"Unchanged", "Yes", "No", "Cancel"};
    return std::string(info.param.command) + replies[static_cast<int>(info.param.reply)];
}

INSTANTIATE_TEST_SUITE_P(Commands, MusicNavigation, ::testing::ValuesIn(navigations()), navigationName);

TEST_F(MusicEditing, ATitleChangedOnTheSongPagesIsPartOfTheItem)
{
    open(albums(2));
    trigger(&w(), "EditSongs");
    click(&page(1), "cmdNextPage");
    song(33)->setText(QStringLiteral("Encore"));
    EXPECT_EQ(page(2).windowTitle(), QStringLiteral("*Song List Editor"));
    click(&page(2), "cmdExit");
    EXPECT_EQ(w().windowTitle(), QLatin1Char('*') + caption);
    // Taking the edit back leaves nothing to ask about.
    song(33)->clear();
    EXPECT_EQ(w().windowTitle(), caption);
    EXPECT_EQ(page(2).windowTitle(), QStringLiteral("Song List Editor"));
    // No question is queued for these two steps: with the edit taken back, the item must be left
    // without asking.
    click(&w(), "cmdNext");
    click(&w(), "cmdPrevious");

    // Clear Songs empties titles that were stored: a change too.
    open({beatles().bytes(), albums(1)[0]});
    trigger(&w(), "EditSongs");
    click(&page(1), "cmdClearList");
    page(1).close();
    EXPECT_TRUE(w().windowTitle().startsWith(QLatin1Char('*')));
    expectQuestion(ui::Answer::Yes);
    click(&w(), "cmdNext");
    EXPECT_EQ(label(), QStringLiteral("Record #: 2 Of 2"));
    // The blanks in the field of song 12 show that the emptied title was written, and the artist
    // below shows that the rest of the item was kept.
    EXPECT_EQ(field(150 + 11 * 50, 50), test::padded("", 50));
    EXPECT_EQ(field(0, 50), test::padded("Beatles", 50));
}

TEST_F(MusicEditing, AWriteThatFailsKeepsTheItemOnScreen)
{
    open(albums(2));
    const ByteVector before = file();
    w().txtArtist->setText(QStringLiteral("Łukasz"));
    // Two dialogs come up in this order: the question, then the refusal of the write that Yes set
    // off. Next must then stay on the item, since going on would lose the typed name.
    expectQuestion(ui::Answer::Yes);
    script.expectMessage(
        QStringLiteral("The Artist box holds \"Ł\", which a collection file cannot store. Nothing was written."));
    click(&w(), "cmdNext");
    EXPECT_EQ(label(), QStringLiteral("Record #: 1 Of 2"));
    EXPECT_EQ(w().txtArtist->text(), QStringLiteral("Łukasz"));
    EXPECT_EQ(file(), before);
}

TEST_F(MusicEditing, SortSearchPrintAndExportAskBeforeTheyReplaceTheItem)
{
    open(albums(2));
    const ByteVector before = file();
    w().txtNotes->setText(QStringLiteral("Edited"));
    // The edit is made once and has to outlast the four cancelled commands.
    for (const char* entry : {"SortRecords", "SearchRecords", "PrintList", "ExportData"}) {
        expectQuestion(ui::Answer::Cancel);
        trigger(&w(), entry);
        EXPECT_TRUE(w().isVisible()) << entry;
        EXPECT_EQ(w().txtNotes->text(), QStringLiteral("Edited"));
    }
    EXPECT_EQ(file(), before);
    expectQuestion(ui::Answer::Yes);
    trigger(&w(), "SearchRecords");
    EXPECT_TRUE(Forms::get().musicSearch().isVisible());
    EXPECT_EQ(field(2284, 50), test::padded("Edited", 50));
}

// ---- Number boxes -------------------------------------------------------------

TEST_F(MusicEditing, PriceBoxesTakeWhatCurrencyHolds)
{
    // The text is cut at the first character that does not fit: "1e3" leaves "1" and not "13", and
    // "12,50" leaves "12". A fifth decimal is dropped, not rounded, so "1.23456" gives 1.2345. A
    // box left empty stores 0.
    struct
    {
        const char* typed;
        const char* shown;
        std::int64_t stored; // amount x 10 000
    } cases[] = {
        {"12.50", "12.50", 125000},   {"-3.25", "-3.25", -32500},
        {"+7", "+7", 70000},          {"12,50", "12", 120000},
        {"1.23456", "1.2345", 12345}, {"abc", "", 0},
        {" 5 $", " 5", 50000},        {"1e3", "1", 10000},
        {"0.0001", "0.0001", 1},      {"922337203685477.5807", "922337203685477.5807", INT64_MAX},
    };
    open(albums(1));
    for (const auto& c : cases) {
        for (const char* name : {"txtAquireCost", "txtCurrCost"}) {
            type(&w(), name, QString::fromLatin1(c.typed));
            EXPECT_EQ(text(&w(), name), QString::fromLatin1(c.shown)) << c.typed;
        }
        click(&w(), "cmdWriteData");
        // Cost and price lie side by side from 2170, 8 bytes each. Amounts are stored in
        // ten-thousandths, so 12.50 becomes 125000.
        EXPECT_EQ(field(2170, 16), test::le64(c.stored) + test::le64(c.stored)) << c.typed;
    }
    // A stored price is shown as a number the box takes back unchanged.
    open({Album{.artist = "A", .cost = -5000, .price = 125000}.bytes()});
    EXPECT_EQ(w().txtAquireCost->text(), QStringLiteral("-0.5"));
    EXPECT_EQ(w().txtCurrCost->text(), QStringLiteral("12.5"));
    tabInto(w().txtCurrCost);
    QTest::keyClick(w().txtCurrCost, Qt::Key_End);
    QTest::keyClicks(w().txtCurrCost, QStringLiteral("9"));
    click(&w(), "cmdWriteData");
    // 12.5 with a 9 typed behind it is 12.59, stored as 125900 in the second amount, at 2170 + 8.
    EXPECT_EQ(field(2178, 8), test::le64(125900));

    // Beyond what Currency holds: a message, nothing written.
    const ByteVector before = file();
    // The box takes this number, but times 10 000 it is 9223372036854780000, above the 64-bit
    // limit of 9223372036854775807. The refusal therefore comes with the write and not while
    // typing.
    type(&w(), "txtAquireCost", QStringLiteral("922337203685478"));
    script.expectMessage(QStringLiteral("The amount \"922337203685478\" is too large to be stored."));
    click(&w(), "cmdWriteData");
    EXPECT_EQ(file(), before);
}

// ---- Access keys ----------------------------------------------------------------

TEST_F(MusicEditing, EveryMenuOpensWithItsAltKeyBeforeALabelWithTheSameLetter)
{
    open(albums(2));
    tabInto(w().txtNotes);
    struct
    {
        Qt::Key key;
        QMenu* menu;
    } menus[] = {{Qt::Key_F, w().FileMenu},
                 {Qt::Key_E, w().EditMenu},
                 {Qt::Key_R, w().PrintMenu}, // not the Record Co box
                 {Qt::Key_H, w().HelpMenu}};
    for (const auto& m : menus) {
        QTest::keyClick(w().txtNotes, m.key, Qt::AltModifier);
        EXPECT_EQ(w().menuBar()->activeAction(), m.menu->menuAction()) << m.menu->objectName().toStdString();
        // The menu may come up a moment after the key, so the test waits up to a second for it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return m.menu->isVisible(); }, 1000));
        m.menu->close();
        // Lets the events of the closing menu run before the focus goes back to the text box.
        QTest::qWait(20);
        tabInto(w().txtNotes);
    }
    EXPECT_TRUE(w().txtNotes->text().isEmpty());
    // A letter that got through to the Notes box would have left a star here.
    EXPECT_EQ(w().windowTitle(), caption);
}

TEST_F(MusicEditing, TheAltKeysOfDisabledControlsDoNothing)
{
    open(albums(2));
    // These hold because record 1 has no predecessor and the albums are not on loan. If one of the
    // controls were enabled, the checks below would prove nothing, hence ASSERT.
    ASSERT_FALSE(w().cmdPrevious->isEnabled());
    ASSERT_FALSE(w().txtBorrower->isEnabled());
    ASSERT_FALSE(w().chkBookLoaned->isEnabled());
    tabInto(w().txtNotes);
    QTest::keyClicks(w().txtNotes, QStringLiteral("Mint"));
    // Previous Item is disabled; Borrower and Book Loaned (O) too, while not on loan.
    for (Qt::Key key : {Qt::Key_P, Qt::Key_O}) {
        QTest::keyClick(w().txtNotes, key, Qt::AltModifier);
        EXPECT_EQ(w().txtNotes->text(), QStringLiteral("Mint"));
        EXPECT_EQ(QApplication::focusWidget(), w().txtNotes);
        EXPECT_EQ(label(), QStringLiteral("Record #: 1 Of 2"));
    }
    // Date Borrowed is disabled: Alt+T is GoTo's alone and presses it (which asks about the edit first).
    expectQuestion(ui::Answer::Cancel);
    QTest::keyClick(w().txtNotes, Qt::Key_T, Qt::AltModifier);
    // The button may act after the key event has returned, so the test waits until the queued
    // question has been used up.
    EXPECT_TRUE(QTest::qWaitFor([&] { return script.leftOver().isEmpty(); }, 1000));
    // Current Cost and Clear Data share C: the focus moves between them, nothing is cleared.
    QTest::keyClick(w().txtNotes, Qt::Key_C, Qt::AltModifier);
    // Qt passes an Alt key shared by several controls from one to the next and only moves the
    // focus, which is why Clear Data is reached below but not pressed.
    EXPECT_EQ(QApplication::focusWidget(), w().txtCurrCost);
    QTest::keyClick(w().txtCurrCost, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), w().cmdClearData);
    EXPECT_EQ(w().txtNotes->text(), QStringLiteral("Mint"));
    EXPECT_EQ(w().txtCurrCost->text(), QStringLiteral("0"));
    EXPECT_EQ(label(), QStringLiteral("Record #: 1 Of 2"));

    // On the song pages Alt+N turns the page and Alt+X takes the titles back.
    w().txtNotes->clear();
    trigger(&w(), "EditSongs");
    tabInto(song(1));
    QTest::keyClicks(song(1), QStringLiteral("Intro"));
    QTest::keyClick(song(1), Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return page(2).isVisible(); }, 1000));
    // The Alt keys of page 2 are found only while it is the active window.
    QApplication::setActiveWindow(&page(2));
    QTest::keyClick(&page(2), Qt::Key_X, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w().isVisible(); }, 1000));
    // The notes were emptied again above, so the star can come only from the title typed on page
    // 1.
    EXPECT_EQ(w().windowTitle(), QLatin1Char('*') + caption);
    click(&w(), "cmdWriteData");
    EXPECT_EQ(field(150, 50), test::padded("Intro", 50));
}

} // namespace
