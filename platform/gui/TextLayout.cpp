/*
 * Turns a string into positioned lines in three stages: hard breaks and tabs are resolved, each
 * hard line is wrapped by measured width, and layout then places the results by anchor. measure
 * runs the first two stages the same way, so with equal wrap widths both work on the same lines.
 * Nothing is kept between calls, and all sizes come from the measurer passed in.
 */
#include "platform/gui/TextLayout.h"

#include <algorithm>

namespace mvz {

namespace {

// The column count starts at zero on each call, so the argument must be a single hard line for the
// tab stops to come out right.
std::string expandTabs(std::string_view line) {
    std::string out;
    int column = 0;
    for (char c : line) {
        if (c == '\t') {
            // At column 5 this gives 4 - 1 = 3 blanks, reaching 8; at column 8 it gives a full 4,
            // so a tab adds at least one blank.
            const int spaces = 4 - column % 4;
            out.append(static_cast<std::size_t>(spaces), ' ');
            column += spaces;
            continue;
        }
        out += c;
        // UTF-8 continuation bytes are copied but not counted, so an accented letter takes one
        // column.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++column;
    }
    return out;
}

// Expects i to be inside s. It moves on by at least one byte, so callers' loops end even on stray
// continuation bytes.
std::size_t nextCodePoint(std::string_view s, std::size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

// Breaks one hard line into lines no wider than `width`.
void wrapLine(const std::string& line, float width, const std::string& font, int size, const TextMeasurer& m,
              std::vector<std::string>& out) {
    // Tokens are a run of non-blanks followed by its blanks; leading blanks form a token.
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ') ++j;
        while (j < line.size() && line[j] == ' ') ++j;
        tokens.push_back(line.substr(i, j - i));
        i = j;
    }
    // An empty hard line still yields one line, so blank lines keep their height.
    if (tokens.empty()) {
        out.emplace_back();
        return;
    }
    // Trailing blanks do not count towards the fit, so they may hang past the edge instead of
    // forcing a break.
    auto trimmedWidth = [&](const std::string& s) {
        std::size_t end = s.find_last_not_of(' ');
        return m.lineWidth(end == std::string::npos ? std::string_view{} : std::string_view(s).substr(0, end + 1),
                           font, size);
    };
    std::string current;
    for (const auto& token : tokens) {
        // With room for five equal-width characters, "ab cd ef" fits "ab cd " (five after
        // trimming), then breaks before "ef"; the pushed line keeps its trailing blank.
        if (!current.empty() && trimmedWidth(current + token) > width) {
            out.push_back(current);
            current.clear();
        }
        if (current.empty() && trimmedWidth(token) > width) {
            // A word wider than the line: break it between characters.
            std::string piece;
            std::size_t k = 0;
            while (k < token.size()) {
                std::size_t n = nextCodePoint(token, k);
                std::string next = piece + token.substr(k, n - k);
                // The check for an empty piece puts at least one character on each line, even when
                // the width is smaller than that character.
                if (!piece.empty() && trimmedWidth(next) > width) {
                    out.push_back(piece);
                    piece = token.substr(k, n - k);
                } else {
                    piece = std::move(next);
                }
                k = n;
            }
            // The rest of the broken word stays open, so the next token can still join its line.
            current = piece;
            continue;
        }
        current += token;
    }
    out.push_back(current);
}

std::vector<std::string> wrapped(std::string_view text, float width, const std::string& font, int size,
                                 const TextMeasurer& m) {
    std::vector<std::string> lines;
    for (auto& hard : TextLayout::hardLines(text)) {
        if (width > 0.0f)
            wrapLine(hard, width, font, size, m, lines);
        else
            lines.push_back(std::move(hard));
    }
    return lines;
}

}  // namespace

std::vector<std::string> TextLayout::hardLines(std::string_view text) {
    std::vector<std::string> lines;
    // Empty text has no lines at all, whereas "\n" has two empty ones.
    if (text.empty()) return lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.push_back(expandTabs(text.substr(start, i - start)));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // The tail after the last break is pushed even when empty, so "a\n" gives "a" and "".
    lines.push_back(expandTabs(text.substr(start)));
    return lines;
}

std::vector<TextLine> TextLayout::layout(std::string_view text, const Rect& rect, const std::string& font, int size,
                                         TextAnchor anchor, bool wordWrap, const TextMeasurer& measurer) {
    std::vector<TextLine> result;
    // wrapped takes a width of 0 as no wrapping, so a collapsed rectangle is raised to 1 to keep
    // word wrap on.
    const auto lines = wrapped(text, wordWrap ? std::max(1.0f, rect.width) : 0.0f, font, size, measurer);
    const float lineH = measurer.lineHeight(font, size);
    const float total = lineH * static_cast<float>(lines.size());
    float y = rect.y;
    // Text taller than the rectangle spills evenly over both edges: height 20 and total 30 start 5
    // above rect.y.
    if (verticalOf(anchor) == 1) y = rect.y + (rect.height - total) * 0.5f;
    if (verticalOf(anchor) == 2) y = rect.yMax() - total;
    for (const auto& line : lines) {
        TextLine tl;
        tl.text = line;
        tl.width = measurer.lineWidth(line, font, size);
        float x = rect.x;
        if (horizontalOf(anchor) == 1) x = rect.x + (rect.width - tl.width) * 0.5f;
        if (horizontalOf(anchor) == 2) x = rect.xMax() - tl.width;
        tl.position = {x, y};
        y += lineH;
        result.push_back(std::move(tl));
    }
    return result;
}

glm::vec2 TextLayout::measure(std::string_view text, const std::string& font, int size, float wrapWidth,
                              const TextMeasurer& measurer) {
    const auto lines = wrapped(text, wrapWidth, font, size, measurer);
    float w = 0.0f;
    for (const auto& l : lines) w = std::max(w, measurer.lineWidth(l, font, size));
    return {w, measurer.lineHeight(font, size) * static_cast<float>(lines.size())};
}

}  // namespace mvz
