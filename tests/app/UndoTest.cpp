// SPDX-License-Identifier: GPL-3.0-or-later
// Edit, Undo and Redo in every manager window: each write put back to the
// byte and made again, the history's length, its end when something else
// writes the collection, failures, and the undo keys of a text box.
#include "KindWindows.h"
#include "browse/UndoHistory.h"
#include "browse/frmItemList.h"
#include "kinds/music/frmMusic.h"
#include "kinds/music/frmSongEdit.h"
#include "support/Faults.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

namespace {

using test::FileState;
using test::KindWindow;

// Drives the manager windows through their menus, buttons and keys, and compares the collection
// file's bytes after each step. A test opens a valid file with openValid, goes to item 1, types,
// writes, then chooses Undo or Redo; it checks the file, the first box and the menu text, which
// names the step that comes next. k() is the kind under test, and what a kind lacks (Go To,
// delete, sort, load) is an empty member that the tests step around. Prompts and questions are
// answered from the shared answers object, so a reply is set before the press that needs it. Two
// derived fixtures run further tests on a single kind's window.
class UndoOfEveryKind : public test::WindowActions, public ::testing::WithParamInterface<KindWindow>
{
protected:
    const KindWindow& k() const { return GetParam(); }
    std::string path() const { return dir.file(k().file); }
    FileState state() const { return test::fileState(path(), k().recordLength); }
    QAction* entry(const char* name) const
    {
        // EXPECT, not ASSERT: a fatal gtest assertion returns without a value and so compiles only
        // in a void function. A missing entry is reported here and the null goes on to the caller.
        auto* a = k().window()->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    QString firstBox() const
    {
        // Trimmed, so that blanks around the text do not count in a comparison.
        return k().window()->findChild<QLineEdit*>(QString::fromLatin1(k().firstBox))->text().trimmed();
    }
    // Item 1 on screen.
    void goToFirst()
    {
        QWidget* w = k().window();
        if (k().goTo) {
            // The reply is queued first, because the press itself brings up the prompt that takes
            // it.
            answers.replies.push_back(QStringLiteral("1"));
            press(w, k().goTo);
            return;
        }
        // A window without Go To (computer parts) steps there; from a new item Next goes to item 1.
        auto* number = w->findChild<QLineEdit*>(QStringLiteral("txtRecord"));
        ASSERT_NE(number, nullptr);
        if (number->text().startsWith(QStringLiteral("New")))
            press(w, k().next);
        // The work is done in the condition: Previous is pressed until press reports false. The
        // limit of ten keeps a button that never refuses from hanging the test.
        for (int i = 0; i < 10 && press(w, k().previous); ++i) {
        }
    }
    void openValid()
    {
        fresh();
        // The file is in place before the window opens, so each test starts from the same items
        // and an empty history.
        test::writeFile(path(), k().valid);
        open(k());
    }
};

TEST_P(UndoOfEveryKind, EachWriteIsUndoneAndRedoneToTheByteStepByStep)
{
    openValid();
    QWidget* w = k().window();
    QAction* undo = entry("Undo");
    QAction* redo = entry("Redo");
    // Both pointers are used directly from here on, so a missing entry ends the test instead of
    // crashing it.
    ASSERT_TRUE(undo && redo);
    EXPECT_EQ(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(redo->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    EXPECT_EQ(undo->text(), QStringLiteral("&Undo"));
    EXPECT_EQ(redo->text(), QStringLiteral("&Redo"));
    // Before the first write there is nothing to step to: both entries are disabled and their
    // texts name no step.
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    // Both stand first in the Edit menu, their access keys no other entry's there.
    auto* edit = w->findChild<QMenu*>(QStringLiteral("EditMenu"));
    ASSERT_NE(edit, nullptr);
    ASSERT_GE(edit->actions().size(), 3);
    EXPECT_EQ(edit->actions()[0], undo);
    EXPECT_EQ(edit->actions()[1], redo);
    EXPECT_TRUE(edit->actions()[2]->isSeparator());
    // Starts at the separator, index 2, whose text gives an empty mnemonic and so matches neither.
    // For "&Undo" the mnemonic is Alt+U; a second entry with the same key would make it ambiguous.
    for (QAction* a : edit->actions().mid(2)) {
        const QKeySequence key = QKeySequence::mnemonic(a->text());
        EXPECT_NE(key, QKeySequence::mnemonic(undo->text())) << a->text().toStdString();
        EXPECT_NE(key, QKeySequence::mnemonic(redo->text())) << a->text().toStdString();
    }

    // The state that undoing all the steps must lead back to.
    const FileState original = state();
    // An update of item 1.
    goToFirst();
    typeInto(w, k().firstBox, QStringLiteral("Changed"));
    ASSERT_TRUE(press(w, k().write));
    const FileState updated = state();
    // The write must have reached the file, or the comparisons after the undo would prove nothing.
    ASSERT_NE(updated, original);
    EXPECT_EQ(undo->text(), QStringLiteral("&Undo Write Data of item 1"));
    EXPECT_TRUE(undo->isEnabled());

    // A new item: a deleted slot where the kind reuses one, else the end.
    press(w, k().clear);
    typeInto(w, k().firstBox, QStringLiteral("Fresh"));
    ASSERT_TRUE(press(w, k().write));
    const FileState added = state();
    // Record 0 is the header and item n is record n. The header may change along with the item, so
    // the highest changed record is the new item: if {0, 4} changed, slot is 4; if a deleted slot
    // was reused and only {2} changed, it is 2.
    const std::set<std::size_t> slotChanged = test::changedRecords(updated, added, k().recordLength);
    ASSERT_FALSE(slotChanged.empty());
    const int slot = static_cast<int>(*slotChanged.rbegin());
    EXPECT_EQ(undo->text(), QStringLiteral("&Undo Write Data of item %1").arg(slot));

    // A delete of item 1, where the kind deletes.
    FileState last = added;
    // Counts the writes made so far, the update and the new item; a delete makes it 3. The redo
    // count is compared with it once all of them are undone.
    int steps = 2;
    if (k().remove) {
        goToFirst();
        // The delete asks first. Yes holds for this one press only, then the answer goes back to
        // No so that no later question is confirmed by accident.
        answers.question = ui::Answer::Yes;
        ASSERT_TRUE(press(w, k().remove));
        answers.question = ui::Answer::No;
        last = state();
        ASSERT_NE(last, added);
        EXPECT_EQ(undo->text(), QStringLiteral("&Undo Delete of item 1"));
        ++steps;
    }
    // What was said up to here is dropped, so that the check for silence further down covers the
    // undos and redos alone.
    answers.messages.clear();

    // Back, step by step: each undo shows the item as it is again.
    if (k().remove) {
        ASSERT_TRUE(choose(w, "Undo"));
        EXPECT_EQ(state(), added);
        EXPECT_EQ(firstBox(), QStringLiteral("Changed")); // the delete's marker is gone again
        EXPECT_EQ(redo->text(), QStringLiteral("&Redo Delete of item 1"));
    }
    // An appended item is given back whole: the file's old length too.
    ASSERT_TRUE(choose(w, "Undo"));
    EXPECT_EQ(state(), updated);
    EXPECT_EQ(redo->text(), QStringLiteral("&Redo Write Data of item %1").arg(slot));
    ASSERT_TRUE(choose(w, "Undo"));
    EXPECT_EQ(state(), original);
    EXPECT_EQ(firstBox(), k().firstText);
    EXPECT_EQ(undo->text(), QStringLiteral("&Undo"));
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(redo->text(), QStringLiteral("&Redo Write Data of item 1"));
    // The history is found by its type among the window's children. Undone steps are kept, not
    // dropped, so all 2 or 3 now wait to be redone.
    EXPECT_EQ(w->findChild<zov::UndoHistory*>()->redoSteps(), static_cast<std::size_t>(steps));

    // And forward again to where the user was.
    ASSERT_TRUE(choose(w, "Redo"));
    EXPECT_EQ(state(), updated);
    EXPECT_EQ(firstBox(), QStringLiteral("Changed"));
    ASSERT_TRUE(choose(w, "Redo"));
    EXPECT_EQ(state(), added);
    if (k().remove) {
        ASSERT_TRUE(choose(w, "Redo"));
        EXPECT_EQ(state(), last);
    }
    EXPECT_FALSE(redo->isEnabled());
    EXPECT_EQ(redo->text(), QStringLiteral("&Redo"));
    // A back and forth once more ends where it began.
    ASSERT_TRUE(choose(w, "Undo"));
    ASSERT_TRUE(choose(w, "Redo"));
    EXPECT_EQ(state(), last);
    EXPECT_EQ(answers.all(), QString());

    // A new write drops what could be redone.
    ASSERT_TRUE(choose(w, "Undo"));
    // The undo may have left another item on screen, for example the appended one in a kind
    // without delete, and the write has to be one of item 1.
    goToFirst();
    typeInto(w, k().firstBox, QStringLiteral("Again"));
    ASSERT_TRUE(press(w, k().write));
    EXPECT_FALSE(redo->isEnabled());
    EXPECT_EQ(undo->text(), QStringLiteral("&Undo Write Data of item 1")) << answers.all().toStdString();
}

TEST_P(UndoOfEveryKind, ASortALoadOrOpeningTheCollectionAgainEndsTheHistory)
{
    openValid();
    QWidget* w = k().window();
    goToFirst();
    typeInto(w, k().firstBox, QStringLiteral("Changed"));
    ASSERT_TRUE(press(w, k().write));
    ASSERT_TRUE(entry("Undo")->isEnabled());
    if (k().sortWindow) {
        choose(w, k().sortMenu);
        QWidget* s = k().sortWindow();
        press(s, k().beginSort);
        // Some sort windows may have closed by themselves once the sort is done; only one that is
        // still open is left by its exit button.
        if (s->isVisible())
            press(s, k().exitSort);
        ASSERT_FALSE(entry("Undo")->isEnabled()) << answers.all().toStdString();
        EXPECT_FALSE(entry("Undo")->isEnabled());
        EXPECT_EQ(entry("Undo")->text(), QStringLiteral("Cannot &Undo after a sort"));
        EXPECT_EQ(entry("Redo")->text(), QStringLiteral("Cannot &Redo after a sort"));
        // A write after it starts a new history.
        goToFirst();
        // Item 1 may be a different item after the sort. That does not matter here, as only the
        // number appears in the step's name.
        typeInto(w, k().firstBox, QStringLiteral("Later"));
        ASSERT_TRUE(press(w, k().write));
        EXPECT_EQ(entry("Undo")->text(), QStringLiteral("&Undo Write Data of item 1"));
    }
    if (k().loadFile) {
        // The file to load has to exist before the menu entry is chosen.
        test::writeText(dir.file(k().loadFile), "RIFF");
        ASSERT_TRUE(choose(w, "LoadMenu"));
        EXPECT_FALSE(entry("Undo")->isEnabled());
        EXPECT_EQ(entry("Undo")->text(), QStringLiteral("Cannot &Undo after a Load")) << answers.all().toStdString();
        goToFirst();
        typeInto(w, k().firstBox, QStringLiteral("After the Load"));
        ASSERT_TRUE(press(w, k().write));
    }
    // At this point there is always a step to undo: the first write, or the one made after the
    // sort or the Load. Only the opening can therefore have emptied the history.
    open(k());
    EXPECT_FALSE(entry("Undo")->isEnabled());
    EXPECT_EQ(entry("Undo")->text(), QStringLiteral("Cannot &Undo past opening the collection"));
    EXPECT_EQ(entry("Redo")->text(), QStringLiteral("Cannot &Redo past opening the collection"));
}

TEST_P(UndoOfEveryKind, AFailedUndoChangesNothingAndKeepsTheStep)
{
    openValid();
    QWidget* w = k().window();
    goToFirst();
    typeInto(w, k().firstBox, QStringLiteral("Changed"));
    {
        // A failed Write Data adds no step.
        test::FileFaults faults;
        faults.failAt(zov::sys::Op::Write, 1, test::Fault::NoSpace);
        press(w, k().write);
        // Proves that the write really ran into the fault. Without this check a write that never
        // got that far would leave the history empty as well, and the test would pass for the
        // wrong reason.
        ASSERT_TRUE(faults.fired());
    }
    EXPECT_FALSE(entry("Undo")->isEnabled());
    // The failed write may have left a message, and the undo below is to be the source of exactly
    // one.
    answers.messages.clear();
    // The faults end with their block, so the same typing, still in the box, can now be written.
    ASSERT_TRUE(press(w, k().write));
    const FileState written = state();
    {
        test::FileFaults faults;
        faults.failAt(zov::sys::Op::Write, 1, test::Fault::IoError);
        // choose returning true means that the entry could be chosen, not that the undo worked;
        // the failure shows only in the message and in the unchanged file.
        ASSERT_TRUE(choose(w, "Undo"));
        ASSERT_TRUE(faults.fired());
    }
    ASSERT_EQ(answers.messages.size(), 1u) << answers.all().toStdString();
    // The message has to pass on the system's reason for the failure, not just say that there was
    // one.
    EXPECT_TRUE(answers.messages.front().text.contains(QString::fromStdString(test::faultReason(test::Fault::IoError))))
        << answers.all().toStdString();
    EXPECT_EQ(state(), written);
    // A step moves over to Redo only after its write succeeded. Here it stays where it was, so the
    // user can try again.
    EXPECT_EQ(entry("Undo")->text(), QStringLiteral("&Undo Write Data of item 1"));
    EXPECT_FALSE(entry("Redo")->isEnabled());
    // Once the disk is well again the same step goes through.
    ASSERT_TRUE(choose(w, "Undo"));
    EXPECT_EQ(firstBox(), k().firstText);
    ASSERT_TRUE(choose(w, "Redo"));
    EXPECT_EQ(state(), written);
    {
        // A failed redo keeps the step to redo as well.
        ASSERT_TRUE(choose(w, "Undo"));
        // Set up after the undo, which still has to succeed. This time the file cannot even be
        // opened for writing, so the redo fails earlier than at a write.
        test::FileFaults faults;
        faults.failAt(zov::sys::Op::OpenToWrite, 1, test::Fault::ReadOnly);
        answers.messages.clear();
        ASSERT_TRUE(choose(w, "Redo"));
        EXPECT_EQ(answers.messages.size(), 1u);
    }
    EXPECT_EQ(entry("Redo")->text(), QStringLiteral("&Redo Write Data of item 1"));
    ASSERT_TRUE(choose(w, "Redo"));
    EXPECT_EQ(state(), written);
}

TEST_P(UndoOfEveryKind, AnItemChangedUnderneathIsNotOverwritten)
{
    openValid();
    QWidget* w = k().window();
    goToFirst();
    typeInto(w, k().firstBox, QStringLiteral("Changed"));
    ASSERT_TRUE(press(w, k().write));
    // Another program writes item 1 in the meantime.
    test::ByteVector bytes = test::readFile(path());
    // Item 1 starts at recordLength, right after the header, so this is its second byte. The
    // exclusive or flips one bit and thus changes the byte whatever it holds: 0x68 becomes 0x48,
    // 0x48 becomes 0x68.
    bytes[k().recordLength + 1] ^= 0x20;
    test::writeFile(path(), bytes);
    answers.messages.clear();
    ASSERT_TRUE(choose(w, "Undo"));
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages.front().text,
              QStringLiteral("Item 1 or the collection's header was changed elsewhere since this window wrote it, so "
                             "its Write Data cannot be undone. Nothing was changed."));
    // Compared with the bytes as the other program left them: the undo must not even write back
    // the parts it knows.
    EXPECT_EQ(test::readFile(path()), bytes);
    // Unlike after a disk error, the step is not kept. The bytes it expects to find are gone, so
    // trying again could not succeed.
    EXPECT_FALSE(entry("Undo")->isEnabled());
    EXPECT_EQ(entry("Undo")->text(), QStringLiteral("Cannot &Undo after a change made elsewhere"));
}

// The item list follows an undo and a redo by itself.
TEST_P(UndoOfEveryKind, TheItemListFollows)
{
    openValid();
    QWidget* w = k().window();
    ASSERT_TRUE(choose(w, "ItemList"));
    auto* list = w->findChild<zov::frmItemList*>();
    ASSERT_NE(list, nullptr);
    // Reads the model anew at each call, since the list may be refilled between two looks at it.
    const auto firstRow = [list] { return list->grdItems->model()->index(0, 1).data().toString(); };
    ASSERT_EQ(firstRow(), k().firstText);
    goToFirst();
    typeInto(w, k().firstBox, QStringLiteral("Changed"));
    ASSERT_TRUE(press(w, k().write));
    // The list need not be up to date when the write returns. The wait keeps the event loop
    // running and asks again until the text is there or five seconds are over.
    EXPECT_TRUE(QTest::qWaitFor([&] { return firstRow() == QStringLiteral("Changed"); }, 5000));
    ASSERT_TRUE(choose(w, "Undo"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return firstRow() == k().firstText; }, 5000)) << firstRow().toStdString();
    ASSERT_TRUE(choose(w, "Redo"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return firstRow() == QStringLiteral("Changed"); }, 5000));
}

INSTANTIATE_TEST_SUITE_P(EveryKind, UndoOfEveryKind, ::testing::ValuesIn(test::kindWindows()), test::kindWindowName);

// A suite of its own, so that its tests run on the music window alone. The tests of the base
// fixture are not run again for it.
class UndoOfMusic : public UndoOfEveryKind
{};

// The history keeps the last 100 steps; the oldest drops off.
TEST_P(UndoOfMusic, KeepsAHundredSteps)
{
    openValid();
    QWidget* w = k().window();
    goToFirst();
    // states[0] is the file as opened and states[i] the file after write i, so the index tells how
    // many writes are in it.
    std::vector<FileState> states{state()};
    // 101 writes are one more than the history holds, and the different number in each text makes
    // each of them change the file. Write 1 drops off, so 100 undos lead from states[101] back to
    // states[1], not to states[0].
    for (int i = 1; i <= 101; ++i) {
        typeInto(w, k().firstBox, QStringLiteral("Step %1").arg(i));
        ASSERT_TRUE(press(w, k().write));
        states.push_back(state());
    }
    auto* history = w->findChild<zov::UndoHistory*>();
    EXPECT_EQ(history->undoSteps(), 100u);
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(choose(w, "Undo")) << i;
    EXPECT_FALSE(entry("Undo")->isEnabled());
    EXPECT_EQ(state(), states[1]); // the first write stays
    EXPECT_EQ(firstBox(), QStringLiteral("Step 1"));
    EXPECT_EQ(history->redoSteps(), 100u);
    EXPECT_EQ(answers.all(), QString());
}

// An import is a step of its own, above the steps before it.
TEST_P(UndoOfMusic, AnImportIsOneStep)
{
    openValid();
    QWidget* w = k().window();
    goToFirst();
    typeInto(w, k().firstBox, QStringLiteral("Changed"));
    ASSERT_TRUE(press(w, k().write));
    const std::string in = dir.file("in.csv");
    // A heading row that names the fields, then one item, which gives the "1 item" in the message
    // and in the step's name.
    test::writeText(in, "Artist,Album\r\nImported,x\r\n");
    // Set before the menu entry is chosen, as the file dialog is answered from it.
    answers.openReply = QString::fromStdString(in);
    ASSERT_TRUE(choose(w, "ImportData"));
    QWidget* import = nullptr;
    // The import window is a top-level window, so it is looked for in the whole application; a
    // hidden one of the same name does not count.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QStringLiteral("frmImport") && top->isVisible())
            import = top;
    ASSERT_NE(import, nullptr) << answers.all().toStdString();
    ASSERT_TRUE(press(import, "cmdImport"));
    ASSERT_TRUE(answers.told(QStringLiteral("1 item imported, 0 left out."))) << answers.all().toStdString();
    EXPECT_TRUE(entry("Undo")->isEnabled());
    EXPECT_EQ(entry("Undo")->text(), QStringLiteral("&Undo Import of 1 item"));
    ASSERT_TRUE(choose(w, "Undo"));
    // The import was put on top of the history without ending it: the write made before it is the
    // next step again.
    EXPECT_EQ(entry("Undo")->text(), QStringLiteral("&Undo Write Data of item 1"));
}

// Ctrl+Z in a box with typing of its own undoes the typing; with none, it
// is the window's Undo.
TEST_P(UndoOfMusic, CtrlZInABoxUndoesItsTypingFirst)
{
    openValid();
    const FileState original = state();
    QWidget* w = k().window();
    goToFirst();
    typeInto(w, k().firstBox, QStringLiteral("Changed"));
    ASSERT_TRUE(press(w, k().write));
    const FileState written = state();
    // Keys and shortcuts go by the active window and the focused widget, so both are settled and
    // checked before a key is sent.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto* box = w->findChild<QLineEdit*>(QStringLiteral("txtAlbum"));
    box->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), box);
    QTest::keyClicks(box, QStringLiteral("xyz"));
    ASSERT_EQ(box->text(), QStringLiteral("Firstxyz"));
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    // One Ctrl+Z may take back all of the typing or just a part of it. Either will do, as long as
    // the text changes, the stored "First" stays and the file is not touched.
    EXPECT_NE(box->text(), QStringLiteral("Firstxyz"));
    EXPECT_TRUE(box->text().startsWith(QStringLiteral("First")));
    EXPECT_EQ(state(), written);
    EXPECT_EQ(entry("Undo")->text(), QStringLiteral("&Undo Write Data of item 1"));
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(box->text(), QStringLiteral("Firstxyz"));
    // Stops as soon as the box has nothing left to undo, because one press more would already
    // reach the window's history. Five is only a limit against an endless loop.
    for (int i = 0; i < 5 && box->isUndoAvailable(); ++i)
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(box->text(), QStringLiteral("First"));
    EXPECT_EQ(state(), written);
    // Nothing of its own left to undo: the window's last write is undone.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(state(), original);
    EXPECT_EQ(firstBox(), k().firstText);
    EXPECT_EQ(entry("Redo")->text(), QStringLiteral("&Redo Write Data of item 1"));
    // Sent to whatever has the focus now, so the test does not depend on the undo having left it
    // in the album box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(state(), written);
    EXPECT_EQ(answers.all(), QString());
}

