// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "import/ImportKind.h"
#include "import/Source.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zov::imports {

// Where a column's values go: a field of the kind's table, or nowhere.
struct Target
{
    int field = -1;   // index into ImportKind::fields; -1: the column is left out
    int element = -1; // one slot of an array (songs); -1 the whole of it
    bool leftOut() const { return field < 0; }
    bool operator==(const Target&) const = default;
};

// What a column goes to, one target per column of the source.
using Mapping = std::vector<Target>;

// Every target a column may take, in the kind's field order: each field, and
// for an array the whole of it followed by each slot.
std::vector<Target> targets(const ImportKind& kind);
// "Artist", "Song List", "Song List 3"; "(left out)".
std::string targetName(const ImportKind& kind, Target target);
// A target named as targetName names it or by a column name the field
// takes ("Song 3", "songs"); "none" or "-" leaves a column out.
std::optional<Target> targetByName(const ImportKind& kind, std::string_view name);

// A name as columns are matched: Windows-1252 folded, letters and digits only.
std::string nameKey(std::string_view utf8);

// Each column to the field its name gives: the field's own name first, then
// the names the kind declares; for a Tellico file, Tellico's field names. A
// field takes one column; the columns after it are left out.
Mapping automaticMapping(const ImportKind& kind, const Source& source);

// The column that `name` names: its exact name, else its name as matched.
std::optional<std::size_t> columnByName(const Source& source, std::string_view name);

} // namespace zov::imports
