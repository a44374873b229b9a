// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browse/ItemTable.h"
#include "collection/CollectionFile.h"
#include "collection/Status.h"
#include "collection/StoredText.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zov {

// A text of an item that the other encoding cannot keep: a character it
// cannot hold, or the first character that would cross the end of the field.
struct Unfit
{
    enum class Why
    {
        NotHeld,
        TooLong,
    };
    int item = 0;
    std::string field;     // "Song List 3" for an element of an array
    std::string character; // as UTF-8
    Why why = Why::NotHeld;
};

struct ConversionJob
{
    std::string path;
    const TableKind* kind = nullptr; // its text fields are converted
    std::string_view kindName;       // "music", for a message
    std::int16_t kindRevision = 0;
    TextEncoding to = TextEncoding::Utf8;
    // Where the converted collection is written: empty to replace the
    // collection at `path` (the new file made beside it and exchanged with
    // it, as the sort does); else a new file that must not exist yet.
    std::string out;
    bool dryRun = false; // only look: nothing is written
    std::string stamp;   // the header's version stamp; empty keeps the file's
};

struct ConversionOutcome
{
    Header header;             // as written (or, for a dry run, as it would be)
    int converted = 0;         // live items with a text that changed
    std::vector<Unfit> unfit;  // when not empty, nothing was written
    bool alreadyThere = false; // the collection is in that encoding already; nothing written
};

// One live item's text fields in the other encoding, field by field of the
// kind's table: a text keeps its trailing blanks and zero bytes when it
// changes not (plain letters), and is otherwise stored whole characters
// blank-padded. Deleted items and other fields stay byte for byte. What
// cannot be kept is added to `unfit`; the record is then left as it was.
bool convertRecord(const TableKind& kind, Bytes record, TextEncoding from, TextEncoding to, int item,
                   std::vector<Unfit>& unfit);

// Converts a whole collection under its write lock, recovering a journal
// first. Refuses (failure) a file that is no collection of the kind; with
// any unfit text nothing is written and outcome.unfit names them all.
Status convertCollection(const ConversionJob& job, ConversionOutcome& outcome);

// The refusal of a conversion, one line an unfit text.
std::string unfitMessage(const std::string& path, const std::vector<Unfit>& unfit, TextEncoding to);

} // namespace zov
