#pragma once
// Texts of one GUI pass that the real font lays out on top of each other:
// words drawn over words.

#include <string>
#include <vector>

#include "platform/gui/DrawList.h"
#include "platform/gui/Gui.h"
#include "platform/gui/TextLayout.h"

namespace textoverlap {

// Pairs of texts of the pass whose laid-out lines cross each other, as
// "A" over "B".
inline std::vector<std::string> overlappingTexts(const mvz::DrawList& list) {
    const mvz::TextMeasurer& m = mvz::gui().textMeasurer();
    struct Box {
        const mvz::DrawCommand* c;
        mvz::Rect r;
    };
    std::vector<Box> boxes;
    for (const mvz::DrawCommand& c : list.commands) {
        if (c.kind != mvz::DrawCommand::Kind::Text || c.text.empty()) continue;
        const float lineHeight = m.lineHeight(c.font, c.fontSize);
        for (const mvz::TextLine& line :
             mvz::TextLayout::layout(c.text, c.rect, c.font, c.fontSize, c.alignment, c.wordWrap, m)) {
            // Blanks, and a rule of underscores under a heading, are no words.
            if (line.text.find_first_not_of(" _") == std::string::npos) continue;
            // The ink lies inside the line box; a fifth of its height is air.
            boxes.push_back(
                {&c, mvz::Rect{line.position.x, line.position.y + lineHeight * 0.2f, line.width, lineHeight * 0.6f}});
        }
    }
    std::vector<std::string> out;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Box& a = boxes[i];
            const Box& b = boxes[j];
            if (a.c == b.c || a.c->depth != b.c->depth || a.c->matrix != b.c->matrix) continue;
            if (a.c->hasClip != b.c->hasClip) continue;
            if (a.r.overlaps(b.r)) out.push_back("\"" + a.c->text + "\" over \"" + b.c->text + "\"");
        }
    return out;
}

}  // namespace textoverlap
