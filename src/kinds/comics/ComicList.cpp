// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/comics/ComicList.h"

#include "kinds/comics/ComicRecord.h"
#include "print/StoredText.h"

#include <array>

namespace zov::comics {
namespace {

using entry::Label;

// Lays out one comic as a block of print lines: number, fields, note heading, notes, a blank line
// and a separator. listEntries fills lines the caller owns and returns the index of the separator,
// which tells how far the block reaches. listKind bundles it with the page texts, the record
// length and the deleted marker for the printing code. listEntries does not test for deletion
// itself.
constexpr Label nameLabel{"Comic Name"}, titleLabel{"Comic Title"}, publisherLabel{"Publisher"},
    dateLabel{"Aquisition Date"}, purchaseLabel{"Purchase Price"}, currentLabel{"Current Price"},
    artistsLabel{"Artists"}, heroesLabel{"Hero(es)"}, villainsLabel{"Villain(s)"}, firstLabel{"First Appearance"},
    baggedLabel{"Bagged"}, boardedLabel{"Boarded"};

// Built once at compile time. Slots count from 0 but the printed numbers from 1, so slot 0 gets
// number 1.
constexpr std::array<Label, noteCount> noteLabels = [] {
    std::array<Label, noteCount> labels;
    for (int i = 0; i < noteCount; ++i)
        labels[static_cast<std::size_t>(i)] = Label::slot("Note  ", i + 1);
    return labels;
}();

} // namespace

int listEntries(ConstBytes record, int item, int count, PrintLines& lines)
{
    // Filling starts at entry 1; entry 0 is left as the caller had it.
    entry::recordNumber(lines[1], item, count);
    entry::text(lines[2], nameLabel, record, BookTitle);
    entry::text(lines[3], titleLabel, record, ComicTitle);
    entry::text(lines[4], publisherLabel, record, Publisher);
    entry::text(lines[5], dateLabel, record, AquisitionDate);
    entry::amount(lines[6], purchaseLabel, record, PurchasePrice);
    entry::amount(lines[7], currentLabel, record, CurrentPrice);
    entry::text(lines[8], artistsLabel, record, Artists);
    entry::text(lines[9], heroesLabel, record, Heroes);
    entry::text(lines[10], villainsLabel, record, Villains);
    entry::text(lines[11], firstLabel, record, FirstAppearance);
    entry::flag(lines[12], baggedLabel, getInteger(record, Bagged));
    entry::flag(lines[13], boardedLabel, getInteger(record, Boarded));
    // The heading is printed even when no note follows it.
    entry::heading(lines[14], 35, "Notes");
    // Without notes the blank line lands in 15 and the separator in 16. With all five, the notes
    // take 15 to 19 and the separator 21, so the caller's lines must reach at least index 21.
    std::size_t next = 15;
    for (int i = 0; i < noteCount; ++i) {
        // The first unwritten or blank note ends the list, unlike in the export: with only notes 1
        // and 3 filled, just note 1 is printed.
        const std::string_view slot = storedText(record, note(i));
        if (slot.front() == '\0' || withoutTrailingSpaces(slot).empty())
            break;
        entry::listSlot(lines[next++], noteLabels[static_cast<std::size_t>(i)], slot);
    }
    lines[next++].clear();
    entry::separator(lines[next]);
    return static_cast<int>(next);
}

ListKind listKind()
{
    ListKind kind;
    kind.pageHeaderSuffix = " - Comic Collection Printout Page #";
    kind.listTitleSuffix = " - Comic Collection";
    kind.deletedMarker = deletedMarker;
    kind.deletedField = BookTitle;
    kind.recordLength = ComicRecord::length;
    kind.countFromFile = false;
    kind.entries = listEntries;
    return kind;
}

} // namespace zov::comics
