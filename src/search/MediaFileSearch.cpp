/*
 * Builds a test that accepts an item only when its whole stored file name equals the wanted one in
 * any case, both sides going through the same cp1252 upper-casing.
 */
#include "search/MediaFileSearch.h"

#include "collection/Cp1252.h"
#include "managers/mediafiles/MediaFileRecord.h"

#include <string>

namespace zov::search {
namespace {

std::string capitals(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(cp1252::upper(static_cast<std::uint8_t>(c)));
    return out;
}

} // namespace

ItemPredicate mediaFilePredicate(std::string_view fileName)
{
    // The wanted name is upper-cased once and owned by the closure, so the caller's view need not
    // outlive this call.
    return [wanted = capitals(fileName)](ConstBytes record) {
        const std::string_view stored = trimRight(textView(record, mediafiles::FileName));
        if (stored.size() != wanted.size())
            return false;
        for (std::size_t i = 0; i < stored.size(); ++i) {
            if (cp1252::upper(static_cast<std::uint8_t>(stored[i])) != static_cast<std::uint8_t>(wanted[i]))
                return false;
        }
        return true;
    };
}

} // namespace zov::search
