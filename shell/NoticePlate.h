#pragma once
// The slide of a notice plate that rises from an edge, holds and sinks: its
// offset rises 4 units a step to just past `movement`, holds 3 s of game
// time, then sinks 4 units a step; once it is back at 0 it clears `shown`
// (when given and set) and starts over at 0.

namespace NoticePlate {

struct Slide {
    float& offset;
    float movement;
    bool& reverse;
    float& startTime;
};

// One step of the slide at game time `now`.
void step(const Slide& s, float now, bool* shown);

}  // namespace NoticePlate
