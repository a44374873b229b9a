// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/software/SoftwareList.h"

#include "browse/Numbers.h"
#include "print/StoredText.h"

#include <array>
#include <vector>

namespace zov::software {
namespace {

using entry::Label;

constexpr Label diskLabelLabel{"Disk Label"}, publisherLabel{"Publisher"}, purchaseLabel{"Purchase Price"},
    currentLabel{"Current Price"}, mediaLabel{"Media Type"}, notesLabel{"Notes"}, commercialLabel{"Commercial"},
    cdRequiredLabel{"CD Required"}, sharewareLabel{"Shareware"};

// The lambda runs at compile time. Index i carries the number i + 1, so slot 0 is labelled Program
// 1 and slot 9 Program 10.
constexpr std::array<Label, programCount> programLabels = [] {
    std::array<Label, programCount> labels;
    for (int i = 0; i < programCount; ++i)
        labels[static_cast<std::size_t>(i)] = Label::slot("Program ", i + 1);
    return labels;
}();

// Copies the views of mediaTypes into owned strings on the first call; later calls return the same
// vector, so the reference stays valid between items.
const std::vector<std::string>& mediaList()
{
    static const std::vector<std::string> list(mediaTypes.begin(), mediaTypes.end());
    return list;
}

// A label field and the trimmed number text of a whole-number price.
void wholeNumber(std::string& out, const Label& label, ConstBytes record, const Field& field)
{
    // Both parts are appended, so text already in the entry has to go first.
    out.clear();
    out += label.field();
    out += trimmedNumberText(std::int64_t{getInteger(record, field)});
}

} // namespace

// Entries 1 to 11 have fixed places and entry 0 is not touched here; programs start at 12. An item
// without programs has its blank entry at 12 and returns 13; three programs fill 12 to 14 and
// return 16; all ten return 23, the highest index used.
int listEntries(ConstBytes record, int item, int count, PrintLines& lines)
{
    entry::recordNumber(lines[1], item, count);
    entry::text(lines[2], diskLabelLabel, record, DiskLabel);
    entry::text(lines[3], publisherLabel, record, Publisher);
    wholeNumber(lines[4], purchaseLabel, record, PurchasePrice);
    wholeNumber(lines[5], currentLabel, record, CurrentPrice);
    entry::listValue(lines[6], mediaLabel, mediaList(), getInteger(record, MediaType));
    entry::text(lines[7], notesLabel, record, Notes);
    entry::flag(lines[8], commercialLabel, getInteger(record, Commercial));
    entry::flag(lines[9], cdRequiredLabel, getInteger(record, CDRequired));
    entry::flag(lines[10], sharewareLabel, getInteger(record, Shareware));
    // The heading is printed even when no program follows it.
    entry::heading(lines[11], 35, "Program List");
    std::size_t next = 12;
    for (int i = 0; i < programCount; ++i) {
        const std::string_view slot = storedText(record, program(i));
        // Stops at the first slot that was never written or holds only blanks, so a program after
        // a gap is not printed. The export differs: it skips an unwritten slot and goes on.
        if (slot.front() == '\0' || withoutTrailingSpaces(slot).empty())
            break;
        entry::listSlot(lines[next++], programLabels[static_cast<std::size_t>(i)], slot);
    }
    lines[next++].clear();
    entry::separator(lines[next]);
    return static_cast<int>(next);
}

ListKind listKind()
{
    ListKind kind;
    kind.pageHeaderSuffix = " - Software Collection Printout Page #";
    kind.listTitleSuffix = " - Software Collection";
    kind.deletedMarker = deletedMarker;
    kind.deletedField = DiskLabel;
    kind.recordLength = SoftwareRecord::length;
    // The window passes the count from its own header to printList and previewList.
    kind.countFromFile = false;
    kind.entries = listEntries;
    return kind;
}

} // namespace zov::software
