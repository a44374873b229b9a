// SPDX-License-Identifier: GPL-3.0-or-later
// File > Import... in every manager window: the file dialog, the import
// window, the closing message, the records written and the item shown after.
#include "app/KindWindows.h"
#include "import/frmImport.h"
#include "support/Faults.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>

using namespace zov;

namespace {

// The name of each kind's first field, as a header row names it.
QString firstColumn(const std::string& kind)
{
    if (kind == "music")
        return QStringLiteral("Artist");
    if (kind == "video")
        return QStringLiteral("Label Text");
    if (kind == "comics")
        return QStringLiteral("Book Title");
    if (kind == "software")
        return QStringLiteral("Disk Label");
    if (kind == "books")
        return QStringLiteral("Author");
    if (kind == "computer parts")
        return QStringLiteral("Part Name");
    // Every kind not named above ends here. A new kind whose first field has another name needs
    // its own branch, or the tests would import under a wrong header.
    return QStringLiteral("FileName");
}

// openKind() takes the kind as an argument instead of calling GetParam(), because ImportMusic
// builds on this fixture with TEST_F, where no parameter is set.
class ImportWindow : public test::GuiTest, public ::testing::WithParamInterface<test::KindWindow>
{
protected:
    // Writes the kind's sample collection into the test folder and points the shared state at it,
    // then has the manager shown. The order matters: the window is to come up on this file, not on
    // what an earlier test left in the shared state.
    QWidget* openKind(const test::KindWindow& k)
    {
        test::writeFile(dir.file(k.file), k.valid);
        SharedState& s = shared();
        s.versionStamp = "1.0.0 ";
        s.currentPath = dir.file(k.file);
        s.newCollection = false;
        const KindInfo* info = kindForPath(k.file);
        // A negative subKind means that the kind has none, and the shared value is then left as it
        // is.
        if (info->subKind >= 0)
            s.subKind = info->subKind;
        Forms::get().showManager(info->kind);
        return k.window();
    }
    // Every call writes the same in.csv, so a path returned earlier names the newest text, not the
    // one it was made with.
    std::string csv(const QString& text)
    {
        const std::string path = dir.file("in.csv");
        test::writeText(path, text.toStdString());
        return path;
    }
};

// An item typed into the window and the same item imported are the same
// bytes. Two rows of one file are two items, though each repeats the typed
// one: with "Leave out repeats" unticked both come in and are listed.
TEST_P(ImportWindow, ImportsTheBytesTheWindowWrites)
{
    const test::KindWindow& k = GetParam();
    QWidget* manager = openKind(k);
    // Clearing in this kind asks first and reports afterwards. Both boxes are scripted before the
    // click that raises them, in the order in which they appear.
    if (k.name == "computer parts")
        script.expectMessage(QStringLiteral("Do you really want to clear the data?"),
                             QStringLiteral("Clear Displayed Data"), ui::Answer::Ok, ui::Buttons::OkCancel);
    if (k.name == "computer parts")
        script.expectMessage(QStringLiteral("Data Cleared."), QStringLiteral("Clear Displayed Data"));
    click(manager, k.clear);
    type(manager, k.firstBox, QStringLiteral("Imported"));
    click(manager, k.write);
    const test::ByteVector typed = test::readFile(dir.file(k.file));
    std::size_t typedAt = 0;
    // Starts one record in, since record 0 is the header, and stops before a record that would run
    // past the end of the file. The blank after the name in the comparison keeps a longer text
    // such as "Importedx" from matching.
    for (std::size_t at = k.recordLength; at + k.recordLength <= typed.size(); at += k.recordLength) {
        if (test::slice(typed, at, 9) == test::bytesOf("Imported "))
            typedAt = at;
    }
    // Offset 0 is the header's, so it can stand for "not found".
    ASSERT_NE(typedAt, 0u) << "the window wrote no item";
    // The header opens with the item count, low byte first: the bytes 04 01 would give 4 + 256 =
    // 260.
    const int count = typed[0] | typed[1] << 8;
    // With the header as record 0, the record index is also the item number: an item at 4 *
    // recordLength is item 4.
    const QString item = QString::number(typedAt / k.recordLength);

    // The second column matches no field, so its x and y are dropped and both rows come down to
    // the item typed above.
    const std::string in = csv(firstColumn(k.name) + QStringLiteral(",Nonsense\r\nImported,x\r\nImported,y\r\n"));
    script.expectOpen(QStringLiteral("Import"), QString::fromStdString(in));
    trigger(manager, "ImportData");

    frmImport& window = importWindow();
    ASSERT_TRUE(window.isVisible());
    EXPECT_FALSE(manager->isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Import (in.csv)"));
    EXPECT_TRUE(window.chkRepeats->isChecked());
    // With the box ticked both rows are left out as repeats. The repeats are counted apart from
    // that, so their number stays 2 in the next summary, where the rows come in.
    EXPECT_EQ(window.lblSummary->text(),
              QStringLiteral("0 items to import, 2 rows left out, 0 warnings. 2 repeats held already. Columns left "
                             "out: Nonsense."));
    window.chkRepeats->setChecked(false);
    EXPECT_EQ(window.lblSummary->text(),
              QStringLiteral("2 items to import, 0 rows left out, 0 warnings. 2 repeats held already. Columns left "
                             "out: Nonsense."));
    // Both rows are said to repeat the item in the collection; the second is not reported as a
    // repeat of the first.
    const QString repeat = QStringLiteral(": repeats item %1 of the collection").arg(item);
    // The list names the repeats even now that they are to be imported, so the user can still see
    // which rows they are.
    ASSERT_EQ(window.lstLeftOut->count(), 2);
    EXPECT_EQ(window.lstLeftOut->item(0)->text(), QStringLiteral("line 2") + repeat);
    ASSERT_EQ(window.tblPreview->rowCount(), 2);
    EXPECT_EQ(window.tblPreview->item(0, 1)->text(), QStringLiteral("Imported"));
    // The preview gives the number the item will get. The first row follows the last item held,
    // hence count + 1.
    EXPECT_EQ(window.tblPreview->item(0, 3)->text(),
              QStringLiteral("item %1, a repeat of item %2").arg(count + 1).arg(item));
    EXPECT_EQ(window.cmbField[1]->currentText(), QStringLiteral("(left out)"));
    // Every control has a name a screen reader says: a button its caption,
    // the others their own.
    for (QWidget* w : std::initializer_list<QWidget*>{window.cmbField[0], window.cmbField[1], window.tblPreview,
                                                      window.lstLeftOut, find<QWidget>(&window, "scrColumns")})
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
    for (QAbstractButton* b :
         std::initializer_list<QAbstractButton*>{window.chkCut, window.chkRepeats, window.cmdImport, window.cmdCancel})
        EXPECT_FALSE(b->text().isEmpty()) << b->objectName().toStdString();
    EXPECT_EQ(window.cmbField[0]->accessibleName(), QStringLiteral("Field for the column ") + firstColumn(k.name));
    EXPECT_EQ(window.tblPreview->accessibleName(), QStringLiteral("Preview: the first 20 rows as they will be stored"));

    // arg() replaces both places marked %1 at once, so each line ends in the same words about the
    // repeated item.
    script.expectMessage(QStringLiteral("2 items imported, 0 left out.\n\nline 2%1\nline 3%1").arg(repeat));
    click(&window, "cmdImport");
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(manager->isVisible());
    EXPECT_EQ(text(manager, k.firstBox).trimmed(), QStringLiteral("Imported"));

    const test::ByteVector file = test::readFile(dir.file(k.file));
    // Exactly two records are added at the end; a rewrite that padded or shortened the file would
    // show here.
    ASSERT_EQ(file.size(), typed.size() + 2 * k.recordLength);
    EXPECT_EQ(test::slice(file, 0, 2), test::le16(count + 2));
    const test::ByteVector want = test::slice(typed, typedAt, k.recordLength);
    // The new records start where the file ended before the import. Both must equal the typed one
    // byte for byte, and comparing hex text makes a difference readable.
    for (std::size_t n : {typed.size(), typed.size() + k.recordLength})
        EXPECT_EQ(test::hex(file, n, k.recordLength), test::hex(want, 0, k.recordLength));
    // The items that were there are as they were.
    EXPECT_EQ(test::slice(file, k.recordLength, typed.size() - k.recordLength),
              test::slice(typed, k.recordLength, typed.size() - k.recordLength));
}

// Test names may hold letters, digits and underscores but no dot, so Rock.MKX becomes Rock_MKX.
// The file names must stay different from one another, as GoogleTest refuses two tests of one
// name.
INSTANTIATE_TEST_SUITE_P(EveryKind, ImportWindow, ::testing::ValuesIn(test::kindWindows()), [](const auto& info) {
    std::string name = info.param.file;
    for (char& c : name)
        if (c == '.')
            c = '_';
    return name;
});

class ImportMusic : public ImportWindow
{
protected:
    // The tests below rely on the first entry being the music collection Rock.MKX with three items
    // of 2372 bytes each. Putting another kind first would break their counts, offsets and field
    // names.
    QWidget* open() { return openKind(test::kindWindows().front()); }
};

// Tab runs once round the window: out of the preview table as out of every
// table, past the lists of the columns without a stop on the frame around them.
TEST_F(ImportMusic, TabLeavesThePreviewAndStopsOnlyWhereSomethingIs)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        GTEST_SKIP() << "the focus chain wants a real window system";
    QWidget* manager = open();
    const std::string in = csv(QStringLiteral("Artist,Album Title\r\nZed,Zed LP\r\nAmy,Amy LP\r\n"));
    script.expectOpen(QStringLiteral("Import"), QString::fromStdString(in));
    trigger(manager, "ImportData");
    frmImport& window = importWindow();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.cmbField[0]->setFocus();
    // The window system may hand over the focus a little later, so the walk starts only once the
    // first drop-down really has it.
    ASSERT_TRUE(QTest::qWaitFor([&window] { return QApplication::focusWidget() == window.cmbField[0]; }));
    QList<QWidget*> stops;
    // Each stop is noted before Tab is pressed, and the walk ends when the focus is back at the
    // first, which is thus listed once. The bound of 40 ends the loop if Tab gets stuck or circles
    // elsewhere, and the check after it then fails.
    for (int i = 0; i < 40; ++i) {
        stops << QApplication::focusWidget();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == stops.front())
            break;
    }
    ASSERT_EQ(QApplication::focusWidget(), stops.front()) << "Tab never came back round";
    QStringList names;
    for (QWidget* w : stops)
        names << w->objectName();
    const QString chain = names.join(QLatin1Char(' '));
    EXPECT_FALSE(names.contains(QStringLiteral("scrColumns"))) << chain.toStdString();
    // If Tab went from cell to cell, the table would hold the focus for several presses and be
    // listed more than once.
    EXPECT_EQ(names.count(QStringLiteral("tblPreview")), 1) << chain.toStdString();
    EXPECT_EQ(names.indexOf(QStringLiteral("lstLeftOut")), names.indexOf(QStringLiteral("tblPreview")) + 1)
        << chain.toStdString();
    for (const char* reached : {"cmbField(1)", "chkCut", "cmdImport", "cmdCancel"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(reached))) << reached << " in " << chain.toStdString();
    window.close();
}

