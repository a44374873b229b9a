// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/CollectionSummary.h"

#include "browse/DateText.h"
#include "collection/CollectionFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>

namespace zov {
namespace {

using Summary = CollectionSummary;

bool allZero(ConstBytes bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

bool neverWritten(ConstBytes record, const Field& field)
{
    return allZero(record.subspan(field.offset, field.width));
}

std::int64_t moneyOf(ConstBytes record, const Field& field)
{
    switch (field.type) {
    case FieldType::Currency:
        return getCurrency(record, field);
    case FieldType::Integer:
        return std::int64_t{getInteger(record, field)} * 10000;
    default:
        return 0;
    }
}

// Dates before year 100 or after 9999 are no dates any window writes.
constexpr double firstSerial = -657434; // 1 January 100
constexpr double lastSerial = 2958465;  // 31 December 9999

// A flat table of the distinct texts a field holds, looked up by a view of
// the record's bytes: no string is made for a text seen before, and the
// slots sit side by side, not one allocation each.
class Spellings
{
public:
    // The number of `text`, counting from 0 in the order texts first came;
    // `added` tells whether it is new.
    std::size_t find(std::string_view text, bool& added)
    {
        if ((size() + 1) * 2 > slots_.size())
            grow();
        const auto hash = static_cast<std::uint32_t>(std::hash<std::string_view>{}(text));
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            Slot& slot = slots_[at];
            if (slot.number == 0) {
                slot = {hash, static_cast<std::uint32_t>(size() + 1), static_cast<std::uint32_t>(bytes_.size()),
                        static_cast<std::uint32_t>(text.size())};
                texts_.push_back(slot);
                bytes_.append(text);
                added = true;
                return size() - 1;
            }
            if (slot.hash == hash && slot.length == text.size() &&
                std::memcmp(bytes_.data() + slot.offset, text.data(), text.size()) == 0) {
                added = false;
                return slot.number - 1;
            }
        }
    }
    std::string_view operator[](std::size_t number) const
    {
        return std::string_view(bytes_).substr(texts_[number].offset, texts_[number].length);
    }
    std::size_t size() const { return texts_.size(); }

private:
    // Where a text is kept sits in its slot, so that a look-up that finds
    // the text touches the slot and the bytes only.
    struct Slot
    {
        std::uint32_t hash = 0;
        std::uint32_t number = 0; // 0 for a free slot, else the text's number + 1
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };
    void grow()
    {
        slots_.assign(std::max<std::size_t>(64, slots_.size() * 2), Slot{});
        const std::size_t mask = slots_.size() - 1;
        for (const Slot& s : texts_) {
            std::size_t at = s.hash & mask;
            while (slots_[at].number != 0)
                at = (at + 1) & mask;
            slots_[at] = s;
        }
    }
    std::vector<Slot> slots_;
    std::vector<Slot> texts_; // in the order they came
    std::string bytes_;
};

// A text field as shown: up to a NUL, without the blanks around it.
std::string_view storedText(ConstBytes record, const Field& field)
{
    std::string_view text = textView(record, field);
    text = text.substr(0, text.find('\0'));
    // Fields are mostly blanks after their text: skip them eight at a time.
    std::size_t end = text.size();
    constexpr std::uint64_t blanks = 0x2020202020202020;
    for (std::uint64_t word = 0; end >= 8; end -= 8) {
        std::memcpy(&word, text.data() + end - 8, 8);
        if (word != blanks)
            break;
    }
    return trim(text.substr(0, end));
}

// Items are counted per spelling as stored; spellings are folded together
// once, at the end, as most items repeat a spelling another item has.
struct FrequentCounts
{
    Spellings spellings;
    std::vector<int> counts; // per spelling
    std::vector<int> firsts; // the first item of each spelling
};

// Most items repeat a date another item has: each text is read once.
struct DateReadings
{
    Spellings texts;
    std::vector<std::optional<double>> days; // per text
};

// Most dates fall in the year of the item before: the year of a day and its
// count are looked for again only when a day leaves the last year found.
struct YearOfDay
{
    double first = 1;
    double last = 0;
    int* count = nullptr;
    int& of(double whole, std::map<int, int>& perYear)
    {
        if (!count || whole < first || whole > last) {
            const int year = dates::civilOf(whole).year;
            first = dates::serialOf(year, 1, 1);
            last = dates::serialOf(year, 12, 31);
            count = &perYear[year];
        }
        return *count;
    }
};

class Tallies
{
public:
    Tallies(const TableKind& kind, const ShowStyle& style, double today) : kind_(kind), style_(style), today_(today)
    {
        for (const ItemField& f : kind.fields) {
            if (f.tally == Tally::Paid || f.tally == Tally::Worth)
                out_.money = true;
            if (f.tally == Tally::Paid)
                paid_.push_back(&f);
            if (f.tally == Tally::Worth)
                worthAll_.push_back(&f);
            if (f.tally == Tally::Worth && !worth_)
                worth_ = &f;
            if (f.tally == Tally::OnLoan) {
                out_.loans = true;
                onLoan_ = &f;
            }
            if (f.tally == Tally::DueBack)
                due_ = &f;
            if (f.shown == Shown::Text && labels_.size() < 2)
                labels_.push_back(&f);
            if (f.shown == Shown::List) {
                lists_.push_back(&f);
                Summary::ListFigures& l = out_.lists.emplace_back();
                l.caption = std::string(f.caption());
                listCounts_.emplace_back(listSize(f, style), Summary::Entry{});
            }
            if (f.shown == Shown::Date || (f.tally == Tally::Acquired && kind.readDate)) {
                dates_.push_back(&f);
                out_.dates.emplace_back().caption = std::string(f.caption());
                readDates_.emplace_back();
                years_.emplace_back();
            }
            if (f.tally == Tally::Frequent) {
                frequent_.push_back(&f);
                out_.frequent.emplace_back().caption = std::string(f.caption());
                counts_.emplace_back();
            }
        }
    }

