// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/Files.h"
#include "ui/ScriptedUi.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

// Readable QStrings in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace test {

// A GUI test: the scripted platform in place, the program's windows and
// shared state fresh, a temporary folder as the working directory. Every
// prompt not expected, and every expectation left over, fails the test.
class GuiTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A window's control or menu entry by its name; fails the test when absent.
    template <typename T> T* find(QWidget* window, const char* name)
    {
        T* child = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << "no " << name << " in " << window->objectName().toStdString();
        return child;
    }
    void click(QWidget* window, const char* button);
    void trigger(QWidget* window, const char* action);
    // Replaces the box's text, one key a character; characters beyond ASCII
    // come as a keyboard layout or an input method sends them.
    void type(QWidget* window, const char* box, const QString& text);
    static void type(QLineEdit* box, const QString& text);
    QString text(QWidget* window, const char* control);
    // The message that ends a Print List to the list file `path`.
    void expectListWritten(const QString& path);

    ui::ScriptedUi script;
    TempDir dir;
    TempDir settingsDir; // the user's settings, apart from the files a test looks at
    int programEnds = 0;

private:
    QString oldCwd_;
};

// The printer's first question, which tells the length of the list.
inline QString startingPage(int pages)
{
    return pages == 1 ? QStringLiteral("Starting Page (the list has 1 page)")
                      : QStringLiteral("Starting Page (the list has %1 pages)").arg(pages);
}

} // namespace test
