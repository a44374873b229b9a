// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/Fields.h"
#include "tool/ToolKinds.h"

#include <string>

namespace zov::tool {

// One item as a line of JSON: {"item":3,"deleted":false,...} with a member
// for each field the item shows, named as the field. Texts without trailing
// blanks, up to a NUL, in UTF-8; an array of equal fields as an array; Integer
// fields as their stored numbers (list positions, check boxes), Currency as a
// decimal number, the video acquisition date as "yyyy-MM-dd" or
// "yyyy-MM-ddTHH:mm:ss". A deleted item is only its number and "deleted":true.
void appendItemJson(std::string& out, const ToolKind& kind, ConstBytes record, int item);

// One field's value as the JSON export gives it, unquoted: a text in
// Windows-1252 up to a NUL and without trailing blanks, a number, a date.
std::string plainValue(ConstBytes record, const Field& field);

} // namespace zov::tool
