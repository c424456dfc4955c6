#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/gui/Rect.h"
#include "platform/gui/TextAnchor.h"
#include "platform/resources/Texture.h"

namespace mvz {

// One thing to draw, as plain data. `rect` and `clip` are GUI coordinates
// (pixels, y down from the top edge, group offsets already applied); the
// matrix in force maps them to the screen.
struct DrawCommand {
    enum class Kind { Texture, Text, Fill };

    Kind kind = Kind::Texture;
    Rect rect;
    Rect clip;             // drawing is cut to this rectangle when hasClip
    bool hasClip = false;
    glm::mat4 matrix{1.0f};
    glm::vec4 color{1.0f}; // tint (or fill / text colour), each channel clamped to [0, 1]

    std::string texture;   // Texture: the texture's name (its resource path when drawn by handle)
    std::shared_ptr<const Texture> textureData;  // set when drawn by handle
    ScaleMode scaleMode = ScaleMode::StretchToFill;

    std::string text;      // Text: one run, laid out by TextLayout in `rect`
    std::string style;     // name of the style it came from
    std::string font;
    int fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;

    int depth = 0;         // the owner's GUI depth; lower draws in front
    const void* owner = nullptr;
    bool disabled = false; // drawn greyed: the renderer halves the alpha of `color`

    // The screen-space bounding box of `rect` (and of the clip) under the matrix.
    Rect screenRect() const;
    Rect screenClip() const;
};

// Interactive controls of a pass, known by (owner, index): the index counts
// the controls one owner's callback made, in call order.
struct ControlRecord {
    enum class Kind { Button, RepeatButton, Toggle, TextField, PasswordField, ScrollBar };

    Kind kind = Kind::Button;
    const void* owner = nullptr;
    int index = 0;
    Rect rect;             // GUI coordinates after group offsets
    Rect clip;
    bool hasClip = false;
    glm::mat4 matrix{1.0f};
    int depth = 0;
    int order = 0;         // call order within the whole pass
    bool enabled = true;
    std::string text;      // caption, if any
    std::string texture;   // image content or normal background, if any

    Rect screenRect() const;
    // Whether a screen point (GUI orientation, y down) hits the control,
    // through the inverse of its matrix and its clip.
    bool hit(glm::vec2 screenPoint) const;
};

// The result of one GUI pass, ordered for compositing: high depth first, so
// lower depth ends up in front; within one depth, call order.
struct DrawList {
    std::vector<DrawCommand> commands;
    std::vector<ControlRecord> controls;  // in call order

    void clear() {
        commands.clear();
        controls.clear();
    }

    // Lookups for tests and tools; nullptr when absent. A texture name
    // matches the drawn name exactly or as its last path segment
    // ("BTN_YES_NORMAL" finds "TEXTURES/BTN_YES_NORMAL").
    const DrawCommand* findTexture(std::string_view name) const;
    const DrawCommand* findText(std::string_view text) const;           // exact text
    const DrawCommand* findTextContaining(std::string_view part) const;
    std::vector<const DrawCommand*> texturesNamed(std::string_view name) const;
    const ControlRecord* findControl(std::string_view textOrTexture) const;
    // The front-most enabled control under a screen point, by the click rule.
    const ControlRecord* controlAt(glm::vec2 screenPoint) const;
};

}  // namespace mvz
