// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/music/MusicList.h"

#include "kinds/music/MusicRecord.h"
#include "print/StoredText.h"

#include <array>
#include <memory>

namespace zov::music {
namespace {

using entry::Label;

// Lays one album record out as print entries and packs that layout, with the titles and the
// deleted marker, into a ListKind. Entries 1 to 12 have fixed places; the loan block and the song
// list appear only when the record calls for them, so what follows is placed by a running index.
// listEntries returns the index of the closing separator, which tells how far the album reaches.
// listKind binds the two text lists into the callback, so that a caller passes only the record,
// its numbers and the lines.
constexpr Label artistLabel{"Artist"}, albumLabel{"Album Title"}, companyLabel{"Record Company"},
    barCodeLabel{"Bar Code/ID"}, dateLabel{"Aquisition Date"}, costLabel{"Aquisition Cost"},
    priceLabel{"Current Price"}, mediaLabel{"Media Type"}, notesLabel{"Notes"}, bookletLabel{"Has Booklet"},
    genreLabel{"Genre"}, borrowerLabel{"Borrower"}, loanedLabel{"Loaned On"}, dueLabel{"Due Back On"},
    bookLoanedLabel{"Book Loaned"};

// Built at compile time. Slots count from 0 and labels from 1, so slot 0 is given the number 1.
constexpr std::array<Label, songCount> songLabels = [] {
    std::array<Label, songCount> labels;
    for (int i = 0; i < songCount; ++i)
        labels[static_cast<std::size_t>(i)] = Label::slot("Song ", i + 1);
    return labels;
}();

} // namespace

int listEntries(ConstBytes record, int item, int count, const std::vector<std::string>& mediaTypes,
                const std::vector<std::string>& genreList, PrintLines& lines)
{
    entry::recordNumber(lines[1], item, count);
    entry::text(lines[2], artistLabel, record, Artist);
    entry::text(lines[3], albumLabel, record, AlbumTitle);
    entry::text(lines[4], companyLabel, record, RecordCompany);
    entry::text(lines[5], barCodeLabel, record, BarCode);
    entry::text(lines[6], dateLabel, record, AquisitionDate);
    entry::amount(lines[7], costLabel, record, AquisitionCost);
    entry::amount(lines[8], priceLabel, record, CurrentPrice);
    entry::listValue(lines[9], mediaLabel, mediaTypes, getInteger(record, MediaType));
    entry::text(lines[10], notesLabel, record, Notes);
    // Kept in a variable because it also decides whether the loan block has a Book Loaned line.
    const std::int16_t booklet = getInteger(record, HasBooklet);
    entry::flag(lines[11], bookletLabel, booklet);
    entry::listValue(lines[12], genreLabel, genreList, getInteger(record, Genre));
    // The next free entry. It stays 13 for an album that is not on loan; the loan block moves it
    // to 24, or to 25 when there is a booklet and so a Book Loaned line.
    std::size_t next = 13;
    if (getInteger(record, CurrentlyLoaned) == 1) {
        entry::heading(lines[13], 31, "Currently Loaned!");
        entry::fullText(lines[14], borrowerLabel, record, Borrower);
        entry::fullText(lines[15], loanedLabel, record, LoanedOn);
        entry::fullText(lines[16], dueLabel, record, DueBackOn);
        next = 17;
        if (booklet == 1)
            entry::flag(lines[next++], bookLoanedLabel, getInteger(record, BookLoaned));
        // The loan block takes seven more lines than it prints.
        for (int i = 0; i < 7; ++i)
            lines[next++].clear();
    }
    // One slot with a non-zero first byte is enough for the heading. The loop stops at the first
    // such slot.
    bool everWritten = false;
    for (int i = 0; i < songCount && !everWritten; ++i)
        everWritten = record[song(i).offset] != 0;
    if (everWritten) {
        entry::heading(lines[next++], 35, "Song List");
        for (int i = 0; i < songCount; ++i) {
            const std::string_view slot = storedText(record, song(i));
            // The list ends at the first slot that is empty or holds only spaces, so the entries
            // printed are an unbroken run from song 1.
            if (slot.front() == '\0' || withoutTrailingSpaces(slot).empty())
                break;
            entry::listSlot(lines[next++], songLabels[static_cast<std::size_t>(i)], slot);
        }
    }
    // An album with no loan and no songs has its blank at 13 and the separator at 14. On loan with
    // a booklet and three songs, the heading is at 25, the songs at 26 to 28, the blank at 29 and
    // the separator at 30. PrintLines must have room for the longest case, with every song slot
    // filled.
    lines[next++].clear();
    entry::separator(lines[next]);
    return static_cast<int>(next);
}

ListKind listKind(std::vector<std::string> mediaTypes)
{
    struct Lists
    {
        std::vector<std::string> mediaTypes;
        std::vector<std::string> genres;
    };
    // The callback outlives this function, so it shares ownership of the lists. Copies of the
    // callback point to the same constant lists and do not duplicate the strings.
    auto lists = std::make_shared<const Lists>(
        Lists{std::move(mediaTypes), std::vector<std::string>(genres.begin(), genres.end())});
    ListKind kind;
    kind.pageHeaderSuffix = " - Music Collection Printout Page #";
    kind.listTitleSuffix = " - Music Collection";
    kind.deletedMarker = deletedMarker;
    kind.deletedField = Artist;
    kind.recordLength = MusicRecord::length;
    kind.countFromFile = true;
    kind.entries = [lists](ConstBytes record, int item, int count, PrintLines& lines) {
        return listEntries(record, item, count, lists->mediaTypes, lists->genres, lines);
    };
    return kind;
}

} // namespace zov::music
