// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Forms.h"

#include "app/frmBegin2.h"
#include "app/frmNewCollection.h"
#include "browse/CollectionEncoding.h"
#include "browse/RecentCollections.h"
#include "collection/CollectionFile.h"
#include "kinds/Managers.h"
#include "kinds/SharedState.h"
#include "kinds/books/frmBooks.h"
#include "kinds/comics/frmComics.h"
#include "kinds/compparts/frmCompParts.h"
#include "kinds/mediafiles/frmWave.h"
#include "kinds/music/frmMusic.h"
#include "kinds/software/frmSoftware.h"
#include "kinds/video/frmVideo.h"
#include "print/IO.h"
#include "ui/Controls.h"
#include "ui/Text.h"
#include "ui/Ui.h"

#include <optional>

namespace zov {
namespace {

// Gives the program its windows and runs the steps that open a collection in its kind's window.
// The launcher and the New Collection dialog are made here on first request: made() fills an empty
// pointer and returns that same window until the pointer is reset, while the kinds' windows come
// from Managers. The path and the new-collection flag reach showManager() through shared(), so
// callers set them first. It settles write permission, recovery and encoding before openManager()
// loads the window.
template <typename T> T& made(std::unique_ptr<T>& window)
{
    if (!window)
        window = std::make_unique<T>();
    return *window;
}

} // namespace

struct Forms::Windows
{
    std::unique_ptr<frmBegin2> launcher;
    std::unique_ptr<frmNewCollection> newCollection;
};

Forms::Forms() : windows_(std::make_unique<Windows>())
{
    // Each hook looks its window up when called, so the hooks still work after reset() has
    // replaced the windows. Capturing `this` holds because the one Forms is the static in get().
    hooks::install({
        .showLauncher = [this] { launcher().show(); },
        .hideLauncher = [this] { launcher().hide(); },
        .showNewCollection = [this](QWidget* caller) { showNewCollection(false, caller); },
        .openCollection = [](QWidget* caller) { IO::get().FileOpen(caller); },
        .openRecent = [](QWidget* caller, const QString& path) { IO::get().openNamed(caller, path); },
    });
}
// Defaulted here rather than in the header, because unique_ptr can delete Windows only where that
// type is complete.
Forms::~Forms() = default;

Forms& Forms::get()
{
    // Destroyed at program exit, after the QApplication in Main() is gone. Main() therefore calls
    // reset() before it returns, so that no widget is left for this destructor.
    static Forms forms;
    return forms;
}

frmBegin2& Forms::launcher()
{
    return made(windows_->launcher);
}

frmNewCollection& Forms::newCollection()
{
    return made(windows_->newCollection);
}

frmMusic& Forms::music()
{
    // Asked of Managers at each call and not kept here, so no stale reference outlives reset().
    // The accessors below do the same.
    return Managers::get().music();
}

frmMusicSort& Forms::musicSort()
{
    return Managers::get().musicSort();
}

frmMusSearch& Forms::musicSearch()
{
    return Managers::get().musicSearch();
}

frmVideo& Forms::video()
{
    return Managers::get().video();
}

frmVideoSort& Forms::videoSort()
{
    return Managers::get().videoSort();
}

frmVideoSearch& Forms::videoSearch()
{
    return Managers::get().videoSearch();
}

frmComics& Forms::comics()
{
    return Managers::get().comics();
}

frmComicSort& Forms::comicSort()
{
    return Managers::get().comicSort();
}

frmComicSearch& Forms::comicSearch()
{
    return Managers::get().comicSearch();
}

frmCompParts& Forms::compParts()
{
    return Managers::get().compParts();
}

frmCompPartsSort& Forms::compPartsSort()
{
    return Managers::get().compPartsSort();
}

frmCompPartsSearch& Forms::compPartsSearch()
{
    return Managers::get().compPartsSearch();
}

frmBooks& Forms::books()
{
    return Managers::get().books();
}

frmBookSort& Forms::bookSort()
{
    return Managers::get().bookSort();
}

frmBookSearch& Forms::bookSearch()
{
    return Managers::get().bookSearch();
}

frmSoftware& Forms::software()
{
    return Managers::get().software();
}

frmSoftwareSort& Forms::softwareSort()
{
    return Managers::get().softwareSort();
}

frmSoftwareSearch& Forms::softwareSearch()
{
    return Managers::get().softwareSearch();
}

frmWave& Forms::wave()
{
    return Managers::get().wave();
}

frmWaveSort& Forms::waveSort()
{
    return Managers::get().waveSort();
}

frmWaveSearch& Forms::waveSearch()
{
    return Managers::get().waveSearch();
}

void Forms::showNewCollection(bool fromLauncher, QWidget* caller)
{
    frmNewCollection& dialog = newCollection();
    dialog.returnTo(caller ? caller : &launcher());
    if (fromLauncher) {
        // drawoptions() brings the dialog up itself.
        dialog.drawoptions();
    } else {
        ui::bringUp(&dialog);
    }
}

void Forms::discardNewCollection()
{
    // The dialog's closeEvent() queues this call, so the dialog may have been shown again by the
    // time it runs; it is then kept. The pointer is tested directly because newCollection() would
    // make a dialog.
    if (windows_->newCollection && !windows_->newCollection->isVisible())
        windows_->newCollection.reset();
}

QWidget* Forms::manager(Kind kind)
{
    // Callers take nullptr to mean that the kind cannot be opened. The four file kinds share one
    // window, which SharedState::subKind tells apart.
    switch (kind) {
    case Kind::Music:
        return &music();
    case Kind::Video:
        return &video();
    case Kind::Comics:
        return &comics();
    case Kind::CompParts:
        return &compParts();
    case Kind::Books:
        return &books();
    case Kind::Software:
        return &software();
    case Kind::Wave:
    case Kind::Midi:
    case Kind::Graphic:
    case Kind::Mp3:
        return &wave();
    default:
        return nullptr;
    }
}

namespace {

// "a software collection"
const char* kindName(Kind kind)
{
    switch (kind) {
    case Kind::Music:
        return "a music";
    case Kind::Video:
        return "a video";
    case Kind::Comics:
        return "a comic";
    case Kind::Software:
        return "a software";
    case Kind::Books:
        return "a book";
    case Kind::Wave:
        return "a wave file";
    case Kind::Midi:
        return "a MIDI file";
    case Kind::Graphic:
        return "a graphic file";
    case Kind::Mp3:
        return "an MP3 file";
    case Kind::CompParts:
        return "a computer parts";
    }
    // Only a value outside the enumeration gets here; the message then reads "a collection".
    return "a";
}

} // namespace

bool Forms::showManager(Kind kind)
{
    // A file that looks like no collection of the kind (a picture named
    // Holiday.SKX) is read as well as it can be, and never written.
    SharedState& s = shared();
    const KindInfo& info = kindInfo(kind);
    // Comes first, so that a refusal from an earlier opening of this path does not outlast the
    // fresh check below.
    collection::allowWrites(s.currentPath);
    // A change cut short by a crash or a power cut is undone before anything is read.
    collection::Recovery recovery;
    // A new collection skips recovery and the check, as nothing under its name is to be read; the
    // default Status then stands for success.
    const Status recovered =
        s.newCollection ? Status{} : collection::recover(s.currentPath, info.recordLength, recovery);
    // Judged after recovery, so on the restored file, against the kind's own layout: for music,
    // records of 2372 bytes and revision 5.
    const std::string foreign =
        s.newCollection ? std::string() : collection::foreignReason(s.currentPath, info.recordLength, info.revision);
    if (!foreign.empty())
        collection::refuseWrites(s.currentPath, foreign);
    // The window reads the encoding from the header; a name that holds no
    // file yet becomes a collection as New Collection would make it.
    if (!s.newCollection)
        useEncoding(collection::exists(s.currentPath) ? TextEncoding::Windows1252 : newCollectionEncoding());
    // A new collection over an old name starts again from no items.
    std::optional<collection::CountMayFall> fresh;
    // The guard spans the load only, and an early return releases it too.
    if (s.newCollection)
        fresh.emplace(s.currentPath);
    // On failure the caller decides what to show instead, and the path is not added to the recent
    // collections.
    if (!openManager(kind))
        return false;
    // Released now, so that it does not last while the message boxes below are up.
    fresh.reset();
    if (!recovered)
        ui::messageBox(ui::fromMessage(recovered.message()));
    else if (const std::string told = collection::recoveryMessage(s.currentPath, recovery); !told.empty())
        ui::messageBox(ui::fromMessage(told));
    if (!foreign.empty()) {
        // One arg() call with three values fills all the places at once, so a path that itself
        // contains "%2" is left as it is.
        ui::messageBox(
            QStringLiteral("\"%1\" does not look like %2 collection: %3. It is opened to be read "
                           "only: nothing will be written to it.")
                .arg(ui::fromPath(s.currentPath), QString::fromLatin1(kindName(kind)), ui::fromMessage(foreign)));
    }
    recent::opened(ui::fromPath(s.currentPath));
    return true;
}

bool Forms::openManager(Kind kind)
{
    // Groups the kinds as manager() does; a new kind needs a case in both.
    switch (kind) {
    case Kind::Music:
        return music().showCollection();
    case Kind::Video:
        return video().showCollection();
    case Kind::Comics:
        return comics().showCollection();
    case Kind::CompParts:
        return compParts().showCollection();
    case Kind::Books:
        return books().showCollection();
    case Kind::Software:
        return software().showCollection();
    case Kind::Wave:
    case Kind::Midi:
    case Kind::Graphic:
    case Kind::Mp3:
        return wave().showCollection();
    default:
        return false;
    }
}

void Forms::reset()
{
    // The kinds' windows go first, as they were made after the launcher.
    Managers::get().reset();
    // A fresh, empty set rather than null, so launcher() and newCollection() can make their
    // windows again afterwards.
    windows_ = std::make_unique<Windows>();
}

} // namespace zov
