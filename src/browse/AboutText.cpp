// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/AboutText.h"

namespace zov {

std::string aboutText(const std::string& stamp)
{
    return "Zovaria V" + stamp + "\r\n" + std::string(copyrightText) + "\r\n" + std::string(trademarkText);
}

// Used for the start-up message and the launcher, so both titles show the same stamp.
std::string startupTitle(const std::string& stamp)
{
    return "Zovaria V" + stamp;
}

} // namespace zov
