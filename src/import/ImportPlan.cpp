// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/ImportPlan.h"

#include "browse/DateText.h"
#include "browse/Numbers.h"
#include "collection/Cp1252.h"
#include "collection/StoredText.h"
#include "collection/WriteLock.h"
#include "import/Memory.h"
#include "import/Utf8.h"
#include "print/StoredText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <new>

namespace zov::imports {
namespace {

// What the window stores for an empty acquisition date box: 1/1/80.
constexpr double emptyDateSerial = 29221.0;

// Quotes a value for a message, cut to at most 60 bytes so that a long cell does not swamp it.
std::string quoted(std::string_view s)
{
    constexpr std::size_t most = 60;
    if (s.size() <= most)
        return "\"" + std::string(s) + "\"";
    // Steps back while the first byte to be dropped continues a UTF-8 character, so that none is
    // split. With a two-byte character at bytes 59 and 60, the cut moves from 60 to 59 and the
    // whole character goes.
    std::size_t cut = most;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80)
        --cut;
    return "\"" + std::string(s.substr(0, cut)) + "...\"";
}

// Line breaks are taken off at the end but not at the front, where just blanks and tabs go.
std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// Gathers the bytes with OR, eight at a time and then the remainder singly, and looks at their
// high bits once at the end. The memcpy reads a word from an address that need not be aligned. An
// empty text counts as ASCII.
bool ascii(std::string_view s)
{
    std::uint64_t high = 0;
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, s.data() + i, 8);
        high |= word;
    }
    for (; i < s.size(); ++i)
        high |= static_cast<unsigned char>(s[i]);
    return (high & 0x8080808080808080ull) == 0;
}

// Whether every byte is ASCII from the blank on, eight at a time: such a text
// needs neither the control character check nor a conversion.
bool printableAscii(std::string_view s)
{
    constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    std::uint64_t bad = 0;
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, s.data() + i, 8);
        // A byte below the blank borrows into its top bit; one from 0x80 has it.
        bad |= (word - ones * 0x20) | word;
    }
    for (; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        bad |= (c < 0x20 || c >= 0x80) ? 0x80 : 0;
    }
    return (bad & highs) == 0;
}

// The characters of a text that Windows-1252 cannot hold, each once, quoted.
std::string unheldCharacters(std::string_view utf8)
{
    std::vector<char32_t> seen;
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::size_t at = i;
        const char32_t cp = utf8::next(utf8, i);
        // A character already listed is passed over, so a text full of the same one names it once.
        if (cp1252::holds(cp) || std::find(seen.begin(), seen.end(), cp) != seen.end())
            continue;
        seen.push_back(cp);
        // Five characters are named; the sixth different one becomes the dots and ends the search.
        if (seen.size() > 5) {
            out += ", ...";
            break;
        }
        if (!out.empty())
            out += ", ";
        out += "\"" + std::string(utf8.substr(at, i - at)) + "\"";
    }
    return out;
}

// The characters of the first `bytes` bytes of a UTF-8 text.
std::size_t characters(std::string_view utf8, std::size_t bytes)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < bytes; ++i)
        n += (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80;
    return n;
}

// The first control character of a text that no box takes, named; empty
// when there is none. A text of several lines holds tabs and line breaks.
std::string untypable(std::string_view text, bool severalLines)
{
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 || (severalLines && (c == '\t' || c == '\r' || c == '\n')))
            continue;
        if (c == 0)
            return "a NUL character";
        constexpr char digits[] = "0123456789ABCDEF";
        return std::string("the control character U+00") + digits[c >> 4] + digits[c & 15];
    }
    return {};
}

// A number as a whole text: blanks, a sign, digits with one decimal point,
// an exponent; nothing else. The platform's decimal point counts as ".", and
// so does the comma of a ";" file or of a text that cannot mean thousands.
bool numberText(std::string_view text, const ShowStyle& style, char separator, std::string& out)
{
    text = trimmed(text);
    out.assign(text);
    if (style.decimalPoint != "." && out.find('.') == std::string::npos) {
        if (const auto p = out.find(style.decimalPoint); p != std::string::npos)
            out.replace(p, style.decimalPoint.size(), ".");
    }
    if (const auto comma = out.find(','); comma != std::string::npos && out.find('.') == std::string::npos &&
                                          out.find(',', comma + 1) == std::string::npos) {
        const std::size_t after = out.size() - comma - 1;
        if (separator == ';' || after != 3)
            out[comma] = '.';
        else
            out.erase(comma, 1); // "1,000"
    }
    std::size_t i = 0;
    if (i < out.size() && (out[i] == '+' || out[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < out.size() && out[i] >= '0' && out[i] <= '9')
        ++i, ++digits;
    if (i < out.size() && out[i] == '.') {
        ++i;
        while (i < out.size() && out[i] >= '0' && out[i] <= '9')
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < out.size() && (out[i] == 'e' || out[i] == 'E')) {
        ++i;
        if (i < out.size() && (out[i] == '+' || out[i] == '-'))
            ++i;
        std::size_t e = 0;
        while (i < out.size() && out[i] >= '0' && out[i] <= '9')
            ++i, ++e;
        if (e == 0)
            return false;
    }
    return i == out.size();
}

// One slot of an array field as a field of its own. The count of 1 makes the code that stores and
// shows single fields treat it like one. An element of -1, which stands for the whole array, gives
// slot 0.
ItemField elementOf(const ItemField& f, int element)
{
    ItemField e = f;
    e.field = f.field.element(static_cast<std::size_t>(std::max(element, 0)));
    e.count = 1;
    return e;
}

// A stored text as it is compared: up to a NUL, without the blanks that pad it.
std::string_view paddedText(ConstBytes record, const Field& f)
{
    std::string_view s = textView(record, f);
    if (const void* nul = std::memchr(s.data(), 0, s.size()))
        s = s.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - s.data()));
    return withoutTrailingSpaces(s);
}

