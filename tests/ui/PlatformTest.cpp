// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/GuiTest.h"
#include "ui/CommonDialog.h"
#include "ui/QtUi.h"
#include "ui/Text.h"
#include "ui/WindowKeys.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QListView>
#include <QMessageBox>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

using ui::CommonDialog;

// Tests the layer between the windows and Qt from both ends. Some tests queue answers in the
// scripted backend and check what the common dialog makes of them. Others bring up the real Qt
// dialogs, which block until closed, so whileUp has to be called first to arrange for a function
// that inspects and closes the dialog. The rest cover the scripted backend's own reports, the keys
// of a window and the conversion of stored text.
class Platform : public test::GuiTest
{};

TEST_F(Platform, CommonDialogKeepsItsPropertiesAndRaisesOnCancel)
{
    CommonDialog cdl;
    cdl.Filter = QStringLiteral("Text File (*.txt)|*.txt");
    cdl.DialogTitle = QStringLiteral("Pick");
    cdl.FileName = QStringLiteral("/x/old.txt");
    // Without CancelError a cancel leaves FileName as it was.
    script.expectOpen(QStringLiteral("Pick"), std::nullopt);
    cdl.ShowOpen();
    EXPECT_EQ(cdl.FileName, QStringLiteral("/x/old.txt"));

    // Stays set for the rest of the test, which is why the cancelled setup dialog at the end
    // throws as well.
    cdl.CancelError = true;
    script.expectSave(QStringLiteral("Pick"), std::nullopt);
    EXPECT_THROW(cdl.ShowSave(), ui::CancelError);
    EXPECT_EQ(ui::CancelError::number, 32755);

    // The print dialog hands back its flags; the setup dialog leaves them.
    cdl.Flags = 2;
    // The script answers with 2 | 32, so Flags must read 34 afterwards instead of the 2 it was
    // given.
    script.expectPrintDialog(2 | 32).then([] {});
    cdl.DialogTitle = QStringLiteral("ZOV List Print");
    cdl.ShowPrinter();
    EXPECT_EQ(cdl.Flags, 34);
    // With this value ShowPrinter brings up the setup dialog instead of the print dialog.
    cdl.Flags = 64;
    script.expectPrintSetup(true);
    cdl.ShowPrinter();
    EXPECT_EQ(cdl.Flags, 64);
    script.expectPrintSetup(false);
    EXPECT_THROW(cdl.ShowPrinter(), ui::CancelError);
    // Only the open and the save request count here, not the three printer dialogs. The second one
    // shows that the kept file name is offered to the save dialog.
    ASSERT_EQ(script.fileRequests.size(), 2);
    EXPECT_EQ(script.fileRequests[1].fileName, QStringLiteral("/x/old.txt"));
}

TEST_F(Platform, FilterTextBecomesQtFilters)
{
    // Description and patterns alternate between the bars. Qt wants the patterns in parentheses
    // with spaces between them, so the list already in the description is replaced, not doubled.
    EXPECT_EQ(CommonDialog::qtFilters(QStringLiteral("All Collections (*.?KX, *.?KP)|*.?KX;*.?KP|Music (*.MKX)|*.MKX")),
              (QStringList{"All Collections (*.?KX *.?KP)", "Music (*.MKX)"}));
    // A description without patterns gets them added.
    EXPECT_EQ(CommonDialog::qtFilters(QStringLiteral("Text File|*.txt")), QStringList{"Text File (*.txt)"});
    EXPECT_TRUE(CommonDialog::qtFilters(QString()).isEmpty());
}

// The real dialog, looked at while it is up.
template <typename Dialog> void whileUp(std::function<void(Dialog*)> look)
{
    // The timer is queued before the dialog opens and fires in the dialog's own event loop, the
    // only place where code can run while the caller is blocked.
    QTimer::singleShot(0, [look] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<Dialog*>(w); d && d->isVisible()) {
                look(d);
                return;
            }
        }
        ADD_FAILURE() << "no dialog came up";
    });
}

