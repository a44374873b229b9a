// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browse/CollectionSummary.h"

#include <cstddef>
#include <string>
#include <vector>

namespace zov {

// The figures of a summary as lines of text, in the collection's encoding,
// as zovaria-tool prints them and the Summary window's printout shows them:
// money with two decimals in `money`'s signs, dates as yyyy-MM-dd.
// A day serial as yyyy-MM-dd.
std::string isoDate(double serial);

std::vector<std::string> summaryLines(const CollectionSummary& summary, const ShowStyle& money = {});

// The same lines in parts, each with the chart that goes after it in the
// Summary window's printout.
struct SummarySection
{
    enum class Chart
    {
        None,
        List,  // of summary.lists[index]
        Years, // of summary.dates[index]
    };
    std::vector<std::string> lines;
    Chart chart = Chart::None;
    std::size_t index = 0;
};
std::vector<SummarySection> summarySections(const CollectionSummary& summary, const ShowStyle& money = {});

} // namespace zov
