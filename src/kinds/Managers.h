// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

namespace zov {

class frmBookSearch;
class frmBookSort;
class frmBooks;
class frmComicSearch;
class frmComicSort;
class frmComics;
class frmCompParts;
class frmCompPartsSearch;
class frmCompPartsSort;
class frmMusSearch;
class frmMusic;
class frmMusicSort;
class frmSoftware;
class frmSoftwareSearch;
class frmSoftwareSort;
class frmVideo;
class frmVideoSearch;
class frmVideoSort;
class frmWave;
class frmWaveSearch;
class frmWaveSort;

// The kinds' windows: each manager window and its sort and search windows.
// Each is created when first needed and afterwards only hidden and shown
// again, so it keeps its contents between uses. The windows of a kind reach
// each other here; app's Forms hands them out to the rest of the program.
class Managers
{
public:
    static Managers& get();
    ~Managers();

    frmMusic& music();
    frmMusicSort& musicSort();
    frmMusSearch& musicSearch();
    frmVideo& video();
    frmVideoSort& videoSort();
    frmVideoSearch& videoSearch();
    frmComics& comics();
    frmComicSort& comicSort();
    frmComicSearch& comicSearch();
    frmCompParts& compParts();
    frmCompPartsSort& compPartsSort();
    frmCompPartsSearch& compPartsSearch();
    frmBooks& books();
    frmBookSort& bookSort();
    frmBookSearch& bookSearch();
    frmSoftware& software();
    frmSoftwareSort& softwareSort();
    frmSoftwareSearch& softwareSearch();
    frmWave& wave();
    frmWaveSort& waveSort();
    frmWaveSearch& waveSearch();

    // Destroys every window (tests start each case afresh).
    void reset();

private:
    Managers();
    struct Windows;
    std::unique_ptr<Windows> windows_;
};

} // namespace zov
