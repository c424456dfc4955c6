/*
 * Replaces the shown text with what plainLine makes of outside input.
 */
#include "platform/ui/UiText.h"

#include "platform/gui/TextEditing.h"

namespace mvz {

void UiText::setPlainText(std::string_view outside, int maxChars) { text = plainLine(outside, maxChars); }

}  // namespace mvz