TEST_F(ImportMusic, BadInputIsToldAndNothingIsWritten)
{
    QWidget* manager = open();
    const test::ByteVector before = test::readFile(dir.file("Rock.MKX"));
    const std::string in = csv(QStringLiteral("Artist,Album\r\nA,B\r\nA,B,C\r\n"));
    script.expectOpen(QStringLiteral("Import"), QString::fromStdString(in));
    script.expectMessage(QString::fromStdString(in) +
                         QStringLiteral(": line 3: 3 fields, but the header names 2. Nothing was imported."));
    trigger(manager, "ImportData");
    EXPECT_FALSE(importWindow().isVisible());
    EXPECT_TRUE(manager->isVisible());
    EXPECT_EQ(test::readFile(dir.file("Rock.MKX")), before);

    // A file that would take more memory than an import may is refused the same way.
    const std::string wide = csv(QString(2000, QLatin1Char(',')) + QStringLiteral("\r\n"));
    script.expectOpen(QStringLiteral("Import"), QString::fromStdString(wide));
    // 2000 commas make 2001 columns, past the limit of 1024, so the header line alone is enough
    // for the refusal.
    script.expectMessage(QString::fromStdString(wide) +
                         QStringLiteral(": line 1: the file names more than 1024 columns, more than any collection "
                                        "has fields for. Nothing was imported."));
    trigger(manager, "ImportData");
    EXPECT_TRUE(manager->isVisible());

    // A NUL among a text leaves its row out, saying why.
    using namespace std::string_literals;
    // The s suffix keeps the text whole: as a plain C string it would end at the NUL. The path
    // returned is not needed, since wide names the same in.csv, which now holds this text.
    csv(QString::fromStdString("Artist,Album Title\r\n\"A\0B\",x\r\nC,D\r\n"s));
    script.expectOpen(QStringLiteral("Import"), QString::fromStdString(wide));
    trigger(manager, "ImportData");
    frmImport& window = importWindow();
    ASSERT_TRUE(window.isVisible());
    ASSERT_EQ(window.lstLeftOut->count(), 1);
    EXPECT_EQ(window.lstLeftOut->item(0)->text(),
              QStringLiteral("line 2: left out: Artist holds a NUL character, which no box can type"));
    click(&window, "cmdCancel");
    EXPECT_EQ(test::readFile(dir.file("Rock.MKX")), before);

    // A cancelled dialog does nothing at all.
    script.expectOpen(QStringLiteral("Import"), std::nullopt);
    trigger(manager, "ImportData");
    EXPECT_TRUE(manager->isVisible());
}

