// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Tape.h"
#include "app/Forms.h"
#include "kinds/SharedState.h"
#include "kinds/video/frmVideo.h"
#include "kinds/video/frmVideoTitles.h"
#include "support/GuiTest.h"

#include <QCheckBox>
#include <QComboBox>

namespace test {

// Drives the video window and its titles window against one collection file in the test's folder.
// A test writes that file from Tape items, opens it through the shared state, which must be set
// before showCollection(), acts on the windows, and reads labels and file bytes back.
class VideoFixture : public GuiTest
{
protected:
    std::string path = dir.file("Tapes.VKX");

    zov::frmVideo& w() { return zov::Forms::get().video(); }
    zov::frmVideoTitles& titles() { return w().titles(); }

    void open(const std::vector<Tape>& items, int count = -1)
    {
        writeFile(path, videoFile(items, count));
        openPath();
    }
    void openPath()
    {
        zov::shared().currentPath = path;
        zov::shared().newCollection = false;
        w().showCollection();
    }
    QString label() { return w().lblIndex->text(); }
    QString tapeLabel() { return w().txtVidTitle->text().trimmed(); }
    ByteVector file() { return readFile(path); }
    // The answer is queued before the click, since the click is what raises the input box.
    void goTo(int item)
    {
        script.expectInput(QStringLiteral("Record #"), QStringLiteral("Go To Record"), QString::number(item));
        click(&w(), "Command1");
    }
};

} // namespace test
