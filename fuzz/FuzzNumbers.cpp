// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/Numbers.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

// The readers of what a user types into a box: the number a text begins
// with, the Currency amount, the Go To answer. None may crash, and a Currency
// amount reads back from its own number text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const double n = zov::leadingNumber(text);
    (void)zov::numberText(n);
    if (const std::optional<std::int64_t> c = zov::leadingCurrency(text)) {
        const std::string shown = zov::trimmedCurrencyText(*c);
        if (zov::leadingCurrency(shown) != c)
            std::abort();
        (void)zov::currencyText(*c);
    }
    for (int count : {0, 1, 5, 32766})
        if (const std::optional<int> item = zov::goToAnswer(text, count); item && (*item < 1 || *item > count))
            std::abort();
    (void)zov::roundHalfEven(n);
    return 0;
}