// What the window puts into a box (the item shown, the boxes cleared after a
// delete or a new item's write) is no typing of the box's: Ctrl+Z there
// undoes the window's last write.
TEST_P(UndoOfMusic, CtrlZAfterADeleteOrANewItemUndoesTheWrite)
{
    openValid();
    QWidget* w = k().window();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto* artist = w->findChild<QLineEdit*>(QStringLiteral("txtArtist"));
    // Focuses the artist box and lets pending events run before the key, so that the box is the
    // first to be offered Ctrl+Z.
    const auto ctrlZ = [&] {
        artist->setFocus();
        QApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    };

    const FileState original = state();
    goToFirst();
    answers.question = ui::Answer::Yes;
    ASSERT_TRUE(press(w, k().remove));
    answers.question = ui::Answer::No;
    ASSERT_NE(state(), original);
    answers.messages.clear();
    ctrlZ();
    EXPECT_EQ(state(), original);
    EXPECT_EQ(firstBox(), k().firstText);
    // The item put back is the stored one, so the title must not carry the leading asterisk, the
    // usual sign of unsaved changes.
    EXPECT_FALSE(w->windowTitle().startsWith(QLatin1Char('*'))) << w->windowTitle().toStdString();

    press(w, k().clear);
    typeInto(w, k().firstBox, QStringLiteral("Fresh"));
    ASSERT_TRUE(press(w, k().write));
    ASSERT_NE(state(), original);
    // Writing the new item cleared the boxes, which is the change that the box must not take for
    // typing.
    ASSERT_EQ(artist->text(), QString());
    ctrlZ();
    EXPECT_EQ(state(), original);
    // Had the box's own undo taken the key, it could have brought the cleared text back and left
    // the new item in the file.
    EXPECT_NE(artist->text(), QStringLiteral("Fresh"));
    EXPECT_EQ(answers.all(), QString());
}

