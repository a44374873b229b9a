// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/Session.h"

namespace zov {
namespace {

Session* current = nullptr;

} // namespace

Session& session()
{
    return *current;
}

void useSession(Session& state)
{
    current = &state;
}

} // namespace zov
