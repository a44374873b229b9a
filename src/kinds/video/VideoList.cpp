// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/video/VideoList.h"

#include "browse/DateFormat.h"
#include "print/StoredText.h"

#include <array>
#include <memory>
#include <vector>

namespace zov::video {
namespace {

using entry::Label;

// Lays out one video record as the entries of the printed list and wraps that layout, with the
// kind's texts and record length, in a ListKind. Both public functions end in entriesWith and
// differ in the life of the date format: listEntries builds one per call, while listKind builds
// one that its callback shares. Entries 1 to 10 have fixed places; the movie titles, a blank entry
// and the separator follow.
constexpr Label labelTextLabel{"Label Text"}, publisherLabel{"Publisher"}, purchaseLabel{"Purchase Price"},
    currentLabel{"Current Price"}, mediaLabel{"Media Type"}, dateLabel{"Aquisition Date"}, notesLabel{"Notes"},
    commercialLabel{"Commercial"};

// Built at compile time, so printing only looks a label up. Slot 0 carries the number 1.
constexpr std::array<Label, movieCount> movieLabels = [] {
    std::array<Label, movieCount> labels;
    for (int i = 0; i < movieCount; ++i)
        labels[static_cast<std::size_t>(i)] = Label::slot("Movie ", i + 1);
    return labels;
}();

const std::vector<std::string>& mediaList()
{
    static const std::vector<std::string> list(mediaTypes.begin(), mediaTypes.end());
    return list;
}

// Returns the index of the separator, which depends on the titles printed: three titles take
// entries 11 to 13, the blank is 14 and 15 is returned. Ten titles give 22, so `lines` must reach
// that far.
int entriesWith(ConstBytes record, int item, int count, const dates::DateFormat& dates, PrintLines& lines)
{
    entry::recordNumber(lines[1], item, count);
    entry::text(lines[2], labelTextLabel, record, LabelText);
    entry::text(lines[3], publisherLabel, record, Publisher);
    entry::amount(lines[4], purchaseLabel, record, PurchasePrice);
    entry::amount(lines[5], currentLabel, record, CurrentPrice);
    entry::listValue(lines[6], mediaLabel, mediaList(), getInteger(record, MediaType));
    lines[7] = dateLabel.field();
    const std::size_t at = lines[7].size();
    dates.append(lines[7], getDouble(record, AquisitionDate));
    // Only the part after `at` is trimmed, so the blanks that belong to the label stay.
    lines[7].resize(at + withoutTrailingSpaces(std::string_view(lines[7]).substr(at)).size());
    entry::text(lines[8], notesLabel, record, Notes);
    entry::flag(lines[9], commercialLabel, getInteger(record, Commercial));
    // The heading is printed even when no movie follows it.
    entry::heading(lines[10], 35, "Movie List");
    std::size_t next = 11;
    for (int i = 0; i < movieCount; ++i) {
        const std::string_view slot = storedText(record, movie(i));
        if (slot.front() == '\0')
            break;
        // Trimmed once: the slot's own trim then stops at its first word.
        const std::string_view title = withoutTrailingSpaces(slot);
        // A slot of blanks ends the list just as one starting with a zero byte does; slots after
        // it are not looked at.
        if (title.empty())
            break;
        entry::listSlot(lines[next++], movieLabels[static_cast<std::size_t>(i)], title);
    }
    lines[next++].clear();
    entry::separator(lines[next]);
    return static_cast<int>(next);
}

} // namespace

int listEntries(ConstBytes record, int item, int count, const DateStyle& style, PrintLines& lines)
{
    return entriesWith(record, item, count, dates::DateFormat(style.datePattern, style.timePattern), lines);
}

ListKind listKind(const DateStyle& style)
{
    // The date patterns are taken apart once for the whole list.
    auto shared = std::make_shared<const dates::DateFormat>(style.datePattern, style.timePattern);
    ListKind kind;
    kind.pageHeaderSuffix = " - Video Collection Printout Page #";
    kind.listTitleSuffix = " - Video Collection";
    kind.pageHeaderIndent = "     ";
    kind.deletedMarker = deletedMarker;
    kind.deletedField = LabelText;
    kind.recordLength = VideoRecord::length;
    kind.countFromFile = false;
    // The callback holds its own share of the date format, which therefore lives as long as any
    // copy of the callback.
    kind.entries = [shared](ConstBytes record, int item, int count, PrintLines& lines) {
        return entriesWith(record, item, count, *shared, lines);
    };
    return kind;
}

} // namespace zov::video
