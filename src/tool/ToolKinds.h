// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Kinds.h"
#include "browse/ItemTable.h"
#include "collection/Fields.h"
#include "print/ExportWriter.h"
#include "print/ListKind.h"
#include "sort/SortEngine.h"
#include "tool/Settings.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zov::tool {

// A key of a kind's sort window, with the caption of its check box.
struct SortKeyName
{
    Field field;
    std::string_view caption; // with its accelerator
};

// What the tool does with one kind of collection, through the same pieces
// the kind's windows use.
struct ToolKind
{
    const KindInfo* info = nullptr;
    std::string_view name; // "music", "wave files": "a music collection"
    // Every field an item shows, in record order.
    std::span<const ItemField> fields;
    SettingsNeeds needs; // what its list printout takes from the platform
    // The list printout, as the kind's window sets it up.
    ListKind (*listKind)(const KindInfo& info, const Settings& settings) = nullptr;
    // The window's Export Data; nullptr where the kind has none.
    ExportKind (*exportKind)() = nullptr;
    // The sort window's keys, best rank first.
    std::span<const SortKeyName> sortKeys;
    // The sort of the ticked keys; nullptr where the kind has no sort.
    SortJob (*sortJob)(const std::string& path, const std::vector<bool>& ticked, const Settings& settings) = nullptr;
    // The sort window has nothing to tick: it sorts by its one key.
    bool oneSortKey = false;
    // What its sort takes from the platform.
    SettingsNeeds sortNeeds{};
};

// The kind as the item list of its window shows it.
const TableKind& tableKind(const ToolKind& kind);

// The platform's values as the kind's windows show fields with them.
ShowStyle showStyle(const Settings& settings);

// The kind of a path by its ending, nullptr when it names none.
const ToolKind* toolKindForPath(std::string_view path);
const ToolKind& toolKind(Kind kind);

// The deleted test of the list printout: the marker in the kind's first field.
bool isDeleted(const ToolKind& kind, ConstBytes record);

// Only the music window tests the format revision; it refuses 4 and lower.
bool revisionRefused(const ToolKind& kind, std::int16_t revision);
// What info adds to a revision: the music window's refusal, Unicode text, or
// that it is neither of the kind's two; empty for the kind's own.
std::string revisionNote(const ToolKind& kind, std::int16_t revision);

} // namespace zov::tool
