// SPDX-License-Identifier: GPL-3.0-or-later
// The launcher and the New Collection dialog with the keyboard alone. The
// keys go where the focus is, so these need the focus of a real window
// system: offscreen, where no window becomes active, they are skipped.
#include "app/Forms.h"
#include "app/frmBegin2.h"
#include "app/frmNewCollection.h"
#include "kinds/SharedState.h"
#include "support/GuiTest.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <set>

using namespace zov;

namespace {

// Shared fixture of the keyboard tests: key() sends a key press and where() says in one word where
// it led, so a test is a row of such pairs. Both forms are asked from Forms at each use, because
// showLauncher() resets Forms and a reference kept from before would belong to the old launcher.
class Keyboard : public test::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // New collections are to be made in the test's own temporary folder; goAndCheck() looks
        // for them there through the same dir.
        shared().collectionFolder = dir.path().string();
    }

    frmBegin2& launcher() { return Forms::get().launcher(); }
    frmNewCollection& dialog() { return Forms::get().newCollection(); }
    // The key completes the object name: "N" finds tbrBegin_button_N. where() takes the same
    // prefix off again, so the two must change together.
    QToolButton* button(const char* key)
    {
        return find<QToolButton>(&launcher(), (std::string("tbrBegin_button_") + key).c_str());
    }

    // A fresh launcher shown as at start-up and made active, as a window
    // manager would (the test's X server has none, and gives the focus once
    // to a window mapped anew).
    void showLauncher()
    {
        Forms::get().reset();
        launcher().show();
        launcher().activateWindow();
        // ASSERT returns from the function it stands in, so such a helper must return void, and a
        // failure here does not by itself end the calling test.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&launcher()));
    }

    // A key typed where it goes: into an open menu, else to the focus.
    static void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // An open menu is asked for first because the focus widget stays the button beneath it;
        // QTest sends the event straight to the widget it is given, so the order decides who gets
        // the key.
        QWidget* to = QApplication::activePopupWidget();
        if (!to)
            to = QApplication::focusWidget();
        ASSERT_NE(to, nullptr) << "nothing has the focus";
        QTest::keyClick(to, static_cast<Qt::Key>(k), modifiers);
    }

    // Where the keyboard is: a launcher button's key, "Help" for its open
    // menu, or the name of the control with the focus.
    QString where()
    {
        // Tested before the focus for the same reason as in key(): with the menu open,
        // focusWidget() still names the button it was opened from.
        if (QApplication::activePopupWidget() == launcher().HelpMenu)
            return QStringLiteral("Help");
        QWidget* f = QApplication::focusWidget();
        if (!f)
            return QStringLiteral("(nothing)");
        const QString name = f->objectName();
        // The prefix is 16 characters long, so tbrBegin_button_N becomes "N", while a name such as
        // txtColName comes back whole.
        return name.startsWith(QLatin1String("tbrBegin_button_")) ? name.mid(16) : name;
    }

    // The top-level windows on screen, by name.
    static std::set<QString> shown()
    {
        std::set<QString> names;
        // Menus count as top-level widgets in Qt and are left out. The result is a set, so tests
        // can compare it whole whatever order Qt lists the windows in.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !qobject_cast<QMenu*>(w))
                names.insert(w->objectName());
        return names;
    }
};

bool offscreen()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

// A macro and not a function, since GTEST_SKIP returns from the function it stands in and so has
// to expand in the test's own body. It goes first, before any window is shown.
#define NEEDS_REAL_FOCUS()                                                                                             \
    if (offscreen())                                                                                                   \
    GTEST_SKIP() << "keyboard focus needs a window system"