// The main fields of a record exactly as stored, but for their padding.
void appendKey(std::span<const Field> fields, ConstBytes record, std::string& key)
{
    key.clear();
    for (const Field& f : fields) {
        key.append(paddedText(record, f));
        key += '\x1F';
    }
}

std::uint64_t mix(std::uint64_t h, std::string_view bytes)
{
    for (char c : bytes)
        h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    return (h ^ 0x1F) * 0x100000001B3ull;
}

// A digest of one field as it compares: texts without their padding, the
// other fields byte for byte.
std::uint64_t digest(const ItemField& f, ConstBytes record)
{
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (int e = 0; e < f.count; ++e) {
        const Field one = f.field.element(static_cast<std::size_t>(e));
        if (one.type == FieldType::Text)
            h = mix(h, paddedText(record, one));
        else
            h = mix(h, {reinterpret_cast<const char*>(record.data() + one.offset), one.width});
    }
    return h;
}

// The marker is looked for in the kind's first field. A kind without a marker has to be turned
// away first, or an item whose first field is blank would equal the empty marker and count as
// deleted.
bool deleted(const ImportKind& kind, ConstBytes record)
{
    if (kind.deletedMarker.empty() || kind.fields.empty())
        return false;
    return withoutTrailingSpaces(textView(record, kind.fields[0].field)) == kind.deletedMarker;
}

// What a value that does not fit its field brings.
struct Problem
{
    std::string what;
    bool tooLong = false;      // a text longer than its field, not to be cut
    bool unheld = false;       // characters a collection file cannot hold
    bool unicodeHolds = false; // they are characters a Unicode collection would hold
    explicit operator bool() const { return !what.empty(); }
};

class Planner
{
public:
    Planner(const ImportKind& kind, const Source& source, const Mapping& mapping, const Options& options,
            const Existing& existing, const RecordSink* sink = nullptr, std::size_t chunkBytes = 0)
        : kind_(kind), source_(source), mapping_(mapping), options_(options), existing_(existing),
          length_(kind.recordLength), blank_(kind.recordLength, 0), sink_(sink), chunkBytes_(chunkBytes)
    {
        // A new item as the window's Clear leaves it and Write Data writes it.
        Bytes blank(blank_);
        for (const ItemField& f : kind.fields) {
            for (int e = 0; e < f.count; ++e) {
                const Field field = f.field.element(static_cast<std::size_t>(e));
                if (f.shown == Shown::List)
                    setInteger(blank, field, -1);
                else if (f.field.type == FieldType::Date)
                    setDouble(blank, field, emptyDateSerial);
                else if (f.field.type == FieldType::Text)
                    setText(blank, field, "");
            }
        }
        for (const NewItemValue& v : kind.newItem) {
            if (v.field.type == FieldType::Text)
                setText(blank, v.field, v.today ? monthDayYear(options.year, options.month, options.day) : v.text);
            else
                setInteger(blank, v.field, static_cast<std::int16_t>(v.position));
        }
        scratch_ = blank_;
        for (const ItemField& f : kind.fields) {
            const std::size_t bytes = f.field.width * static_cast<std::size_t>(std::max(f.count, 1));
            const auto at = blank_.begin() + static_cast<std::ptrdiff_t>(f.field.offset);
            blankText_.push_back(
                f.field.type == FieldType::Text &&
                std::all_of(at, at + static_cast<std::ptrdiff_t>(bytes), [](std::uint8_t b) { return b == ' '; }));
        }
        keepEntryKeys();
        isMain_.assign(kind.fields.size(), false);
        for (const Field& m : kind.mainFields) {
            for (std::size_t i = 0; i < kind.fields.size(); ++i) {
                if (kind.fields[i].field.offset == m.offset) {
                    main_.push_back(kind.fields[i].field);
                    isMain_[i] = true;
                }
            }
        }
    }

