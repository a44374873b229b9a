#pragma once

#include "collection/CollectionFile.h"
#include "kinds/books/BookRecord.h"
#include "kinds/comics/ComicRecord.h"
#include "kinds/compparts/CompPartsRecord.h"
#include "kinds/mediafiles/MediaFileRecord.h"
#include "kinds/music/MusicRecord.h"
#include "kinds/software/SoftwareRecord.h"
#include "kinds/video/VideoRecord.h"

#include <cstdint>
#include <string>

namespace zov {

// What every window reads and writes to pass the open collection along.
struct SharedState
{
    std::string versionStamp = std::string(6, ' ');
    std::string collectionFolder;    // where new collections are created
    std::string currentPath;         // the collection in use
    bool newCollection = false;      // the manager about to load was opened for a new name
    int subKind = 0;                 // file-collection window: 0 parts, 1 wave, 2 MIDI, 3 graphic, 4 MP3
    Header header;                   // of the collection in use, as last read or written
    std::int16_t currentRecord = -1; // item on screen; -1 in new-item mode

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