// Only texts and policies are read, nothing needs the focus, so this test also runs offscreen.
TEST_F(Keyboard, TheLaunchersCommandsCarryAccessKeysAndAccessibleTexts)
{
    const struct
    {
        const char* key;
        const char* caption;
        const char* name;
        const char* description;
    } buttons[] = {
        {"N", "&New Collection", "New Collection", "Create A New Collection"},
        {"O", "&Open Collection", "Open Collection", "Open an Existing Collection"},
        {"X", "E&xit Program", "Exit Program", "Exit the ZOV"},
    };
    std::set<QString> keys = {QStringLiteral("H")}; // the Help menu's
    for (const auto& b : buttons) {
        QToolButton* tool = button(b.key);
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->text(), QString::fromLatin1(b.caption));
        // Only the Tab bit is tested, so a policy that also takes clicks passes too.
        EXPECT_TRUE(tool->focusPolicy() & Qt::TabFocus) << b.key;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(tool);
        ASSERT_NE(a, nullptr);
        // The accessible name is the caption without its ampersand; a screen reader should not get
        // the marker.
        EXPECT_EQ(a->text(QAccessible::Name), QString::fromLatin1(b.name));
        EXPECT_EQ(a->text(QAccessible::Description), QString::fromLatin1(b.description));
        EXPECT_TRUE(keys.insert(QKeySequence::mnemonic(tool->text()).toString()).second) << b.caption << " clashes";
    }
    QAccessibleInterface* help = QAccessible::queryAccessibleInterface(launcher().HelpMenu);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->text(QAccessible::Name), QStringLiteral("Help"));
    EXPECT_FALSE(help->text(QAccessible::Description).isEmpty());
    EXPECT_EQ(launcher().HelpMenu->title(), QStringLiteral("&Help"));
}

TEST_F(Keyboard, TabAndTheArrowKeysGoRoundTheButtonsAndTheHelpMenu)
{
    NEEDS_REAL_FOCUS();
    showLauncher();
    EXPECT_EQ(where(), QStringLiteral("N"));
    // One walk round the ring N, O, X, Help: each row starts where the row before ended, so a row
    // put in or taken out shifts the ones after it. Down acts as Right and Up as Left. Right from
    // X opens the menu, and the closing Escape gives the keyboard back to X, not to N.
    const struct
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* then;
    } steps[] = {
        {Qt::Key_Tab, {}, "O"},
        {Qt::Key_Tab, {}, "X"},
        {Qt::Key_Tab, {}, "Help"},
        {Qt::Key_Tab, {}, "N"},
        {Qt::Key_Backtab, Qt::ShiftModifier, "Help"},
        {Qt::Key_Backtab, Qt::ShiftModifier, "X"},
        {Qt::Key_Left, {}, "O"},
        {Qt::Key_Left, {}, "N"},
        {Qt::Key_Left, {}, "Help"},
        {Qt::Key_Right, {}, "N"},
        {Qt::Key_Right, {}, "O"},
        {Qt::Key_Down, {}, "X"},
        {Qt::Key_Up, {}, "O"},
        {Qt::Key_Right, {}, "X"},
        {Qt::Key_Right, {}, "Help"},
        {Qt::Key_Escape, {}, "X"},
    };
    for (const auto& s : steps) {
        key(s.key, s.modifiers);
        EXPECT_EQ(where(), QString::fromLatin1(s.then)) << "after " << QKeySequence(s.key).toString().toStdString();
    }
    // In the open menu, Down and Return reach its entries.
    key(Qt::Key_Tab);
    // ASSERT and not EXPECT: were the menu not open, the Return further down would go to the X
    // button and start its command.
    ASSERT_EQ(where(), QStringLiteral("Help"));
    EXPECT_EQ(launcher().HelpMenu->activeAction(), launcher().AboutBegin);
    // The message is announced before the key that brings it up, so the script has the answer
    // ready when Return chooses the About entry.
    script.expectMessage(QStringLiteral("Zovaria V1.0.0 \r\nCopyright (C) 2026 The Zovaria developers\r\n"
                                        "Zovaria is a trademark of the Zovaria developers"),
                         QStringLiteral("About ZOV"), ui::Answer::Ok, ui::Buttons::OkCancel);
    key(Qt::Key_Down);
    EXPECT_EQ(launcher().HelpMenu->activeAction(), launcher().ContentBegin);
    key(Qt::Key_Up);
    EXPECT_EQ(launcher().HelpMenu->activeAction(), launcher().AboutBegin);
    key(Qt::Key_Return);
    EXPECT_FALSE(launcher().HelpMenu->isVisible());

    // Shown again, as after a manager window, the launcher starts at its first button.
    ASSERT_EQ(where(), QStringLiteral("X"));
    // The focus is left on X first, so finding it on N afterwards proves that showing the launcher
    // moved it.
    launcher().hide();
    launcher().show();
    // This asks the window for its own focus widget, which Qt keeps even while the window is not
    // active, so no wait for activation is needed.
    EXPECT_EQ(launcher().focusWidget(), button("N"));
}