    Plan run()
    {
        Plan plan;
        plan.recordLength = length_;
        if (sink_) {
            // One chunk, used over and over: fresh memory costs more than the copying.
            plan.records.reserve(chunkBytes_ + length_);
        } else {
            // Room for as many items as there are rows, up to what a collection holds:
            // a large import is not copied over and over as it grows.
            plan.records.reserve(std::min<std::size_t>(source_.rows.size(), maxItems) * length_);
            preferHugePages(plan.records.data(), plan.records.capacity());
        }
        plan.itemOfRow.assign(source_.rows.size(), -1);
        plan.slotOfRow.assign(source_.rows.size(), -1);
        given_.assign(kind_.fields.size(), 0);
        rowGiven_.assign(kind_.fields.size(), 0);
        int lastItem = -1;
        std::size_t lastRow = source_.rows.size(); // the last row taken into lastItem
        const int listColumn = oneARowColumn();
        for (std::size_t r = 0; r < source_.rows.size(); ++r) {
            const Row& row = source_.rows[r];
            touchedCount_ = 0;
            std::fill(rowGiven_.begin(), rowGiven_.end(), 0);
            warnings_.clear();
            unheld_ = false;
            problems_.clear();
            perRowField_ = -1;
            entryRow_ = false;
            // A row that gives what the row before gave but for its list
            // entry (the export's songs) adds the entry to the same item:
            // what else it gives was read, checked and compared once already.
            if (listColumn >= 0 && lastRow + 1 == r && sameButTheList(row, source_.rows[lastRow], listColumn)) {
                const Target t = mapping_[static_cast<std::size_t>(listColumn)];
                storeEntry(kind_.fields[static_cast<std::size_t>(t.field)], t.field,
                           source_.cellsOf(row)[static_cast<std::size_t>(listColumn)].text);
                if (problems_.empty())
                    addEntry(plan, lastItem, r);
                finishRow(plan, r);
                if (plan.itemOfRow[r] >= 0)
                    lastRow = r;
                continue;
            }
            fill(row);
            if (problems_.empty() && deleted(kind_, scratch_)) {
                plan.deleted.push_back(r);
            } else if (problems_.empty()) {
                // Rows giving one list entry each join the item of the row
                // before while they agree with it; any other row is an item
                // of its own, for two rows of one file are two items.
                if (listColumn >= 0 && entryRow_ && lastItem >= 0 && lastRow + 1 == r && agrees(plan)) {
                    addEntry(plan, lastItem, r);
                    if (plan.itemOfRow[r] >= 0)
                        lastRow = r;
                } else {
                    if (lastItem >= 0)
                        complete(plan, lastItem, r);
                    const int item = plan.items++;
                    lastItem = item;
                    firstRow_ = r;
                    std::fill(given_.begin(), given_.end(), 0);
                    slotsUsed_ = 0;
                    if (perRowField_ >= 0) {
                        std::memcpy(scratch_.data() + perRowSlot(0).offset, perRowBytes_.data(), perRowSlot(0).width);
                        plan.slotOfRow[r] = 0;
                        slotsUsed_ = 1;
                    }
                    // The item being made is the last record held.
                    plan.records.insert(plan.records.end(), scratch_.begin(), scratch_.end());
                    plan.itemOfRow[r] = item;
                    lastRow = r;
                }
                if (plan.itemOfRow[r] >= 0) {
                    for (std::size_t f = 0; f < given_.size(); ++f)
                        given_[f] |= rowGiven_[f];
                    if (perRowField_ >= 0)
                        given_[static_cast<std::size_t>(perRowField_)] = 1;
                }
            }
            finishRow(plan, r);
            // Only what this row wrote goes back to blank; a row that wrote
            // many fields (a full export's) is done sooner with one copy.
            std::size_t wrote = 0;
            for (const Touched& t : touched())
                wrote += t.field.width;
            if (wrote >= length_ / 4) {
                std::memcpy(scratch_.data(), blank_.data(), length_);
            } else {
                for (const Touched& t : touched())
                    std::memcpy(scratch_.data() + t.field.offset, blank_.data() + t.field.offset, t.field.width);
            }
            if (perRowField_ >= 0) {
                const Field s = perRowSlot(0);
                std::memcpy(scratch_.data() + s.offset, blank_.data() + s.offset, s.width);
            }
        }
        if (lastItem >= 0)
            complete(plan, lastItem, source_.rows.size());
        if (sink_)
            handOver(plan);
        if (repeatsLeftOut_) {
            std::stable_sort(plan.leftOut.begin(), plan.leftOut.end(),
                             [](const LeftOut& a, const LeftOut& b) { return a.row < b.row; });
        }
        return plan;
    }

private:
    void finishRow(Plan& plan, std::size_t r)
    {
        if (!problems_.empty()) {
            std::string reason;
            for (const std::string& p : problems_)
                reason += (reason.empty() ? "" : "; ") + p;
            plan.leftOut.push_back({r, std::move(reason), unheld_});
            plan.itemOfRow[r] = -1;
            plan.slotOfRow[r] = -1;
        }
        if (!warnings_.empty() && (plan.itemOfRow[r] >= 0 || problems_.empty())) {
            if (unheld_)
                plan.unheldKept.push_back(r);
            plan.warnings[r] = std::move(warnings_);
        }
        warnings_.clear();
    }

    // The record of the item being made: the last one held.
    Bytes current(Plan& plan) const { return Bytes(plan.records).last(length_); }

    // The item being made, whose rows end before `end`, is whole: a repeat
    // of an item the collection holds leaves the plan when repeats are left
    // out, and so does an item past what any collection holds, counted for
    // the message that refuses them; a sink gets the items a chunk at a time.
    void complete(Plan& plan, int item, std::size_t end)
    {
        if (const int found = repeated(current(plan)); found != 0) {
            plan.repeats.push_back({firstRow_, found});
            if (options_.leaveOutRepeats) {
                // The items after it move up.
                plan.records.resize(plan.records.size() - length_);
                --plan.items;
                repeatsLeftOut_ = true;
                for (std::size_t r = firstRow_; r < end; ++r) {
                    if (plan.itemOfRow[r] != item)
                        continue;
                    plan.itemOfRow[r] = -1;
                    plan.slotOfRow[r] = -1;
                    plan.warnings.erase(r);
                    plan.leftOut.push_back(
                        {r, "repeats item " + std::to_string(found) + " of the collection in every field it gives"});
                }
                return;
            }
        }
        if (item >= maxItems) {
            plan.records.resize(plan.records.size() - length_);
            return;
        }
        if (sink_ && plan.records.size() >= chunkBytes_)
            handOver(plan);
    }

    void handOver(Plan& plan)
    {
        // Once the sink fails, what is made is let go of.
        if (!sinkFailed_ && !plan.records.empty())
            sinkFailed_ = !(*sink_)(ConstBytes(plan.records));
        plan.records.clear();
    }

    // The item of the collection that `record` repeats in every field its
    // rows gave, the first of them; 0 for none.
    int repeated(ConstBytes record)
    {
        if (existing_.items.empty() || existing_.fieldCount != kind_.fields.size())
            return 0;
        const std::size_t fieldCount = kind_.fields.size();
        appendKey(main_, record, key_);
        const auto [from, to] = existing_.items.equal_range(key_);
        auto equal = [&](int n) {
            const std::uint64_t* d = existing_.digests.data() + static_cast<std::size_t>(n - 1) * fieldCount;
            for (std::size_t f = 0; f < fieldCount; ++f) {
                if (given_[f] && digest(kind_.fields[f], record) != d[f])
                    return false;
            }
            return true;
        };
        // Equal items come in no order: the first of them is named.
        int found = 0;
        for (auto it = from; it != to; ++it) {
            if ((found == 0 || it->second < found) && equal(it->second))
                found = it->second;
        }
        return found;
    }

