// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/Mapping.h"

#include "collection/Cp1252.h"

#include <algorithm>
#include <tuple>

namespace zov::imports {
namespace {

// The names of a field as the mapping matches them, best first.
std::vector<std::string> namesOf(const ImportKind& kind, std::size_t field)
{
    // The place in the returned list is the rank that matchName() reports: 0 for the field's own
    // name, then the other names in the order the kind lists them. All go through nameKey(), so
    // they compare directly with a column's key.
    const Field& f = kind.fields[field].field;
    std::vector<std::string> out{nameKey(f.name)};
    for (const FieldNames& n : kind.names) {
        // A field is recognised by its offset, here and in fieldIndex().
        if (n.field.offset != f.offset)
            continue;
        std::string_view rest = n.names;
        while (!rest.empty()) {
            const auto bar = rest.find('|');
            out.push_back(nameKey(rest.substr(0, bar)));
            rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
        }
    }
    return out;
}

int fieldIndex(const ImportKind& kind, const Field& field)
{
    for (std::size_t i = 0; i < kind.fields.size(); ++i) {
        if (kind.fields[i].field.offset == field.offset)
            return static_cast<int>(i);
    }
    return -1;
}

// A key that ends in a slot number: "song12" gives "song" and 12.
bool splitNumber(const std::string& key, std::string& stem, int& number)
{
    std::size_t i = key.size();
    while (i > 0 && key[i - 1] >= '0' && key[i - 1] <= '9')
        --i;
    // Wanted are a stem and one to three digits. "top1000" is refused for its four digits, a limit
    // that also keeps std::stoi within range.
    if (i == key.size() || i == 0 || key.size() - i > 3)
        return false;
    stem = key.substr(0, i);
    number = std::stoi(key.substr(i));
    return true;
}

// The target a column name gives, and how good a match it is (lower is better).
std::optional<std::pair<Target, int>> matchName(const ImportKind& kind, const std::string& key)
{
    // A name without letters or digits has an empty key, which says nothing about a field.
    if (key.empty())
        return std::nullopt;
    std::string stem;
    int number = 0;
    const bool numbered = splitNumber(key, stem, number);
    // The first field that matches is taken, even if a later field would match at a better rank.
    for (std::size_t f = 0; f < kind.fields.size(); ++f) {
        const std::vector<std::string> names = namesOf(kind, f);
        const int count = kind.fields[f].count;
        for (std::size_t rank = 0; rank < names.size(); ++rank) {
            if (names[rank] == key)
                return std::pair{Target{static_cast<int>(f), -1}, static_cast<int>(rank)};
            // Slots count from 1 in names and from 0 in a Target: "song3" gives element 2.
            // "song0", or a number above the field's count, matches no slot.
            if (count > 1 && numbered && names[rank] == stem && number >= 1 && number <= count)
                return std::pair{Target{static_cast<int>(f), number - 1}, static_cast<int>(rank)};
        }
    }
    return std::nullopt;
}

bool overlaps(Target a, Target b)
{
    // A negative element means the whole field, which collides with each of its slots; two
    // different slots do not collide.
    return a.field == b.field && (a.element < 0 || b.element < 0 || a.element == b.element);
}

} // namespace

std::string nameKey(std::string_view utf8)
{
    const std::string folded = zov::folded(cp1252::fromUtf8(utf8));
    std::string out;
    for (char c : folded) {
        // Dropping blanks and punctuation makes "song 12" and "song-12" the same key, "song12".
        // Letters outside a to z survive only if the folding has turned them into plain ones.
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            out += c;
    }
    return out;
}

std::vector<Target> targets(const ImportKind& kind)
{
    std::vector<Target> out;
    for (std::size_t f = 0; f < kind.fields.size(); ++f) {
        // The whole field comes before its slots, so a field with a count of 3 gives four targets
        // and one with a count of 1 gives just one.
        out.push_back({static_cast<int>(f), -1});
        if (kind.fields[f].count > 1) {
            for (int e = 0; e < kind.fields[f].count; ++e)
                out.push_back({static_cast<int>(f), e});
        }
    }
    return out;
}

std::string targetName(const ImportKind& kind, Target target)
{
    if (target.leftOut() || static_cast<std::size_t>(target.field) >= kind.fields.size())
        return "(left out)";
    std::string name(kind.fields[static_cast<std::size_t>(target.field)].caption());
    if (target.element >= 0)
        name += " " + std::to_string(target.element + 1);
    return name;
}

std::optional<Target> targetByName(const ImportKind& kind, std::string_view name)
{
    const std::string key = nameKey(name);
    // An empty Target means "leave this column out", while nullopt means the name is unknown. "-"
    // is compared as written because its key would be empty.
    if (key == "none" || name == "-" || key == "leftout")
        return Target{};
    if (const auto m = matchName(kind, key))
        return m->first;
    return std::nullopt;
}

std::optional<std::size_t> columnByName(const Source& source, std::string_view name)
{
    // Exact names are tried over all columns first, so two columns that share a key can still be
    // told apart by their full spelling.
    for (std::size_t c = 0; c < source.columns.size(); ++c) {
        if (source.columns[c] == name)
            return c;
    }
    const std::string key = nameKey(name);
    for (std::size_t c = 0; c < source.columns.size(); ++c) {
        if (!key.empty() && nameKey(source.columns[c]) == key)
            return c;
    }
    return std::nullopt;
}

Mapping automaticMapping(const ImportKind& kind, const Source& source)
{
    // Every column's best match, then each field to the best of the columns
    // that want it: rank first, then the column further left.
    std::vector<std::tuple<int, std::size_t, Target>> wanted;
    for (std::size_t c = 0; c < source.columns.size(); ++c) {
        if (source.format == Format::Tellico) {
            // Tellico names must match exactly, without nameKey(), and the place in
            // `tellicoFields` serves as the rank. Entries whose field the kind does not hold are
            // passed over.
            for (std::size_t i = 0; i < kind.tellicoFields.size(); ++i) {
                const TellicoField& t = kind.tellicoFields[i];
                const int f = fieldIndex(kind, t.field);
                if (f >= 0 && t.name == source.columns[c]) {
                    wanted.emplace_back(static_cast<int>(i), c, Target{f, t.element});
                    break;
                }
            }
            continue;
        }
        if (const auto m = matchName(kind, nameKey(source.columns[c])))
            wanted.emplace_back(m->second, c, m->first);
    }
    // Each column adds at most one entry, so rank and column settle the order and the Target need
    // not be compared.
    std::stable_sort(wanted.begin(), wanted.end(), [](const auto& a, const auto& b) {
        return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
    });
    // Every column starts as left out and stays so if its target is taken; no second choice is
    // tried.
    Mapping mapping(source.columns.size());
    std::vector<Target> taken;
    for (const auto& want : wanted) {
        const Target target = std::get<2>(want);
        // Suppose "song" and "song2" both match a list field at rank 0. If "song" stands further
        // left it takes the whole field and "song2" is left out. The other way round "song2" takes
        // its slot, "song" is left out, and "song3" can still have its own.
        const bool free = std::none_of(taken.begin(), taken.end(), [&](Target t) { return overlaps(t, target); });
        if (free) {
            mapping[std::get<1>(want)] = target;
            taken.push_back(target);
        }
    }
    return mapping;
}

} // namespace zov::imports
