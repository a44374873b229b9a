// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/CollectionFile.h"
#include "collection/StoredText.h"

#include <cstdint>
#include <functional>

namespace zov {

// The encoding of the collection in use, for the session and for the
// windows' text crossings alike: set wherever a collection is opened, made,
// converted or its header read again.
void useEncoding(TextEncoding encoding);
// As the header's revision names it for a kind whose own revision is `kindRevision`.
void useEncodingOf(const Header& header, std::int16_t kindRevision);
// Told of every change of the encoding in use, until dropped.
int onEncodingChange(std::function<void(TextEncoding)> listener);
void dropEncodingListener(int id);
// The revision a write of the collection in use carries in its header.
std::int16_t revisionToWrite(std::int16_t kindRevision);

// New Collection's choice, remembered in the settings: what a new collection
// is made in, there and in a manager window's own New File.
TextEncoding newCollectionEncoding();
void rememberNewCollectionEncoding(TextEncoding encoding);

} // namespace zov
