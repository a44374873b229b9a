// SPDX-License-Identifier: GPL-3.0-or-later
#include "KindWindows.h"

#include "kinds/books/Book.h"
#include "kinds/books/frmBookSearch.h"
#include "kinds/books/frmBookSort.h"
#include "kinds/books/frmBooks.h"
#include "kinds/comics/Comic.h"
#include "kinds/comics/frmComicSearch.h"
#include "kinds/comics/frmComicSort.h"
#include "kinds/comics/frmComics.h"
#include "kinds/compparts/Part.h"
#include "kinds/compparts/frmCompParts.h"
#include "kinds/compparts/frmCompPartsSearch.h"
#include "kinds/compparts/frmCompPartsSort.h"
#include "kinds/mediafiles/MediaFile.h"
#include "kinds/mediafiles/frmWave.h"
#include "kinds/mediafiles/frmWaveSearch.h"
#include "kinds/mediafiles/frmWaveSort.h"
#include "kinds/music/Album.h"
#include "kinds/music/frmMusSearch.h"
#include "kinds/music/frmMusic.h"
#include "kinds/music/frmMusicSort.h"
#include "kinds/software/Package.h"
#include "kinds/software/frmSoftware.h"
#include "kinds/software/frmSoftwareSearch.h"
#include "kinds/software/frmSoftwareSort.h"
#include "kinds/video/Tape.h"
#include "kinds/video/frmVideo.h"
#include "kinds/video/frmVideoSearch.h"
#include "kinds/video/frmVideoSort.h"

