// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/ListKind.h"

#include "browse/Numbers.h"
#include "collection/CollectionFile.h"
#include "print/StoredText.h"

#include <string>
#include <vector>

namespace zov {

// Turns the records of a collection into the text lines of a list printout. spoolItems settles the
// item count, reads the records from 1 up to it and passes them through itemEntries, which fills
// the one PrintLines buffer with either a single deleted line or the kind's own lines. The
// callback has to take those lines before the next record reuses the buffer. The functions in
// entry build single lines; those with a label put the value behind its fixed 20-character field.
std::string pageHeaderText(const ListKind& kind, std::string_view stamp)
{
    std::string text(kind.pageHeaderIndent);
    text += "Zovaria V";
    text += stamp;
    text += kind.pageHeaderSuffix;
    return text;
}

std::string listTitle(const ListKind& kind, std::string_view stamp)
{
    return "Zovaria V" + std::string(stamp) + std::string(kind.listTitleSuffix);
}

bool isDeletedItem(const ListKind& kind, ConstBytes record)
{
    // Nearly every item is not deleted, and its first byte says so already.
    const std::string_view text = storedText(record, kind.deletedField);
    // An empty marker has no first character to compare, so it skips this shortcut and goes to the
    // full comparison.
    if (!kind.deletedMarker.empty() && (text.empty() || text.front() != kind.deletedMarker.front()))
        return false;
    // The stored field is padded, so its trailing spaces go before the comparison; a marker that
    // itself ended in a space would never match.
    return withoutTrailingSpaces(text) == kind.deletedMarker;
}

int itemEntries(const ListKind& kind, ConstBytes record, int item, int count, PrintLines& lines)
{
    if (isDeletedItem(kind, record)) {
        // Entry 1, because entry 0 holds the page header text of the whole printout.
        entry::deleted(lines[1], item);
        return 1;
    }
    return kind.entries(record, item, count, lines);
}

namespace {

// A UTF-8 list holds UTF-8 only: a list entry of the program's own (the
// media types an INI file gives are Windows-1252) or a byte that another
// program stored reads as its Windows-1252 character, as it does on screen.
void wholeUtf8(PrintLines& lines, int n)
{
    for (int i = 1; i <= n; ++i) {
        std::string& line = lines[static_cast<std::size_t>(i)];
        // Only a line that is not valid UTF-8 is converted; converting a valid one too would
        // garble its multi-byte characters.
        if (!unicode::isUtf8(line))
            line = stored::toUtf8(line, TextEncoding::Utf8);
    }
}

} // namespace

Status spoolItems(const std::string& path, const ListKind& kind, int windowCount, PrintLines& lines,
                  const std::function<Status(PrintLines& lines, int n)>& printData)
{
    // A negative count tells nothing of the items: no list is made from it.
    auto damaged = [&path](int count) {
        return Status::failure("The collection file \"" + path + "\" is damaged: its header gives " +
                               std::to_string(count) + " items.");
    };
    if (!kind.countFromFile && windowCount < 0)
        return damaged(windowCount);
    // An empty window count succeeds without opening the file, and nothing reaches printData.
    if (!kind.countFromFile && windowCount == 0)
        return {};
    CollectionReader reader;
    if (Status s = reader.open(path, kind.recordLength); !s)
        return s;
    ConstBytes record;
    int count = windowCount;
    if (kind.countFromFile) {
        // Record 0 is the header, which is why the items below start at 1.
        if (Status s = reader.view(0, record); !s)
            return s;
        count = readInt16(record.data()); // the header's first field
        if (count < 0)
            return damaged(count);
    }
    for (int k = 1; k <= count; ++k) {
        if (Status s = reader.view(k, record); !s)
            return s;
        const int n = itemEntries(kind, record, k, count, lines);
        // The conversion has to come before printData, since the spool counts characters by the
        // encoding named in lines.
        if (lines.encoding == TextEncoding::Utf8)
            wholeUtf8(lines, n);
        // A failure here may also be the user's Cancel, which the callback reports as a Status;
        // either way the remaining items are not read.
        if (Status s = printData(lines, n); !s)
            return s;
    }
    return {};
}

namespace entry {

namespace {

void start(std::string& out, const Label& label)
{
    out.clear();
    out += label.field();
}

constexpr Label recordLabel{"Record #"};

} // namespace

void text(std::string& out, const Label& label, ConstBytes record, const Field& field)
{
    start(out, label);
    out += withoutTrailingSpaces(storedText(record, field));
}

void fullText(std::string& out, const Label& label, ConstBytes record, const Field& field)
{
    start(out, label);
    out += storedText(record, field);
}

void amount(std::string& out, const Label& label, ConstBytes record, const Field& field)
{
    start(out, label);
    appendTrimmedCurrencyText(out, getCurrency(record, field));
}

// The result is a view into the list, valid only while that list is unchanged. The sign is tested
// before the cast, which would turn -1 into a huge index.
std::string_view listText(const std::vector<std::string>& list, int position)
{
    if (position < 0 || static_cast<std::size_t>(position) >= list.size())
        return {};
    return withoutTrailingSpaces(list[static_cast<std::size_t>(position)]);
}

// A position outside the list leaves the label field with nothing after it.
void listValue(std::string& out, const Label& label, const std::vector<std::string>& list, int position)
{
    start(out, label);
    out += listText(list, position);
}

std::string flagText(std::int16_t value)
{
    if (value == 1)
        return "Yes";
    if (value == 0)
        return "No";
    return trimmedNumberText(static_cast<std::int64_t>(value));
}

void flag(std::string& out, const Label& label, std::int16_t value)
{
    start(out, label);
    out += flagText(value);
}

// The number of spaces must not be negative: the cast would make it a huge length.
void heading(std::string& out, int spaces, std::string_view text)
{
    out.clear();
    out.append(static_cast<std::size_t>(spaces), ' ');
    out += text;
}

// The text must not be a view into out, which is cleared before the text is added.
void listSlot(std::string& out, const Label& label, std::string_view text)
{
    start(out, label);
    out += withoutTrailingSpaces(text);
}

void separator(std::string& out)
{
    out.clear();
    out.append(5, ' ');
    out.append(70, '-');
}

void recordNumber(std::string& out, int item, int count)
{
    start(out, recordLabel);
    out += numberText(static_cast<std::int64_t>(item));
    out += " of";
    out += numberText(static_cast<std::int64_t>(count));
}

void deleted(std::string& out, int item)
{
    // Built without the label field, so there is no colon column and the number follows the "#"
    // directly.
    out = "Record #";
    out += numberText(static_cast<std::int64_t>(item));
    out += " Has been deleted.";
}

} // namespace entry
} // namespace zov
