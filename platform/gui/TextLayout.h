#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/gui/Rect.h"
#include "platform/gui/TextAnchor.h"
#include "platform/gui/TextMeasurer.h"

namespace mvz {

// One laid-out line: its text and top-left corner in GUI coordinates.
struct TextLine {
    std::string text;
    glm::vec2 position{0.0f};
    float width = 0.0f;
};

// Text layout shared by the headless GUI and the renderer, so that sizes
// asked for and text drawn agree. Rules: "\n", "\r\n" and a lone "\r" break
// lines; a tab advances to the next multiple of four characters; blanks at
// either end are kept; the text is never parsed for markup. With word wrap,
// lines break after the last blank that fits, and a word wider than the
// rectangle is broken between characters.
class TextLayout {
public:
    static std::vector<TextLine> layout(std::string_view text, const Rect& rect, const std::string& font,
                                        int size, TextAnchor anchor, bool wordWrap,
                                        const TextMeasurer& measurer);
    // Width and height of the text; wrapWidth <= 0 means no wrapping.
    static glm::vec2 measure(std::string_view text, const std::string& font, int size, float wrapWidth,
                             const TextMeasurer& measurer);
    // The lines of the text before wrapping, with tabs expanded.
    static std::vector<std::string> hardLines(std::string_view text);
};

}  // namespace mvz
