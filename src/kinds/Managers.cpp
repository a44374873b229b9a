// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/Managers.h"

#include "kinds/books/frmBookSearch.h"
#include "kinds/books/frmBookSort.h"
#include "kinds/books/frmBooks.h"
#include "kinds/comics/frmComicSearch.h"
#include "kinds/comics/frmComicSort.h"
#include "kinds/comics/frmComics.h"
#include "kinds/compparts/frmCompParts.h"
#include "kinds/compparts/frmCompPartsSearch.h"
#include "kinds/compparts/frmCompPartsSort.h"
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

namespace zov {
namespace {

// Owns one window of each type listed in Windows and creates it when it is first asked for. Every
// accessor passes its own pointer to made, which fills an empty one and returns the object.
// Managers::get gives the single owner, and reset replaces the whole set, after which the
// accessors start again with empty pointers.
template <typename T> T& made(std::unique_ptr<T>& window)
{
    // The pointer stays null until T's constructor has returned, so that constructor must not ask
    // Managers for the very window being built: it would come back here and start another.
    if (!window)
        window = std::make_unique<T>();
    return *window;
}

} // namespace

// Defined here so that the header needs only forward declarations of the window classes. Members
// are destroyed in reverse order, so within a kind the search and sort windows go before their
// manager window.
struct Managers::Windows
{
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
    std::unique_ptr<frmCompPartsSort> compPartsSort;
    std::unique_ptr<frmCompPartsSearch> compPartsSearch;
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

// Allocates only the empty pointers; no window is built yet.
Managers::Managers() : windows_(std::make_unique<Windows>()) {}
// Defaulted here rather than in the header, because unique_ptr needs the complete Windows type to
// delete it.
Managers::~Managers() = default;

Managers& Managers::get()
{
    static Managers managers;
    return managers;
}

// The reference stays valid until reset; the same holds for the accessors below.
frmMusic& Managers::music()
{
    return made(windows_->music);
}

frmMusicSort& Managers::musicSort()
{
    return made(windows_->musicSort);
}

frmMusSearch& Managers::musicSearch()
{
    return made(windows_->musicSearch);
}

frmVideo& Managers::video()
{
    return made(windows_->video);
}

frmVideoSort& Managers::videoSort()
{
    return made(windows_->videoSort);
}

frmVideoSearch& Managers::videoSearch()
{
    return made(windows_->videoSearch);
}

frmComics& Managers::comics()
{
    return made(windows_->comics);
}

frmComicSort& Managers::comicSort()
{
    return made(windows_->comicSort);
}

frmComicSearch& Managers::comicSearch()
{
    return made(windows_->comicSearch);
}

frmCompParts& Managers::compParts()
{
    return made(windows_->compParts);
}

frmCompPartsSort& Managers::compPartsSort()
{
    return made(windows_->compPartsSort);
}

frmCompPartsSearch& Managers::compPartsSearch()
{
    return made(windows_->compPartsSearch);
}

frmBooks& Managers::books()
{
    return made(windows_->books);
}

frmBookSort& Managers::bookSort()
{
    return made(windows_->bookSort);
}

frmBookSearch& Managers::bookSearch()
{
    return made(windows_->bookSearch);
}

frmSoftware& Managers::software()
{
    return made(windows_->software);
}

frmSoftwareSort& Managers::softwareSort()
{
    return made(windows_->softwareSort);
}

frmSoftwareSearch& Managers::softwareSearch()
{
    return made(windows_->softwareSearch);
}

frmWave& Managers::wave()
{
    return made(windows_->wave);
}

frmWaveSort& Managers::waveSort()
{
    return made(windows_->waveSort);
}

frmWaveSearch& Managers::waveSearch()
{
    return made(windows_->waveSearch);
}

void Managers::reset()
{
    // The new empty set is in place before the old one is deleted, so a window that calls an
    // accessor while being destroyed reaches the new set. References handed out earlier dangle
    // afterwards.
    windows_ = std::make_unique<Windows>();
}

} // namespace zov
