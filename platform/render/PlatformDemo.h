#pragma once
// "PlatformDemo": a small scene that shows the platform's physics and 3D view.
// A ball is launched down a pitch between the stumps, with crease lines, a
// boundary rope and capsule players of two teams; it bounces and rolls. A
// broadcast-style main camera and an inset top-down camera watch it.

#include "platform/core/Math.h"

namespace mvz {

inline constexpr const char* kPlatformDemoScene = "PlatformDemo";
inline constexpr Color kDemoBallColour{0.85f, 0.05f, 0.05f, 1.0f};

// Registers the scene with the engine (scenes are cleared by a reset).
void registerPlatformDemoScene(int buildIndex = 99);

}  // namespace mvz
