// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/compparts/CompPartsExport.h"

#include "browse/Numbers.h"
#include "kinds/compparts/CompPartsRecord.h"
#include "print/StoredText.h"

namespace zov::compparts {

// Writes a part as one export line, its eight values in the order of the names that exportKind
// hands out with this function. The two lists have to change together, or values would stand under
// the wrong names.
Status exportLines(ConstBytes record, ExportWriter& out)
{
    const int type = getInteger(record, PartType);
    // The stored position is checked before it indexes the list: 3 gives "RAM Add-On", while -1 or
    // 4 leaves the column empty.
    const std::string_view typeText = type >= 0 && static_cast<std::size_t>(type) < partTypes.size()
                                          ? partTypes[static_cast<std::size_t>(type)]
                                          : std::string_view();
    const std::string purchase = trimmedCurrencyText(getCurrency(record, PurchaseValue));
    const std::string current = trimmedCurrencyText(getCurrency(record, CurrentValue));
    // The description ends at its first NUL, as the window shows it.
    std::string_view description = storedText(record, Description);
    // Blanks are trimmed after the cut, so those in front of the NUL go too. Without a NUL, find
    // returns npos and substr keeps the whole text.
    description = withoutTrailingSpaces(description.substr(0, description.find('\0')));
    return out.line({{withoutTrailingSpaces(storedText(record, PartName)), true},
                     {typeText, true},
                     {withoutTrailingSpaces(storedText(record, Manufacturer)), true},
                     {withoutTrailingSpaces(storedText(record, ManufactureDate)), true},
                     {withoutTrailingSpaces(storedText(record, PurchaseDate)), true},
                     {purchase, true},
                     {current, true},
                     {description, true}});
}

ExportKind exportKind()
{
    return {CompPartsRecord::length,
            exportLines,
            {PartName.name, PartType.name, Manufacturer.name, ManufactureDate.name, PurchaseDate.name,
             PurchaseValue.name, CurrentValue.name, Description.name}};
}

} // namespace zov::compparts