    void add(int item, ConstBytes record)
    {
        ++out_.itemCount;
        if (kind_.deleted(record)) {
            ++out_.deleted;
            return;
        }
        ++out_.live;
        if (allZero(record))
            return;
        std::int64_t worth = 0;
        for (const ItemField* f : paid_)
            out_.paid += moneyOf(record, f->field);
        for (const ItemField* f : worthAll_)
            out_.worth += moneyOf(record, f->field);
        if (worth_)
            worth = moneyOf(record, worth_->field);
        if (worth > 0)
            addValued(item, worth, record);
        if (onLoan_ && getInteger(record, onLoan_->field) != 0) {
            ++out_.onLoan;
            if (due_ && kind_.readDate) {
                text_.clear();
                appendShown(text_, *due_, record, style_);
                const std::optional<double> day = kind_.readDate(text_, style_);
                if (day && std::floor(*day) < std::floor(today_))
                    ++out_.overdue;
            }
        }
        for (std::size_t i = 0; i < lists_.size(); ++i)
            addList(i, record, worth);
        for (std::size_t i = 0; i < dates_.size(); ++i)
            addDate(i, record);
        for (std::size_t i = 0; i < frequent_.size(); ++i)
            addFrequent(i, item, record);
    }

    Summary finish()
    {
        for (std::size_t i = 0; i < lists_.size(); ++i) {
            Summary::ListFigures& l = out_.lists[i];
            for (std::size_t n = 0; n < listCounts_[i].size(); ++n) {
                Summary::Entry e = listCounts_[i][n];
                if (e.count == 0)
                    continue;
                e.name = shownEntry(*lists_[i], static_cast<int>(n));
                l.entries.push_back(std::move(e));
            }
            std::stable_sort(l.entries.begin(), l.entries.end(),
                             [](const Summary::Entry& a, const Summary::Entry& b) { return a.count > b.count; });
        }
        for (std::size_t i = 0; i < frequent_.size(); ++i) {
            // Spellings came in the order of their first items, so the first
            // spelling of a folded value is the one its first item has.
            const FrequentCounts& c = counts_[i];
            std::vector<Summary::Value> values;
            std::vector<std::string> keys;
            Spellings byKey;
            std::string key;
            for (std::size_t n = 0; n < c.spellings.size(); ++n) {
                key.clear();
                appendFolded(key, c.spellings[n], style_.encoding);
                bool added = false;
                const std::size_t v = byKey.find(key, added);
                if (added) {
                    values.push_back({std::string(c.spellings[n]), 0, c.firsts[n]});
                    keys.push_back(key);
                }
                values[v].count += c.counts[n];
            }
            std::vector<std::size_t> all(values.size());
            for (std::size_t n = 0; n < all.size(); ++n)
                all[n] = n;
            const auto before = [&](std::size_t a, std::size_t b) {
                return values[a].count != values[b].count ? values[a].count > values[b].count : keys[a] < keys[b];
            };
            const std::size_t n = std::min(all.size(), Summary::topSize);
            std::partial_sort(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n), all.end(), before);
            out_.frequent[i].distinct = static_cast<int>(all.size());
            for (std::size_t k = 0; k < n; ++k)
                out_.frequent[i].top.push_back(values[all[k]]);
        }
        std::sort(valued_.begin(), valued_.end(), higher);
        out_.mostValued = std::move(valued_);
        return std::move(out_);
    }

private:
    static bool higher(const Summary::ValuedItem& a, const Summary::ValuedItem& b)
    {
        return a.worth != b.worth ? a.worth > b.worth : a.item < b.item;
    }

