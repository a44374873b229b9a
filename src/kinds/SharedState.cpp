// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/SharedState.h"

namespace zov {

SharedState& shared()
{
    static SharedState state;
    return state;
}

namespace {

// The engines below reach the same state through session(): it is registered
// before main runs, since this file is linked wherever shared() is used.
[[maybe_unused]] const bool registered = (useSession(shared()), true);

} // namespace

} // namespace zov
