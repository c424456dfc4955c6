#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/gui/DrawList.h"
#include "platform/gui/GuiSkin.h"
#include "platform/gui/GuiStyle.h"
#include "platform/gui/Rect.h"
#include "platform/gui/TextMeasurer.h"

namespace mvz {

// The immediate-mode GUI, reached through mvz::gui().
//
// One pass per frame: the engine calls beginPass(), then for each component
// beginComponent(owner, depth) / its GUI callback / endComponent(), then
// endPass(), which returns the pass's draw list. Owners are opaque pointers
// (the component). At the start of each component's callback the state goes
// back to matrix identity, colour white, enabled on, the given depth (0 by
// default) and the built-in skin. A component's drawing takes the depth last
// set in its callback.
//
// Coordinates are GUI pixels: x right, y down from the top edge. The matrix
// maps GUI coordinates (after group offsets) to the screen; clicks are tested
// through its inverse. Group and scroll-view clips are kept in GUI
// coordinates and go through the matrix of each draw.
//
// The engine click. Interactive controls are known across passes by
// (owner, call index among that owner's controls). The primary pointer
// (mouse button 0, which mirrors the first touch) drives them:
// - When the pointer goes down, the press is given to a control by the
//   control rectangles recorded in the previous pass, the one the player saw:
//   among the enabled controls under the point, the lowest depth (front-most)
//   wins, then the earliest in call order. If none of them was under the
//   point, the first enabled control of this pass under it takes the press.
// - A control holding the press is "pressed" while the pointer stays over
//   it; a repeat button reports true on each of those passes.
// - The release clicks the holding control when it is released over it and
//   the control is enabled in that pass. So one release activates at most one
//   control per pass.
// - Disabled controls draw greyed (flagged; the renderer halves their
//   alpha), never take a press and never click.
// - Raw touches are never consumed: every component reads them through
//   mvz::input().
// Text fields take the keyboard focus when they take a press; a press that
// goes anywhere else drops it. The focused field applies the frame's typed
// text and backspaces.
class Gui {
public:
    using WindowFunction = std::function<void(int id)>;

    // --- engine hooks --------------------------------------------------------
    void beginPass();
    void beginComponent(const void* owner, int depth = 0);
    int endComponent();  // the depth the component's drawing took
    const DrawList& endPass();
    const DrawList& drawList() const { return finished_; }  // the last finished pass
    bool inPass() const { return inPass_; }

