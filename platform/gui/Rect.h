#pragma once
// The GUI's rectangle is the engine's Rect (platform/core/Math.h): x, y of the
// top-left corner (y grows downwards), width, height.

#include "platform/core/Math.h"
