// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/CollectionFile.h"
#include "collection/Fields.h"
#include "collection/Status.h"
#include "collection/StoredText.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zov {

// The most items a sort takes: one fewer than a collection can hold.
inline constexpr int maxSortItems = maxItems - 1;

// Where a sort writes the sorted file, and where the collection as it was lies
// from the moment the two change names until it is deleted: the path up to
// and including its first "." (folders included), then "bak". A path without
// any "." gets ".bak" appended.
std::string backupPath(const std::string& collectionPath);

// What a sort is doing, for a progress window.
struct SortProgress
{
    enum class Stage
    {
        Reading, // item `done` of `total` is being read
        Sorting, // the pass by keys[key] over `total` items; one for each key, last rank first,
                 // all given before the passes run together as one sort
        Writing, // `done` 0: the file is about to be written; then item `done` of `total`
    };
    Stage stage;
    int done = 0;
    int total = 0;
    int key = -1;
};

// Makes one step of a sort fail as the file system would. Only tests set it.
struct SortFaults
{
    int failReadOfItem = 0;                       // 1-based; 0 for none
    std::optional<std::uint64_t> failWriteAtByte; // the write that reaches this offset of the new file stops there
    bool failRestore = false;                     // deleting the unfinished sorted copy fails as well
    int error = EIO;
};

// The bytes a text key of `width` stored bytes takes: a UTF-8 upper case can
// be a byte longer than its character ("\u0250" to "\u2C6F"), never more.
constexpr std::size_t upperKeyWidth(std::size_t width, TextEncoding encoding)
{
    return encoding == TextEncoding::Utf8 ? width + width / 2 : width;
}

// A text's upper case (stored::appendUpper) in exactly `width` bytes,
// blank-padded, so that texts whose upper case is shorter than their field
// compare as the blank-padded fields they are. `width` is at least
// upperKeyWidth of the text's size; `scratch` is reused between calls.
void upperKey(std::string_view text, TextEncoding encoding, std::size_t width, std::uint8_t* out, std::string& scratch);

// A key that orders by bytes made from its field rather than by the field's
// own bytes: `encode` writes `width` bytes for a record, and records order as
// those bytes do, compared as unsigned bytes (a text field that holds dates).
// A UTF-8 collection's records go through `encodeUtf8` where it is set.
struct KeyEncoding
{
    std::size_t width = 0;
    std::function<void(ConstBytes record, std::uint8_t* out)> encode;
    std::function<void(ConstBytes record, std::uint8_t* out)> encodeUtf8;
};

struct SortJob
{
    std::string path;
    std::size_t recordLength = 0;
    // Text or Integer fields, best rank first; only the keys that are ticked.
    std::vector<Field> keys;
    // Where it holds an entry with `encode` set for keys[i], key i orders by
    // that encoding; it may be shorter than `keys`, or empty.
    std::vector<KeyEncoding> encodings;
    // The kind's own format revision: with the header's it tells how the
    // collection stores its text (encodingOf). None: Windows-1252.
    std::optional<std::int16_t> kindRevision;
    // Compaction: a record for which this holds is left out. None: all stay.
    std::function<bool(ConstBytes record)> dropped;
    std::function<void(const SortProgress&)> progress;
    const SortFaults* faults = nullptr;
};

// Rewrites the collection at job.path in the order of job.keys, leaving out
// the dropped records; header.count gives the items to read, and the header
// written carries the count kept with the revision and stamp of `header`.
// It holds the collection's write lock throughout; a caller that read the
// header under the same lock knows its count is still the file's.
//
// Text keys compare upper-cased, byte by byte, over the whole field; Integer
// keys as signed 16-bit values; records equal in every key keep their order.
// A UTF-8 collection's text is upper-cased by Unicode's simple mapping and
// compared by code point, a shorter upper case as if blank-padded.
//
// `rewritten` (when given) tells whether the collection path now holds the
// sorted file; then header.count is the count kept. That is so on success and
// in one failure: the backup could not be deleted afterwards. Every other
// failure, and a kill at any moment, leaves the collection under its own name
// as it was.
Status sortCollection(const SortJob& job, Header& header, bool* rewritten = nullptr);

// How the messages of a replacement name what is done: "sorted", "sorting",
// "sort", and the doing as a noun, "sort" ("conversion").
struct ReplacementWords
{
    std::string_view done;
    std::string_view doing;
    std::string_view verb;
    std::string_view noun;
};
// Where a collection is replaced (the sort, a conversion): the file the path
// names, through a link; the new file beside it, at its backupPath; the
// permissions the new file takes.
struct ReplacementTarget
{
    std::string real;
    std::string made;
    unsigned mode = 0600;
};
// Refuses what a replacement must not touch, each with its message and
// "Nothing was changed.": a missing file, a folder or device, a file of more
// names than one, a file that may not be written, a name its backup would take.
Status replacementTarget(const std::string& path, const ReplacementWords& words, ReplacementTarget& target);
// The last step of replacing a collection (the sort, a conversion) once its
// new file is complete and synced at `made`, beside the collection at `real`
// (the file `path` names): the two change names in one step, or where the
// file system cannot exchange names the new file takes the name; the folder
// is synced and the old file, now at `made`, deleted. `replaced` tells
// whether the collection's name holds the new file. A failure before that
// is handed to `discard`, which removes the unfinished file and words it.
Status takeCollectionName(const std::string& path, const std::string& real, const std::string& made,
                          const ReplacementWords& words, bool& replaced,
                          const std::function<Status(const std::string& why)>& discard);

} // namespace zov
