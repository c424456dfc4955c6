/*
 * Reads and writes the play-mode choice through one clamp to 0..2. The build picks where it lives:
 * in the carousel's static selection when that header exists, else in a local fallback.
 */
#include "screens/PlayModeChoice.h"

#include "platform/core/ResetRegistry.h"

#if __has_include("shell/SwipeScrollableObjects.h")
#include "shell/SwipeScrollableObjects.h"
#define MVZ_HAS_PLAY_MODE_CAROUSEL 1
#endif

namespace {

// The carousel starts on its middle item.
int fallbackOption = 1;
// A reset restores only the fallback, not the carousel's own selection.
const mvz::OnReset kResetChoice([] { fallbackOption = 1; });

int clampOption(int option) { return option < 0 ? 0 : option > 2 ? 2 : option; }

}  // namespace

int playModeOption() {
#ifdef MVZ_HAS_PLAY_MODE_CAROUSEL
    return clampOption(SwipeScrollableObjects::currentSelectedOption);
#else
    return clampOption(fallbackOption);
#endif
}

void setPlayModeOption(int option) {
#ifdef MVZ_HAS_PLAY_MODE_CAROUSEL
    SwipeScrollableObjects::currentSelectedOption = clampOption(option);
#else
    fallbackOption = clampOption(option);
#endif
}
