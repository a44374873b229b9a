// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browse/CollectionSummary.h"

#include <string>
#include <vector>

namespace zov {

// The figures of a summary as lines of text, in the collection's encoding,
// as zovaria-tool prints them and the Summary window's printout shows them:
// money with two decimals in `money`'s signs, dates as yyyy-MM-dd.
// A day serial as yyyy-MM-dd.
std::string isoDate(double serial);

std::vector<std::string> summaryLines(const CollectionSummary& summary, const ShowStyle& money = {});

} // namespace zov
