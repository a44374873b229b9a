// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Album.h"
#include "app/Forms.h"
#include "kinds/SharedState.h"
#include "kinds/music/frmMusic.h"
#include "support/GuiTest.h"

#include <QCheckBox>
#include <QComboBox>

namespace test {

// Gives music tests a collection file in the test's directory and the window that shows it. open()
// writes the items and shows them through openPath(), while file() reads the disk again on each
// call, so tests compare stored bytes with what the window displays.
class MusicFixture : public GuiTest
{
protected:
    std::string path = dir.file("Rock.MKX");

    zov::frmMusic& w() { return zov::Forms::get().music(); }

    // Albums "Artist 1" .. "Artist n".
    static std::vector<ByteVector> albums(int n)
    {
        std::vector<ByteVector> out;
        for (int i = 1; i <= n; ++i)
            out.push_back(
                Album{.artist = "Artist " + std::to_string(i), .album = "Album " + std::to_string(i)}.bytes());
        return out;
    }
    void open(const std::vector<ByteVector>& items, int revision = 5)
    {
        writeFile(path, musicFile(items, revision));
        openPath();
    }
    void openPath()
    {
        // The path and flag are set first, since showCollection() gets no arguments.
        zov::shared().currentPath = path;
        zov::shared().newCollection = false;
        w().showCollection();
    }
    QString label() { return w().lblIndex->text(); }
    QString artist() { return w().txtArtist->text().trimmed(); }
    ByteVector file() { return readFile(path); }
};

} // namespace test