TEST_F(Keyboard, ReturnSpaceAndTheAccessKeysStartEachCommand)
{
    NEEDS_REAL_FOCUS();
    // Key 0 stands for the command's own letter, filled in by the loop. Enter carries the keypad
    // modifier, as Qt reports it for the key of the number pad.
    const struct
    {
        const char* how;
        int key;
        Qt::KeyboardModifiers modifiers;
    } ways[] = {
        {"Return", Qt::Key_Return, {}},
        {"Enter", Qt::Key_Enter, Qt::KeypadModifier},
        {"Space", Qt::Key_Space, {}},
        {"its access key", 0, Qt::AltModifier},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        for (const char* command : {"N", "O", "X"}) {
            SCOPED_TRACE(command);
            // Each of the 4 x 3 rounds starts with a new launcher, since a command may have hidden
            // the last one or ended the program.
            showLauncher();
            // Qt's codes for the letter keys are those of the capital letters: 'N' is 0x4E, the
            // same as Qt::Key_N.
            const int k = way.key ? way.key : command[0];
            // Return, Enter and Space act on the button with the focus. An access key must work
            // from anywhere, so there the focus stays at the first button.
            if (way.key)
                button(command)->setFocus(Qt::TabFocusReason);
            // The file dialog is answered with no file, which is why the launcher must still be
            // visible afterwards.
            if (command[0] == 'O')
                script.expectOpen(QStringLiteral("Open Collection"), std::nullopt);
            // Read just before the key, so that the check for ends + 1 demands one more end of the
            // program, whatever earlier rounds added.
            const int ends = programEnds;
            key(k, way.modifiers);
            // An access key clicks its button a moment later, as a button shows itself pressed.
            switch (command[0]) {
            case 'N':
                ASSERT_TRUE(QTest::qWaitFor([&] { return dialog().isVisible(); }));
                // The set holds the dialog alone: the launcher has to be hidden while it is up.
                EXPECT_EQ(shown(), std::set<QString>{QStringLiteral("frmNewCollection")});
                dialog().close();
                // Lets the events left by closing the dialog run before the next round resets the
                // forms.
                QApplication::processEvents();
                break;
            case 'O':
                EXPECT_TRUE(QTest::qWaitFor([&] { return script.leftOver().isEmpty(); }));
                EXPECT_TRUE(launcher().isVisible());
                break;
            case 'X':
                EXPECT_TRUE(QTest::qWaitFor([&] { return programEnds == ends + 1; }));
                break;
            }
        }
    }
}

TEST_F(Keyboard, AltHOpensTheHelpMenu)
{
    NEEDS_REAL_FOCUS();
    showLauncher();
    key(Qt::Key_H, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return where() == QLatin1String("Help"); }));
    key(Qt::Key_Escape);
    EXPECT_EQ(where(), QStringLiteral("N"));
}

