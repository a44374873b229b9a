// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MediaFile.h"
#include "app/Forms.h"
#include "kinds/SharedState.h"
#include "kinds/mediafiles/frmWave.h"
#include "support/GuiTest.h"

namespace test {

// Sets a media collection file up in the test's own directory and drives the window that manages
// it. A test writes items through open, or only points the shared state at path through openPath,
// before it reads the labels or the file back.
class MediaFixture : public GuiTest
{
protected:
    std::string path = dir.file("Sounds.WKX");

    zov::frmWave& w() { return zov::Forms::get().wave(); }

    void open(const std::vector<MediaFile>& items, int count = -1, int subKind = 1)
    {
        writeFile(path, mediaFile(items, count));
        openPath(subKind);
    }
    void openPath(int subKind = 1)
    {
        zov::shared().currentPath = path;
        zov::shared().newCollection = false;
        zov::shared().subKind = subKind;
        w().showCollection();
    }
    QString label() { return w().lblRec->text(); }
    QString fileName() { return w().txtFileName->text().trimmed(); }
    ByteVector file() { return readFile(path); }
    void goTo(int item)
    {
        // The answer has to be queued before the click, as the prompt comes up while the click is
        // handled.
        script.expectInput(QStringLiteral("Record #"), QStringLiteral("Go To Record"), QString::number(item));
        click(&w(), "cmdGoto");
    }
};

} // namespace test
