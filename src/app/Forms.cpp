#include "app/Forms.h"

#include "app/frmBegin2.h"
#include "app/frmNewCollection.h"
#include "kinds/books/frmBookSearch.h"
#include "kinds/books/frmBookSort.h"
#include "kinds/books/frmBooks.h"
#include "kinds/comics/frmComicSearch.h"
#include "kinds/comics/frmComicSort.h"
#include "kinds/comics/frmComics.h"
#include "kinds/compparts/frmCompParts.h"
#include "kinds/mediafiles/frmWave.h"
#include "kinds/mediafiles/frmWaveSearch.h"
#include "kinds/mediafiles/frmWaveSort.h"
#include "kinds/music/frmMusSearch.h"
#include "kinds/music/frmMusic.h"
#include "kinds/music/frmMusicSort.h"
#include "kinds/software/frmSoftware.h"
#include "kinds/software/frmSoftwareSearch.h"
#include "kinds/software/frmSoftwareSort.h"
#include "kinds/video/frmVideo.h"
#include "kinds/video/frmVideoSearch.h"
#include "kinds/video/frmVideoSort.h"
#include "ui/Controls.h"

#include <QApplication>

namespace zov {
namespace {

std::function<void()>& programEnd()
{
    static std::function<void()> handler = [] { QApplication::quit(); };
    return handler;
}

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
    std::unique_ptr<frmMusic> music;
    std::unique_ptr<frmMusicSort> musicSort;
    std::unique_ptr<frmMusSearch> musicSearch;
    std::unique_ptr<frmVideo> video;
    std::unique_ptr<frmVideoSort> videoSort;
    std::unique_ptr<frmVideoSearch> videoSearch;
    std::unique_ptr<frmComics> comics;
    std::unique_ptr<frmComicSort> comicSort;
    std::unique_ptr<frmComicSearch> comicSearch;
    std::unique_ptr<frmCompParts> compParts;
    std::unique_ptr<frmBooks> books;
    std::unique_ptr<frmBookSort> bookSort;
    std::unique_ptr<frmBookSearch> bookSearch;
    std::unique_ptr<frmSoftware> software;
    std::unique_ptr<frmSoftwareSort> softwareSort;
    std::unique_ptr<frmSoftwareSearch> softwareSearch;
    std::unique_ptr<frmWave> wave;
    std::unique_ptr<frmWaveSort> waveSort;
    std::unique_ptr<frmWaveSearch> waveSearch;
};

Forms::Forms() : windows_(std::make_unique<Windows>()) {}
Forms::~Forms() = default;

Forms& Forms::get()
{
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
    return made(windows_->music);
}

void Forms::showNewCollection(bool fromLauncher)
{
    frmNewCollection& dialog = newCollection();
    if (fromLauncher) {
        dialog.drawoptions();
    } else {
        ui::bringUp(&dialog);
    }
}

void Forms::discardNewCollection()
{
    if (windows_->newCollection && !windows_->newCollection->isVisible())
        windows_->newCollection.reset();
}

frmMusicSort& Forms::musicSort()
{
    return made(windows_->musicSort);
}

frmMusSearch& Forms::musicSearch()
{
    return made(windows_->musicSearch);
}

frmVideo& Forms::video()
{
    return made(windows_->video);
}

frmVideoSort& Forms::videoSort()
{
    return made(windows_->videoSort);
}

frmVideoSearch& Forms::videoSearch()
{
    return made(windows_->videoSearch);
}

frmComics& Forms::comics()
{
    return made(windows_->comics);
}

frmComicSort& Forms::comicSort()
{
    return made(windows_->comicSort);
}

frmComicSearch& Forms::comicSearch()
{
    return made(windows_->comicSearch);
}

frmCompParts& Forms::compParts()
{
    return made(windows_->compParts);
}

frmBooks& Forms::books()
{
    return made(windows_->books);
}

frmBookSort& Forms::bookSort()
{
    return made(windows_->bookSort);
}

frmBookSearch& Forms::bookSearch()
{
    return made(windows_->bookSearch);
}

frmSoftware& Forms::software()
{
    return made(windows_->software);
}

frmSoftwareSort& Forms::softwareSort()
{
    return made(windows_->softwareSort);
}

frmSoftwareSearch& Forms::softwareSearch()
{
    return made(windows_->softwareSearch);
}

frmWave& Forms::wave()
{
    return made(windows_->wave);
}

frmWaveSort& Forms::waveSort()
{
    return made(windows_->waveSort);
}

frmWaveSearch& Forms::waveSearch()
{
    return made(windows_->waveSearch);
}

QWidget* Forms::manager(Kind kind)
{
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

bool Forms::showManager(Kind kind)
{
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
    windows_ = std::make_unique<Windows>();
}

void endProgram()
{
    programEnd()();
}

void setProgramEnd(std::function<void()> handler)
{
    programEnd() = std::move(handler);
}

} // namespace zov
