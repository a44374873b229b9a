// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace bench {

// The benchmark runs itself with this argument and a collection's path to
// open the music window in a process of its own; it prints the seconds the
// opening took, the peak and the resident bytes.
inline constexpr std::string_view openMusicWindowArgument = "--open-music-window";
int openMusicWindow(const std::string& path);

} // namespace bench
