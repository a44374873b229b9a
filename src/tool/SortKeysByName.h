// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tool/ToolKinds.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zov::tool {

// The names a sort window's key answers to: its check box's caption without
// the accelerator, the same without a leading "By ", and its field's name;
// compared without regard to case, blanks, "-" and "_".
bool keyAnswersTo(const SortKeyName& key, std::string_view name);
// Where no key answers to a name: whether it begins the key's field name or
// caption, or is one of their words ("album", "title" for Album Title).
bool keyAnswersInPart(const SortKeyName& key, std::string_view name);
// The names to show for a key in help and messages: "Artist" or "Media Type".
std::string keyName(const SortKeyName& key);

// The kind's keys in rank order: "Artist, Album Title, ...".
std::string keyNames(const ToolKind& kind);

// The ticks of the kind's sort window for the names given, in the window's
// rank order; a message when a name is no key of the kind or the names are
// not in rank order (the window ranks its keys itself).
struct Ticks
{
    std::vector<bool> ticked;
    std::string problem; // empty when the names are good
};
Ticks ticksFor(const ToolKind& kind, const std::vector<std::string>& names);

} // namespace zov::tool
