/*
 * Runs an immediate-mode GUI: each call records what to draw and, for a control, reports at once
 * how the pointer acts on it. A pass goes beginPass(), then beginComponent() and endComponent()
 * for each owner, then endPass(), which sorts the commands and publishes the list. Two things
 * outlive a pass: hot_, the control that took the press, and focus_, the field that receives
 * typing. A new press is matched first against the last published list, because the controls of
 * the new pass have not been made yet.
 */
#include "platform/gui/Gui.h"

#include <algorithm>
#include <utility>
#include <cmath>

#include "platform/core/ResetRegistry.h"
#include "platform/gui/GuiModule.h"
#include "platform/gui/TextEditing.h"
#include "platform/gui/TextLayout.h"
#include "platform/input/Input.h"

namespace mvz {

namespace {

constexpr float kScrollBarThickness = 10.0f;
// Keeps the thumb large enough to press however long the content is; a view shorter than this
// limits the thumb to its own length.
constexpr float kMinThumb = 12.0f;
constexpr float kCaretWidth = 2.0f;

glm::vec4 clamped(const glm::vec4& c) { return glm::clamp(c, glm::vec4(0.0f), glm::vec4(1.0f)); }

const GuiSkin& builtinSkin() {
    static const GuiSkin skin = GuiSkin::builtin();
    return skin;
}

// Applied before rectangles and scroll positions are used, because a NaN would pass through
// std::clamp and spread into every value computed from it.
float finiteOr0(float v) { return std::isfinite(v) ? v : 0.0f; }

// The module joins the engine at program start, before any frame runs, so
// the engine's module list never changes while a frame walks it.
[[maybe_unused]] const bool kInstalled = (GuiModule::install(), true);

}  // namespace

Gui& gui() {
    static Gui instance;
    // A static initialiser runs once, so the hook is registered on the first call only, however
    // often gui() is used.
    static const bool hooked = [] {
        ResetRegistry::add([] { instance.reset(); });
        return true;
    }();
    (void)hooked;
    return instance;
}

// --- engine hooks ------------------------------------------------------------

void Gui::beginPass() {
    // A pass may begin while a component is still open; closing it here leaves no owner's state
    // behind.
    if (inComponent_) endComponent();
    inPass_ = true;
    building_.clear();
    order_ = 0;
    clickedThisPass_ = false;
    owner_ = nullptr;
    segmentCommands_ = segmentControls_ = 0;
    resetState(0);

    const Input& in = input();
    if (in.mouseButtonDown(0)) {
        pressPoint_ = pointerPoint();
        // Every press drops the focus, so a press outside the text fields ends typing. A field
        // that is hit takes it again in editField().
        focus_.reset();
        hot_.reset();
        // Stays open when the last list has nothing under the pointer; control() can then give the
        // press to a control that first appears in this pass.
        pressOpen_ = true;
        if (const ControlRecord* best = finished_.controlAt(pressPoint_)) {
            hot_ = ControlId{best->owner, best->index};
            pressOpen_ = false;
        }
    } else if (!in.mouseButton(0) && !in.mouseButtonUp(0)) {
        // The pass of the release is left out of this branch on purpose: control() still needs
        // hot_ then to report the click.
        hot_.reset();
        pressOpen_ = false;
    }
}

void Gui::beginComponent(const void* owner, int depth) {
    if (!inPass_) beginPass();
    if (inComponent_) endComponent();
    inComponent_ = true;
    owner_ = owner;
    controlIndex_ = 0;
    // Remembers where this owner's entries start, so that endComponent() can reach exactly those.
    segmentCommands_ = building_.commands.size();
    segmentControls_ = building_.controls.size();
    resetState(depth);
}

int Gui::endComponent() {
    if (!inComponent_) return depth_;
    // Writes the final depth over all that the owner recorded, so a depth set halfway through its
    // callback also covers what came before.
    for (std::size_t i = segmentCommands_; i < building_.commands.size(); ++i) building_.commands[i].depth = depth_;
    for (std::size_t i = segmentControls_; i < building_.controls.size(); ++i) building_.controls[i].depth = depth_;
    inComponent_ = false;
    owner_ = nullptr;
    // Groups left open by the callback are dropped, so their offset and clip do not reach the next
    // owner.
    frames_.clear();
    return depth_;
}

const DrawList& Gui::endPass() {
    if (inComponent_) endComponent();
    auto deeper = [](const DrawCommand& a, const DrawCommand& b) { return a.depth > b.depth; };
    // The sort must be stable to keep call order within one depth: depths 0, 5, 0 become 5, 0, 0
    // with the two zeros in their old order. A list already in order skips it.
    if (!std::is_sorted(building_.commands.begin(), building_.commands.end(), deeper))
        std::stable_sort(building_.commands.begin(), building_.commands.end(), deeper);
    const Input& in = input();
    // Released only now, after every control of the pass has had the chance to see the button go
    // up.
    if (in.mouseButtonUp(0) || !in.mouseButton(0)) hot_.reset();
    pressOpen_ = false;
    // The lists of the pass before are emptied, not freed: the next pass
    // builds into the room they had.
    std::swap(finished_, building_);
    building_.clear();
    inPass_ = false;
    frames_.clear();
    return finished_;
}

void Gui::resetState(int depth) {
    // Each component starts from the same drawing state, so a matrix, colour or skin set by one
    // owner does not affect the next. Press and focus are not touched.
    matrix_ = glm::mat4(1.0f);
    color_ = glm::vec4(1.0f);
    enabled_ = true;
    depth_ = depth;
    skin_.reset();
    frames_.clear();
}

void Gui::reset() {
    auto measurer = measurer_;  // installed by the backend; outlives a reset
    *this = Gui();
    measurer_ = std::move(measurer);
}

const GuiSkin& Gui::skin() const { return skin_ ? *skin_ : builtinSkin(); }

const TextMeasurer& Gui::textMeasurer() const {
    static const FallbackTextMeasurer fallback;
    return measurer_ ? *measurer_ : fallback;
}

glm::vec2 Gui::calcSize(const GuiStyle& style, std::string_view text) const {
    return TextLayout::measure(text, style.font, style.effectiveFontSize(), 0.0f, textMeasurer());
}

float Gui::calcHeight(const GuiStyle& style, std::string_view text, float width) const {
    // The width counts only for a style that wraps; otherwise 0 is passed, as calcSize() does.
    return TextLayout::measure(text, style.font, style.effectiveFontSize(), style.wordWrap ? width : 0.0f,
                               textMeasurer())
        .y;
}

// --- helpers -------------------------------------------------------------------

Rect Gui::absolute(const Rect& r) const {
    Rect a{finiteOr0(r.x), finiteOr0(r.y), finiteOr0(r.width), finiteOr0(r.height)};
    // Frame origins are already absolute, so only the innermost is added. A group at (10, 10)
    // inside one at (100, 50) has origin (110, 60), and a rectangle at (5, 5) in it lands at (115,
    // 65).
    return frames_.empty() ? a : a.translated(frames_.back().origin);
}

glm::vec2 Gui::pointerPoint() const {
    const Input& in = input();
    const glm::vec2 p = in.mousePosition();
    // Input counts y up from the bottom and the GUI counts it down from the top: on a screen 600
    // high, y 100 becomes 500.
    return {p.x, static_cast<float>(in.screenHeight()) - p.y};
}

DrawCommand Gui::baseCommand(DrawCommand::Kind kind, const Rect& absRect) const {
    // Copies the state in force into the command, so later changes of matrix, colour or clip leave
    // it as it was recorded.
    DrawCommand cmd;
    cmd.kind = kind;
    cmd.rect = absRect;
    if (!frames_.empty() && frames_.back().hasClip) {
        cmd.clip = frames_.back().clip;
        cmd.hasClip = true;
    }
    cmd.matrix = matrix_;
    cmd.color = clamped(color_);
    cmd.depth = depth_;
    cmd.owner = owner_;
    cmd.disabled = !enabled_;
    return cmd;
}

void Gui::emit(DrawCommand cmd) {
    // Both rectangles are in GUI coordinates, so they can be compared without the matrix.
    if (cmd.hasClip && !cmd.rect.overlaps(cmd.clip)) return;  // wholly clipped away
    building_.commands.push_back(std::move(cmd));
}

void Gui::drawBackground(const Rect& absRect, const GuiStyle& style, bool active, bool on) {
    if (style.drawsNothing) return;
    // The fill goes in before the image and so lies beneath it. A style may have either, both or
    // neither.
    const glm::vec4 fill = (active || on) ? style.activeFill : style.normalFill;
    if (fill.a > 0.0f) {
        DrawCommand cmd = baseCommand(DrawCommand::Kind::Fill, absRect);
        // Both factors are clamped to [0, 1], so the tint can only darken or fade the fill.
        cmd.color = clamped(fill) * cmd.color;
        cmd.style = style.name;
        emit(std::move(cmd));
    }
    const std::string& bg = on ? (active ? style.onActiveBackground : style.onNormalBackground)
                               : (active ? style.activeBackground : style.normalBackground);
    if (!bg.empty()) {
        DrawCommand cmd = baseCommand(DrawCommand::Kind::Texture, absRect);
        cmd.texture = bg;
        cmd.style = style.name;
        emit(std::move(cmd));
    }
}

void Gui::drawText(const Rect& absRect, std::string_view text, const GuiStyle& style) {
    if (style.drawsNothing || text.empty()) return;
    DrawCommand cmd = baseCommand(DrawCommand::Kind::Text, absRect);
    cmd.color = clamped(style.textColor) * cmd.color;
    cmd.text = std::string(text);
    cmd.style = style.name;
    cmd.font = style.font;
    cmd.fontSize = style.effectiveFontSize();
    cmd.alignment = style.alignment;
    cmd.wordWrap = style.wordWrap;
    emit(std::move(cmd));
}

void Gui::drawStyled(const Rect& absRect, std::string_view text, const GuiStyle& style, bool active, bool on) {
    drawBackground(absRect, style, active, on);
    drawText(absRect, text, style);
}

Gui::Control Gui::control(ControlRecord::Kind kind, const Rect& r, std::string_view text,
                          std::string_view texture) {
    ControlRecord rec;
    rec.kind = kind;
    rec.owner = owner_;
    // Disabled controls use up an index too. An owner must make its controls in the same order in
    // each pass, or a held press or the focus moves to whichever control now has that index.
    rec.index = controlIndex_++;
    rec.rect = absolute(r);
    if (!frames_.empty() && frames_.back().hasClip) {
        rec.clip = frames_.back().clip;
        rec.hasClip = true;
    }
    rec.matrix = matrix_;
    rec.depth = depth_;
    rec.order = order_++;
    rec.enabled = enabled_;
    rec.text = std::string(text);
    rec.texture = std::string(texture);

    Control c;
    c.id = ControlId{rec.owner, rec.index};
    c.enabled = enabled_;
    const Input& in = input();
    // The first enabled control under the press point takes it and closes the search, so later
    // ones that overlap it get nothing.
    if (pressOpen_ && enabled_ && rec.hit(pressPoint_)) {
        hot_ = c.id;
        pressOpen_ = false;
    }
    // Only the control that took the press reacts. Sliding off it clears pressed but not held, and
    // sliding back sets pressed again.
    if (hot_ && *hot_ == c.id) {
        c.held = in.mouseButton(0);
        c.hover = rec.hit(pointerPoint());
        c.pressed = c.held && c.hover && enabled_;
        // A click needs the press and the release on the same control. A cancelled pointer gives
        // none, and the flag allows a single click per pass.
        if (in.mouseButtonUp(0) && !in.pointerCancelled() && enabled_ && c.hover && !clickedThisPass_) {
            c.clicked = true;
            clickedThisPass_ = true;
        }
    }
    building_.controls.push_back(std::move(rec));
    return c;
}

// --- drawing ---------------------------------------------------------------------

void Gui::drawTexture(const Rect& r, std::string_view texture, ScaleMode mode) {
    if (texture.empty()) return;
    DrawCommand cmd = baseCommand(DrawCommand::Kind::Texture, absolute(r));
    cmd.texture = std::string(texture);
    cmd.scaleMode = mode;
    emit(std::move(cmd));
}

void Gui::drawTexture(const Rect& r, const std::shared_ptr<const Texture>& texture, ScaleMode mode) {
    if (!texture) return;
    DrawCommand cmd = baseCommand(DrawCommand::Kind::Texture, absolute(r));
    cmd.texture = texture->path;
    cmd.textureData = texture;
    cmd.scaleMode = mode;
    emit(std::move(cmd));
}

void Gui::label(const Rect& r, std::string_view text) { label(r, text, skin().label); }

void Gui::label(const Rect& r, std::string_view text, const GuiStyle& style) {
    drawStyled(absolute(r), text, style, false, false);
}

void Gui::box(const Rect& r, std::string_view text) { box(r, text, skin().box); }

void Gui::box(const Rect& r, std::string_view text, const GuiStyle& style) {
    drawStyled(absolute(r), text, style, false, false);
}

bool Gui::button(const Rect& r, std::string_view text) { return button(r, text, skin().button); }

bool Gui::button(const Rect& r, std::string_view text, const GuiStyle& style) {
    // The control is evaluated before it is drawn, so the pressed look appears in the same pass as
    // the press.
    const Control c = control(ControlRecord::Kind::Button, r, text, style.normalBackground);
    drawStyled(absolute(r), text, style, c.pressed, false);
    return c.clicked;
}

bool Gui::imageButton(const Rect& r, std::string_view texture, const GuiStyle& style) {
    const Control c = control(ControlRecord::Kind::Button, r, {}, texture);
    const Rect a = absolute(r);
    drawBackground(a, style, c.pressed, false);
    // Takes r and not a, because drawTexture() adds the group offset itself and would otherwise
    // add it twice.
    if (!style.drawsNothing) drawTexture(r, texture);
    return c.clicked;
}

bool Gui::repeatButton(const Rect& r, std::string_view text, const GuiStyle& style) {
    const Control c = control(ControlRecord::Kind::RepeatButton, r, text, style.normalBackground);
    drawStyled(absolute(r), text, style, c.pressed, false);
    // True in each pass while the button is held over it, and false in the pass of the release,
    // when button() would report its click.
    return c.pressed;
}

bool Gui::toggle(const Rect& r, bool value, std::string_view text) {
    return toggle(r, value, text, skin().toggle);
}

bool Gui::toggle(const Rect& r, bool value, std::string_view text, const GuiStyle& style) {
    const Control c = control(ControlRecord::Kind::Toggle, r, text, style.normalBackground);
    // Drawn with the new value, so the look changes in the pass of the click. The caller must
    // store the result and pass it in next time.
    const bool next = c.clicked ? !value : value;
    drawStyled(absolute(r), text, style, c.pressed, next);
    return next;
}

bool Gui::imageToggle(const Rect& r, bool value, std::string_view texture) {
    const Control c = control(ControlRecord::Kind::Toggle, r, {}, texture);
    drawTexture(r, texture);
    return c.clicked ? !value : value;
}

Rect Gui::window(int id, const Rect& r, const WindowFunction& body, std::string_view caption) {
    return window(id, r, body, caption, skin().window);
}

Rect Gui::window(int id, const Rect& r, const WindowFunction& body, std::string_view caption,
                 const GuiStyle& style) {
    // The frame is drawn outside the group and before the body, so it lies under the content. The
    // body runs at once, with its coordinates relative to the window's corner.
    drawStyled(absolute(r), caption, style, false, false);
    beginGroup(r);
    if (body) body(id);
    endGroup();
    return r;
}

std::string Gui::textField(const Rect& r, std::string_view text, int maxLength) {
    return editField(r, text, skin().textField, maxLength, std::nullopt);
}

std::string Gui::textField(const Rect& r, std::string_view text, const GuiStyle& style, int maxLength) {
    return editField(r, text, style, maxLength, std::nullopt);
}

std::string Gui::passwordField(const Rect& r, std::string_view text, char mask, int maxLength) {
    return editField(r, text, skin().textField, maxLength, mask);
}

std::string Gui::passwordField(const Rect& r, std::string_view text, char mask, const GuiStyle& style,
                               int maxLength) {
    return editField(r, text, style, maxLength, mask);
}

std::string Gui::editField(const Rect& r, std::string_view text, const GuiStyle& style, int maxLength,
                           std::optional<char> mask) {
    const auto kind = mask ? ControlRecord::Kind::PasswordField : ControlRecord::Kind::TextField;
    const Control c = control(kind, r, {}, style.normalBackground);
    const Input& in = input();
    // The press was matched in beginPass() or in control() just above, so hot_ is settled by now
    // and the field gains focus in the pass of the press.
    if (hot_ && *hot_ == c.id && in.mouseButtonDown(0)) focus_ = c.id;
    const bool focused = focus_ && *focus_ == c.id;

    std::string value(text);
    // Typing is applied before the text is drawn, so it shows without a pass of delay. A disabled
    // field keeps its focus and caret but takes no input.
    if (focused && enabled_) applyTypedText(value, in.inputString(), maxLength);

    const Rect a = absolute(r);
    // One mask character stands for each character and not for each byte, so the mask does not
    // grow with multi-byte UTF-8 text.
    const std::string shown = mask ? std::string(static_cast<std::size_t>(utf8Length(value)), *mask) : value;
    drawStyled(a, shown, style, focused, false);
    if (focused) drawCaretAt(a, shown, style);
    return value;
}

void Gui::drawCaret(const Rect& r, std::string_view shownText, const GuiStyle& style) {
    drawCaretAt(absolute(r), shownText, style);
}

void Gui::drawCaretAt(const Rect& a, std::string_view shown, const GuiStyle& style) {
    if (style.drawsNothing) return;
    const int size = style.effectiveFontSize();
    // An empty field is laid out as a single space to learn where its line would start under the
    // style's alignment; the width of that space is then left out of the caret's position.
    const auto lines = TextLayout::layout(shown.empty() ? std::string_view(" ") : shown, a, style.font, size,
                                          style.alignment, false, textMeasurer());
    float x = a.x, y = a.y;
    if (!lines.empty()) {
        x = shown.empty() ? lines.back().position.x : lines.back().position.x + lines.back().width;
        y = lines.back().position.y;
    }
    DrawCommand caret =
        baseCommand(DrawCommand::Kind::Fill, Rect{x, y, kCaretWidth, textMeasurer().lineHeight(style.font, size)});
    caret.color = clamped(style.textColor) * caret.color;
    caret.style = style.name;
    emit(std::move(caret));
}

void Gui::pushFrame(const Rect& absRect, glm::vec2 origin) {
    Frame f;
    f.origin = origin;
    // A nested clip can only shrink: an outer one from 0 to 100 and an inner one from 80 to 150
    // leave 80 to 100.
    f.clip = (!frames_.empty() && frames_.back().hasClip) ? frames_.back().clip.intersect(absRect) : absRect;
    f.hasClip = true;
    frames_.push_back(f);
}

void Gui::beginGroup(const Rect& r) {
    const Rect a = absolute(r);
    pushFrame(a, a.position());
}

void Gui::beginGroup(const Rect& r, std::string_view text, const GuiStyle& style) {
    const Rect a = absolute(r);
    // Drawn before the frame is pushed, so the group's background is cut by the enclosing clip and
    // not by its own.
    drawStyled(a, text, style, false, false);
    pushFrame(a, a.position());
}

void Gui::endGroup() {
    // An end without a matching begin is ignored.
    if (!frames_.empty()) frames_.pop_back();
}

glm::vec2 Gui::beginScrollView(const Rect& viewRect, glm::vec2 position, const Rect& contentRect,
                               bool alwaysShowHorizontal, bool alwaysShowVertical) {
    const Rect view{finiteOr0(viewRect.x), finiteOr0(viewRect.y), finiteOr0(viewRect.width),
                    finiteOr0(viewRect.height)};
    const glm::vec2 content{finiteOr0(contentRect.width), finiteOr0(contentRect.height)};
    // The furthest scroll is what does not fit: content 500 high in a view of 200 can scroll by
    // 300, and content smaller than the view by 0.
    const glm::vec2 maxPos{std::max(0.0f, content.x - view.width), std::max(0.0f, content.y - view.height)};
    position.x = std::clamp(finiteOr0(position.x), 0.0f, maxPos.x);
    position.y = std::clamp(finiteOr0(position.y), 0.0f, maxPos.y);

    // Scroll bars along the right and bottom edges: a track that can be
    // pressed and dragged (the thumb follows the pointer), drawn over the
    // content when the view closes.
    std::vector<DrawCommand> bars;
    // The bars' controls are made before the content's, so at equal depth the earlier call wins
    // and a press on a bar does not reach content under it. They also take indices first, so a bar
    // that appears or goes shifts those of the controls after it.
    for (int axis = 1; axis >= 0; --axis) {  // vertical first, then horizontal
        const bool vertical = axis == 1;
        if (!(maxPos[axis] > 0.0f || (vertical ? alwaysShowVertical : alwaysShowHorizontal))) continue;
        const Rect trackRel = vertical ? Rect{view.xMax() - kScrollBarThickness, view.y, kScrollBarThickness, view.height}
                                       : Rect{view.x, view.yMax() - kScrollBarThickness, view.width, kScrollBarThickness};
        const float length = vertical ? view.height : view.width;
        const float ratio = content[axis] > 0.0f ? std::min(1.0f, length / content[axis]) : 1.0f;
        // The thumb shows the visible share: a view of 200 over content of 500 gives 80. For
        // content of 10000 the share would be 4, and the minimum applies.
        const float thumbLen = std::min(length, std::max(kMinThumb, length * ratio));

        const Control c = control(ControlRecord::Kind::ScrollBar, trackRel, {}, {});
        const Rect track = absolute(trackRel);
        // Needs room for the thumb to move, as the division below is by length - thumbLen.
        if (c.held && enabled_ && maxPos[axis] > 0.0f && length > thumbLen) {
            const float det = glm::determinant(matrix_);
            if (std::isfinite(det) && std::abs(det) > 1e-12f) {
                const glm::vec4 local = glm::inverse(matrix_) * glm::vec4(pointerPoint(), 0.0f, 1.0f);
                const float start = vertical ? track.y : track.x;
                // Half the thumb is taken off so that its middle follows the pointer. With length
                // 200, thumb 80 and the pointer 100 along the track, along is 60, half of the free
                // 120, so a range of 300 gives position 150.
                const float along = (vertical ? local.y : local.x) - start - thumbLen * 0.5f;
                position[axis] = std::clamp(along / (length - thumbLen), 0.0f, 1.0f) * maxPos[axis];
            }
        }
        // Computed after the drag, so the thumb is drawn at the new position.
        const float t = maxPos[axis] > 0.0f ? position[axis] / maxPos[axis] : 0.0f;
        DrawCommand bar = baseCommand(DrawCommand::Kind::Fill, track);
        bar.color *= glm::vec4(0.0f, 0.0f, 0.0f, 0.3f);
        bars.push_back(bar);
        const float offset = (length - thumbLen) * t;
        DrawCommand thumb = baseCommand(DrawCommand::Kind::Fill,
                                        vertical ? Rect{track.x, track.y + offset, kScrollBarThickness, thumbLen}
                                                 : Rect{track.x + offset, track.y, thumbLen, kScrollBarThickness});
        thumb.color *= glm::vec4(0.8f, 0.8f, 0.8f, 0.8f);
        bars.push_back(thumb);
    }
    const Rect a = absolute(view);
    // Scrolling moves the origin the opposite way. With the view at y 10, position 150 and content
    // starting at 0, an item at y 160 appears at 20.
    pushFrame(a, a.position() - position - contentRect.position());
    // Kept in the frame until endScrollView() emits them. Closing the view with endGroup() would
    // drop the bars.
    frames_.back().overlay = std::move(bars);
    return position;
}

void Gui::endScrollView() {
    if (frames_.empty()) return;
    // The bars go over the content, clipped like the view itself.
    std::vector<DrawCommand> bars = std::move(frames_.back().overlay);
    frames_.pop_back();
    for (auto& b : bars) emit(std::move(b));
}

}  // namespace mvz