// A desktop that names no program for a file's type is told so at once:
// its opener would start and fail out of sight.
TEST_F(Platform, OpeningAFileNoProgramTakesFails)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty())
        GTEST_SKIP() << "the desktop's xdg-mime is not installed";
    const std::string wave = dir.file("bell.wav");
    test::writeText(wave, "RIFF\x24\0\0\0WAVEfmt ");
    const char* names[] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS"};
    QList<QByteArray> kept;
    for (const char* name : names) {
        kept << qgetenv(name);
        qputenv(name, QByteArray::fromStdString(dir.file("nothing")));
    }
    ui::QtUi qt;
    const bool opened = qt.openWithDesktop(QString::fromStdString(wave));
    for (int i = 0; i < 4; ++i) {
        if (kept[i].isEmpty())
            qunsetenv(names[i]);
        else
            qputenv(names[i], kept[i]);
    }
    EXPECT_FALSE(opened);
}

TEST_F(Platform, OpenDialogMatchesEndingsWithoutRegardToCase)
{
    test::writeText(dir.file("rock.mkx"), "");
    test::writeText(dir.file("notes.txt"), "");
    ui::QtUi qt;
    ui::setBackend(&qt);
    QStringList listed;
    whileUp<QFileDialog>([&listed](QFileDialog* d) {
        auto* view = d->findChild<QListView*>(QStringLiteral("listView"));
        // The dialog fills its list in the background, so the rows have to be waited for before
        // they are read.
        QTRY_VERIFY_WITH_TIMEOUT(view && view->model() && view->model()->rowCount(view->rootIndex()) > 0, 5000);
        for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r)
            listed << view->model()->index(r, 0, view->rootIndex()).data().toString();
        d->reject();
    });
    const auto chosen = qt.openFile({QStringLiteral("Open Collection"), QStringLiteral("Music (*.MKX)|*.MKX"), 1, {}});
    // qt is a local object, so the scripted backend has to be put back before it goes out of
    // scope.
    ui::setBackend(&script);
    EXPECT_FALSE(chosen);
    EXPECT_EQ(listed, QStringList{"rock.mkx"});
}

TEST_F(Platform, MessageBoxShowsCrLfAsLineBreaksAndHonoursTheDefault)
{
    ui::QtUi qt;
    QString shown;
    QString title;
    bool noIsDefault = false;
    whileUp<QMessageBox>([&](QMessageBox* box) {
        shown = box->text();
        title = box->windowTitle();
        // Read while the box is up, since its buttons are gone once messageBox has returned.
        noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
        box->defaultButton()->click();
    });
    const ui::Answer a = qt.messageBox(QStringLiteral("one\r\ntwo"), QStringLiteral("Zovaria"), ui::Buttons::YesNo,
                                       ui::DefaultButton::Second);
    EXPECT_EQ(a, ui::Answer::No);
    EXPECT_EQ(shown, QStringLiteral("one\ntwo"));
    EXPECT_EQ(title, QStringLiteral("Zovaria"));
    EXPECT_TRUE(noIsDefault);
}

TEST_F(Platform, InputBoxTellsCancelFromAnEmptyAnswer)
{
    ui::QtUi qt;
    whileUp<QInputDialog>([](QInputDialog* d) {
        EXPECT_EQ(d->labelText(), QStringLiteral("Record #"));
        EXPECT_EQ(d->textValue(), QStringLiteral("1"));
        // An empty text that is accepted comes back as a value, whereas the cancel below gives no
        // value at all. Callers can thus tell the two apart.
        d->setTextValue(QString());
        d->accept();
    });
    EXPECT_EQ(qt.inputBox(QStringLiteral("Record #"), QStringLiteral("Go To Record"), QStringLiteral("1")), QString());
    whileUp<QInputDialog>([](QInputDialog* d) { d->reject(); });
    EXPECT_EQ(qt.inputBox(QStringLiteral("Record #"), QStringLiteral("Go To Record"), QStringLiteral("1")),
              std::nullopt);
}