    // --- state -------------------------------------------------------------------
    const glm::mat4& matrix() const { return matrix_; }
    void setMatrix(const glm::mat4& m) { matrix_ = m; }
    const glm::vec4& color() const { return color_; }
    void setColor(const glm::vec4& c) { color_ = c; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    int depth() const { return depth_; }
    void setDepth(int d) { depth_ = d; }
    const GuiSkin& skin() const;
    void setSkin(std::shared_ptr<const GuiSkin> skin) { skin_ = std::move(skin); }

    // --- drawing ---------------------------------------------------------------------
    // An empty texture name draws nothing.
    void drawTexture(const Rect& r, std::string_view texture, ScaleMode mode = ScaleMode::StretchToFill);
    // By handle: the command carries the texture and its path. Null draws nothing.
    void drawTexture(const Rect& r, const std::shared_ptr<const Texture>& texture,
                     ScaleMode mode = ScaleMode::StretchToFill);
    void label(const Rect& r, std::string_view text);
    void label(const Rect& r, std::string_view text, const GuiStyle& style);
    void box(const Rect& r, std::string_view text);
    void box(const Rect& r, std::string_view text, const GuiStyle& style);

    bool button(const Rect& r, std::string_view text);
    bool button(const Rect& r, std::string_view text, const GuiStyle& style);
    // A button whose content is a picture drawn over the style's background.
    bool imageButton(const Rect& r, std::string_view texture, const GuiStyle& style);
    bool repeatButton(const Rect& r, std::string_view text, const GuiStyle& style);

    // Toggles answer the new state.
    bool toggle(const Rect& r, bool value, std::string_view text);
    bool toggle(const Rect& r, bool value, std::string_view text, const GuiStyle& style);
    // A bare picture as the whole toggle (no style).
    bool imageToggle(const Rect& r, bool value, std::string_view texture);

    // Draws the window frame and caption, then runs `body` inside it as a
    // group. Answers the window rectangle.
    Rect window(int id, const Rect& r, const WindowFunction& body, std::string_view caption);
    Rect window(int id, const Rect& r, const WindowFunction& body, std::string_view caption,
                const GuiStyle& style);

    // maxLength < 0: no limit (counted in characters).
    std::string textField(const Rect& r, std::string_view text, int maxLength = -1);
    std::string textField(const Rect& r, std::string_view text, const GuiStyle& style, int maxLength = -1);
    std::string passwordField(const Rect& r, std::string_view text, char mask, int maxLength = -1);
    std::string passwordField(const Rect& r, std::string_view text, char mask, const GuiStyle& style,
                              int maxLength = -1);

    // The caret of a text field at the end of `shownText` laid out in `r` by
    // `style` (a thin bar in the text colour).
    void drawCaret(const Rect& r, std::string_view shownText, const GuiStyle& style);

    // Groups clip their contents and place them relative to their corner.
    void beginGroup(const Rect& r);
    void beginGroup(const Rect& r, std::string_view text, const GuiStyle& style);
    void endGroup();

    // Children are placed at viewRect's corner less the scroll position and
    // clipped to viewRect. The position is clamped per axis to
    // [0, content size - view size] and returned. A bar is shown on each
    // axis whose content is larger than the view (or when asked); dragging a
    // bar moves the position. Each bar counts as one control.
    glm::vec2 beginScrollView(const Rect& viewRect, glm::vec2 position, const Rect& contentRect,
                              bool alwaysShowHorizontal = false, bool alwaysShowVertical = false);
    void endScrollView();

    // --- text measuring -------------------------------------------------------
    void setTextMeasurer(std::shared_ptr<const TextMeasurer> measurer) { measurer_ = std::move(measurer); }
    const TextMeasurer& textMeasurer() const;
    glm::vec2 calcSize(const GuiStyle& style, std::string_view text) const;
    float calcHeight(const GuiStyle& style, std::string_view text, float width) const;

    // --- focus ---------------------------------------------------------------------
    // True while a text field has the keyboard focus (backends may then show
    // an on-screen keyboard or start text input).
    bool isEditingText() const { return focus_.has_value(); }
    void clearFocus() { focus_.reset(); }

    void reset();

private:
    struct ControlId {
        const void* owner = nullptr;
        int index = 0;
        bool operator==(const ControlId&) const = default;
    };
    struct Frame {
        glm::vec2 origin{0.0f};
        Rect clip;
        bool hasClip = false;
        std::vector<DrawCommand> overlay;  // drawn when the frame closes (scroll bars)
    };
    struct Control {
        ControlId id;
        bool enabled = true;
        bool pressed = false;   // holding the press with the pointer over it
        bool held = false;      // holding the press
        bool clicked = false;
        bool hover = false;
    };

    Rect absolute(const Rect& r) const;
    glm::vec2 pointerPoint() const;
    DrawCommand baseCommand(DrawCommand::Kind kind, const Rect& absRect) const;
    void emit(DrawCommand cmd);
    void drawBackground(const Rect& absRect, const GuiStyle& style, bool active, bool on);
    void drawText(const Rect& absRect, std::string_view text, const GuiStyle& style);
    void drawStyled(const Rect& absRect, std::string_view text, const GuiStyle& style, bool active, bool on);
    Control control(ControlRecord::Kind kind, const Rect& r, std::string_view text, std::string_view texture);
    std::string editField(const Rect& r, std::string_view text, const GuiStyle& style, int maxLength,
                          std::optional<char> mask);
    void drawCaretAt(const Rect& absRect, std::string_view shownText, const GuiStyle& style);
    void pushFrame(const Rect& absRect, glm::vec2 origin);
    void resetState(int depth);

    bool inPass_ = false;
    bool inComponent_ = false;
    const void* owner_ = nullptr;
    int controlIndex_ = 0;
    int order_ = 0;
    std::size_t segmentCommands_ = 0;
    std::size_t segmentControls_ = 0;

    glm::mat4 matrix_{1.0f};
    glm::vec4 color_{1.0f};
    bool enabled_ = true;
    int depth_ = 0;
    std::shared_ptr<const GuiSkin> skin_;
    std::shared_ptr<const TextMeasurer> measurer_;
    std::vector<Frame> frames_;

    DrawList building_;
    DrawList finished_;
    std::vector<ControlRecord> previousControls_;

    std::optional<ControlId> hot_;
    bool pressOpen_ = false;     // a fresh press not yet given to any control
    glm::vec2 pressPoint_{0.0f};
    bool clickedThisPass_ = false;
    std::optional<ControlId> focus_;
};

Gui& gui();

}  // namespace mvz
