// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/frmHelp.h"
#include "ui/WindowRoles.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>
#include <gtest/gtest.h>

namespace {

// ZOVARIA_TEST_DARK=1: the windows as under a desktop with a dark theme,
// Fusion with a dark palette.
void useDarkPalette()
{
    // QApplication takes ownership of the style object. Setting a style can bring back that
    // style's own colours, so the palette is applied after it, as the last step.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette dark;
    const QColor window(0x2D, 0x2D, 0x30), base(0x1E, 0x1E, 0x1E), text(0xE8, 0xE8, 0xE8);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::Button, window);
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::ToolTipBase, base);
    dark.setColor(QPalette::ToolTipText, text);
    dark.setColor(QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
    dark.setColor(QPalette::Highlight, QColor(0x3D, 0x7A, 0xD6));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::Light, QColor(0x50, 0x50, 0x55));
    dark.setColor(QPalette::Midlight, QColor(0x40, 0x40, 0x44));
    dark.setColor(QPalette::Mid, QColor(0x25, 0x25, 0x28));
    dark.setColor(QPalette::Dark, QColor(0x18, 0x18, 0x1A));
    dark.setColor(QPalette::Shadow, Qt::black);
    // The calls above that name no colour group set their role in all three groups. The greyed
    // text must therefore come after them, or they would overwrite it.
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    QApplication::setPalette(dark);
}

} // namespace

int main(int argc, char** argv)
{
    // The platform plugin is chosen while QApplication is constructed, so the variable must be set
    // before that. A platform set by the caller is kept, for example to watch the windows on a
    // real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The windows show dates in the system's short form; the tests expect en_US's.
    qputenv("LC_ALL", "en_US.UTF-8");
    QApplication app(argc, argv);
    // Tests open and close windows one after another; with Qt's default, closing the last one
    // would ask the application to quit.
    QApplication::setQuitOnLastWindowClosed(false);
    zov::frmHelp::installKey(&app);
    ui::installWindowRoles();
    // An unset or non-numeric variable reads as 0 and leaves the normal look.
    if (qEnvironmentVariableIntValue("ZOVARIA_TEST_DARK") == 1)
        useDarkPalette();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
