/*
 * Turns a computer part's record into labelled entries for the printout, with numbers in the
 * locale's signs. listKind wraps listEntries in a function that carries its own number style, so
 * the printing code needs to know nothing of locales. listEntries fills fixed entries 1 to 9, then
 * blank ones for a long description, then the separator.
 */
#include "print/CompPartsList.h"

#include "managers/Numbers.h"
#include "managers/compparts/CompPartsRecord.h"
#include "print/StoredText.h"

#include <memory>

namespace zov::compparts {
namespace {

using entry::Label;

constexpr Label nameLabel{"Part Name"}, typeLabel{"Part Type"}, manufacturerLabel{"Manufacturer"},
    purchaseDateLabel{"Purchase Date"}, manufactureDateLabel{"Manufacture Date"}, purchaseLabel{"Purchase Price"},
    currentLabel{"Current Value"}, descriptionLabel{"Description"};

// Number text as the core writes it, with the locale's signs in place of "-" and ".".
std::string localised(const std::string& plain, const NumberStyle& style)
{
    std::string out;
    out.reserve(plain.size() + 4);
    // One pass over the plain text, so a sign just put in is never replaced again. "-12.5" with a
    // decimal comma becomes "-12,5".
    for (char c : plain) {
        if (c == '-')
            out += style.minusSign;
        else if (c == '.')
            out += style.decimalPoint;
        else
            out += c;
    }
    return out;
}

// Assigns the label first and appends after it, so whatever an earlier item left in the entry is
// gone.
void number(std::string& out, const Label& label, const std::string& text)
{
    out = label.field();
    out += withoutTrailingSpaces(text);
}

} // namespace

std::string localeNumberText(std::int64_t scaled, const NumberStyle& style)
{
    // A scaled value of 125000 is 12.5, which comes out as "12,5" with a decimal comma.
    return localised(trimmedCurrencyText(scaled), style);
}

std::string localeWholeNumberText(std::int64_t value, const NumberStyle& style)
{
    return localised(trimmedNumberText(value), style);
}

int descriptionRoom(std::size_t length)
{
    // Without this test a length of 80 would give 80 / 80 = 1 empty entry instead of none.
    if (length <= 80)
        return 0;
    // 120 characters give 1.5 and so 2 entries; 200 give 2.5 and also 2, the even neighbour.
    return static_cast<int>(roundHalfEven(static_cast<double>(length) / 80.0));
}

int listEntries(ConstBytes record, int item, int count, const NumberStyle& style, PrintLines& lines)
{
    entry::recordNumber(lines[1], item, count);
    entry::text(lines[2], nameLabel, record, PartName);
    number(lines[3], typeLabel, localeWholeNumberText(getInteger(record, PartType), style));
    entry::text(lines[4], manufacturerLabel, record, Manufacturer);
    entry::text(lines[5], purchaseDateLabel, record, PurchaseDate);
    entry::text(lines[6], manufactureDateLabel, record, ManufactureDate);
    number(lines[7], purchaseLabel, localeNumberText(getCurrency(record, PurchaseValue), style));
    number(lines[8], currentLabel, localeNumberText(getCurrency(record, CurrentValue), style));
    entry::text(lines[9], descriptionLabel, record, Description);
    // The description is one entry however long; the empty ones after it
    // count the lines it takes on paper.
    const std::size_t length = lines[9].size() - entry::labelWidth;
    // A description of 200 characters clears entries 10 and 11, puts the separator in 12 and
    // returns 12. The clearing matters because the entries may still hold text from the item
    // before.
    std::size_t next = 10;
    for (int i = descriptionRoom(length); i > 0; --i)
        lines[next++].clear();
    entry::separator(lines[next]);
    return static_cast<int>(next);
}

ListKind listKind(const NumberStyle& style)
{
    // The function below can outlive the caller's style, so it holds a copy of its own, which
    // copies of the kind then share.
    auto shared = std::make_shared<const NumberStyle>(style);
    ListKind kind;
    kind.pageHeaderSuffix = " - Computer Collection Printout Page #";
    kind.listTitleSuffix = " - Computer Collection";
    kind.deletedMarker = deletedMarker;
    kind.deletedField = PartName;
    kind.recordLength = CompPartsRecord::length;
    kind.countFromFile = true;
    kind.entries = [shared](ConstBytes record, int item, int count, PrintLines& lines) {
        return listEntries(record, item, count, *shared, lines);
    };
    return kind;
}

} // namespace zov::compparts
