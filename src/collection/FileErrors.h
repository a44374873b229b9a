// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "collection/Status.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace zov {

// "Cannot write "/home/ann/Rock.MKX": Permission denied." and the like; the
// verb says what was being done when the system refused.
Status fileFailure(const std::string& verb, const std::string& path, int err);
// The reason alone: "permission denied".
std::string fileErrorReason(int err);

// Writes all `n` bytes at `offset`, going on after a short write; one that
// writes nothing is a full disk.
Status writeAll(int fd, const std::string& path, const std::uint8_t* bytes, std::size_t n, std::uint64_t offset);

} // namespace zov
