// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Kinds.h"
#include "browse/Hooks.h"

#include <functional>
#include <memory>

class QWidget;

namespace zov {

class frmBegin2;
class frmCompParts;
class frmCompPartsSearch;
class frmCompPartsSort;
class frmBookSearch;
class frmBookSort;
class frmBooks;
class frmMusic;
class frmMusicSort;
class frmMusSearch;
class frmNewCollection;
class frmVideo;
class frmVideoSearch;
class frmVideoSort;
class frmComics;
class frmComicSearch;
class frmComicSort;
class frmSoftware;
class frmSoftwareSearch;
class frmSoftwareSort;
class frmWave;
class frmWaveSearch;
class frmWaveSort;

// The program's windows. Each is created when first needed and afterwards
// only hidden and shown again, so it keeps its contents between uses. The
// kinds' windows are kept by Managers, where they reach each other; these
// hand them out to the rest of the program.
class Forms
{
public:
    static Forms& get();
    ~Forms();

    frmBegin2& launcher();
    frmNewCollection& newCollection();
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

    // The launcher prepares the New Collection dialog afresh; a manager
    // window shows it as it was last left.
    // `caller` is where Cancel returns to; the launcher when none.
    void showNewCollection(bool fromLauncher, QWidget* caller = nullptr);
    void discardNewCollection();

    // The manager window of a kind, or nullptr while the kind has none.
    QWidget* manager(Kind kind);
    // Runs the load sequence of the kind's manager window for the current
    // collection and shows it; false when the kind has no window yet or the
    // collection could not be created (no window is shown then). A
    // collection opened goes first on the recent collections.
    bool showManager(Kind kind);

    // Destroys every window (tests start each case afresh).
    void reset();

private:
    Forms();
    bool openManager(Kind kind);
    struct Windows;
    std::unique_ptr<Windows> windows_;
};

} // namespace zov
