// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/mediafiles/MediaFileSearch.h"

#include "collection/Cp1252.h"
#include "kinds/mediafiles/MediaFileRecord.h"

#include <string>

namespace zov::search {

ItemPredicate mediaFilePredicate(std::string_view fileName, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8) {
        std::string wanted;
        stored::appendUpper(wanted, fileName, encoding);
        const bool findable =
            fileName.size() <= mediafiles::FileName.width && (fileName.empty() || fileName.back() != ' ');
        return [wanted = std::move(wanted), findable, name = std::string()](ConstBytes record) mutable {
            if (!findable)
                return false;
            name.clear();
            stored::appendUpper(name, trimRight(textView(record, mediafiles::FileName)), TextEncoding::Utf8);
            return name == wanted;
        };
    }
    std::string wanted(fileName);
    for (char& c : wanted)
        c = static_cast<char>(cp1252::upper(static_cast<std::uint8_t>(c)));
    // A stored name without its trailing blanks ends in no blank and holds
    // 64 characters at most: such a box finds nothing.
    const bool findable = wanted.size() <= mediafiles::FileName.width && (wanted.empty() || wanted.back() != ' ');
    return [wanted = std::move(wanted), findable](ConstBytes record) {
        if (!findable)
            return false;
        // Most names differ at their first character: those are compared
        // before the blanks after the name are looked at.
        const std::string_view stored = textView(record, mediafiles::FileName);
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            if (cp1252::upper(static_cast<std::uint8_t>(stored[i])) != static_cast<std::uint8_t>(wanted[i]))
                return false;
        }
        return stored.find_first_not_of(' ', wanted.size()) == std::string_view::npos;
    };
}

} // namespace zov::search