// An item changed on screen is settled first; the drop-downs change what is
// stored; Cancel writes nothing.
TEST_F(ImportMusic, TheChangeOnScreenTheDropDownsAndCancel)
{
    QWidget* manager = open();
    type(manager, "txtArtist", QStringLiteral("Changed"));
    const std::string in = csv(QStringLiteral("Name,Cost,Title\r\nZed,1.5,Alpha\r\nYan,2,Beta\r\n"));
    // The question about the changed item comes before the file dialog, so it is scripted first.
    // No drops the typed text, and the import goes on.
    script.expectMessage(QStringLiteral("Write the changes to this item?"), ui::applicationTitle, ui::Answer::No,
                         ui::Buttons::YesNoCancel);
    script.expectOpen(QStringLiteral("Import"), QString::fromStdString(in));
    trigger(manager, "ImportData");
    frmImport& window = importWindow();
    ASSERT_TRUE(window.isVisible());
    ASSERT_EQ(window.cmbField.size(), 3u);
    // A header need not use the exact field name: Cost and Title are matched to their fields,
    // while Name fits none and waits for the user's choice.
    EXPECT_EQ(window.cmbField[0]->currentText(), QStringLiteral("(left out)"));
    EXPECT_EQ(window.cmbField[1]->currentText(), QStringLiteral("Aquisition Cost"));
    EXPECT_EQ(window.cmbField[2]->currentText(), QStringLiteral("Album Title"));
    window.cmbField[0]->setCurrentText(QStringLiteral("Artist"));
    // Album Title goes to the first column: the column that had it is left out.
    window.cmbField[0]->setCurrentText(QStringLiteral("Album Title"));
    // A field takes its values from one column at a time. Without this, Name and Title would both
    // be stored in Album Title and one would overwrite the other.
    EXPECT_EQ(window.cmbField[2]->currentText(), QStringLiteral("(left out)"));
    // Rows count from 0, so this is the second item; its value from the Name column is now what
    // will be stored as the album title.
    EXPECT_EQ(window.tblPreview->item(1, 1)->text(), QStringLiteral("Yan"));
    EXPECT_EQ(window.lblSummary->text(),
              QStringLiteral("2 items to import, 0 rows left out, 0 warnings. Columns left out: Title."));

    // Read after the question was answered, so that the comparison below covers the Cancel button
    // alone.
    const test::ByteVector before = test::readFile(dir.file("Rock.MKX"));
    click(&window, "cmdCancel");
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(manager->isVisible());
    EXPECT_EQ(test::readFile(dir.file("Rock.MKX")), before);
}

