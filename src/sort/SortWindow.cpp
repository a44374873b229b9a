// SPDX-License-Identifier: GPL-3.0-or-later
#include "sort/SortWindow.h"

#include "browse/Screen.h"
#include "ui/Controls.h"
#include "ui/WindowKeys.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zov::sortrun {

// Builds a sort options window from top to bottom: window properties, one check box for each
// caption, then the two buttons, which are handed back so that the caller can connect them. The
// boxes go out through `boxes`, at the index of their caption. So `boxes` needs room for as many
// entries as there are captions, and there must be at least one caption, because box 0 is ticked
// without a test.
WindowButtons buildWindow(QWidget* window, const WindowFrame& frame, std::span<QCheckBox*> boxes)
{
    window->setObjectName(QString::fromLatin1(frame.name));
    window->setWindowTitle(QString::fromLatin1(frame.title));
    window->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    ui::useSystemFont(window);

    auto* outer = new QVBoxLayout(window);
    QHBoxLayout* row = nullptr;
    QGridLayout* grid = nullptr;
    if (frame.oneRow) {
        row = new QHBoxLayout;
        row->setSpacing(24);
        outer->addLayout(row);
    } else {
        grid = new QGridLayout;
        grid->setHorizontalSpacing(24);
        outer->addLayout(grid);
    }
    for (std::size_t i = 0; i < frame.captions.size(); ++i) {
        const std::string_view caption = frame.captions[i];
        // The caption is a string_view, which need not end in a NUL, so its length is passed along
        // with its data.
        auto* box = ui::checkBox(window, QStringLiteral("%1(%2)").arg(QString::fromLatin1(frame.boxName)).arg(i),
                                 QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())));
        boxes[i] = box;
        const int n = static_cast<int>(i);
        // In the grid, index 3 lands in row 3 / 2 = 1, column 3 % 2 = 1.
        if (frame.oneRow)
            row->addWidget(box);
        else
            grid->addWidget(box, n / 2, n % 2);
    }
    boxes[0]->setChecked(true);

    auto* buttons = new QHBoxLayout;
    outer->addSpacing(6);
    outer->addLayout(buttons);
    WindowButtons made{
        ui::button(window, QString::fromLatin1(frame.beginName), QString::fromLatin1(frame.beginCaption)),
        ui::button(window, QString::fromLatin1(frame.exitName), QString::fromLatin1(frame.exitCaption))};
    buttons->addWidget(made.begin, 1);
    buttons->addWidget(made.exit, 1);
    new ui::WindowKeys(window, made.begin, made.exit);
    // Comes after the last widget is added, since the size is fixed as laid out.
    screen::fixSize(window);
    return made;
}

} // namespace zov::sortrun
