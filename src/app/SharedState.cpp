/*
 * Holds the program's one SharedState, built on the first shared() call.
 */
#include "app/SharedState.h"

namespace zov {

SharedState& shared()
{
    static SharedState state;
    return state;
}

} // namespace zov
