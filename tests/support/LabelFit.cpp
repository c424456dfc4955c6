#include "tests/support/LabelFit.h"

#include "platform/gui/DrawList.h"
#include "platform/gui/TextLayout.h"

#include <string_view>

namespace mvz {

namespace {

int words(const std::string& line) {
    int n = 0;
    bool in = false;
    for (char ch : line) {
        const bool blank = ch == ' ';
        if (!blank && !in) ++n;
        in = !blank;
    }
    return n;
}

}  // namespace

std::string labelMisfit(const DrawCommand& c, const TextMeasurer& m) {
    const auto lines = TextLayout::layout(c.text, c.rect, c.font, c.fontSize, c.alignment, c.wordWrap, m);
    if (c.wordWrap) {
        for (const std::string& own : TextLayout::hardLines(c.text)) {
            if (words(own) > 3) continue;
            const auto laid = TextLayout::layout(own, c.rect, c.font, c.fontSize, c.alignment, true, m);
            if (laid.size() > 1) return "wraps without a line break";
        }
    }
    const float slack = 1.0f;
    // A rectangle on the screen (not one sliding in or out) keeps its text on it.
    const bool onScreen = c.rect.x >= 0 && c.rect.x + c.rect.width <= 960.0f;
    for (const TextLine& l : lines) {
        const std::size_t last = l.text.find_last_not_of(' ');
        if (last == std::string::npos) continue;
        // The blank a line was broken at is laid out at its end but shows nothing.
        const float inked = m.lineWidth(std::string_view(l.text).substr(0, last + 1), c.font, c.fontSize);
        if (inked > c.rect.width + slack) return "wider than its rectangle";
        if (onScreen && (l.position.x < -slack || l.position.x + inked > 960.0f + slack)) return "off the screen";
    }
    const float height = static_cast<float>(lines.size()) * m.lineHeight(c.font, c.fontSize);
    if (height > c.rect.height + 0.25f * static_cast<float>(c.fontSize)) return "taller than its rectangle";
    return {};
}

}  // namespace mvz
