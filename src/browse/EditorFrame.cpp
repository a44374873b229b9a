// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/EditorFrame.h"

#include "browse/Screen.h"
#include "ui/Controls.h"
#include "ui/TextBoxes.h"
#include "ui/WindowKeys.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zov::screen {

// Builds an item list editor's window from a description: caption and flags, a grid of labelled
// boxes, and a row of three buttons. The boxes it creates are written back into the caller's span,
// whose size sets their number, and the buttons are returned for the caller to connect.
// frame.width must be callable when there are boxes, as it is asked once for each.
EditorButtons buildEditor(QWidget* window, const EditorFrame& frame, std::span<QLineEdit*> boxes)
{
    window->setObjectName(QString::fromLatin1(frame.name));
    window->setWindowTitle(QString::fromLatin1(frame.title));
    window->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint);
    ui::useSystemFont(window);

    auto* outer = new QVBoxLayout(window);
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    outer->addLayout(grid);
    const QString word = QString::fromLatin1(frame.word);
    for (std::size_t e = 0; e < boxes.size(); ++e) {
        const int i = static_cast<int>(e);
        QLineEdit* box = ui::lineEdit(window, QStringLiteral("%1(%2)").arg(QString::fromLatin1(frame.boxName)).arg(i));
        box->setMinimumWidth(380);
        ui::fieldBox(box, frame.width(i));
        boxes[e] = box;
        // The first nine entries take the mnemonics 1 to 9; the tenth reads "1&0", so its key is
        // 0.
        const QString caption = i < 9 ? QStringLiteral("%1 &%2:").arg(word).arg(i + 1) : word + QStringLiteral(" 1&0:");
        grid->addWidget(
            ui::label(window, QStringLiteral("%1(%2)").arg(QString::fromLatin1(frame.labelName)).arg(i), caption, box),
            i, 0);
        grid->addWidget(box, i, 1);
    }

    auto* buttons = new QHBoxLayout;
    outer->addSpacing(6);
    outer->addLayout(buttons);
    // Braced initialisers run left to right, so the buttons are created in the order they stand in
    // the row.
    const EditorButtons made{
        ui::button(window, QString::fromLatin1(frame.previousName), QStringLiteral("Pre&vious Item")),
        ui::button(window, QStringLiteral("cmdExit"), QStringLiteral("E&xit Window")),
        ui::button(window, QString::fromLatin1(frame.nextName), QString::fromLatin1(frame.nextCaption))};
    QFont plain = window->font();
    plain.setPointSizeF(8.25);
    plain.setBold(false);
    for (QPushButton* b : {made.previous, made.exit, made.next}) {
        if (frame.plainButtons)
            b->setFont(plain);
        // Equal stretch shares the row's width evenly.
        buttons->addWidget(b, 1);
    }
    // Needs the exit button, so it comes after the buttons are made.
    new ui::WindowKeys(window, nullptr, made.exit);
    // Comes last, when everything that decides the layout's size is in place.
    fixSize(window);
    return made;
}

} // namespace zov::screen