// The songs and the loan belong to the album: they come back with it.
TEST_P(UndoOfMusic, SongsAndTheLoanComeBackWithTheAlbum)
{
    openValid();
    // An unchecked cast, which holds because this suite is given the music window and no other.
    auto* w = static_cast<zov::frmMusic*>(k().window());
    goToFirst();
    const FileState original = state();
    w->songPage(1).txtSongTitle[0]->setText(QStringLiteral("A new song"));
    // Ticked before the borrower is typed, as the loan's boxes belong to a loaned item.
    w->chkCurrLoaned->setChecked(true);
    typeInto(w, "txtBorrower", QStringLiteral("Somebody"));
    ASSERT_TRUE(press(w, k().write));
    const FileState written = state();
    ASSERT_TRUE(choose(w, "Undo"));
    // Album, song and loan were written by one press and make one step, so a single undo restores
    // all of them.
    EXPECT_EQ(state(), original);
    EXPECT_EQ(w->songPage(1).txtSongTitle[0]->text(), QString());
    EXPECT_FALSE(w->chkCurrLoaned->isChecked());
    EXPECT_EQ(w->txtBorrower->text(), QString());
    ASSERT_TRUE(choose(w, "Redo"));
    EXPECT_EQ(state(), written);
    EXPECT_EQ(w->songPage(1).txtSongTitle[0]->text(), QStringLiteral("A new song"));
    EXPECT_EQ(w->txtBorrower->text(), QStringLiteral("Somebody"));
}

