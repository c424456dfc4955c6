#pragma once
// Texts of one GUI pass that the real font lays out on top of each other:
// a line of one label crossing a line of another, where both can be seen.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gui/DrawList.h"
#include "platform/gui/Gui.h"
#include "platform/gui/TextLayout.h"

namespace textoverlap {

struct LineBox {
    std::string text;
    float x0, y0, x1, y1;
    int command;
};

inline std::vector<LineBox> lineBoxes(const mvz::DrawList& list) {
    const mvz::TextMeasurer& m = mvz::gui().textMeasurer();
    std::vector<LineBox> boxes;
    for (int i = 0; i < static_cast<int>(list.commands.size()); ++i) {
        const mvz::DrawCommand& c = list.commands[i];
        if (c.kind != mvz::DrawCommand::Kind::Text || c.text.empty()) continue;
        const float height = m.lineHeight(c.font, c.fontSize);
        for (const mvz::TextLine& line :
             mvz::TextLayout::layout(c.text, c.rect, c.font, c.fontSize, c.alignment, c.wordWrap, m)) {
            if (line.text.find_first_not_of(' ') == std::string::npos) continue;
            // The ink of a line: about the font's size high, in the middle of its line.
            const float middle = line.position.y + height * 0.5f;
            const float half = static_cast<float>(c.fontSize) * 0.5f;
            LineBox b{line.text, line.position.x, middle - half, line.position.x + line.width, middle + half, i};
            if (c.hasClip) {
                b.x0 = std::max(b.x0, c.clip.x);
                b.y0 = std::max(b.y0, c.clip.y);
                b.x1 = std::min(b.x1, c.clip.x + c.clip.width);
                b.y1 = std::min(b.y1, c.clip.y + c.clip.height);
                if (b.x0 >= b.x1 || b.y0 >= b.y1) continue;  // cut away
            }
            boxes.push_back(b);
        }
    }
    return boxes;
}

// "A" over "B" for every pair of lines of different labels that share more
// than a sliver (a quarter of the lower line's height) of the screen.
inline std::vector<std::string> overlappingTexts(const mvz::DrawList& list) {
    const std::vector<LineBox> boxes = lineBoxes(list);
    std::vector<std::string> out;
    for (std::size_t a = 0; a < boxes.size(); ++a) {
        for (std::size_t b = a + 1; b < boxes.size(); ++b) {
            const LineBox& p = boxes[a];
            const LineBox& q = boxes[b];
            if (p.command == q.command) continue;
            const float w = std::min(p.x1, q.x1) - std::max(p.x0, q.x0);
            const float h = std::min(p.y1, q.y1) - std::max(p.y0, q.y0);
            const float sliver = std::min(p.y1 - p.y0, q.y1 - q.y0) * 0.25f;
            if (w > 2.0f && h > sliver) out.push_back("\"" + p.text + "\" over \"" + q.text + "\"");
        }
    }
    return out;
}

}  // namespace textoverlap