    // The column that gives a list one entry a row, when one does.
    int oneARowColumn() const
    {
        for (std::size_t c = 0; c < mapping_.size(); ++c) {
            const Target t = mapping_[c];
            // An element below 0 means the array as a whole. The first column mapped that way is
            // used; one mapped to a certain slot does not count.
            if (!t.leftOut() && static_cast<std::size_t>(t.field) < kind_.fields.size() && t.element < 0 &&
                kind_.fields[static_cast<std::size_t>(t.field)].count > 1)
                return static_cast<int>(c);
        }
        return -1;
    }

    // The rows give the same texts in every column but the list's, which
    // `row` gives as one text.
    bool sameButTheList(const Row& row, const Row& before, int listColumn) const
    {
        if (row.count != before.count || static_cast<int>(row.count) <= listColumn)
            return false;
        const RowCells a = source_.cellsOf(row), b = source_.cellsOf(before);
        for (std::size_t c = 0; c < a.size(); ++c) {
            if (a[c].isList || b[c].isList || a[c].given != b[c].given)
                return false;
            if (static_cast<int>(c) != listColumn && a[c].text != b[c].text)
                return false;
        }
        return a[static_cast<std::size_t>(listColumn)].given;
    }

    Field perRowSlot(int slot) const
    {
        // Valid only while perRowField_ names a field, that is, not -1.
        return kind_.fields[static_cast<std::size_t>(perRowField_)].field.element(static_cast<std::size_t>(slot));
    }

    // The row in the scratch record agrees with `item` in what it gives: a
    // later row may leave empty what the first row of its item gave.
    bool agrees(Plan& plan) const
    {
        const ConstBytes record = current(plan);
        for (const Touched& t : touched()) {
            const auto& f = t.field;
            if (!t.empty && std::memcmp(record.data() + f.offset, scratch_.data() + f.offset, f.width) != 0)
                return false;
        }
        return true;
    }

    // A later row of an item whose list takes one entry a row; an empty
    // entry (the export's unused slots) only keeps the row with its item.
    void addEntry(Plan& plan, int item, std::size_t r)
    {
        const std::size_t first = firstRow_;
        int& used = slotsUsed_;
        if (perRowField_ < 0 || item >= maxItems) {
            plan.itemOfRow[r] = item;
            return;
        }
        const Bytes record = current(plan);
        const ItemField& list = kind_.fields[static_cast<std::size_t>(perRowField_)];
        if (used >= list.count) {
            problems_.push_back("the item of " + std::string(source_.unit) + " " +
                                std::to_string(source_.rows[first].line) + " has all " + std::to_string(list.count) +
                                " of its " + std::string(list.caption()) + " slots filled");
            return;
        }
        const Field slot = perRowSlot(used);
        std::memcpy(record.data() + slot.offset, perRowBytes_.data(), slot.width);
        plan.slotOfRow[r] = used++;
        plan.itemOfRow[r] = item;
    }

    // What became of a value that does not fit: a row is left out when its
    // main fields cannot be stored, or a long text is not to be cut; any
    // other field is left as a new item has it, with a warning.
    void settle(Problem problem, std::size_t index, const Field& field)
    {
        unheld_ = unheld_ || problem.unicodeHolds;
        if (problem.tooLong || (isMain_[index] && problem.unheld)) {
            problems_.push_back(std::move(problem.what));
            return;
        }
        std::memcpy(scratch_.data() + field.offset, blank_.data() + field.offset, field.width);
        const bool otherThanBlank = std::any_of(kind_.newItem.begin(), kind_.newItem.end(),
                                                [&](const NewItemValue& v) { return v.field.offset == field.offset; });
        warnings_.push_back(problem.what + (otherThanBlank ? "; left as a new item has it" : "; left blank"));
    }

    // One entry of a list that a row gives one at a time, into perRowBytes_.
    void storeEntry(const ItemField& f, int index, std::string_view text)
    {
        entryRow_ = true;
        if (trimmed(text).empty())
            return;
        perRowBytes_.assign(f.field.width, ' ');
        Problem p = storeText(perRowBytes_, Field{f.field.name, 0, f.field.width, FieldType::Text}, text, f.caption());
        if (!p) {
            perRowField_ = index;
            return;
        }
        if (p.tooLong)
            problems_.push_back(std::move(p.what));
        else
            warnings_.push_back(p.what + "; left out");
    }

    // The row's given cells into the scratch record, with every problem found.
    void fill(const Row& row)
    {
        const RowCells cells = source_.cellsOf(row);
        for (std::size_t c = 0; c < cells.size() && c < mapping_.size(); ++c) {
            const Cell& cell = cells[c];
            const Target t = mapping_[c];
            if (t.leftOut() || !cell.given || static_cast<std::size_t>(t.field) >= kind_.fields.size())
                continue;
            const auto index = static_cast<std::size_t>(t.field);
            const ItemField& f = kind_.fields[index];
            if (f.count > 1 && t.element < 0) {
                if (!cell.isList) {
                    // One entry a row: it goes to the next slot of its item.
                    storeEntry(f, t.field, cell.text);
                    continue;
                }
                const std::vector<std::string_view>& list = source_.listOf(cell);
                const std::size_t stored = std::min(list.size(), static_cast<std::size_t>(f.count));
                for (std::size_t e = 0; e < stored; ++e) {
                    const ItemField one = elementOf(f, static_cast<int>(e));
                    if (Problem p = store(one, index, list[e], f.caption()))
                        settle(std::move(p), index, one.field);
                }
                if (list.size() > stored) {
                    warnings_.push_back(std::string(f.caption()) + " gives " + std::to_string(list.size()) +
                                        " entries; it has " + std::to_string(f.count) + " slots, the rest left out");
                }
                continue;
            }
            // Most cells of a full export are empty texts: what store() would
            // do with them, without its checks. Where a new item's field is
            // blanks already, nothing is written.
            if (!cell.isList && cell.text.empty() && (f.shown == Shown::Text || f.shown == Shown::FirstLine)) {
                const Field field =
                    f.count > 1 ? f.field.element(static_cast<std::size_t>(std::max(t.element, 0))) : f.field;
                rowGiven_[index] = 1;
                if (!blankText_[index]) {
                    touch(field, index, true);
                    setText(Bytes(scratch_), field, {});
                }
                continue;
            }
            const ItemField one = f.count > 1 ? elementOf(f, t.element) : f;
            const std::string many = cell.isList ? joined(one, source_.listOf(cell)) : std::string();
            if (Problem p = store(one, index, cell.isList ? std::string_view(many) : cell.text, f.caption()))
                settle(std::move(p), index, one.field);
        }
    }

