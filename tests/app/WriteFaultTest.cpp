// SPDX-License-Identifier: GPL-3.0-or-later
#include "WriteFaults.h"
#include "kinds/music/Album.h"
#include "kinds/music/frmMusSearch.h"
#include "kinds/music/frmMusic.h"
#include "kinds/music/frmMusicSort.h"
#include "kinds/video/Tape.h"
#include "kinds/video/frmVideo.h"
#include "kinds/video/frmVideoSort.h"
#include "print/frmRecDisp.h"
#include "support/Faults.h"
#include "support/GuiTest.h"

#include <QLineEdit>
#include <QRadioButton>
#include <filesystem>
#include <map>

using namespace zov;
using test::ByteVector;
using test::Fault;
using Op = zov::sys::Op;

namespace {

using test::WriteFaults;

// Runs the music and video windows through the write paths they share, then through creating a
// collection in the New Collection dialog. The windows differ in their file builder, control
// names, sort window and what is said after a delete, so these are passed to commonPaths while the
// fault loop stays in the fixture.
const std::string musicName = "Rock.MKX";
const std::string videoName = "Tapes.VKX";

ByteVector musicFile(std::vector<int> deleted = {})
{
    std::vector<ByteVector> items;
    for (int i = 1; i <= 3; ++i) {
        // Positions count from 1, so {2} makes the middle item the deleted one.
        const bool gone = std::find(deleted.begin(), deleted.end(), i) != deleted.end();
        // The artists run backwards, from "Artist 3" to "Artist 1", so the records do not start
        // out in ascending order.
        items.push_back(gone ? test::deletedMusicItem()
                             : test::Album{.artist = "Artist " + std::to_string(4 - i), .album = "x"}.bytes());
    }
    return test::musicFile(items);
}

ByteVector videoFile(std::vector<int> deleted = {})
{
    return test::videoFile(test::tapes(3, deleted));
}

QWidget* music()
{
    return &Forms::get().music();
}

QWidget* video()
{
    return &Forms::get().video();
}

TEST_F(WriteFaults, MusicWindow)
{
    for (const WriteFaults::Path& p : test::commonPaths(
             "music", musicName, musicFile, music, "cmdWriteData", "cmdClearData", "txtArtist",
             {{QStringLiteral("Deleted."), QStringLiteral("ZOV - Music Manager")}},
             [] { return static_cast<QWidget*>(&Forms::get().musicSort()); }, "cmdBeginSort"))
        runEveryFault(p);
    runEveryFault(test::newCollection("music", 0));
    // Failures that a path passes over as harmless are not in this count.
    RecordProperty("cases", cases);
}

TEST_F(WriteFaults, VideoWindow)
{
    for (const WriteFaults::Path& p : test::commonPaths(
             "video", videoName, videoFile, video, "cmdUpdate", "cmdClear", "txtVidTitle", {},
             [] { return static_cast<QWidget*>(&Forms::get().videoSort()); }, "cmdBeginSort"))
        runEveryFault(p);
    runEveryFault(test::newCollection("video", 1));
    RecordProperty("cases", cases);
}

} // namespace
