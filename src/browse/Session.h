// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/CollectionFile.h"
#include "collection/StoredText.h"

#include <cstdint>
#include <string>

namespace zov {

// The part of the shared state that knows no kind: what the sort run, the
// printout and the export read and write of the collection in use. The kinds'
// shared state (kinds/SharedState.h) adds a record buffer per kind.
struct Session
{
    std::string versionStamp = std::string(6, ' ');
    std::string collectionFolder; // where new collections are created
    std::string currentPath;      // the collection in use
    bool newCollection = false;   // the manager about to load was opened for a new name
    int subKind = 0;              // file-collection window: 0 parts, 1 wave, 2 MIDI, 3 graphic, 4 MP3
    Header header;                // of the collection in use, as last read or written
    TextEncoding encoding = TextEncoding::Windows1252; // of the collection in use, as its header's revision says
    std::int16_t currentRecord = -1;                   // item on screen; -1 in new-item mode
};

// The one session, which the kinds' shared state registers as it is made.
Session& session();
void useSession(Session& state);

} // namespace zov