    // Many values for one field: a list position takes the first that is
    // one of its entries, a text all of them.
    std::string joined(const ItemField& f, const std::vector<std::string_view>& values) const
    {
        // When no value is an entry, the first one is handed on, so that store refuses it and
        // quotes it in its message.
        if (f.shown == Shown::List) {
            for (std::string_view v : values) {
                if (entryPosition(f, v))
                    return std::string(v);
            }
            return values.empty() ? std::string() : std::string(values.front());
        }
        // Numbers, dates and flags hold a single value, so the first is taken. For texts "a" and
        // "b" become "a; b".
        if (f.shown != Shown::Text && f.shown != Shown::FirstLine)
            return values.empty() ? std::string() : std::string(values.front());
        std::string out;
        for (std::string_view v : values) {
            if (!out.empty())
                out += "; ";
            out += v;
        }
        return out;
    }

    std::optional<int> entryPosition(const ItemField& f, std::string_view text) const
    {
        const std::string key = nameKey(text);
        if (key.empty())
            return std::nullopt;
        const auto it = entryKeys_.find(f.field.offset);
        if (it == entryKeys_.end())
            return std::nullopt;
        for (const auto& [name, position] : it->second) {
            if (name == key)
                return position;
        }
        return std::nullopt;
    }

    // The names of each list's entries as matched, then the other names the
    // kind gives them, worked out once rather than for every cell.
    void keepEntryKeys()
    {
        for (const ItemField& f : kind_.fields) {
            if (f.shown != Shown::List)
                continue;
            const std::size_t size = listSize(f, options_.style);
            const bool fromStyle = f.styleEntries && !options_.style.entries.empty();
            std::vector<std::pair<std::string, int>>& keys = entryKeys_[f.field.offset];
            std::vector<std::string> own;
            for (std::size_t i = 0; i < size; ++i) {
                const std::string_view entry = fromStyle ? std::string_view(options_.style.entries[i]) : f.entries[i];
                own.push_back(nameKey(cp1252::toUtf8(entry)));
                keys.emplace_back(own.back(), static_cast<int>(i));
            }
            for (const EntryNames& n : kind_.entryNames) {
                if (n.field.offset != f.field.offset)
                    continue;
                const auto at = std::find(own.begin(), own.end(), nameKey(cp1252::toUtf8(n.entry)));
                if (at == own.end())
                    continue;
                std::string_view rest = n.names;
                while (!rest.empty()) {
                    const auto bar = rest.find('|');
                    keys.emplace_back(nameKey(rest.substr(0, bar)), static_cast<int>(at - own.begin()));
                    rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
                }
            }
        }
    }

    Problem storeText(Bytes record, const Field& field, std::string_view text, std::string_view caption,
                      bool severalLines = false)
    {
        // The export's text of a field never written: a new item's blanks.
        // Most cells of a full export are empty: they need no checks.
        if (text.find_first_not_of('\0') == std::string_view::npos) {
            setText(record, field, {});
            return {};
        }
        const bool plain = printableAscii(text);
        if (const std::string c = plain ? std::string() : untypable(text, severalLines); !c.empty())
            return {std::string(caption) + " holds " + c + ", which no box can type", false, true};
        const TextEncoding encoding = options_.style.encoding;
        std::string converted;
        std::string_view stored = text;
        if (!plain && !ascii(text)) {
            std::size_t unheld = 0;
            converted = zov::stored::fromUtf8(text, encoding, unheld);
            if (unheld > 0) {
                return {std::string(caption) +
                            " holds characters a collection file cannot hold: " + unheldCharacters(text),
                        false, true, encoding == TextEncoding::Windows1252};
            }
            stored = converted;
        }
        // Blanks at the end are what the field is padded with anyway.
        std::size_t length = stored.size();
        while (length > field.width && stored[length - 1] == ' ')
            --length;
        std::size_t kept = std::min(length, field.width);
        if (length > field.width) {
            const bool utf8 = encoding == TextEncoding::Utf8;
            if (!options_.cutLongTexts) {
                return {std::string(caption) + " is " + std::to_string(length) +
                            (utf8 ? " bytes long; its field holds " : " characters long; its field holds ") +
                            std::to_string(field.width),
                        true};
            }
            // Whole characters only: what is left of one cut in two would be no text.
            kept = zov::stored::fittingLength(stored.substr(0, length), field.width, encoding);
            if (utf8) {
                warnings_.push_back(std::string(caption) + " cut to the " + std::to_string(characters(stored, kept)) +
                                    " characters that fit its " + std::to_string(field.width) + " bytes");
            } else {
                warnings_.push_back(std::string(caption) + " cut to " + std::to_string(field.width) + " characters");
            }
        }
        setText(record, field, stored.substr(0, kept));
        return {};
    }

    std::optional<double> readDate(const std::string& date) const
    {
        if (!ascii(date))
            return std::nullopt;
        const int year = options_.style.currentYear;
        // A year first with dashes is ISO's, dots part day, month and year;
        // anything else is in the system's short form.
        std::string_view pattern = options_.style.datePattern;
        if (date.size() >= 8 && date[4] == '-')
            pattern = "yyyy-MM-dd";
        else if (date.find('.') != std::string::npos && pattern.find('.') == std::string_view::npos)
            pattern = "d.M.yyyy";
        return dates::readDate(date, pattern, year);
    }

