// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/compparts/CompPartsSortKeys.h"

#include "browse/Numbers.h"
#include "collection/Cp1252.h"
#include "kinds/compparts/CompPartsDates.h"

#include <cstring>

namespace zov::compparts {
namespace {

// The class of a purchase date, then its day or its text.
constexpr std::size_t dayBytes = 4;
// Has to agree with the length of PurchaseDate, since the Windows-1252 branch below writes one key
// byte for each stored byte.
constexpr std::size_t dateTextBytes = 10;
constexpr std::size_t dateKeyWidth = 1 + dayBytes + upperKeyWidth(dateTextBytes, TextEncoding::Utf8);
// The value is the key's first byte, so in ascending byte order dates come first, then other
// texts, then empty fields.
enum DateClass : std::uint8_t
{
    ADate,
    NoDate,
    Empty,
};

} // namespace

// Looks at the first byte of the name alone: a NUL there drops the item, while a name of blanks is
// kept.
bool droppedBySort(ConstBytes record)
{
    return record[PartName.offset] == 0;
}

KeyEncoding purchaseDateOrder(std::string_view datePattern)
{
    // The pattern is copied into a string because the encoders outlive this call and the view may
    // not.
    const auto encoder = [pattern = std::string(datePattern)](TextEncoding encoding) {
        return [pattern, encoding, scratch = std::string()](ConstBytes record, std::uint8_t* out) mutable {
            // Each class fills only part of the key. The rest must be zero, or equal dates could
            // get different keys.
            std::memset(out, 0, dateKeyWidth);
            const std::string_view stored = textView(record, PurchaseDate);
            if (const std::optional<DateSpan> date = readDateSpan(stored, pattern)) {
                out[0] = ADate;
                // Big-endian with the sign bit flipped: bytes that order as the days do.
                const auto biased = static_cast<std::uint32_t>(static_cast<std::int32_t>(date->first)) ^ 0x80000000u;
                // Day 1 becomes 80 00 00 01 and day -1 becomes 7F FF FF FF, so days before 30
                // December 1899 still sort ahead of later ones.
                for (std::size_t i = 0; i < dayBytes; ++i)
                    out[1 + i] = static_cast<std::uint8_t>(biased >> (8 * (dayBytes - 1 - i)));
                return;
            }
            if (trim(stored.substr(0, stored.find('\0'))).empty()) {
                out[0] = Empty;
                return;
            }
            // The text goes behind the day bytes, which stay zero here, so texts are ordered by
            // their capitals alone.
            out[0] = NoDate;
            if (encoding == TextEncoding::Utf8) {
                upperKey(stored, encoding, upperKeyWidth(stored.size(), encoding), out + 1 + dayBytes, scratch);
                return;
            }
            for (std::size_t i = 0; i < stored.size(); ++i)
                out[1 + dayBytes + i] = cp1252::upper(static_cast<std::uint8_t>(stored[i]));
        };
    };
    KeyEncoding order;
    order.width = dateKeyWidth;
    order.encode = encoder(TextEncoding::Windows1252);
    order.encodeUtf8 = encoder(TextEncoding::Utf8);
    return order;
}

SortJob sortJob(const std::string& path, const std::array<bool, sortKeys.size()>& ticked, std::string_view datePattern)
{
    SortJob job;
    job.path = path;
    job.recordLength = CompPartsRecord::length;
    job.kindRevision = revision;
    for (std::size_t i = 0; i < sortKeys.size(); ++i) {
        if (!ticked[i])
            continue;
        job.keys.push_back(sortKeys[i]);
        // Encodings run parallel to the keys. With a name key ticked ahead of the purchase date,
        // the list grows to two: a default entry for the name, then the date order.
        if (sortKeys[i].offset == PurchaseDate.offset) {
            job.encodings.resize(job.keys.size());
            job.encodings.back() = purchaseDateOrder(datePattern);
        }
    }
    job.dropped = droppedBySort;
    return job;
}

std::string progressCaption(const SortJob& job, const SortProgress& step)
{
    switch (step.stage) {
    case SortProgress::Stage::Reading:
        return "Reading File...";
    case SortProgress::Stage::Sorting:
        // The step counts within the ticked keys, not the full table; a position outside them
        // gives an empty caption.
        if (step.key < 0 || static_cast<std::size_t>(step.key) >= job.keys.size())
            return {};
        return "Sorting by " + std::string(job.keys[static_cast<std::size_t>(step.key)].name);
    case SortProgress::Stage::Writing:
        return "Writing File...";
    }
    return {};
}

std::string progressLine(const SortProgress& step)
{
    const auto n = [](int v) { return numberText(static_cast<std::int64_t>(v)); };
    switch (step.stage) {
    case SortProgress::Stage::Reading:
        return "Reading" + n(step.done) + " of" + n(step.total) + "...";
    case SortProgress::Stage::Sorting:
        return "Sorting " + std::to_string(step.total) + ". Please wait...";
    case SortProgress::Stage::Writing:
        // No text is given until the first item is written.
        if (step.done == 0)
            return {};
        return "Writing" + n(step.done) + " of" + n(step.total) + "...";
    }
    return {};
}

} // namespace zov::compparts