TEST_F(Platform, ScriptedPlatformNamesWhatWasUnexpected)
{
    ui::ScriptedUi other;
    other.expectMessage(QStringLiteral("Deleted."), QStringLiteral("ZOV - Music Manager"));
    other.messageBox(QStringLiteral("Aborted."), QStringLiteral("ZOV - Music Manager"), ui::Buttons::Ok,
                     ui::DefaultButton::First);
    // The wrong message is recorded as a failure and does not use up the expected one, which
    // therefore remains in leftOver.
    ASSERT_EQ(other.failures.size(), 1);
    EXPECT_TRUE(other.failures[0].contains(QStringLiteral("Aborted.")));
    EXPECT_EQ(other.leftOver().size(), 1);
    other.clear();
    other.expectQuestion(QStringLiteral("Sure?"), QStringLiteral("T"), ui::Answer::Yes);
    EXPECT_EQ(
        other.messageBox(QStringLiteral("Sure?"), QStringLiteral("T"), ui::Buttons::YesNo, ui::DefaultButton::First),
        ui::Answer::Yes);
    EXPECT_EQ(other.failures.size(), 1); // the default button differs
    EXPECT_TRUE(other.leftOver().isEmpty());
}

TEST_F(Platform, EnterPressesTheDefaultButtonAndEscTheCancelButton)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new QLineEdit(&window);
    auto* ok = new QPushButton(QStringLiteral("&Write"), &window);
    auto* other = new QPushButton(QStringLiteral("&Other"), &window);
    auto* cancel = new QPushButton(QStringLiteral("E&xit"), &window);
    layout->addWidget(edit);
    layout->addWidget(ok);
    layout->addWidget(other);
    layout->addWidget(cancel);
    new ui::WindowKeys(&window, ok, cancel);
    int oks = 0, others = 0, cancels = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++oks; });
    QObject::connect(other, &QPushButton::clicked, [&] { ++others; });
    QObject::connect(cancel, &QPushButton::clicked, [&] { ++cancels; });
    window.show();
    // Return and the keypad's Enter are different keys in Qt, so both are tried from the edit
    // field, and together they make the two clicks on ok.
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(edit, Qt::Key_Escape);
    QTest::keyClick(other, Qt::Key_Return); // a focused button takes Enter itself
    EXPECT_EQ(oks, 2);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(others, 1);
}

TEST_F(Platform, StoredTextCrossesToTheWindowsAsWindows1252)
{
    EXPECT_EQ(ui::fromStored("caf\xE9 \x80"), QString::fromUtf8("café €"));
    // 0xE9 and 0x80 are é and the euro sign in Windows-1252. The Chinese character has no place
    // there and is stored as a question mark, so it cannot be recovered.
    EXPECT_EQ(ui::toStored(QString::fromUtf8("café € 中")), "caf\xE9 \x80 ?");
}

// The preview's commands are reached from the keyboard and its boxes read by name.
TEST_F(Platform, PreviewBoxesHaveNamesAndItsCommandsKeys)
{
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    QPrintPreviewDialog dialog(&printer);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [](QPrinter* p) {
        QPainter painter(p);
        painter.drawText(100, 100, QStringLiteral("one"));
        p->newPage();
        painter.drawText(100, 100, QStringLiteral("two"));
    });
    ui::givePreviewKeys(dialog);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog)); // the keys are the window's

    QComboBox* zoom = nullptr;
    QLineEdit* page = nullptr;
    for (QToolBar* bar : dialog.findChildren<QToolBar*>()) {
        if (auto* z = bar->findChild<QComboBox*>())
            zoom = z;
        for (QLineEdit* e : bar->findChildren<QLineEdit*>())
            if (!qobject_cast<QComboBox*>(e->parentWidget()))
                page = e;
    }
    ASSERT_NE(zoom, nullptr);
    ASSERT_NE(page, nullptr);
    auto nameOf = [](QObject* o) { return QAccessible::queryAccessibleInterface(o)->text(QAccessible::Name); };
    // A list box here is read by its text; the box one types the zoom into, by its name.
    EXPECT_EQ(zoom->accessibleName(), QStringLiteral("Zoom"));
    ASSERT_NE(zoom->lineEdit(), nullptr);
    EXPECT_EQ(nameOf(zoom->lineEdit()), QStringLiteral("Zoom"));
    EXPECT_EQ(nameOf(page), QStringLiteral("Page"));

    // Next page and zoom in by their keys.
    EXPECT_EQ(page->text(), QStringLiteral("1"));
    QTest::keyClick(&dialog, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(page->text(), QStringLiteral("2"));
    const QString before = zoom->currentText();
    QTest::keyClick(&dialog, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_NE(zoom->currentText(), before);
}

} // namespace