    Problem store(const ItemField& f, std::size_t index, std::string_view text, std::string_view caption)
    {
        const Field& field = f.field;
        Bytes record(scratch_);
        const std::string_view value = trimmed(text);
        touch(field, index, value.empty());
        rowGiven_[index] = 1;
        std::string number;
        switch (f.shown) {
        case Shown::Text:
        case Shown::FirstLine:
            return storeText(record, field, text, caption, f.shown == Shown::FirstLine);
        case Shown::Flag: {
            const std::string k = nameKey(value);
            if (k.empty() || k == "no" || k == "false" || k == "0")
                setInteger(record, field, 0);
            else if (k == "yes" || k == "true" || k == "1")
                setInteger(record, field, 1);
            else
                return {std::string(caption) + " " + quoted(text) + " is neither yes nor no"};
            return {};
        }
        case Shown::List: {
            if (value.empty())
                return {};
            if (const auto p = entryPosition(f, value)) {
                setInteger(record, field, static_cast<std::int16_t>(*p));
                return {};
            }
            int position = 0;
            const auto r = std::from_chars(value.data(), value.data() + value.size(), position);
            // A list that an INI file extends may have held more entries when
            // the item was written: its stored positions are taken as they are.
            const int size = f.styleEntries ? 32768 : static_cast<int>(listSize(f, options_.style));
            if (r.ec == std::errc() && r.ptr == value.data() + value.size() && position >= -1 && position < size) {
                setInteger(record, field, static_cast<std::int16_t>(position));
                return {};
            }
            return {std::string(caption) + " " + quoted(text) + " is none of the entries of its list"};
        }
        case Shown::Price:
        case Shown::Number: {
            if (value.empty())
                return {};
            if (!numberText(value, options_.style, source_.separator, number))
                return {std::string(caption) + " " + quoted(text) + " is no number"};
            double exact = 0;
            std::from_chars(number.data() + (number[0] == '+'), number.data() + number.size(), exact);
            if (field.type == FieldType::Currency) {
                const std::optional<std::int64_t> v = leadingCurrency(number);
                if (!v)
                    return {std::string(caption) + " " + quoted(text) + " is too large to be stored"};
                setCurrency(record, field, *v);
                if (std::abs(static_cast<double>(*v) / 10000.0 - exact) > 1e-9 * std::max(1.0, std::abs(exact))) {
                    warnings_.push_back(std::string(caption) + " " + quoted(text) + " rounded to " +
                                        trimmedCurrencyText(*v));
                }
            } else if (field.type == FieldType::Double) {
                if (!std::isfinite(exact) || std::abs(exact) > 1.7e308)
                    return {std::string(caption) + " " + quoted(text) + " is too large to be stored"};
                setDouble(record, field, exact);
            } else {
                const std::optional<std::int16_t> v = leadingWholeNumber(number);
                if (!v)
                    return {std::string(caption) + " " + quoted(text) +
                            " lies outside the whole numbers -32768 to 32767"};
                setInteger(record, field, *v);
                if (static_cast<double>(*v) != exact)
                    warnings_.push_back(std::string(caption) + " " + quoted(text) + " rounded to " +
                                        std::to_string(*v));
            }
            return {};
        }
        case Shown::Date: {
            if (value.empty())
                return {};
            std::string date(value);
            // The JSON export's 2024-05-06T13:45:10.
            if (date.size() > 10 && date[10] == 'T' && date[4] == '-')
                date[10] = ' ';
            const std::optional<double> serial = readDate(date);
            if (!serial)
                return {std::string(caption) + " " + quoted(text) + " is no date"};
            setDouble(record, field, *serial);
            return {};
        }
        }
        return {};
    }

    const ImportKind& kind_;
    const Source& source_;
    const Mapping& mapping_;
    const Options& options_;
    const Existing& existing_;
    std::size_t length_;
    std::vector<std::uint8_t> blank_;
    std::vector<std::uint8_t> scratch_;
    std::vector<Field> main_;
    std::vector<bool> isMain_;
    // The fields a row wrote into the scratch record, and whether its value was empty.
    // Only where the field lies: a row touches dozens of fields.
    struct Touched
    {
        struct Place
        {
            std::uint32_t offset, width;
        } field;
        int index;
        bool empty;
    };
    static Touched::Place placeOf(const Field& f)
    {
        return {static_cast<std::uint32_t>(f.offset), static_cast<std::uint32_t>(f.width)};
    }
    // The fields a row wrote into the scratch record; a given empty text
    // where a new item has blanks writes nothing and is only given.
    // Kept across rows and written in place: a push for every cell costs
    // more than the cell's own work.
    std::vector<Touched> touched_;
    std::size_t touchedCount_ = 0;
    void touch(const Field& f, std::size_t index, bool empty)
    {
        if (touchedCount_ == touched_.size())
            touched_.resize(touched_.size() * 2 + 16);
        Touched& t = touched_[touchedCount_++];
        t.field = placeOf(f);
        t.index = static_cast<int>(index);
        t.empty = empty;
    }
    std::span<const Touched> touched() const { return std::span<const Touched>(touched_).first(touchedCount_); }
    std::vector<std::uint8_t> rowGiven_;  // per field: the row gives it
    std::vector<std::uint8_t> blankText_; // per field: a new item holds it as blanks, every slot of it
    std::vector<std::string> problems_;
    std::vector<std::string> warnings_;
    std::unordered_map<std::size_t, std::vector<std::pair<std::string, int>>> entryKeys_; // by field offset
    int perRowField_ = -1;
    bool unheld_ = false;   // the row holds characters a Unicode collection would hold
    bool entryRow_ = false; // the row gives the one-a-row list a cell, empty or not
    std::vector<std::uint8_t> perRowBytes_;
    // The item being made: its first row, the fields its rows gave, the slots of its one-a-row list.
    std::size_t firstRow_ = 0;
    std::vector<std::uint8_t> given_;
    int slotsUsed_ = 0;
    std::string key_;
    bool repeatsLeftOut_ = false;
    const RecordSink* sink_;
    std::size_t chunkBytes_;
    bool sinkFailed_ = false;
};

} // namespace