namespace test {
namespace {

using zov::Forms;

// Builds one KindWindow row for each collection window: a sample file with its record length, the
// names of the controls, and callables that fetch the windows. kindWindows() lists the rows and
// takes the media ones from media(), while form() turns an accessor of Forms into such a callable.
// The rows are filled by position, so their entries must keep KindWindow's field order; many
// neighbours are plain strings, and two that change places still compile. A null pointer marks a
// control the window does not have. No window is fetched while the table is built, only when a
// callable runs.
template <typename W> std::function<QWidget*()> form(W& (Forms::*accessor)())
{
    // Only the accessor is captured, not a window, so every call asks Forms::get() afresh and
    // still gives the right widget after fresh() has called reset(). The cast needs W to be a
    // complete type, which is why each window's own header is included above.
    return [accessor] { return static_cast<QWidget*>(&(Forms::get().*accessor)()); };
}

// The media collections share one window, record length and sample, so only the file name and the
// file that Load adds are passed in. `file` needs at least three characters: with fewer, the
// subtraction wraps around and substr throws std::out_of_range. `loadFile` is kept as a bare
// pointer and has to outlive the row, as a string literal does.
KindWindow media(const std::string& file, const char* loadFile)
{
    // The ending keeps the media rows apart: "Sounds.WKX" gives "media files WKX", which
    // kindWindowName() turns into "mediafilesWKX". The empty list near the end has to be written
    // out, because `loadFile` comes after it.
    return {"media files " + file.substr(file.size() - 3),
            file,
            mediaLength,
            mediaFile(songs(3, {2})),
            QStringLiteral("Song 1.WAV"),
            form(&Forms::wave),
            "cmdNext",
            "cmdPrev",
            "cmdGoto",
            "cmdWrite",
            "cmdClear",
            "txtFileName",
            "cmdDelete",
            "SortCollection",
            form(&Forms::waveSort),
            "cmdBeginSort",
            "cmdExit",
            "SearchCollection",
            form(&Forms::waveSearch),
            "txtSearch",
            QStringLiteral("Song 3.WAV"),
            "cmbBeginSearch",
            "cmdExit",
            true,
            {},
            loadFile};
}

} // namespace

// Each call builds the rows and their sample bytes anew, so a caller may change its copy. Rows
// that stop at the header writes leave `loadFile` at its null default. Books and computer parts
// have a null delete button, and so their samples are made without a deleted item.
std::vector<KindWindow> kindWindows()
{
    // Music's three items are written out here, in the order the row relies on: the first matches
    // `firstText` ("Artist 1"), the second is deleted, and the third matches `criterion` ("Artist
    // 3"). A search therefore has to get past the deleted item to find its match.
    std::vector<ByteVector> albums = {Album{.artist = "Artist 1", .album = "First"}.bytes(), deletedMusicItem(),
                                      Album{.artist = "Artist 3", .album = "Third"}.bytes()};
    // A control name counts only within its own window, since press() and typeInto() look among
    // the children of the widget they are given. That is why "cmdExit" can close both the sort and
    // the search window of the video row.
    return {
        {"music",
         "Rock.MKX",
         musicLength,
         musicFile(albums),
         QStringLiteral("Artist 1"),
         form(&Forms::music),
         "cmdNext",
         "cmdPrevious",
         "cmdGoTo",
         "cmdWriteData",
         "cmdClearData",
         "txtArtist",
         "cmdDelete",
         "SortRecords",
         form(&Forms::musicSort),
         "cmdBeginSort",
         "cmdExitSort",
         "SearchRecords",
         form(&Forms::musicSearch),
         "txtArtist",
         QStringLiteral("Artist 3"),
         "cmdSearch",
         "cmdExit",
         true,
         {"NewFile"}},
        {"video",
         "Tapes.VKX",
         videoLength,
         videoFile(tapes(3, {2})),
         QStringLiteral("Tape 1"),
         form(&Forms::video),
         "cmdNext",
         "cmdPrev",
         "Command1",
         "cmdUpdate",
         "cmdClear",
         "txtVidTitle",
         "cmdDelete",
         "SortRecords",
         form(&Forms::videoSort),
         "cmdBeginSort",
         "cmdExit",
         "SearchRecords",
         form(&Forms::videoSearch),
         "txtVideo(0)",
         QStringLiteral("Tape 3"),
         "cmbBeginSearch",
         "cmdExit",
         true,
         {"NewFile"}},
        {"comics",
         "Heroes.CKX",
         comicLength,
         comicFile(comicSet(3, {2})),
         QStringLiteral("Comic 1"),
         form(&Forms::comics),
         "cmdNext",
         "cmdPrevious",
         "cmdGoTo",
         "cmdUpdate",
         "cmdClearData",
         "txtCmic(0)",
         "cmdDelete",
         "SortRecords",
         form(&Forms::comicSort),
         "cmdBeginSort",
         "cmdExit",
         "Search",
         form(&Forms::comicSearch),
         "txtCmic(0)",
         QStringLiteral("Comic 3"),
         "cmdSearch",
         "cmdExit",
         true,
         {"NewFile", "close box", "search close box"}},
        {"software",
         "Disks.SKX",
         softwareLength,
         softwareFile(packages(3, {2})),
         QStringLiteral("Disk 1"),
         form(&Forms::software),
         "cmdNext",
         "cmdPrevious",
         "cmdGoTo",
         "cmdUpdate",
         "cmdClear",
         "txtSftWare(0)",
         "cmdDelete",
         "SortRecords",
         form(&Forms::softwareSort),
         "cmbBeginSort",
         "cmdExit",
         "Search",
         form(&Forms::softwareSearch),
         "txtSftWare(0)",
         QStringLiteral("Disk 3"),
         "cmdBeginSearch",
         "cmdExit",
         true,
         {"NewFile", "ExitCollection", "close box", "search close box"}},
        {"books",
         "Shelf.BKX",
         bookLength,
         bookFile(books(3)),
         QStringLiteral("Author 1"),
         form(&Forms::books),
         "cmdNext",
         "cmdPrevious",
         "cmdGoTo",
         "cmdWriteData",
         "cmdClearData",
         "txtBooks(0)",
         nullptr,
         "SortBooks",
         form(&Forms::bookSort),
         "cmdSort",
         "cmdExit",
         "SearchBooks",
         form(&Forms::bookSearch),
         "txtBooks(0)",
         QStringLiteral("Author 3"),
         "cmdBeginSearch",
         "cmdExitWindow",
         false,
         {"NewFile"}},
        media("Sounds.WKX", "Tune.WAV"),
        media("Tunes.IKX", "Tune.MID"),
        media("Images.GKX", "Photo.JPG"),
        media("Songs.MKP", "Tune.MP3"),
        {"computer parts",
         "Parts.CKP",
         partsLength,
         partsFile(parts(3)),
         QStringLiteral("Part 1"),
         form(&Forms::compParts),
         "cmdNext",
         "cmdPrev",
         nullptr,
         "cmdWrite",
         "cmdClear",
         "txtName",
         nullptr,
         "SortColl",
         form(&Forms::compPartsSort),
         "cmdBeginSort",
         "cmdExit",
         "SearchColl",
         form(&Forms::compPartsSearch),
         "txtName",
         QStringLiteral("Part 3"),
         "cmdBeginSearch",
         "cmdExit",
         false,
         {"ExitCollect", "close box"}},
    };
}

} // namespace test