// One kind of collection and the keys that choose it.
struct KindCase
{
    const char* name;
    // Index into the dialog's optZOV; it also appears in the option's object name, as in
    // optZOV(3).
    std::size_t option;
    Qt::Key accessKey;
    std::vector<Qt::Key> arrows; // from Music, the first option
    const char* ending;
    const char* window;
    int subKind; // -1: the window has none
    // The header that the window writes at once, or none when the file is
    // made by the first Write.
    int revision;
    std::size_t recordLength;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of KindCase; without
// it a failure prints the raw bytes of the case.
void PrintTo(const KindCase& c, std::ostream* os)
{
    *os << c.name;
}

class KeyboardNewCollection : public Keyboard, public ::testing::WithParamInterface<KindCase>
{
protected:
    // From the launcher by the keyboard, the dialog holding the name of last time.
    void openFromLauncher()
    {
        showLauncher();
        // Put in before the dialog opens, so that the checks below see how an old name is treated.
        dialog().txtColName->setText(QStringLiteral("Last time"));
        key(Qt::Key_Return);
        ASSERT_TRUE(dialog().isVisible());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog()));
        EXPECT_EQ(where(), QStringLiteral("txtColName"));
        // The old name must be selected whole, for typing then replaces it: the box ends with
        // "Box" and not "Last timeBox".
        EXPECT_EQ(dialog().txtColName->selectedText(), QStringLiteral("Last time"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Box"));
        EXPECT_EQ(dialog().txtColName->text(), QStringLiteral("Box"));
    }

    // The chosen option has the focus; Return makes the collection.
    void goAndCheck()
    {
        // The file name joins the typed "Box" and the kind's ending, so Music gives Box.MKX in the
        // test's folder. The focus is checked before Return, since Return is pressed on the option
        // itself and not on the Go button.
        const KindCase& c = GetParam();
        EXPECT_EQ(where(), QStringLiteral("optZOV(%1)").arg(c.option));
        EXPECT_TRUE(dialog().optZOV[c.option]->isChecked());
        key(Qt::Key_Return);
        const std::string file = "Box." + std::string(c.ending);
        EXPECT_EQ(shared().currentPath, dir.file(file));
        EXPECT_EQ(shown(), std::set<QString>{QString::fromLatin1(c.window)});
        if (c.subKind >= 0) {
            EXPECT_EQ(shared().subKind, c.subKind);
        }
        if (c.revision) {
            // The whole file is compared, so nothing may follow the header. For Music that is
            // count 0, revision 5, a stamp padded to eight characters and a record of 2372 bytes.
            EXPECT_EQ(test::readFile(dir.file(file)), test::headerRecord(0, c.revision, "1.0.0   ", c.recordLength));
        } else {
            EXPECT_EQ(test::namesIn(dir.path()), std::vector<std::string>{});
        }
    }
};

// The key is pressed with the cursor in the name box: Alt keeps the letter out of the text, and
// the file name checked at the end shows that it still reads "Box".
TEST_P(KeyboardNewCollection, ChosenByItsAccessKey)
{
    NEEDS_REAL_FOCUS();
    openFromLauncher();
    // One press: no other control of the dialog shares an option's letter.
    key(GetParam().accessKey, Qt::AltModifier);
    goAndCheck();
}

TEST_P(KeyboardNewCollection, ChosenByTheArrowKeys)
{
    NEEDS_REAL_FOCUS();
    openFromLauncher();
    key(Qt::Key_Tab); // to Go
    key(Qt::Key_Tab); // to Cancel
    key(Qt::Key_Tab); // to the chosen option, Music
    // Tab enters the group at the checked option, so the arrows of each case count from Music; its
    // own list is empty.
    EXPECT_EQ(where(), QStringLiteral("optZOV(0)"));
    for (Qt::Key arrow : GetParam().arrows)
        key(arrow);
    goAndCheck();
}

using K = Qt::Key;
// The arrows follow the options' places, not their numbers. The rows are 0 1 6, then 2 3 7, then 4
// 5 8, then 9: Right, Right, Down goes 0, 1, 6, 7 to Graphic. Wave, Midi, Graphic and Mp3 share
// frmWave and are told apart by subKind 1 to 4. The case name ends up in the test name, so it may
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyboardNewCollection,
    ::testing::Values(
        KindCase{"Music", 0, Qt::Key_M, {}, "MKX", "frmMusic", -1, 5, 2372},
        KindCase{"Video", 1, Qt::Key_V, {K::Key_Right}, "VKX", "frmVideo", -1, 1, 678},
        KindCase{"Comics", 2, Qt::Key_C, {K::Key_Down}, "CKX", "frmComics", -1, 1, 640},
        KindCase{"Software", 3, Qt::Key_S, {K::Key_Down, K::Key_Right}, "SKX", "frmSoftware", -1, 1, 662},
        KindCase{"Books", 4, Qt::Key_B, {K::Key_Down, K::Key_Down}, "BKX", "frmBooks", -1, 1, 224},
        KindCase{"Wave", 5, Qt::Key_W, {K::Key_Down, K::Key_Down, K::Key_Right}, "WKX", "frmWave", 1, 1, 328},
        KindCase{"Midi", 6, Qt::Key_I, {K::Key_Right, K::Key_Right}, "IKX", "frmWave", 2, 1, 328},
        KindCase{"Graphic", 7, Qt::Key_G, {K::Key_Right, K::Key_Right, K::Key_Down}, "GKX", "frmWave", 3, 1, 328},
        KindCase{
            "Mp3", 8, Qt::Key_3, {K::Key_Right, K::Key_Right, K::Key_Down, K::Key_Down}, "MKP", "frmWave", 4, 1, 328},
        KindCase{
            "CompParts", 9, Qt::Key_P, {K::Key_Down, K::Key_Down, K::Key_Down}, "CKP", "frmCompParts", 0, 1, 20118}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Keyboard, TheMouseStillHandsTheFocusToTheNameBoxAndSpaceKeepsIt)
{
    NEEDS_REAL_FOCUS();
    Forms::get().showNewCollection(true);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog()));
    QTest::mouseClick(dialog().optZOV[3], Qt::LeftButton);
    EXPECT_EQ(dialog().chosenKind(), 3);
    EXPECT_EQ(where(), QStringLiteral("txtColName"));

    // The focus comes with the mouse's reason but without a click. Space then chooses option 9
    // and, unlike the click above, leaves the focus on it.
    dialog().optZOV[9]->setFocus(Qt::MouseFocusReason);
    key(Qt::Key_Space);
    EXPECT_EQ(dialog().chosenKind(), 9);
    EXPECT_EQ(where(), QStringLiteral("optZOV(9)"));
}