    // The ten most valued so far, as a heap whose top is the least of them.
    void addValued(int item, std::int64_t worth, ConstBytes record)
    {
        Summary::ValuedItem v{item, worth, {}};
        if (valued_.size() == Summary::topSize) {
            if (!higher(v, valued_.front()))
                return;
            std::pop_heap(valued_.begin(), valued_.end(), higher);
            valued_.pop_back();
        }
        for (const ItemField* f : labels_) {
            const std::string text = shownText(*f, record, style_);
            if (text.empty())
                continue;
            if (!v.label.empty())
                v.label += " / ";
            v.label += text;
        }
        valued_.push_back(std::move(v));
        std::push_heap(valued_.begin(), valued_.end(), higher);
    }

    std::string shownEntry(const ItemField& f, int position) const
    {
        if (f.styleEntries && static_cast<std::size_t>(position) < style_.entries.size())
            return style_.entries[static_cast<std::size_t>(position)];
        if (static_cast<std::size_t>(position) < f.entries.size())
            return std::string(trimRight(f.entries[static_cast<std::size_t>(position)]));
        return {};
    }

    void addList(std::size_t i, ConstBytes record, std::int64_t worth)
    {
        const int position = getInteger(record, lists_[i]->field);
        if (position == -1) {
            ++out_.lists[i].none;
            return;
        }
        if (position < 0 || static_cast<std::size_t>(position) >= listCounts_[i].size()) {
            ++out_.lists[i].unreadable;
            return;
        }
        Summary::Entry& e = listCounts_[i][static_cast<std::size_t>(position)];
        ++e.count;
        e.worth += worth;
    }

    void addDate(std::size_t i, ConstBytes record)
    {
        Summary::DateFigures& d = out_.dates[i];
        const ItemField& f = *dates_[i];
        if (neverWritten(record, f.field))
            return;
        std::optional<double> day;
        if (f.shown == Shown::Date) {
            day = getDouble(record, f.field);
        } else {
            const std::string_view text = storedText(record, f.field);
            if (text.empty())
                return;
            DateReadings& r = readDates_[i];
            bool added = false;
            const std::size_t n = r.texts.find(text, added);
            if (added)
                r.days.push_back(kind_.readDate(text, style_));
            day = r.days[n];
        }
        if (!day || !std::isfinite(*day) || *day < firstSerial || *day >= lastSerial + 1) {
            ++d.unreadable;
            return;
        }
        const double whole = std::trunc(*day);
        if (d.readable == 0 || whole < d.oldest)
            d.oldest = whole;
        if (d.readable == 0 || whole > d.newest)
            d.newest = whole;
        ++d.readable;
        ++years_[i].of(whole, d.perYear);
    }

    void addFrequent(std::size_t i, int item, ConstBytes record)
    {
        const std::string_view value = storedText(record, frequent_[i]->field);
        if (value.empty())
            return;
        FrequentCounts& counts = counts_[i];
        bool added = false;
        const std::size_t n = counts.spellings.find(value, added);
        if (added) {
            counts.counts.push_back(0);
            counts.firsts.push_back(item);
        }
        ++counts.counts[n];
    }

    const TableKind& kind_;
    const ShowStyle& style_;
    double today_;
    Summary out_;
    const ItemField* worth_ = nullptr; // the worth of an item, by which the most valued go
    std::vector<const ItemField*> paid_;
    std::vector<const ItemField*> worthAll_;
    const ItemField* onLoan_ = nullptr;
    const ItemField* due_ = nullptr;
    std::vector<const ItemField*> labels_;
    std::vector<const ItemField*> lists_;
    std::vector<std::vector<Summary::Entry>> listCounts_;
    std::vector<const ItemField*> dates_;
    std::vector<const ItemField*> frequent_;
    std::vector<FrequentCounts> counts_;
    std::vector<DateReadings> readDates_;
    std::vector<YearOfDay> years_;
    std::vector<Summary::ValuedItem> valued_;
    std::string text_;
};

} // namespace

Status summarize(const TableKind& kind, const std::string& path, const ShowStyle& style, double today,
                 CollectionSummary& out)
{
    Tallies tallies(kind, style, today);
    Header header;
    Status status = collection::readHeader(path, kind.recordLength, header);
    CollectionReader reader;
    if (status)
        status = reader.open(path, kind.recordLength);
    // Items the header counts beyond the end of the file read as zero bytes.
    const int count = status ? std::clamp<int>(header.count, 0, maxItems) : 0;
    for (int item = 1; status && item <= count; ++item) {
        ConstBytes record;
        status = reader.view(item, record);
        if (status)
            tallies.add(item, record);
    }
    out = tallies.finish();
    return status;
}

} // namespace zov
