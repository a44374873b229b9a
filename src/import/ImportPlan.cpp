// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/ImportPlan.h"

#include "browse/DateText.h"
#include "browse/Numbers.h"
#include "collection/Cp1252.h"
#include "collection/WriteLock.h"
#include "import/Memory.h"
#include "import/Utf8.h"
#include "print/StoredText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace zov::imports {
namespace {

// What the window stores for an empty acquisition date box: 1/1/80.
constexpr double emptyDateSerial = 29221.0;

std::string quoted(std::string_view s)
{
    constexpr std::size_t most = 60;
    if (s.size() <= most)
        return "\"" + std::string(s) + "\"";
    std::size_t cut = most;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80)
        --cut;
    return "\"" + std::string(s.substr(0, cut)) + "...\"";
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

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

// The characters of a text that Windows-1252 cannot hold, each once, quoted.
std::string unheldCharacters(std::string_view utf8)
{
    std::vector<char32_t> seen;
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::size_t at = i;
        const char32_t cp = utf8::next(utf8, i);
        if (cp1252::holds(cp) || std::find(seen.begin(), seen.end(), cp) != seen.end())
            continue;
        seen.push_back(cp);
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

// A number as a whole text: blanks, a sign, digits with one decimal point,
// an exponent; nothing else. The platform's decimal point counts as ".".
bool numberText(std::string_view text, const ShowStyle& style, std::string& out)
{
    text = trimmed(text);
    out.assign(text);
    if (style.decimalPoint != "." && out.find('.') == std::string::npos) {
        if (const auto p = out.find(style.decimalPoint); p != std::string::npos)
            out.replace(p, style.decimalPoint.size(), ".");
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

ItemField elementOf(const ItemField& f, int element)
{
    ItemField e = f;
    e.field = f.field.element(static_cast<std::size_t>(std::max(element, 0)));
    e.count = 1;
    return e;
}

// The main fields of a record as they are compared: up to a NUL, without
// blanks at either end, folded. Each row of an import makes one.
void appendKey(std::span<const Field> fields, ConstBytes record, std::string& key)
{
    key.clear();
    for (const Field& f : fields) {
        std::string_view s = textView(record, f);
        if (const void* nul = std::memchr(s.data(), 0, s.size()))
            s = s.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - s.data()));
        s = trimLeft(withoutTrailingSpaces(s));
        if (ascii(s)) {
            const std::size_t at = key.size();
            key.append(s);
            for (std::size_t i = at; i < key.size(); ++i) {
                if (key[i] >= 'A' && key[i] <= 'Z')
                    key[i] = static_cast<char>(key[i] - 'A' + 'a');
            }
        } else {
            appendFolded(key, s);
        }
        key += '\x1F';
    }
}

bool deleted(const ImportKind& kind, ConstBytes record)
{
    if (kind.deletedMarker.empty() || kind.fields.empty())
        return false;
    return withoutTrailingSpaces(textView(record, kind.fields[0].field)) == kind.deletedMarker;
}

class Planner
{
public:
    Planner(const ImportKind& kind, const Source& source, const Mapping& mapping, const Options& options,
            const Existing& existing)
        : kind_(kind), source_(source), mapping_(mapping), options_(options), existing_(existing),
          length_(kind.recordLength), scratch_(kind.recordLength, 0)
    {
        for (const ItemField& f : kind.fields) {
            for (int e = 0; e < f.count; ++e) {
                const Field field = f.field.element(static_cast<std::size_t>(e));
                if (f.shown == Shown::List)
                    setInteger(scratch_, field, -1);
                else if (f.field.type == FieldType::Date)
                    setDouble(scratch_, field, emptyDateSerial);
            }
        }
        blank_ = scratch_;
        for (const Field& m : kind.mainFields) {
            for (std::size_t i = 0; i < kind.fields.size(); ++i) {
                if (kind.fields[i].field.offset == m.offset)
                    main_.push_back(kind.fields[i].field);
            }
        }
    }

    Plan run()
    {
        Plan plan;
        plan.recordLength = length_;
        // Room for as many items as there are rows, up to what a collection holds:
        // a large import is not copied over and over as it grows.
        plan.records.reserve(std::min<std::size_t>(source_.rows.size(), maxItems) * length_);
        preferHugePages(plan.records.data(), plan.records.capacity());
        plan.itemOfRow.assign(source_.rows.size(), -1);
        plan.slotOfRow.assign(source_.rows.size(), -1);
        std::vector<std::size_t> firstRow; // of each item
        std::vector<int> slotsUsed;        // of each item's one-a-row list
        std::string key, lastKey;
        int lastItem = -1;
        std::size_t lastRow = source_.rows.size(); // the last row taken into lastItem
        const int listColumn = oneARowColumn();
        for (std::size_t r = 0; r < source_.rows.size(); ++r) {
            const Row& row = source_.rows[r];
            touched_.clear();
            note_.clear();
            perRowField_ = -1;
            // A row that gives what the row before gave but for its list
            // entry (the export's songs) adds the entry to the same item:
            // what else it gives was read, checked and compared once already.
            if (listColumn >= 0 && lastRow < r && sameButTheList(row, source_.rows[lastRow], listColumn)) {
                const Target t = mapping_[static_cast<std::size_t>(listColumn)];
                const ItemField& f = kind_.fields[static_cast<std::size_t>(t.field)];
                perRowField_ = t.field;
                perRowBytes_.assign(f.field.width, 0);
                std::string problem =
                    storeText(perRowBytes_, Field{f.field.name, 0, f.field.width, FieldType::Text},
                              source_.cellsOf(row)[static_cast<std::size_t>(listColumn)].text, f.caption());
                const auto item = static_cast<std::size_t>(plan.itemOfRow[lastRow]);
                if (problem.empty())
                    problem = addEntry(plan, static_cast<int>(item), firstRow[item], slotsUsed[item], r);
                if (problem.empty())
                    lastRow = r;
                else
                    plan.leftOut.push_back({r, std::move(problem)});
                continue;
            }
            std::string problem = fill(row);
            if (problem.empty() && deleted(kind_, scratch_)) {
                plan.deleted.push_back(r);
            } else if (problem.empty()) {
                makeKey(scratch_, key);
                // The rows of one item mostly follow each other: the item of
                // the row before is tried first.
                const bool sameAsLast = lastItem >= 0 && key == lastKey;
                const auto it =
                    sameAsLast || existing_.items.empty() ? existing_.items.end() : existing_.items.find(key);
                const auto p = sameAsLast || it != existing_.items.end() ? planned_.end() : planned_.find(key);
                if (it != existing_.items.end()) {
                    problem = "repeats item " + std::to_string(it->second) + " of the collection in " + mainNames();
                } else if (sameAsLast || p != planned_.end()) {
                    const int item = sameAsLast ? lastItem : p->second;
                    lastItem = item;
                    lastKey.swap(key);
                    if (perRowField_ < 0) {
                        problem = "repeats " + std::string(source_.unit) + " " +
                                  std::to_string(source_.rows[firstRow[static_cast<std::size_t>(item)]].line) + " in " +
                                  mainNames();
                    } else {
                        problem = addEntry(plan, item, firstRow[static_cast<std::size_t>(item)],
                                           slotsUsed[static_cast<std::size_t>(item)], r);
                        if (problem.empty())
                            lastRow = r;
                    }
                } else {
                    const int item = plan.items++;
                    planned_.emplace(key, item);
                    lastItem = item;
                    lastKey = key;
                    firstRow.push_back(r);
                    int used = 0;
                    if (perRowField_ >= 0) {
                        std::memcpy(scratch_.data() + perRowSlot(0).offset, perRowBytes_.data(), perRowSlot(0).width);
                        plan.slotOfRow[r] = 0;
                        used = 1;
                    }
                    slotsUsed.push_back(used);
                    plan.records.insert(plan.records.end(), scratch_.begin(), scratch_.end());
                    plan.itemOfRow[r] = item;
                    lastRow = r;
                    if (!note_.empty())
                        plan.notes[r] = note_;
                }
            }
            if (!problem.empty())
                plan.leftOut.push_back({r, std::move(problem)});
            // Only what this row wrote goes back to blank.
            for (const Touched& t : touched_)
                std::memcpy(scratch_.data() + t.field.offset, blank_.data() + t.field.offset, t.field.width);
            if (perRowField_ >= 0) {
                const Field s = perRowSlot(0);
                std::memcpy(scratch_.data() + s.offset, blank_.data() + s.offset, s.width);
            }
        }
        return plan;
    }

private:
    // The column that gives a list one entry a row, when one does.
    int oneARowColumn() const
    {
        for (std::size_t c = 0; c < mapping_.size(); ++c) {
            const Target t = mapping_[c];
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
        const std::span<const Cell> a = source_.cellsOf(row), b = source_.cellsOf(before);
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
        return kind_.fields[static_cast<std::size_t>(perRowField_)].field.element(static_cast<std::size_t>(slot));
    }

    std::string mainNames() const
    {
        std::string out;
        for (std::size_t i = 0; i < main_.size(); ++i) {
            if (i > 0)
                out += i + 1 == main_.size() ? " and " : ", ";
            out += main_[i].name;
        }
        return out;
    }

    void makeKey(ConstBytes record, std::string& key) const { appendKey(main_, record, key); }

    // A later row of an item whose list takes one entry a row: it must agree
    // with the item's first row in whatever else it gives.
    std::string addEntry(Plan& plan, int item, std::size_t first, int& used, std::size_t r)
    {
        Bytes record = Bytes(plan.records).subspan(static_cast<std::size_t>(item) * length_, length_);
        // A later row may leave empty what its first row gave.
        for (const Touched& t : touched_) {
            const Field& f = t.field;
            if (!t.empty && std::memcmp(record.data() + f.offset, scratch_.data() + f.offset, f.width) != 0) {
                return "differs from " + std::string(source_.unit) + " " + std::to_string(source_.rows[first].line) +
                       ", the first of its item, in " + std::string(f.name);
            }
        }
        const ItemField& list = kind_.fields[static_cast<std::size_t>(perRowField_)];
        if (used >= list.count) {
            return "the item of " + std::string(source_.unit) + " " + std::to_string(source_.rows[first].line) +
                   " has all " + std::to_string(list.count) + " of its " + std::string(list.caption()) +
                   " slots filled";
        }
        const Field slot = perRowSlot(used);
        std::memcpy(record.data() + slot.offset, perRowBytes_.data(), slot.width);
        plan.slotOfRow[r] = used++;
        plan.itemOfRow[r] = item;
        if (!note_.empty())
            plan.notes[r] = note_;
        return {};
    }

    // The row's given cells into the scratch record; the first problem found.
    std::string fill(const Row& row)
    {
        const std::span<const Cell> cells = source_.cellsOf(row);
        for (std::size_t c = 0; c < cells.size() && c < mapping_.size(); ++c) {
            const Cell& cell = cells[c];
            const Target t = mapping_[c];
            if (t.leftOut() || !cell.given || static_cast<std::size_t>(t.field) >= kind_.fields.size())
                continue;
            const ItemField& f = kind_.fields[static_cast<std::size_t>(t.field)];
            std::string problem;
            if (f.count > 1 && t.element < 0) {
                if (cell.isList) {
                    const std::vector<std::string_view>& list = source_.listOf(cell);
                    if (list.size() > static_cast<std::size_t>(f.count)) {
                        return std::string(f.caption()) + " gives " + std::to_string(list.size()) +
                               " entries; it has " + std::to_string(f.count) + " slots";
                    }
                    for (std::size_t e = 0; e < list.size() && problem.empty(); ++e)
                        problem = store(elementOf(f, static_cast<int>(e)), list[e], f.caption());
                } else {
                    // One entry a row: it goes to the next slot of its item.
                    perRowField_ = t.field;
                    perRowBytes_.assign(f.field.width, 0);
                    problem = storeText(perRowBytes_, Field{f.field.name, 0, f.field.width, FieldType::Text}, cell.text,
                                        f.caption());
                }
            } else {
                const ItemField one = f.count > 1 ? elementOf(f, t.element) : f;
                const std::string many = cell.isList ? joined(one, source_.listOf(cell)) : std::string();
                problem = store(one, cell.isList ? std::string_view(many) : cell.text, f.caption());
            }
            if (!problem.empty())
                return problem;
        }
        return {};
    }

    // Many values for one field: a list position takes the first that is
    // one of its entries, a text all of them.
    std::string joined(const ItemField& f, const std::vector<std::string_view>& values) const
    {
        if (f.shown == Shown::List) {
            for (std::string_view v : values) {
                if (entryPosition(f, v))
                    return std::string(v);
            }
            return values.empty() ? std::string() : std::string(values.front());
        }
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
        const std::size_t size = listSize(f, options_.style);
        const bool fromStyle = f.styleEntries && !options_.style.entries.empty();
        for (std::size_t i = 0; i < size; ++i) {
            const std::string_view entry = fromStyle ? std::string_view(options_.style.entries[i]) : f.entries[i];
            if (nameKey(cp1252::toUtf8(entry)) == key && !key.empty())
                return static_cast<int>(i);
        }
        for (const EntryNames& n : kind_.entryNames) {
            if (n.field.offset != f.field.offset)
                continue;
            std::string_view rest = n.names;
            bool match = false;
            while (!rest.empty() && !match) {
                const auto bar = rest.find('|');
                match = nameKey(rest.substr(0, bar)) == key;
                rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
            }
            if (!match)
                continue;
            for (std::size_t i = 0; i < size; ++i) {
                const std::string_view entry = fromStyle ? std::string_view(options_.style.entries[i]) : f.entries[i];
                if (nameKey(cp1252::toUtf8(entry)) == nameKey(cp1252::toUtf8(n.entry)))
                    return static_cast<int>(i);
            }
        }
        return std::nullopt;
    }

    void touch(const Field& f, bool empty) { touched_.push_back({f, empty}); }

    std::string storeText(Bytes record, const Field& field, std::string_view text, std::string_view caption)
    {
        // The export's text of a field never written: it stays so.
        if (!text.empty() && text.find_first_not_of('\0') == std::string_view::npos) {
            std::memset(record.data() + field.offset, 0, field.width);
            return {};
        }
        std::string converted;
        std::string_view stored = text;
        if (!ascii(text)) {
            std::size_t unheld = 0;
            converted = cp1252::fromUtf8(text, unheld);
            if (unheld > 0)
                return std::string(caption) +
                       " holds characters a collection file cannot hold: " + unheldCharacters(text);
            stored = converted;
        }
        // Blanks at the end are what the field is padded with anyway.
        std::size_t length = stored.size();
        while (length > field.width && stored[length - 1] == ' ')
            --length;
        if (length > field.width) {
            if (!options_.cutLongTexts) {
                return std::string(caption) + " is " + std::to_string(length) + " characters long; its field holds " +
                       std::to_string(field.width);
            }
            if (!note_.empty())
                note_ += "; ";
            note_ += std::string(caption) + " cut to " + std::to_string(field.width) + " characters";
        }
        setText(record, field, stored.substr(0, std::min(length, field.width)));
        return {};
    }

    std::string store(const ItemField& f, std::string_view text, std::string_view caption)
    {
        const Field& field = f.field;
        Bytes record(scratch_);
        const std::string_view value = trimmed(text);
        touch(field, value.empty());
        std::string number;
        switch (f.shown) {
        case Shown::Text:
        case Shown::FirstLine:
            return storeText(record, field, text, caption);
        case Shown::Flag: {
            const std::string k = nameKey(value);
            if (k.empty() || k == "no" || k == "false" || k == "0")
                setInteger(record, field, 0);
            else if (k == "yes" || k == "true" || k == "1")
                setInteger(record, field, 1);
            else
                return std::string(caption) + " " + quoted(text) + " is neither yes nor no";
            return {};
        }
        case Shown::List: {
            if (value.empty()) {
                setInteger(record, field, -1);
                return {};
            }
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
            return std::string(caption) + " " + quoted(text) + " is none of the entries of its list";
        }
        case Shown::Price:
        case Shown::Number: {
            if (value.empty()) {
                if (field.type == FieldType::Double)
                    setDouble(record, field, 0);
                else if (field.type == FieldType::Currency)
                    setCurrency(record, field, 0);
                else
                    setInteger(record, field, 0);
                return {};
            }
            if (!numberText(value, options_.style, number))
                return std::string(caption) + " " + quoted(text) + " is no number";
            if (field.type == FieldType::Currency) {
                const std::optional<std::int64_t> v = leadingCurrency(number);
                if (!v)
                    return std::string(caption) + " " + quoted(text) + " is too large to be stored";
                setCurrency(record, field, *v);
            } else if (field.type == FieldType::Double) {
                double v = 0;
                const auto r = std::from_chars(number.data() + (number[0] == '+'), number.data() + number.size(), v);
                if (r.ec != std::errc() || !std::isfinite(v))
                    return std::string(caption) + " " + quoted(text) + " is too large to be stored";
                setDouble(record, field, v);
            } else {
                const std::optional<std::int16_t> v = leadingWholeNumber(number);
                if (!v)
                    return std::string(caption) + " " + quoted(text) +
                           " lies outside the whole numbers -32768 to 32767";
                setInteger(record, field, *v);
            }
            return {};
        }
        case Shown::Date: {
            if (value.empty()) {
                setDouble(record, field, emptyDateSerial);
                return {};
            }
            std::string date(value);
            // The JSON export's 2024-05-06T13:45:10.
            if (date.size() > 10 && date[10] == 'T' && date[4] == '-')
                date[10] = ' ';
            const std::optional<double> serial =
                ascii(date) ? dates::readDate(date, options_.style.datePattern, options_.style.currentYear)
                            : std::nullopt;
            if (!serial)
                return std::string(caption) + " " + quoted(text) + " is no date";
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
    std::vector<std::uint8_t> scratch_;
    std::vector<std::uint8_t> blank_;
    std::vector<Field> main_;
    // The fields a row wrote into the scratch record, and whether its value was empty.
    struct Touched
    {
        Field field;
        bool empty;
    };
    std::vector<Touched> touched_;
    std::string note_;
    int perRowField_ = -1;
    std::vector<std::uint8_t> perRowBytes_;
    std::unordered_map<std::string, int> planned_;
};

std::string mainKey(const ImportKind& kind, ConstBytes record)
{
    std::string key;
    appendKey(kind.mainFields, record, key);
    return key;
}

} // namespace

Status readExisting(const std::string& path, const ImportKind& kind, int count, Existing& existing)
{
    existing = Existing{};
    existing.count = count;
    if (count <= 0)
        return {};
    CollectionReader reader;
    if (Status s = reader.open(path, kind.recordLength); !s)
        return s;
    ConstBytes record;
    for (int n = 1; n <= count; ++n) {
        if (Status s = reader.view(n, record); !s)
            return s;
        if (!deleted(kind, record))
            existing.items.try_emplace(mainKey(kind, record), n);
    }
    return {};
}

Status suits(const ImportKind& kind, const Source& source)
{
    if (source.format != Format::Tellico || source.tellicoType == static_cast<int>(kind.tellicoType))
        return {};
    auto typeName = [](int type) -> std::string {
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
    return Planner(kind, source, mapping, options, existing).run();
}

std::string shownValue(const ImportKind& kind, const Source& source, const Plan& plan, std::size_t row,
                       std::size_t column, Target target, const ShowStyle& style)
{
    if (row >= source.rows.size())
        return {};
    const std::span<const Cell> cells = source.cellsOf(source.rows[row]);
    const int item = plan.itemOfRow[row];
    if (item < 0 || target.leftOut() || static_cast<std::size_t>(target.field) >= kind.fields.size()) {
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
    if (f.count == 1)
        return cp1252::toUtf8(shownText(f, record, style));
    if (target.element >= 0)
        return cp1252::toUtf8(shownText(elementOf(f, target.element), record, style));
    if (plan.slotOfRow[row] >= 0)
        return cp1252::toUtf8(shownText(elementOf(f, plan.slotOfRow[row]), record, style));
    std::string out;
    for (int e = 0; e < f.count; ++e) {
        const std::string s = shownText(elementOf(f, e), record, style);
        if (!s.empty())
            out += (out.empty() ? "" : "; ") + cp1252::toUtf8(s);
    }
    return out;
}

std::string closingMessage(int imported, std::size_t leftOut)
{
    return std::to_string(imported) + (imported == 1 ? " item" : " items") + " imported, " + std::to_string(leftOut) +
           " left out.";
}

std::string roomProblem(const std::string& path, int count, int items)
{
    const int room = std::max(0, maxItems - count);
    if (items <= room)
        return {};
    return "The collection \"" + path + "\" holds " + std::to_string(count) + " items and has room for " +
           std::to_string(room) + " more (" + std::to_string(maxItems) + " at most); the file gives " +
           std::to_string(items) + ". Nothing was imported.";
}

Status writePlan(const std::string& path, const ImportKind& kind, const Header& header, const std::string& stamp,
                 Plan& plan, Header* written)
{
    // The items go after those the file holds under the lock, which another
    // program may have raised since `header` was read.
    const WriteLock lock(path);
    if (!lock)
        return lock.status();
    Header onDisk = header;
    const bool exists = collection::exists(path);
    if (exists) {
        if (Status s = collection::readHeader(path, kind.recordLength, onDisk); !s)
            return s;
    }
    if (const std::string problem = roomProblem(path, onDisk.count, plan.items); !problem.empty())
        return Status::failure(problem);
    if (const std::string foreign = exists ? collection::foreignReason(path, kind.recordLength, kind.revision) : "";
        !foreign.empty())
        return Status::failure(collection::foreignMessage(path, kind.name, foreign));
    if (plan.items == 0) {
        if (written)
            *written = onDisk;
        return {};
    }
    const Header after{static_cast<std::int16_t>(onDisk.count + plan.items), kind.revision, fixedWidth(stamp, 8)};
    if (Status s = collection::writeItems(path, kind.recordLength, onDisk.count + 1, std::move(plan.records), &after);
        !s)
        return s;
    if (written)
        *written = after;
    return {};
}

} // namespace zov::imports
