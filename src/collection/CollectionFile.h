// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/Fields.h"
#include "collection/Status.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zov {

// Record 1 of every collection file. Only its first 12 bytes mean anything.
struct Header
{
    std::int16_t count = 0;
    std::int16_t revision = 0;
    std::string stamp = std::string(8, ' '); // exactly 8 characters

    bool operator==(const Header&) const = default;
};

inline constexpr std::size_t headerBytes = 12;
// Item numbers, counts and record numbers are 16-bit: the last item lives in
// record 32 767.
inline constexpr int maxItems = 32766;

// A collection file is a sequence of fixed-length records; item n is record
// n + 1. Every function opens the file, transfers whole records and closes it.
namespace collection {

bool exists(const std::string& path);

Status readHeader(const std::string& path, std::size_t recordLength, Header& header);
Status writeHeader(const std::string& path, std::size_t recordLength, const Header& header);

// A record that lies (partly) beyond the end of the file reads as zero bytes.
Status readItem(const std::string& path, std::size_t recordLength, int item, Bytes record);

// Writes item `item`; with `header` given, the header is written in the same
// opening of the file.
Status writeItem(const std::string& path, std::size_t recordLength, int item, ConstBytes record,
                 const Header* header = nullptr);

// Writes whole records, one after the other, as items first, first + 1 and
// so on, and then `header` when given, all in one opening of the file. The
// records are taken over rather than copied: a Load hands over megabytes.
Status writeItems(const std::string& path, std::size_t recordLength, int first, std::vector<std::uint8_t> records,
                  const Header* header = nullptr);

// Appends items after item `first - 1`, the last the collection holds, as
// `make` makes them: it hands each chunk of whole records to `put` (a
// failure of which it hands back) and then sets the header. With the header
// the file then holds the items; on any failure, of `put` or of `make`, the
// file is as it was, all in one opening of the file and under the write lock,
// as writeItems. The records are never held together: an import of tens of
// megabytes writes them as it makes them. A make that puts nothing writes
// nothing.
using PutRecords = std::function<Status(ConstBytes records)>;
Status appendItems(const std::string& path, std::size_t recordLength, int first,
                   const std::function<Status(const PutRecords& put, Header& header)>& make);

// Writes `header` and ends the file after its last item, header.count: the
// items appended after it (an import) are gone, in one opening of the file.
Status removeItemsAfter(const std::string& path, std::size_t recordLength, const Header& header);

// A header written with a lower item count than the file holds keeps the
// file's count: another program may have added items since the writer read
// the header. A writer that means to lower it (an undo of an added item, a
// new collection over an old file) says so for as long as this lives.
class CountMayFall
{
public:
    explicit CountMayFall(std::string path);
    ~CountMayFall();
    CountMayFall(const CountMayFall&) = delete;
    CountMayFall& operator=(const CountMayFall&) = delete;

private:
    std::string path_;
};

// Creates the file with a header of item count 0 when no file of that name
// exists; an existing file is left alone.
Status create(const std::string& path, std::size_t recordLength, std::int16_t revision, const std::string& stamp);

// A batch of writes that was cut short by a crash or a power cut leaves a
// journal beside the collection (journalPath), or in the user's state folder
// (keptJournalPath) when the collection's folder cannot be written. Both
// names follow links to the file itself. recover() puts back what the
// collection held before the batch and removes the journal, but only when
// the collection is as that batch left it; any other journal there (the
// collection copied over, changed or sorted since; a link, a pipe, a folder;
// a journal of an older version) is set aside under a name of its own and
// the collection is not touched. Every write recovers first; an opening
// should too, to say so. A journal whose
// collection another writer has locked is that writer's and is left alone.
std::string journalPath(const std::string& path);
std::string keptJournalPath(const std::string& path); // empty without a home folder
struct Recovery
{
    struct SetAside
    {
        std::string journal; // where it stood
        std::string keptAs;
        std::string why; // for the message: "it is not a plain file..."
    };
    bool rolledBack = false;
    std::vector<SetAside> setAside;
};
Status recover(const std::string& path, std::size_t recordLength, Recovery& done);
// What the user is told after a recovery; empty when there was nothing to do.
std::string recoveryMessage(const std::string& path, const Recovery& done);
std::string rolledBackMessage(const std::string& path);
std::string setAsideMessage(const std::string& path, const Recovery::SetAside& journal);

// Whether a file looks like a collection of a kind, before anything is
// written to it: its item count within 0 to 32 766, its revision one of the
// kind's two (Windows-1252 or UTF-8 text),
// and every item it counts held by its length. Empty when it does; else why
// not, for a message. A file that does not exist yet is a new collection.
std::string foreignReason(const std::string& path, std::size_t recordLength, std::int16_t revision);
// What a write refused for that reason tells: "\"Photo.MKX\" does not look
// like a music collection: ... Nothing was written to it."
std::string foreignMessage(const std::string& path, std::string_view kindName, const std::string& reason);
// A file opened although it looked like no collection: every write to it is
// refused, with a message naming it, until writes are allowed again (the
// file is opened anew, or made a new collection).
void refuseWrites(const std::string& path, const std::string& reason);
void allowWrites(const std::string& path);
// The refusal's message when writes to the file are refused; empty otherwise.
std::string writesRefused(const std::string& path);

// Every write of this process to a collection file is told to the listeners
// (an item list follows its collection so): the items written, first and
// count, or everyItem when the whole file may have changed; a header write
// alone tells a count of 0. Listeners are called after a write that
// succeeded, on the writing thread.
inline constexpr int everyItem = -1;
using ChangeListener = std::function<void(const std::string& path, int first, int count)>;
int addChangeListener(ChangeListener listener);
void removeChangeListener(int id);
// For writers that replace the file in their own way (the sort).
void changed(const std::string& path, int first = 1, int count = everyItem);

} // namespace collection

// Reads many items of one file in one opening, sequentially and in large
// blocks, for the actions that go through a whole collection.
class CollectionReader
{
public:
    CollectionReader() = default;
    ~CollectionReader();
    CollectionReader(const CollectionReader&) = delete;
    CollectionReader& operator=(const CollectionReader&) = delete;

    Status open(const std::string& path, std::size_t recordLength);
    // Items beyond the end of the file read as zero bytes.
    Status read(int item, Bytes record);
    // The same without a copy: `record` points into the reader's block and
    // stays valid until the next call.
    Status view(int item, ConstBytes& record);
    void close();

private:
    Status fill(std::uint64_t offset);

    int fd_ = -1;
    std::string path_;
    std::size_t recordLength_ = 0;
    std::string block_;
    std::uint64_t blockStart_ = 0;
    std::uint64_t blockEnd_ = 0; // bytes of the block that the file actually holds
};

} // namespace zov
