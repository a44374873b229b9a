// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace zov {

// "Zovaria V" and the stamp, the copyright and the trademark lines, joined by CR LF.
std::string aboutText(const std::string& stamp);
std::string startupTitle(const std::string& stamp);

inline constexpr std::string_view copyrightText = "Copyright (C) 2026 The Zovaria developers";
inline constexpr std::string_view trademarkText = "Zovaria is a trademark of the Zovaria developers";

} // namespace zov
