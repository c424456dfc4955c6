#include "shell/SwipeScrollableObjects.h"

#include "platform/core/ResetRegistry.h"

namespace {
// The choice is 0 at program start (and after a full engine reset).
mvz::OnReset resetChoice([] { SwipeScrollableObjects::currentSelectedOption = 0; });
}  // namespace
