// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/compparts/CompPartsSearch.h"

#include "collection/Cp1252.h"
#include "kinds/compparts/CompPartsDates.h"
#include "kinds/compparts/CompPartsRecord.h"
#include "search/Criteria.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace zov::search {
namespace {

namespace c = compparts;

// Whether a text holds a byte from 0x80, eight bytes at a time.
bool beyondAscii(std::string_view text)
{
    constexpr std::uint64_t highs = 0x8080808080808080ull;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        if ((word & highs) != 0)
            return true;
    }
    return std::any_of(text.begin() + static_cast<std::ptrdiff_t>(i), text.end(),
                       [](char c) { return static_cast<std::uint8_t>(c) >= 0x80; });
}

// One word of the words box, looked for in any case. A description is up to
// 20 000 characters, most of them the blanks that pad it: the search skips
// ahead by as much as the word is long wherever the character under its end
// cannot be part of it, and copies nothing. In UTF-8 a description of ASCII
// alone is searched so too (the table upper-cases ASCII as Unicode does); one
// with other characters is put in capitals first.
class WordFinder
{
public:
    WordFinder(std::string_view word, TextEncoding encoding)
        : fold_(cp1252::upperTable()), utf8_(encoding == TextEncoding::Utf8)
    {
        if (utf8_) {
            std::string upper;
            stored::appendUpper(upper, word, encoding);
            word_.assign(upper.begin(), upper.end());
        } else {
            for (char ch : word)
                word_.push_back(fold_[static_cast<std::uint8_t>(ch)]);
        }
        const std::size_t m = word_.size();
        shift_.fill(m);
        for (std::size_t i = 0; i + 1 < m; ++i)
            shift_[word_[i]] = m - 1 - i;
        // A word of one character has no skips to make: it is looked for as
        // each of the characters it stands for, a block at a time.
        if (m == 1 && !utf8_) {
            for (int c = 0; c < 256; ++c) {
                if (fold_[static_cast<std::size_t>(c)] == word_[0])
                    anyCase_.push_back(static_cast<char>(c));
            }
        }
    }

    bool foundIn(std::string_view text) const
    {
        if (utf8_ && beyondAscii(text)) {
            upper_.clear();
            stored::appendUpper(upper_, text, TextEncoding::Utf8);
            return upper_.find(std::string_view(reinterpret_cast<const char*>(word_.data()), word_.size())) !=
                   std::string::npos;
        }
        if (!anyCase_.empty()) {
            return std::any_of(anyCase_.begin(), anyCase_.end(),
                               [text](char c) { return std::memchr(text.data(), c, text.size()) != nullptr; });
        }
        const std::size_t m = word_.size();
        const auto* t = reinterpret_cast<const std::uint8_t*>(text.data());
        const std::uint8_t last = word_[m - 1];
        for (std::size_t i = 0; i + m <= text.size();) {
            const std::uint8_t under = fold_[t[i + m - 1]];
            if (under == last) {
                std::size_t j = 0;
                while (j + 1 < m && fold_[t[i + j]] == word_[j])
                    ++j;
                if (j + 1 >= m)
                    return true;
            }
            i += shift_[under];
        }
        return false;
    }

private:
    const std::array<std::uint8_t, 256>& fold_;
    std::vector<std::uint8_t> word_;
    std::array<std::size_t, 256> shift_{};
    std::string anyCase_;
    bool utf8_;
    mutable std::string upper_; // a UTF-8 description in capitals
};

std::vector<WordFinder> wordsOf(std::string_view box, TextEncoding encoding)
{
    std::vector<WordFinder> words;
    std::size_t i = 0;
    while (i < box.size()) {
        if (box[i] == ' ' || box[i] == '\t') {
            ++i;
            continue;
        }
        const std::size_t end = box.find_first_of(" \t", i);
        const std::size_t stop = end == std::string_view::npos ? box.size() : end;
        words.emplace_back(box.substr(i, stop - i), encoding);
        i = stop;
    }
    return words;
}

// A date box: the span it names when it reads as a date, else a text.
class DateBoxCriterion
{
public:
    DateBoxCriterion(std::string_view box, const Field& field, const std::string& pattern, TextEncoding encoding)
        : field_(field), pattern_(pattern), text_(box, field, encoding),
          span_(box.empty() ? std::nullopt : c::readDateSpan(box, pattern))
    {}

    bool holds(ConstBytes record) const
    {
        if (!span_)
            return text_.holds(record);
        const std::optional<c::DateSpan> stored = c::readDateSpan(textView(record, field_), pattern_);
        return stored && stored->first >= span_->first && stored->first <= span_->last;
    }

private:
    Field field_;
    const std::string& pattern_;
    TextCriterion text_;
    std::optional<c::DateSpan> span_;
};

class CompPartsQuery
{
public:
    CompPartsQuery(const CompPartsCriteria& cr, std::string_view datePattern)
        : pattern_(datePattern), name_(cr.partName, c::PartName, cr.encoding), type_{c::PartType, cr.partType},
          maker_(cr.manufacturer, c::Manufacturer, cr.encoding), purchase_(cr.purchaseValue, c::PurchaseValue),
          current_(cr.currentValue, c::CurrentValue), bought_(cr.purchaseDate, c::PurchaseDate, pattern_, cr.encoding),
          made_(cr.manufactureDate, c::ManufactureDate, pattern_, cr.encoding), words_(wordsOf(cr.words, cr.encoding))
    {}
    // The date criteria keep a reference to the pattern.
    CompPartsQuery(const CompPartsQuery&) = delete;

    bool operator()(ConstBytes r) const
    {
        if (!(name_.holds(r) && type_.holds(r) && maker_.holds(r) && purchase_.holds(r) && current_.holds(r) &&
              bought_.holds(r) && made_.holds(r)))
            return false;
        if (words_.empty())
            return true;
        std::string_view description = textView(r, c::Description);
        if (const void* nul = std::memchr(description.data(), 0, description.size()))
            description =
                description.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - description.data()));
        for (const WordFinder& w : words_) {
            if (!w.foundIn(description))
                return false;
        }
        return true;
    }

private:
    std::string pattern_;
    TextCriterion name_;
    ListCriterion type_;
    TextCriterion maker_;
    NumberCriterion purchase_;
    NumberCriterion current_;
    DateBoxCriterion bought_;
    DateBoxCriterion made_;
    std::vector<WordFinder> words_;
};

} // namespace

ItemPredicate compPartsPredicate(const CompPartsCriteria& criteria, std::string_view datePattern)
{
    // Held by a shared pointer: the query refers to its own pattern.
    auto query = std::make_shared<const CompPartsQuery>(criteria, datePattern);
    return [query](ConstBytes record) { return (*query)(record); };
}

} // namespace zov::search
