/*
 * Each call runs one phase of the slide, picked from reverse and offset, and writes through the
 * references in Slide, so the caller owns all state between steps.
 */
#include "shell/NoticePlate.h"

namespace NoticePlate {

void step(const Slide& s, float now, bool* shown) {
    // With movement 10 the offset goes 4, 8, 12; the next step starts the hold.
    if (s.offset <= s.movement && !s.reverse) {
        s.offset += 4.0f;
        return;
    }
    if (!s.reverse) {
        s.reverse = true;
        s.startTime = now;
    }
    // Zero still sinks, so 12 goes 8, 4, 0, -4 before the reset below.
    if (s.reverse && s.offset >= 0.0f && now - s.startTime >= 3.0f) {
        s.offset -= 4.0f;
        return;
    }
    if (s.reverse && s.offset <= 0.0f && shown != nullptr && *shown) {
        *shown = false;
        s.reverse = false;
        s.offset = 0.0f;
    }
}

}  // namespace NoticePlate
