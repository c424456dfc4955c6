#pragma once

#include <string>
#include <string_view>

namespace mvz {

// Measures single lines of text (no line breaks, tabs already expanded).
// The SDL backend installs one backed by the real font; headless code uses
// the fallback metric, so layout questions always get an answer.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual float lineWidth(std::string_view line, const std::string& font, int size) const = 0;
    virtual float lineHeight(const std::string& font, int size) const = 0;
};

// A fixed metric: every character is 0.55 of the font size wide and a line
// is 1.2 sizes tall.
class FallbackTextMeasurer final : public TextMeasurer {
public:
    float lineWidth(std::string_view line, const std::string& font, int size) const override;
    float lineHeight(const std::string& font, int size) const override;
};

// Number of UTF-8 code points in `text` (malformed bytes count one each).
int utf8Length(std::string_view text);
// Removes the last UTF-8 code point of `text`, if any.
void utf8PopBack(std::string& text);

}  // namespace mvz
