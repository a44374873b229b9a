// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/Status.h"

#include <string>

namespace zov {

// "Cannot write "/home/ann/Rock.MKX": Permission denied." and the like; the
// verb says what was being done when the system refused.
Status fileFailure(const std::string& verb, const std::string& path, int err);
// The reason alone: "permission denied".
std::string fileErrorReason(int err);

} // namespace zov