// A write that fails part way leaves the collection as it was and says so;
// the window stays for another try.
TEST_F(ImportMusic, AFailedWriteLeavesTheCollectionAsItWas)
{
    QWidget* manager = open();
    const std::string path = dir.file("Rock.MKX");
    const test::ByteVector before = test::readFile(path);
    const std::string in = csv(QStringLiteral("Artist\r\nA\r\nB\r\n"));
    script.expectOpen(QStringLiteral("Import"), QString::fromStdString(in));
    trigger(manager, "ImportData");
    frmImport& window = importWindow();
    ASSERT_TRUE(window.isVisible());
    {
        test::FileFaults faults;
        // The fault hits the first write of the import. It is lifted at the end of this block, so
        // that the second click below meets a disk that works again.
        faults.failAt(sys::Op::Write, 1, test::Fault::ShortThenFull);
        script.expectMessage(QStringLiteral("Cannot write \"%1\": the disk is full. Nothing was imported.")
                                 .arg(QString::fromStdString(path)));
        click(&window, "cmdImport");
    }
    EXPECT_EQ(test::readFile(path), before);
    EXPECT_TRUE(window.isVisible());
    // The count in memory must go back along with the file. Left at 5, it would promise two items
    // that the file does not hold.
    EXPECT_EQ(shared().header.count, 3);

    // The window has kept its rows and choices, so the same button imports them without the file
    // being opened again: 3 + 2 = 5 items.
    script.expectMessage(QStringLiteral("2 items imported, 0 left out."));
    click(&window, "cmdImport");
    EXPECT_EQ(test::slice(test::readFile(path), 0, 2), test::le16(5));
}

