// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Book.h"
#include "app/Forms.h"
#include "kinds/SharedState.h"
#include "kinds/books/frmBooks.h"
#include "support/GuiTest.h"

#include <QComboBox>

namespace test {

// Shows book collections from a file in the test's own directory. open writes the file and passes
// on to openPath, which sets the shared path and flag before showCollection, since that call takes
// no path itself. A test that prepares its own file can call openPath alone.
class BookFixture : public GuiTest
{
protected:
    std::string path = dir.file("Shelf.BKX");

    zov::frmBooks& w() { return zov::Forms::get().books(); }

    void open(const std::vector<Book>& items, int count = -1, const std::string& stamp = "1.0.0   ")
    {
        writeFile(path, bookFile(items, count, stamp));
        openPath();
    }
    void openPath()
    {
        zov::shared().currentPath = path;
        zov::shared().newCollection = false;
        w().showCollection();
    }
    QString label() { return w().lblBookCap->text(); }
    QString author() { return w().txtBooks[0]->text().trimmed(); }
    ByteVector file() { return readFile(path); }
    void goTo(int item)
    {
        // Queued first, as the click does not return until the box is answered.
        script.expectInput(QStringLiteral("Record #"), QStringLiteral("Go To Record"), QString::number(item));
        click(&w(), "cmdGoTo");
    }
};

} // namespace test
