// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/StoredText.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using zov::TextEncoding;
namespace stored = zov::stored;
namespace unicode = zov::unicode;

void check(bool holds)
{
    if (!holds)
        std::abort();
}

// No well-formed character of `bytes` starts before `cut` and ends after it.
bool cutsNoCharacter(std::string_view bytes, std::size_t cut)
{
    for (std::size_t i = 0; i < cut;) {
        const unicode::Decoded d = unicode::decode(bytes, i);
        if (d.length > 0 && i + d.length > cut)
            return false;
        i += d.length > 0 ? d.length : 1;
    }
    return true;
}

} // namespace

// The UTF-8 field codec over any bytes: the first byte is a field's width,
// the rest what is stored or typed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t width = data[0];
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const bool valid = unicode::isUtf8(bytes);

    const std::size_t n = stored::fittingLength(bytes, width, TextEncoding::Utf8);
    check(n <= bytes.size() && n <= width);
    check(bytes.size() > width || n == bytes.size());
    check(cutsNoCharacter(bytes, n));
    if (valid) {
        check(unicode::isUtf8(bytes.substr(0, n)));
        // Nothing more would fit: the next character crosses the width.
        if (n < bytes.size())
            check(n + unicode::decode(bytes, n).length > width);
    }
    const std::string field = stored::fixedWidth(bytes, width, TextEncoding::Utf8);
    check(field.size() == width);
    check(std::string_view(field).substr(0, n) == std::string_view(bytes).substr(0, n));
    check(field.find_first_not_of(' ', n) == std::string::npos);
    check(stored::fittingLength(bytes, width, TextEncoding::Windows1252) == std::min(width, bytes.size()));

    // Whatever is stored reads as UTF-8, and valid UTF-8 reads as itself.
    const std::string read = stored::toUtf8(bytes, TextEncoding::Utf8);
    check(unicode::isUtf8(read));
    if (valid)
        check(read == bytes);
    // Typed text is stored as it is when valid, and never as broken UTF-8.
    std::size_t unheld = 0;
    const std::string back = stored::fromUtf8(bytes, TextEncoding::Utf8, unheld);
    check(unicode::isUtf8(back));
    if (valid)
        check(back == bytes && unheld == 0);
    check(stored::fromUtf8(read, TextEncoding::Utf8) == read);

    std::string upper;
    stored::appendUpper(upper, bytes, TextEncoding::Utf8);
    if (valid) {
        check(unicode::isUtf8(upper));
        check(unicode::isUtf8(unicode::folded(bytes)));
    }
    (void)unicode::folded(read);
    return 0;
}