// Relies on music being the first entry of kindWindows(); another order there would run these
// tests on the wrong window.
INSTANTIATE_TEST_SUITE_P(Music, UndoOfMusic, ::testing::Values(test::kindWindows().front()), test::kindWindowName);

class UndoOfParts : public UndoOfEveryKind
{};

// The parts description is a box of many lines with its own undo as well.
TEST_P(UndoOfParts, CtrlZInTheDescriptionUndoesItsTypingFirst)
{
    openValid();
    const FileState original = state();
    QWidget* w = k().window();
    // There is no goToFirst here: the test takes the item shown after opening, and the step's name
    // checked below confirms that it is item 1.
    typeInto(w, k().firstBox, QStringLiteral("Changed"));
    ASSERT_TRUE(press(w, k().write));
    const FileState written = state();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto* box = w->findChild<QPlainTextEdit*>(QStringLiteral("txtDesc"));
    ASSERT_NE(box, nullptr);
    box->setFocus();
    QApplication::processEvents();
    const QString before = box->toPlainText();
    QTest::keyClicks(box, QStringLiteral("more"));
    ASSERT_NE(box->toPlainText(), before);
    // A QPlainTextEdit keeps its undo steps in its document, so that is what is asked. The loop
    // ends before a press could go on to the window's Undo.
    for (int i = 0; i < 5 && box->document()->isUndoAvailable(); ++i)
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->toPlainText(), before);
    EXPECT_EQ(state(), written);
    EXPECT_EQ(entry("Undo")->text(), QStringLiteral("&Undo Write Data of item 1"));
    // With the description's typing used up, the same key in the same box now takes back the
    // write.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(state(), original);
    EXPECT_EQ(answers.all(), QString());
}

// Takes the last entry of kindWindows(), which has to be computer parts, the window with the
// txtDesc box.
INSTANTIATE_TEST_SUITE_P(Parts, UndoOfParts, ::testing::Values(test::kindWindows().back()), test::kindWindowName);

} // namespace
