#include "app/Forms.h"

#include "app/frmBegin2.h"
#include "app/frmNewCollection.h"
#include "managers/mediafiles/frmWave.h"
#include "managers/music/frmMusic.h"
#include "managers/video/frmVideo.h"
#include "search/frmMusSearch.h"
#include "search/frmVideoSearch.h"
#include "search/frmWaveSearch.h"
#include "sort/frmMusicSort.h"
#include "sort/frmVideoSort.h"
#include "sort/frmWaveSort.h"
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
        music().showCollection();
        return true;
    case Kind::Video:
        video().showCollection();
        return true;
    case Kind::Wave:
    case Kind::Midi:
    case Kind::Graphic:
    case Kind::Mp3:
        wave().showCollection();
        return true;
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
