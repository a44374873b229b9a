// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browse/Session.h"
#include "kinds/books/BookRecord.h"
#include "kinds/comics/ComicRecord.h"
#include "kinds/compparts/CompPartsRecord.h"
#include "kinds/mediafiles/MediaFileRecord.h"
#include "kinds/music/MusicRecord.h"
#include "kinds/software/SoftwareRecord.h"
#include "kinds/video/VideoRecord.h"

namespace zov {

// What every window reads and writes to pass the open collection along.
struct SharedState : Session
{
    // One record buffer per kind: the item on screen.
    MusicRecord music;
    VideoRecord video;
    ComicRecord comics;
    CompPartsRecord compParts;
    BookRecord books;
    SoftwareRecord software;
    MediaFileRecord mediaFile;
};

SharedState& shared();

} // namespace zov
