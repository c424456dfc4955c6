/*
 * Yields the text to draw: the field's own, or the mask repeated utf8Length times.
 */
#include "platform/ui/UiInputField.h"

#include "platform/gui/TextMeasurer.h"

namespace mvz {

std::string UiInputField::shownText() const {
    if (!mask) return text;
    return std::string(static_cast<std::size_t>(utf8Length(text)), *mask);
}

}  // namespace mvz