TEST_F(Keyboard, FromAManagerTheLastNameIsKeptAndSelected)
{
    NEEDS_REAL_FOCUS();
    Forms::get().showNewCollection(true);
    dialog().optZOV[1]->click();
    dialog().txtColName->setText(QStringLiteral("Films"));
    // Selection and focus are both undone before hiding, so the checks can pass only if the second
    // showing sets them again.
    dialog().txtColName->deselect();
    dialog().optZOV[1]->setFocus();
    dialog().hide();
    Forms::get().showNewCollection(false);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog()));
    EXPECT_EQ(where(), QStringLiteral("txtColName"));
    EXPECT_EQ(dialog().txtColName->selectedText(), QStringLiteral("Films"));
    EXPECT_EQ(dialog().chosenKind(), 1);
}

TEST_F(Keyboard, TheDialogShowsTheFolderOfTheNewCollection)
{
    Forms::get().showNewCollection(true);
    QLabel* folder = find<QLabel>(&dialog(), "lblFolder");
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->text(), QStringLiteral("Created in: ") + QString::fromStdString(dir.path().string()));
    // Hidden so that the next showNewCollection() shows the dialog anew with the changed folder.
    dialog().hide();

    // A long folder is cut in its middle, to the dialog's width, which stays.
    const int width = dialog().width();
    // 103 characters in all, too long for the label. The folder is not made on disk, as only its
    // text matters here.
    const std::string deep = "/home/ann/" + std::string(40, 'a') + "/" + std::string(40, 'b') + "/Collections";
    shared().collectionFolder = deep;
    Forms::get().showNewCollection(true);
    const QString shownText = folder->text();
    EXPECT_TRUE(shownText.startsWith(QStringLiteral("Created in: /home/ann/"))) << shownText.toStdString();
    EXPECT_TRUE(shownText.endsWith(QStringLiteral("/Collections"))) << shownText.toStdString();
    // U+2026 is the single ellipsis character, not three dots.
    EXPECT_TRUE(shownText.contains(QChar(0x2026))) << shownText.toStdString();
    // Measured in pixels with the label's own font, so the test does not depend on how many
    // characters fit.
    EXPECT_LE(folder->fontMetrics().horizontalAdvance(shownText), folder->width());
    EXPECT_EQ(dialog().width(), width);
    // The cut is for the eye only: the tool tip and the accessible name keep the full path.
    EXPECT_EQ(folder->toolTip(), QString::fromStdString(deep));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(folder)->text(QAccessible::Name),
              QStringLiteral("Created in: ") + QString::fromStdString(deep));
}

} // namespace