Status readExisting(const std::string& path, const ImportKind& kind, int count, Existing& existing)
{
    existing = Existing{};
    existing.count = count;
    existing.fieldCount = kind.fields.size();
    if (count <= 0)
        return {};
    CollectionReader reader;
    if (Status s = reader.open(path, kind.recordLength); !s)
        return s;
    existing.digests.assign(static_cast<std::size_t>(count) * existing.fieldCount, 0);
    ConstBytes record;
    std::string key;
    for (int n = 1; n <= count; ++n) {
        if (Status s = reader.view(n, record); !s)
            return s;
        if (deleted(kind, record))
            continue;
        appendKey(kind.mainFields, record, key);
        existing.items.emplace(key, n);
        std::uint64_t* d = existing.digests.data() + static_cast<std::size_t>(n - 1) * existing.fieldCount;
        for (std::size_t f = 0; f < existing.fieldCount; ++f)
            d[f] = digest(kind.fields[f], record);
    }
    return {};
}

// Checks that a Tellico file holds the sort of collection the window works on. Files of other
// formats carry no such type and pass.
Status suits(const ImportKind& kind, const Source& source)
{
    if (source.format != Format::Tellico || source.tellicoType == static_cast<int>(kind.tellicoType))
        return {};
    auto typeName = [](int type) -> std::string {
        // The number comes from the file and need not be one of the enumerators. One that is not
        // listed falls out of the switch: 7 gives "collection of Tellico's type 7".
        switch (static_cast<TellicoType>(type)) {
        case TellicoType::Book:
            return "book collection";
        case TellicoType::Video:
            return "video collection";
        case TellicoType::Album:
            return "music (album) collection";
        case TellicoType::ComicBook:
            return "comic book collection";
        case TellicoType::None:
            break;
        }
        return "collection of Tellico's type " + std::to_string(type);
    };
    // Without a Tellico type of its own the kind has no name to give in the message below, hence a
    // separate one.
    if (kind.tellicoType == TellicoType::None) {
        return Status::failure(source.path + ": a Tellico " + typeName(source.tellicoType) + "; Tellico keeps no " +
                               std::string(kind.name) + " collections, so there is none to import here.");
    }
    return Status::failure(source.path + ": a Tellico " + typeName(source.tellicoType) + ", not a " +
                           typeName(static_cast<int>(kind.tellicoType)) + ": it cannot be imported into a " +
                           std::string(kind.name) + " collection.");
}

Plan makePlan(const ImportKind& kind, const Source& source, const Mapping& mapping, const Options& options,
              const Existing& existing)
{
    return makePlan(kind, source, mapping, options, existing, nullptr, 0);
}

Plan makePlan(const ImportKind& kind, const Source& source, const Mapping& mapping, const Options& options,
              const Existing& existing, const RecordSink* sink, std::size_t chunkBytes)
{
    try {
        return Planner(kind, source, mapping, options, existing, sink, chunkBytes).run();
    } catch (const std::bad_alloc&) {
        // The system had less than the rows need: each is left out, saying so.
        Plan plan;
        plan.recordLength = kind.recordLength;
        plan.itemOfRow.assign(source.rows.size(), -1);
        plan.slotOfRow.assign(source.rows.size(), -1);
        plan.leftOut.reserve(source.rows.size());
        for (std::size_t r = 0; r < source.rows.size(); ++r)
            plan.leftOut.push_back({r, "there is not enough memory to import the file"});
        return plan;
    }
}

std::string shownValue(const ImportKind& kind, const Source& source, const Plan& plan, std::size_t row,
                       std::size_t column, Target target, const ShowStyle& style)
{
    if (row >= source.rows.size())
        return {};
    const RowCells cells = source.cellsOf(source.rows[row]);
    const int item = plan.itemOfRow[row];
    if (item < 0 || item >= plan.kept() || target.leftOut() ||
        static_cast<std::size_t>(target.field) >= kind.fields.size()) {
        if (column >= cells.size())
            return {};
        const Cell& cell = cells[column];
        if (!cell.isList)
            return std::string(cell.text);
        std::string out;
        for (std::string_view v : source.listOf(cell))
            out += (out.empty() ? "" : "; ") + std::string(v);
        return out;
    }
    const ConstBytes record = plan.record(item);
    const ItemField& f = kind.fields[static_cast<std::size_t>(target.field)];
    const TextEncoding encoding = style.encoding;
    if (f.count == 1)
        return stored::toUtf8(shownText(f, record, style), encoding);
    if (target.element >= 0)
        return stored::toUtf8(shownText(elementOf(f, target.element), record, style), encoding);
    if (plan.slotOfRow[row] >= 0)
        return stored::toUtf8(shownText(elementOf(f, plan.slotOfRow[row]), record, style), encoding);
    std::string out;
    for (int e = 0; e < f.count; ++e) {
        const std::string s = shownText(elementOf(f, e), record, style);
        if (!s.empty())
            out += (out.empty() ? "" : "; ") + stored::toUtf8(s, encoding);
    }
    return out;
}

namespace {

// Told after a row that met characters a Windows-1252 collection cannot hold.
constexpr const char* unicodeWouldHold = " (a Unicode collection would hold them)";

} // namespace

std::vector<std::string> rowMessages(const Source& source, const Plan& plan, bool repeatsLeftOut)
{
    std::vector<std::pair<std::size_t, std::string>> lines;
    auto at = [&](std::size_t row) {
        return std::string(source.unit) + " " + std::to_string(source.rows[row].line) + ": ";
    };
    for (const LeftOut& l : plan.leftOut)
        lines.emplace_back(l.row, at(l.row) + "left out: " + l.reason + (l.unheld ? unicodeWouldHold : ""));
    for (const auto& [row, warnings] : plan.warnings) {
        for (const std::string& w : warnings)
            lines.emplace_back(row, at(row) + w);
        if (std::binary_search(plan.unheldKept.begin(), plan.unheldKept.end(), row))
            lines.back().second += unicodeWouldHold;
    }
    if (!repeatsLeftOut) {
        for (const Repeat& r : plan.repeats)
            lines.emplace_back(r.row, at(r.row) + "repeats item " + std::to_string(r.item) + " of the collection");
    }
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (auto& l : lines)
        out.push_back(std::move(l.second));
    return out;
}