// An import is one step of the window's history: Undo takes the collection
// back to its bytes before it, Redo appends the items again.
TEST_F(ImportMusic, IsOneStepOfUndo)
{
    QWidget* manager = open();
    const std::string path = dir.file("Rock.MKX");
    const test::ByteVector before = test::readFile(path);
    const std::string in = csv(QStringLiteral("Artist\r\nA\r\nB\r\n"));
    script.expectOpen(QStringLiteral("Import"), QString::fromStdString(in));
    trigger(manager, "ImportData");
    script.expectMessage(QStringLiteral("2 items imported, 0 left out."));
    click(&importWindow(), "cmdImport");
    const test::ByteVector after = test::readFile(path);
    ASSERT_EQ(after.size(), before.size() + 2 * 2372);
    // The two actions are looked up once and keep their identity; their captions change as the
    // history moves, which is what the checks read.
    auto* undo = find<QAction>(manager, "Undo");
    auto* redo = find<QAction>(manager, "Redo");
    EXPECT_EQ(undo->text(), QStringLiteral("&Undo Import of 2 items"));

    trigger(manager, "Undo");
    EXPECT_EQ(test::readFile(path), before);
    // Undo has to restore the count held in memory as well as the bytes in the file; Redo below
    // must bring both forward again.
    EXPECT_EQ(shared().header.count, 3);
    EXPECT_EQ(redo->text(), QStringLiteral("&Redo Import of 2 items"));
    trigger(manager, "Redo");
    EXPECT_EQ(test::readFile(path), after);
    EXPECT_EQ(shared().header.count, 5);
    // After Redo the window shows the first of the items that came back.
    EXPECT_EQ(text(manager, "txtArtist").trimmed(), QStringLiteral("A"));

    // Items changed elsewhere since are not cut off.
    test::ByteVector changed = after;
    // Record 4 is the first imported item, after the header and the three items held before, and
    // its first byte is the A of the artist. Undo would cut this record off, so it has to notice
    // the change and refuse.
    changed[4 * 2372] = 'Z';
    test::writeFile(path, changed);
    script.expectMessage(QStringLiteral("The collection was changed elsewhere since the Import of 2 items, so it "
                                        "cannot be undone. Nothing was changed."),
                         QStringLiteral("Undo"));
    trigger(manager, "Undo");
    EXPECT_EQ(test::readFile(path), changed);
}

