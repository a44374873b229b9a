// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

class QAction;

namespace zov {

struct ManagerLink;
struct TableKind;

// File, Convert to Unicode... of a manager window: the collection's text
// stored as UTF-8 in its place, after a question naming the file; the
// window then opens the converted collection. Not offered while the
// collection in use is Unicode already.
void attachConvert(const ManagerLink& link, QAction* entry, const TableKind& kind, std::int16_t kindRevision,
                   std::string_view kindName);

} // namespace zov
