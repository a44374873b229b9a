// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Comic.h"
#include "app/Forms.h"
#include "kinds/SharedState.h"
#include "kinds/comics/frmComicTitles.h"
#include "kinds/comics/frmComics.h"
#include "support/GuiTest.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

namespace test {

// Opens a comic collection in the real window and gives tests short access to its boxes, labels
// and file. open() writes the items to path, and openPath() then sets the shared state before it
// calls showCollection(), so a test with its own file can write path and call openPath() alone.
// file() reads the disk again on each call.
class ComicFixture : public GuiTest
{
protected:
    std::string path = dir.file("Shelf.CKX");

    zov::frmComics& w() { return zov::Forms::get().comics(); }
    zov::frmComicTitles& notes() { return w().titles(); }

    void open(const std::vector<Comic>& items, int count = -1)
    {
        writeFile(path, comicFile(items, count));
        openPath();
    }
    void openPath()
    {
        zov::shared().currentPath = path;
        zov::shared().newCollection = false;
        w().showCollection();
    }
    QLineEdit* box(int i) { return w().txtCmic[static_cast<std::size_t>(i)]; }
    void typeBox(int i, const QString& text)
    {
        box(i)->clear();
        QTest::keyClicks(box(i), text);
    }
    QString label() { return w().lblIndex->text(); }
    QString bookTitle() { return box(0)->text().trimmed(); }
    ByteVector file() { return readFile(path); }
    void goTo(int item)
    {
        // The reply is queued first because the click opens the input dialog.
        script.expectInput(QStringLiteral("Record #"), QStringLiteral("Go To Record"), QString::number(item));
        click(&w(), "cmdGoTo");
    }
};

} // namespace test