// A large file shows its progress while it is written; the window is gone
// when it ends.
TEST_F(ImportMusic, ALargeFileShowsItsProgress)
{
    QWidget* manager = open();
    QString rows = QStringLiteral("Artist,Album Title,Song\r\n");
    // Enough rows for the writing to show its progress window, which the two-row imports of the
    // other tests do not check.
    for (int i = 0; i < 2500; ++i)
        rows += QStringLiteral("Artist %1,Album,Song\r\n").arg(i);
    const std::string in = csv(rows);
    script.expectOpen(QStringLiteral("Import"), QString::fromStdString(in));
    trigger(manager, "ImportData");
    frmImport& window = importWindow();
    ASSERT_TRUE(window.isVisible());
    bool shown = false;
    // The callback runs when the closing message comes up, so it records whether the progress
    // window is still open at that moment. It writes to a local by reference, which has to live
    // until the click returns.
    script.expectMessage(QStringLiteral("2500 items imported, 0 left out.")).then([&shown] {
        shown = progressWindow().isVisible();
    });
    click(&window, "cmdImport");
    EXPECT_FALSE(shown); // gone before the closing message
    // The closed window keeps its last title and text, so they can still be read here to prove
    // that this import used it.
    EXPECT_EQ(progressWindow().windowTitle(), QStringLiteral("Importing"));
    EXPECT_EQ(progressWindow().text(), QStringLiteral("Writing 2500 items..."));
    // The three items held before and the 2500 new ones.
    EXPECT_EQ(test::slice(test::readFile(dir.file("Rock.MKX")), 0, 2), test::le16(2503));
}

// Ctrl+I, the dialog, then the window by keyboard alone: Alt+O to the first
// column's drop-down, a key that picks another field, Alt+U unticks and
// ticks Cut, Enter imports.
TEST_F(ImportMusic, ByKeyboardAlone)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        GTEST_SKIP() << "focus and access keys want a real window system";
    QWidget* manager = open();
    QApplication::setActiveWindow(manager);
    ASSERT_TRUE(QTest::qWaitForWindowActive(manager));
    // The title of 60 letters is longer than the 50 characters the field holds, which gives the
    // one warning expected below.
    const std::string in =
        csv(QStringLiteral("Name,Album Title\r\nZed,") + QString(60, QLatin1Char('a')) + QStringLiteral("\r\n"));
    script.expectOpen(QStringLiteral("Import"), QString::fromStdString(in));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::ControlModifier);
    frmImport& window = importWindow();
    ASSERT_TRUE(QTest::qWaitFor([&window] { return window.isVisible(); }));
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(window.lblSummary->text(),
              QStringLiteral("1 item to import, 0 rows left out, 1 warning. Columns left out: Name."));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), window.cmbField[0]);
    QTest::keyClick(window.cmbField[0], Qt::Key_Down); // (left out) -> Artist
    EXPECT_EQ(window.cmbField[0]->currentText(), QStringLiteral("Artist"));
    // Alt+U unticks "Cut long texts": the row is left out; again, it comes in cut.
    QTest::keyClick(window.cmbField[0], Qt::Key_U, Qt::AltModifier);
    // Qt shows a button pressed for a moment when its access key is used and clicks it on release,
    // so the new state has to be waited for.
    EXPECT_TRUE(QTest::qWaitFor([&window] { return !window.chkCut->isChecked(); }));
    // With cutting off, the long title is no longer a warning but a reason to leave the row out.
    // Name now has a field, so no column is listed as left out.
    EXPECT_EQ(window.lblSummary->text(), QStringLiteral("0 items to import, 1 row left out, 0 warnings."));
    QTest::keyClick(window.chkCut, Qt::Key_U, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&window] { return window.chkCut->isChecked(); }));

    script.expectMessage(QStringLiteral("1 item imported, 0 left out.\n\nline 2: Album Title cut to 50 characters"));
    // Enter goes to whatever control has the focus, not to the Import button, so the window itself
    // has to turn it into an import.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(text(manager, "txtArtist").trimmed(), QStringLiteral("Zed"));
    // 50 of the 60 letters arrive, as the closing message said.
    EXPECT_EQ(text(manager, "txtAlbum"), QString(50, QLatin1Char('a')));
}

} // namespace
