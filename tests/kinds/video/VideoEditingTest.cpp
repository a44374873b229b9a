// SPDX-License-Identifier: GPL-3.0-or-later
#include "VideoFixture.h"
#include "app/frmBegin2.h"
#include "app/frmNewCollection.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>

using namespace zov;
using test::ByteVector;
using test::Tape;

namespace {

// Every save question in these tests is matched against this one text, so a change of wording in
// the program has to be followed here.
const QString writeChanges = QStringLiteral("Write the changes to this item?");

// Depends on the Qt platform plugin in use, not on the operating system; the access-key test skips
// itself when this is true.
bool offscreen()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

class VideoEditing : public test::VideoFixture
{
protected:
    // Items count from 1 because the header record fills the first 678 bytes of the file: item 1
    // starts at byte 678, item 2 at 1356. Passing 0 would return the header.
    ByteVector item(int n) { return test::videoItem(file(), n); }
    // The item's label text without its pad blanks.
    std::string labelText(int n)
    {
        const ByteVector bytes = test::slice(item(n), 0, 50);
        std::string text(bytes.begin(), bytes.end());
        // For an all-blank field find_last_not_of returns npos, and npos + 1 wraps to 0, so the
        // result is an empty string. Blanks inside or before the text are kept.
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
    // Must be called before the command that raises the question, so that the answer is ready when
    // the message appears.
    void expectQuestion(ui::Answer answer)
    {
        script.expectMessage(writeChanges, ui::applicationTitle, answer, ui::Buttons::YesNoCancel);
    }
    // The focus comes from the keyboard, as with Tab.
    void focusByKeyboard(QWidget* box)
    {
        box->setFocus(Qt::TabFocusReason);
        // A window that is not active does not give its box the focus. The event is then sent by
        // hand, so the box still runs its focus-in code with the Tab reason; hasFocus() itself
        // stays false in that case.
        if (!box->hasFocus()) {
            QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
            QApplication::sendEvent(box, &in);
        }
    }
};

TEST_F(VideoEditing, TypedTextGoesAfterTheShownTextOrAtTheStartOfABlankField)
{
    open({Tape::written("Casablanca").publisher("Warner")});
    EXPECT_EQ(w().txtVidTitle->text(), QStringLiteral("Casablanca"));
    focusByKeyboard(w().txtVidTitle);
    // Qt's line edit normally selects its whole text when focus arrives by Tab. With a selection,
    // the typing below would replace "Casablanca" instead of extending it.
    EXPECT_FALSE(w().txtVidTitle->hasSelectedText());
    QTest::keyClicks(w().txtVidTitle, QStringLiteral(" Special"));
    focusByKeyboard(w().txtNotes);
    QTest::keyClicks(w().txtNotes, QStringLiteral("Signed copy"));
    // The leading star marks unsaved changes; it has to go again once cmdUpdate has written the
    // item.
    EXPECT_EQ(w().windowTitle(), QStringLiteral("*Video Collection Manager (Tapes.VKX)"));
    click(&w(), "cmdUpdate");
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Video Collection Manager (Tapes.VKX)"));
    const ByteVector written = item(1);
    // The text and its padding always add up to the field's 50 bytes: 18 + 32 here, 11 + 39 for
    // the notes, 6 + 44 for the publisher.
    EXPECT_EQ(test::slice(written, 0, 50), test::bytesOf("Casablanca Special" + std::string(32, ' ')));
    EXPECT_EQ(test::slice(written, 628, 50), test::bytesOf("Signed copy" + std::string(39, ' ')));
    // The publisher was never edited, so this checks that writing the item carries untouched
    // fields over unchanged.
    EXPECT_EQ(test::slice(written, 552, 50), test::bytesOf("Warner" + std::string(44, ' ')));
}

TEST_F(VideoEditing, ABoxTakesNoMoreThanItsFieldAndAPasteThatWouldNotFitIsRefused)
{
    open({Tape::written("Alien")});
    type(&w(), "txtVidTitle", QString(60, QLatin1Char('x')));
    // Typing 60 characters leaves the first 50: the surplus is dropped with a beep, not with a
    // message.
    EXPECT_EQ(w().txtVidTitle->text(), QString(50, QLatin1Char('x')));
    EXPECT_GT(script.beeps, 0);
    click(&w(), "cmdUpdate");
    EXPECT_EQ(labelText(1), std::string(50, 'x'));

    type(&w(), "txtNotes", QStringLiteral("Boxed"));
    // 46 characters on top of the 5 of "Boxed" make 51, one too many. The paste is refused whole,
    // not cut to fit; " edition" afterwards gives 13 and goes in.
    QApplication::clipboard()->setText(QString(46, QLatin1Char('y')));
    script.expectMessage(
        QStringLiteral("The Notes box holds at most 50 characters; with the text pasted it would hold 51. "
                       "Nothing was pasted."));
    QTest::keyClick(w().txtNotes, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w().txtNotes->text(), QStringLiteral("Boxed"));
    QApplication::clipboard()->setText(QStringLiteral(" edition"));
    QTest::keyClick(w().txtNotes, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w().txtNotes->text(), QStringLiteral("Boxed edition"));
}

TEST_F(VideoEditing, CharactersACollectionCannotHoldAreRefusedByNameAndNothingIsWritten)
{
    open({Tape::written("Alien")});
    const ByteVector before = file();
    type(w().txtVidTitle, QStringLiteral("Łódź"));
    // Only two of the four letters are named: "ó" and "d" exist in the single-byte Windows-1252
    // set that the bytes checked further down follow.
    script.expectMessage(QStringLiteral("The Label Text box holds \"Ł\", \"ź\", which a collection file cannot store. "
                                        "Nothing was written."));
    click(&w(), "cmdUpdate");
    EXPECT_EQ(file(), before);
    EXPECT_EQ(w().txtVidTitle->text(), QStringLiteral("Łódź"));

    type(w().txtVidTitle, QStringLiteral("Café"));
    // Index 2 is the box the message calls Movie 3. "日" is typed twice but listed once, and the
    // blank between is not listed.
    type(titles().txtMovieTitle[2], QStringLiteral("日本 日"));
    script.expectMessage(QStringLiteral(
        "The Movie 3 box holds \"日\", \"本\", which a collection file cannot store. Nothing was written."));
    click(&w(), "cmdUpdate");
    // The title "Café" could be stored by itself, yet the file must stay as it was: one bad box
    // stops the whole item.
    EXPECT_EQ(file(), before);

    type(titles().txtMovieTitle[2], QStringLiteral("Straße € Über Ó"));
    click(&w(), "cmdUpdate");
    EXPECT_EQ(test::slice(item(1), 0, 5), (ByteVector{'C', 'a', 'f', 0xE9, ' '}));
    // Movie 3 starts at 52 + 2 * 50 = 152. The 15 characters take one byte each, with the euro
    // sign as 0x80, and the sixteenth byte is the first pad blank.
    EXPECT_EQ(test::slice(item(1), 152, 16),
              (ByteVector{'S', 't', 'r', 'a', 0xDF, 'e', ' ', 0x80, ' ', 0xDC, 'b', 'e', 'r', ' ', 0xD3, ' '}));
}

TEST_F(VideoEditing, NumberBoxesTakeOnlyWhatCurrencyHolds)
{
    open({Tape::written("Alien")});
    const struct
    {
        const char* typed;
        const char* shown;
    } cases[] = {{"12.50 dollars", "12.50"}, {"1.23456", "1.2345"}, {"-3", "-3"},
                 {"about 10", " 10"},        {"1e30", "1"},         {" 12.5", " 12.5"}};
    for (const auto& c : cases) {
        type(&w(), "txtPurPrice", QString::fromLatin1(c.typed));
        EXPECT_EQ(w().txtPurPrice->text(), QString::fromLatin1(c.shown)) << c.typed;
    }
    type(&w(), "txtPurPrice", QStringLiteral("1.2"));
    // From the keyboard the cursor goes after the number: typing adds to it.
    focusByKeyboard(w().txtPurPrice);
    // The result tells where the cursor was: at the front it would give 3451.2, and over a
    // selection 345.
    QTest::keyClicks(w().txtPurPrice, QStringLiteral("345"));
    EXPECT_EQ(w().txtPurPrice->text(), QStringLiteral("1.2345"));
    click(&w(), "cmdUpdate");
    // The price is stored as a 64-bit integer scaled by 10000, so 1.2345 becomes 12345.
    EXPECT_EQ(test::slice(item(1), 604, 8), test::le64(12345));
}

// The commands that replace the item on screen, with the answer to the question.
class VideoChangedItem : public VideoEditing, public ::testing::WithParamInterface<std::tuple<const char*, ui::Answer>>
{
protected:
    // Runs the command; true when it went on.
    bool run(const std::string& command, bool goesOn)
    {
        // The record numbers expected in these branches hold only when the run starts on item 2 of
        // 3, as the test below sets up.
        if (command == "Next") {
            click(&w(), "cmdNext");
            return label() == QStringLiteral("Record # 3 of 3");
        }
        if (command == "Previous") {
            click(&w(), "cmdPrev");
            return label() == QStringLiteral("Record # 1 of 3");
        }
        if (command == "GoTo") {
            if (goesOn)
                script.expectInput(QStringLiteral("Record #"), QStringLiteral("Go To Record"), QStringLiteral("1"));
            // On Cancel no input is scripted above, because the save question comes first and the
            // record number must not be asked for at all.
            click(&w(), "Command1");
            return label() == QStringLiteral("Record # 1 of 3");
        }
        if (command == "Clear Data") {
            click(&w(), "cmdClear");
            return label() == QStringLiteral("New Record");
        }
        if (command == "New File") {
            trigger(&w(), "NewFile");
            return Forms::get().newCollection().isVisible() && !w().isVisible();
        }
        if (command == "Open File") {
            if (goesOn)
                script.expectOpen(QStringLiteral("Open Collection"), std::nullopt);
            // The window is visible after Cancel as well, so visibility alone proves nothing; one
            // more file request shows that the command got past the question.
            const qsizetype asked = script.fileRequests.size();
            trigger(&w(), "OpenFile");
            // A cancelled Open shows the window again as it was.
            return w().isVisible() && script.fileRequests.size() == asked + 1;
        }
        if (command == "Exit Collection")
            trigger(&w(), "ExitCollection");
        else
            w().close();
        // Shared by Exit Collection and the close box: both must end at the launcher with the
        // video window hidden.
        return Forms::get().launcher().isVisible() && !w().isVisible();
    }
};

TEST_P(VideoChangedItem, IsWrittenOnYesLeftOnNoAndKeptOnCancel)
{
    const std::string command = std::get<0>(GetParam());
    const ui::Answer answer = std::get<1>(GetParam());
    open({Tape::written("A"), Tape::written("B"), Tape::written("C")});
    // Moves to the middle item, so that Next and Previous both have somewhere to go.
    click(&w(), "cmdNext");
    const ByteVector before = file();
    type(&w(), "txtVidTitle", QStringLiteral("B2"));
    EXPECT_TRUE(w().windowTitle().startsWith(QLatin1Char('*')));
    expectQuestion(answer);
    const bool wentOn = run(command, answer != ui::Answer::Cancel);
    switch (answer) {
    case ui::Answer::Yes:
        EXPECT_EQ(labelText(2), "B2");
        EXPECT_TRUE(wentOn);
        break;
    case ui::Answer::No:
        EXPECT_EQ(file(), before);
        EXPECT_TRUE(wentOn);
        break;
    // Cancel must leave everything in place: the file, the record shown, the typed text and the
    // unsaved mark.
    default:
        EXPECT_EQ(file(), before);
        EXPECT_FALSE(wentOn);
        EXPECT_TRUE(w().isVisible());
        EXPECT_EQ(label(), QStringLiteral("Record # 2 of 3"));
        EXPECT_EQ(w().txtVidTitle->text(), QStringLiteral("B2"));
        EXPECT_TRUE(w().windowTitle().startsWith(QLatin1Char('*')));
        break;
    }
}

// Eight commands times three answers give 24 runs. "close box" matches no branch in run() and so
// falls through to w().close().
INSTANTIATE_TEST_SUITE_P(EveryCommand, VideoChangedItem,
                         ::testing::Combine(::testing::Values("Next", "Previous", "GoTo", "Clear Data", "New File",
                                                              "Open File", "Exit Collection", "close box"),
                                            ::testing::Values(ui::Answer::Yes, ui::Answer::No, ui::Answer::Cancel)));

TEST_F(VideoEditing, NothingIsAskedWhenNothingChanged)
{
    open({Tape::written("A"), Tape::written("B")});
    type(&w(), "txtVidTitle", QStringLiteral("A2"));
    // Typing the old text back clears the mark, so the item counts as changed by comparison with
    // its stored content, not because a box was touched.
    type(&w(), "txtVidTitle", QStringLiteral("A"));
    EXPECT_FALSE(w().windowTitle().startsWith(QLatin1Char('*')));
    click(&w(), "cmdNext");
    EXPECT_EQ(label(), QStringLiteral("Record # 2 of 2"));
    // A changed movie title on the titles window counts as a change of the item.
    titles().txtMovieTitle[4]->setText(QStringLiteral("Extra"));
    expectQuestion(ui::Answer::Cancel);
    // The command comes from the titles window this time; Cancel has to hold the record there too.
    click(&titles(), "cmdPrev");
    EXPECT_EQ(label(), QStringLiteral("Record # 2 of 2"));
}

TEST_F(VideoEditing, EveryMenuOpensWithItsAltKeyAndADisabledButtonsKeyTypesNothing)
{
    if (offscreen())
        GTEST_SKIP() << "access keys need the desktop's key handling";
    open({Tape::written("Alien"), Tape::written("Blade Runner")});
    // Qt handles access keys only for the active window, so the keys below must wait for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    w().txtNotes->setFocus();
    for (const auto& [key, menu] : {std::pair{Qt::Key_F, "FileMenu"}, std::pair{Qt::Key_E, "EditMenu"},
                                    std::pair{Qt::Key_R, "PrintMenu"}, std::pair{Qt::Key_H, "HelpMenu"}}) {
        QTest::keyClick(w().txtNotes, key, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        EXPECT_EQ(QApplication::activePopupWidget()->objectName(), QString::fromLatin1(menu));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        // The menu must be gone before the next key, or the next check could find the old popup.
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        if (QApplication::focusWidget() != w().txtNotes)
            w().txtNotes->setFocus(); // the menu bar may keep the focus after Esc
    }
    // "Pre&vious Item" is disabled on the first item.
    ASSERT_FALSE(w().cmdPrev->isEnabled());
    QTest::keyClick(w().txtNotes, Qt::Key_V, Qt::AltModifier);
    // An Alt key that finds only a disabled button must not end up as a "v" in the notes.
    EXPECT_TRUE(w().txtNotes->text().isEmpty());
    EXPECT_EQ(label(), QStringLiteral("Record # 1 of 2"));
    // "&Publisher" and "&Purchase Price" share their key: the focus goes from one to the other.
    QTest::keyClick(w().txtNotes, Qt::Key_P, Qt::AltModifier);
    QWidget* first = QApplication::focusWidget();
    QTest::keyClick(first, Qt::Key_P, Qt::AltModifier);
    QWidget* second = QApplication::focusWidget();
    EXPECT_NE(first, second);
    // Which of the two boxes comes first is left open; the test only requires that the second
    // press reaches the other one.
    EXPECT_TRUE((first == w().txtPurPrice && second == w().txtPublisher) ||
                (first == w().txtPublisher && second == w().txtPurPrice));
    // A single enabled button is pressed.
    QTest::keyClick(second, Qt::Key_N, Qt::AltModifier); // "&Notes" and "&Next Item": the focus moves
    // Still on record 1: a key shared by a box and a button only moves the focus and does not
    // press Next.
    EXPECT_EQ(label(), QStringLiteral("Record # 1 of 2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::AltModifier);
    QTRY_VERIFY(script.leftOver().isEmpty());
}

} // namespace
