// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Package.h"
#include "app/Forms.h"
#include "kinds/SharedState.h"
#include "kinds/software/frmSoftware.h"
#include "kinds/software/frmSoftwareTitles.h"
#include "support/GuiTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>

namespace test {

// Gives the software window tests one collection file and short ways to act on it. open() writes
// the file and hands over to openPath(), which sets the shared path before the window shows it.
// The windows are fetched through Forms at each use, and file() reads the bytes from disk, so a
// test compares what was really written.
class SoftwareFixture : public GuiTest
{
protected:
    std::string path = dir.file("Games.SKX");

    zov::frmSoftware& w() { return zov::Forms::get().software(); }
    zov::frmSoftwareTitles& titles() { return w().titles(); }

    void open(const std::vector<Package>& items, int count = -1, const std::string& stamp = "1.0.0   ")
    {
        writeFile(path, softwareFile(items, count, stamp));
        openPath();
    }
    void openPath()
    {
        zov::shared().currentPath = path;
        zov::shared().newCollection = false;
        w().showCollection();
    }
    QString label() { return w().lblIndex->text(); }
    QString diskLabel() { return w().txtSftWare[0]->text().trimmed(); }
    QLineEdit* box(int i) { return w().txtSftWare[static_cast<std::size_t>(i)]; }
    void typeIn(int i, const QString& text)
    {
        box(i)->clear();
        QTest::keyClicks(box(i), text);
    }
    ByteVector file() { return readFile(path); }
    void goTo(int item)
    {
        // The prompt and its answer are scripted before the click, because the click itself raises
        // it.
        script.expectInput(QStringLiteral("Record #"), QStringLiteral("Go To Record"), QString::number(item));
        click(&w(), "cmdGoTo");
    }
};

} // namespace test
