// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Part.h"
#include "app/Forms.h"
#include "kinds/SharedState.h"
#include "kinds/compparts/frmCompParts.h"
#include "support/GuiTest.h"

#include <QComboBox>
#include <QPlainTextEdit>

namespace test {

// Writes a collection file into the test's temporary directory and has the window show it, going
// through the shared state just as openPath() does for a file that is already there. The small
// readers then compare the boxes on screen with the bytes on disk.
class CompPartsFixture : public GuiTest
{
protected:
    std::string path = dir.file("Parts.CKP");

    zov::frmCompParts& w() { return zov::Forms::get().compParts(); }

    void open(const std::vector<Part>& items, int count = -1, const std::string& stamp = "1.0.0   ")
    {
        writeFile(path, partsFile(items, count, stamp));
        openPath();
    }
    void openPath()
    {
        // showCollection() takes no path, so the shared state must name the file before the call.
        zov::shared().currentPath = path;
        zov::shared().newCollection = false;
        w().showCollection();
    }
    QString record() { return w().txtRecord->text(); }
    QString partName() { return w().txtName->text().trimmed(); }
    ByteVector file() { return readFile(path); }
    void clearData()
    {
        // Both messages are queued before the click, because they come up while the click is being
        // handled.
        script.expectMessage(QStringLiteral("Do you really want to clear the data?"),
                             QStringLiteral("Clear Displayed Data"), ui::Answer::Ok, ui::Buttons::OkCancel);
        script.expectMessage(QStringLiteral("Data Cleared."), QStringLiteral("Clear Displayed Data"));
        click(&w(), "cmdClear");
    }
};

} // namespace test
