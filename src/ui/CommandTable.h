// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/Controls.h"

#include <QBoxLayout>
#include <QFont>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <initializer_list>
#include <type_traits>

// A window's menu bar and its row of buttons, each declared as one table and
// built here, so that a window's file shows its captions and shortcuts at a
// glance and nothing else of how they are made.
namespace ui {

// One line of a menu bar table: a menu's title, an entry of the menu above it,
// or an entry that stands on the bar itself and runs when its title is clicked.
template <typename Window> struct MenuLine
{
    enum Kind
    {
        Title,
        Entry,
        BarEntry,
    };
    Kind kind;
    QMenu* Window::*menu = nullptr;
    QAction* Window::*entry = nullptr;
    const char* name;
    const char* caption;
    QKeySequence shortcut = {};
    void (Window::*handler)() = nullptr; // none: an entry that does nothing
    bool enabled = true;
};

template <typename Window> MenuLine<Window> title(QMenu* Window::*menu, const char* name, const char* caption)
{
    return {MenuLine<Window>::Title, menu, nullptr, name, caption};
}

template <typename Window>
MenuLine<Window> entry(QAction* Window::*entry, const char* name, const char* caption, const QKeySequence& shortcut,
                       void (std::type_identity_t<Window>::*handler)(), bool enabled = true)
{
    return {MenuLine<Window>::Entry, nullptr, entry, name, caption, shortcut, handler, enabled};
}

template <typename Window>
MenuLine<Window> barEntry(QAction* Window::*entry, const char* name, const char* caption,
                          void (std::type_identity_t<Window>::*handler)())
{
    return {MenuLine<Window>::BarEntry, nullptr, entry, name, caption, {}, handler};
}

// Builds the table into the bar and sets the window's members to what it made.
template <typename Window>
void buildMenuBar(Window* window, QMenuBar* bar, std::initializer_list<MenuLine<Window>> lines)
{
    QMenu* current = nullptr;
    for (const MenuLine<Window>& line : lines) {
        if (line.kind == MenuLine<Window>::Title) {
            current = menu(bar, QString::fromLatin1(line.name), QString::fromLatin1(line.caption));
            window->*line.menu = current;
            continue;
        }
        QAction* made = nullptr;
        if (line.kind == MenuLine<Window>::BarEntry) {
            made = bar->addAction(QString::fromLatin1(line.caption));
            made->setObjectName(QString::fromLatin1(line.name));
        } else {
            made = action(current, QString::fromLatin1(line.name), QString::fromLatin1(line.caption), line.shortcut);
        }
        if (line.handler)
            QObject::connect(made, &QAction::triggered, window, line.handler);
        if (!line.enabled)
            made->setEnabled(false);
        window->*line.entry = made;
    }
}

// One button of a window's row.
template <typename Window> struct ButtonLine
{
    QPushButton* Window::*button;
    const char* name;
    const char* caption;
    void (Window::*handler)();
    bool enabled = true;
};

// Builds the row into `row`, each button taking an equal share of its width;
// `font`, when given, is each button's.
template <typename Window>
void buildButtonRow(Window* window, QWidget* parent, QBoxLayout* row, std::initializer_list<ButtonLine<Window>> lines,
                    const QFont* font = nullptr)
{
    for (const ButtonLine<Window>& line : lines) {
        QPushButton* b = button(parent, QString::fromLatin1(line.name), QString::fromLatin1(line.caption));
        if (font)
            b->setFont(*font);
        padCaption(b);
        row->addWidget(b, 1);
        QObject::connect(b, &QPushButton::clicked, window, line.handler);
        if (!line.enabled)
            b->setEnabled(false);
        window->*line.button = b;
    }
}

} // namespace ui
