#pragma once
// Whether a drawn label fits its rectangle, laid out with the measurer the
// game uses: a sentence may flow over several lines inside its rectangle; a
// name, a title or a figure (three words at most) must keep to its own line;
// no line is wider than the rectangle or, for a rectangle on the screen, off
// the screen; the lines are no taller than the rectangle.

#include <string>

namespace mvz {

struct DrawCommand;
class TextMeasurer;

// Why the label does not fit, or empty.
std::string labelMisfit(const DrawCommand& label, const TextMeasurer& measurer);

}  // namespace mvz
