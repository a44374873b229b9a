// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/GuiTest.h"

#include "app/Forms.h"
#include "browse/frmHelp.h"
#include "import/frmImport.h"
#include "kinds/SharedState.h"
#include "print/IO.h"
#include "print/frmRecDisp.h"
#include "ui/Text.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTest>

namespace test {

void GuiTest::SetUp()
{
    // Kept so that TearDown can leave the temporary folder before the fixture's members, and the
    // folder with them, are destroyed.
    oldCwd_ = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(dir.path().string()));
    // The user's settings (the recent collections) of this test alone.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(settingsDir.path().string()));
    // Turns a failure the script reports into a non-fatal test failure, so the test body runs on
    // after it.
    script.onFailure = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
    script.programFolderValue = QString::fromStdString(dir.path().string());
    ui::setBackend(&script);
    // The whole state is replaced first; the version stamp set next would otherwise be lost with
    // it.
    zov::shared() = zov::SharedState{};
    zov::shared().versionStamp = "1.0.0 ";
    // Every test starts on the old platform's text, whatever the last one opened.
    ui::useStoredEncoding(zov::TextEncoding::Windows1252);
    zov::IO::get().cdlMain = ui::CommonDialog{};
    zov::setProgramEnd([this] { ++programEnds; });
}

void GuiTest::TearDown()
{
    // Expectations that no prompt used up are reported here, one failure each, before the windows
    // are taken down.
    for (const QString& left : script.leftOver())
        ADD_FAILURE() << "expected but never shown: " << left.toStdString();
    zov::frmHelp::discard();
    zov::Forms::get().reset();
    zov::resetProgressWindow();
    zov::resetImportWindow();
    // Events still queued run while the script is the backend, so a prompt they raise still
    // reaches it.
    QApplication::processEvents();
    // The script is a member of this fixture and dies with it, so the backend must not keep
    // pointing at it.
    ui::setBackend(nullptr);
    QDir::setCurrent(oldCwd_);
}

void GuiTest::expectListWritten(const QString& path)
{
    script.expectMessage(QStringLiteral("The list was written to \"%1\".").arg(path));
}

// The assertions return from this helper only: after a failure the test body goes on. Clicking a
// disabled button does nothing in Qt, so the check turns a silent miss into a failure.
void GuiTest::click(QWidget* window, const char* button)
{
    auto* b = find<QAbstractButton>(window, button);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isEnabled()) << button << " is disabled";
    b->click();
}

void GuiTest::trigger(QWidget* window, const char* action)
{
    auto* a = window->findChild<QAction*>(QString::fromLatin1(action));
    ASSERT_NE(a, nullptr) << "no menu entry " << action;
    ASSERT_TRUE(a->isEnabled()) << action << " is disabled";
    a->trigger();
}

void GuiTest::type(QWidget* window, const char* box, const QString& text)
{
    auto* edit = find<QLineEdit>(window, box);
    ASSERT_NE(edit, nullptr);
    type(edit, text);
}

void GuiTest::type(QLineEdit* box, const QString& text)
{
    box->clear();
    // Goes by code points, not UTF-16 units, so a character outside the basic plane, which is a
    // surrogate pair in a QString, arrives as one key event. An empty text just clears the box.
    for (const char32_t cp : text.toUcs4()) {
        if (cp < 0x80)
            QTest::keyClick(box, static_cast<char>(cp));
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString::fromUcs4(&cp, 1), Qt::NoModifier);
    }
}

QString GuiTest::text(QWidget* window, const char* control)
{
    // A missing control gives null, which passes through each cast as null and ends in the failure
    // below.
    QWidget* w = window->findChild<QWidget*>(QString::fromLatin1(control));
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    ADD_FAILURE() << "no text control " << control;
    return {};
}

} // namespace test
