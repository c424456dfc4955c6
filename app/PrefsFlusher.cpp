/*
 * Flushes the preference store on pause, not on resume, and at quit.
 */
#include "app/PrefsFlusher.h"

#include "platform/store/PrefStore.h"

namespace mvz {

void PrefsFlusher::applicationPause(bool paused) {
    if (paused) prefs().flush();
}

void PrefsFlusher::applicationQuit() { prefs().flush(); }

}  // namespace mvz