std::string shortList(const std::vector<std::string>& lines)
{
    constexpr std::size_t most = 12;
    if (lines.empty())
        return {};
    std::string out = "\n";
    for (std::size_t i = 0; i < lines.size() && i < most; ++i)
        out += "\n" + lines[i];
    if (lines.size() > most)
        out += "\n... and " + counted(lines.size() - most, "more line", "more lines") + ".";
    return out;
}

std::string counted(std::size_t n, std::string_view one, std::string_view many)
{
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

std::string closingMessage(int imported, std::size_t leftOut)
{
    return counted(static_cast<std::size_t>(imported), "item", "items") + " imported, " + std::to_string(leftOut) +
           " left out.";
}

// An empty text means that the items fit. The room is held at 0 or more, so a plan without items
// passes even for a full collection.
std::string roomProblem(const std::string& path, int count, int items)
{
    const int room = std::max(0, maxItems - count);
    if (items <= room)
        return {};
    return "The collection \"" + path + "\" holds " + std::to_string(count) + " items and has room for " +
           std::to_string(room) + " more (" + std::to_string(maxItems) + " at most); the file gives " +
           std::to_string(items) + ". Nothing was imported.";
}

namespace {

// What every write of a plan checks under the lock: the count on the disk
// then, which another program may have raised since `header` was read, and
// that there is room for `items` more, and that the file is a collection of
// the kind.
Status onDiskHeader(const std::string& path, const ImportKind& kind, const Header& header, int items, Header& onDisk)
{
    onDisk = header;
    const bool exists = collection::exists(path);
    if (exists) {
        if (Status s = collection::readHeader(path, kind.recordLength, onDisk); !s)
            return s;
    }
    if (const std::string problem = roomProblem(path, onDisk.count, items); !problem.empty())
        return Status::failure(problem);
    if (const std::string foreign = exists ? collection::foreignReason(path, kind.recordLength, kind.revision) : "";
        !foreign.empty())
        return Status::failure(collection::foreignMessage(path, kind.name, foreign));
    // The items' text was stored in the encoding of the header the plan was
    // made for; a collection converted since holds the other.
    const std::optional<TextEncoding> planned = encodingOfRevision(kind.revision, header.revision);
    if (exists && planned && encodingOfRevision(kind.revision, onDisk.revision) != planned) {
        return Status::failure("The collection \"" + path +
                               "\" was converted to other text since the import read it. " +
                               "Nothing was imported; import again.");
    }
    return {};
}

// The revision stays the file's: it tells how the items' text is stored.
Header headerAfter(const Header& onDisk, int items, const std::string& stamp)
{
    return {static_cast<std::int16_t>(onDisk.count + items), onDisk.revision, fixedWidth(stamp, 8)};
}

} // namespace

Status writePlan(const std::string& path, const ImportKind& kind, const Header& header, const std::string& stamp,
                 Plan& plan, Header* written)
{
    // The items go after those the file holds under the lock.
    const WriteLock lock(path);
    if (!lock)
        return lock.status();
    Header onDisk;
    if (Status s = onDiskHeader(path, kind, header, plan.items, onDisk); !s)
        return s;
    const Header after = headerAfter(onDisk, plan.items, stamp);
    Status s = collection::appendItems(
        path, kind.recordLength, onDisk.count + 1, [&](const collection::PutRecords& put, Header& h) {
            const ConstBytes all(plan.records);
            const std::size_t chunk = importChunk / kind.recordLength * kind.recordLength;
            for (std::size_t at = 0; at < all.size(); at += chunk) {
                if (Status p = put(all.subspan(at, std::min(chunk, all.size() - at))); !p)
                    return p;
            }
            h = after;
            return Status{};
        });
    if (!s)
        return s;
    std::vector<std::uint8_t>().swap(plan.records);
    if (written)
        *written = plan.items > 0 ? after : onDisk;
    return {};
}

Status planAndWrite(const std::string& path, const ImportKind& kind, const Header& header, const std::string& stamp,
                    const Source& source, const Mapping& mapping, const Options& options, const Existing& existing,
                    Plan& plan, Header* written, std::size_t chunkBytes)
{
    const WriteLock lock(path);
    if (!lock)
        return lock.status();
    Header onDisk;
    if (Status s = onDiskHeader(path, kind, header, 0, onDisk); !s)
        return s;
    const int room = std::max(0, maxItems - onDisk.count);
    const std::size_t chunk = std::max<std::size_t>(1, chunkBytes / kind.recordLength) * kind.recordLength;
    Status s = collection::appendItems(
        path, kind.recordLength, onDisk.count + 1, [&](const collection::PutRecords& put, Header& h) {
            int handed = 0;
            Status failed;
            const RecordSink sink = [&](ConstBytes records) {
                const auto n = static_cast<int>(records.size() / kind.recordLength);
                // Past the room nothing more is written; the plan goes on to count what the file gives.
                if (handed + n > room)
                    return false;
                handed += n;
                failed = put(records);
                return static_cast<bool>(failed);
            };
            plan = makePlan(kind, source, mapping, options, existing, &sink, chunk);
            if (const std::string problem = roomProblem(path, onDisk.count, plan.items); !problem.empty())
                return Status::failure(problem);
            if (!failed)
                return failed;
            // Only a plan that ran out of memory has handed over other than its items.
            if (handed != plan.items)
                return Status::failure(source.path + ": there is not enough memory to import it.");
            h = headerAfter(onDisk, plan.items, stamp);
            return Status{};
        });
    if (!s)
        return s;
    if (written)
        *written = plan.items > 0 ? headerAfter(onDisk, plan.items, stamp) : onDisk;
    return {};
}

} // namespace zov::imports
