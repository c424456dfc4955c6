/*
 * Turns widget calls given in 960x640 design units into calls on the engine's immediate-mode GUI.
 * A widget first stores its rectangle in the shared rect, fills the shared image or label style
 * where it uses one, and then submits them. Hit tests take a separate path: they read the touch or
 * mouse point into vect2, scale the design rectangle to pixels in scalerect and compare the two.
 * This state is static and rewritten by later calls, so it describes only the latest widget or
 * test. Set-up happens on demand, and a reset makes the next use set up again.
 */
#include "shell/gui.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/ResetRegistry.h"
#include "platform/core/Transform.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "platform/resources/Resources.h"
#include "shell/GameManager.h"
#include "shell/Images.h"
#include "shell/MySound.h"

namespace {

// The state is static and outlives a restart of the engine within one process, so Reset is
// registered here as a reset callback.
const mvz::OnReset kResetGui([] { gui::Reset(); });

float screenW() { return static_cast<float>(mvz::input().screenWidth()); }
float screenH() { return static_cast<float>(mvz::input().screenHeight()); }

// A missing texture becomes an empty path, so callers can fill a style without testing the pointer
// first.
std::string pathOf(const gui::TexturePtr& tex) { return tex ? tex->path : std::string(); }

// A back button is recognised by its normal picture alone. One drawn with a different picture does
// not answer the back key.
bool isBackPicture(IMAGE_TYPE id) {
    return id == IMAGE_TYPE::BTN_BACK_NORMAL || id == IMAGE_TYPE::BTN_BACK_RIGHT_NORMAL;
}

// The yes and no pictures mark the buttons that stay clickable while a back press is pending.
bool isConfirmPicture(IMAGE_TYPE id) {
    return id == IMAGE_TYPE::BTN_NO_NORMAL || id == IMAGE_TYPE::BTN_YES_NORMAL;
}

const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

// ---- set-up -------------------------------------------------------------------

void gui::EnsureSetUp() {
    // The flag is set before the work and cleared only by Reset, so the scale below keeps the
    // screen size seen on first use.
    if (setUp_) return;
    setUp_ = true;
    style_Gui = mvz::GuiStyle::empty("gui");
    rect = {0.0f, 0.0f, kDesignWidth, kDesignHeight};
    scalerect = {0.0f, 0.0f, kDesignWidth, kDesignHeight};
    vect2 = {0.0f, 0.0f};
    // A 1920x1280 screen gives 1920/960 = 2 and 1280/640 = 2. The z factor stays 0.1.
    vect3 = {screenW() / kDesignWidth, screenH() / kDesignHeight, 0.1f};
}

void gui::Reset() {
    setUp_ = false;
    style_Gui = mvz::GuiStyle::empty("gui");
    skin_Gui.reset();
    labelStyle_ = mvz::GuiStyle::empty("label");
    // Cleared together with the skin, so that the next label copies a fresh style from the newly
    // loaded skin instead of keeping old colours and sizes.
    labelStyleFromSkin_ = false;
    rect = {0.0f, 0.0f, kDesignWidth, kDesignHeight};
    scalerect = {0.0f, 0.0f, kDesignWidth, kDesignHeight};
    vect2 = {0.0f, 0.0f};
    // A neutral scale that stands until EnsureSetUp computes the real one.
    vect3 = {1.0f, 1.0f, 0.1f};
    // A back press still pending at the reset must not trigger the first back button drawn
    // afterwards.
    isBackKeyPressed = false;
    backKeycount = 0;
}

// ---- transform and rectangles -----------------------------------------------------

void gui::setGUIScale() {
    EnsureSetUp();
    // The matrix does the stretching for drawing, which is why widgets pass rect in design units.
    // Only hit tests scale rectangles themselves.
    mvz::gui().setMatrix(glm::scale(glm::mat4(1.0f), vect3));
}

void gui::setRect(float xPos, float yPos, float width, float height) {
    EnsureSetUp();
    rect = {xPos, yPos, width, height};
}

// The axes scale independently, so the aspect ratio is not kept. On a 1920x960 screen {400, 300,
// 160, 60} becomes {800, 450, 320, 90}: x doubles and y grows by 1.5.
mvz::Rect gui::ScaleRectFor(const mvz::Rect& r, float sw, float sh) {
    return {r.x * sw / kDesignWidth, r.y * sh / kDesignHeight, r.width * sw / kDesignWidth,
            r.height * sh / kDesignHeight};
}

mvz::Rect gui::ScaleRect(const mvz::Rect& tempRect) {
    EnsureSetUp();
    scalerect = ScaleRectFor(tempRect, screenW(), screenH());
    return scalerect;
}

// ---- hit tests ----------------------------------------------------------------------

bool gui::readTouch(bool releaseOnly, const std::vector<mvz::Touch>& touches) {
    const mvz::Input& in = mvz::input();
    if (in.isDevHost()) {
        // The development host has no touches: a press of the primary
        // button in this frame is the tap, at the mouse position.
        const bool touched = releaseOnly ? in.mouseButtonDown(0) : (in.mouseButtonDown(0) || in.mouseButton(0));
        if (!touched) return false;
        const glm::vec2 m = in.mousePosition();
        // The input model counts y from the bottom and rectangles count it from the top. At a
        // height of 640, an input y of 310 becomes 330.
        vect2 = {m.x, screenH() - m.y};
        return true;
    }
    if (touches.empty()) return false;
    // Only the first touch counts; a second finger on the rectangle is not noticed.
    const mvz::Touch& t = touches.front();
    // Any other phase, or a release with a tap count other than 1, is no tap. Without releaseOnly
    // the touch passes in whatever phase it is.
    if (releaseOnly && (t.phase != mvz::TouchPhase::Ended || t.tapCount != 1)) return false;
    vect2 = {t.position.x, screenH() - t.position.y};
    return true;
}

bool gui::Contains(float xPos, float yPos, float width, float height) {
    setRect(xPos, yPos, width, height);
    return Contains(rect);
}

bool gui::hitTest(const mvz::Rect& rectangle, bool releaseOnly, const std::vector<mvz::Touch>& touches) {
    // Must come before readTouch. The first set-up zeroes vect2, so leaving it to the call inside
    // ScaleRect would wipe the point just read.
    EnsureSetUp();
    if (!readTouch(releaseOnly, touches)) return false;
    return ScaleRect(rectangle).contains(vect2);
}

bool gui::Contains(const mvz::Rect& rectangle) { return hitTest(rectangle, true, mvz::input().touches()); }

bool gui::Contains_POS(const mvz::Rect& rectangle) { return hitTest(rectangle, false, mvz::input().touches()); }

bool gui::ContainsInStep(const mvz::Rect& rectangle) { return hitTest(rectangle, true, mvz::input().touchesForStep()); }

// ---- buttons ------------------------------------------------------------------------

void gui::playClick(mvz::Transform* audioSource) {
    mvz::Transform* where = audioSource;
    if (!where) {
        if (GameManager* gm = GameManager::SharedInstance()) where = &gm->transform();
    }
    MySound::playSound(SOUND_CLIP::BUTTON_CLICK, where, false);
}

// Draws the button, then decides whether it was activated by a GUI click, the pending back key or
// the tap test. These only set one flag, so a tap seen by both the GUI and the tap test gives one
// result and one click sound per call.
bool gui::Button(float xPos, float yPos, float width, float height, IMAGE_TYPE normalImage_Id,
                 IMAGE_TYPE activeImage_Id, bool isTouchEnable, mvz::Transform* audioSource,
                 const std::string& str_text) {
    setRect(xPos, yPos, width, height);
    style_Gui.normalBackground = pathOf(Images::getTexture(normalImage_Id));
    style_Gui.activeBackground = pathOf(Images::getTexture(activeImage_Id));
    const bool clicked = mvz::gui().button(rect, str_text, style_Gui);

    const bool backButton = isBackPicture(normalImage_Id);
    bool activated = false;
    // A pending back press blocks ordinary clicks, so one frame cannot both go back and press
    // something else.
    if (clicked && !isBackKeyPressed) activated = true;
    // The confirmation that a back press opens keeps working while that
    // press is still pending.
    if (clicked && isBackKeyPressed && isConfirmPicture(normalImage_Id)) activated = true;
    // The back key needs no click: drawing a back button while the press is pending is enough to
    // activate it.
    if (isBackKeyPressed && backButton) activated = true;
    // The tap test runs only on request. It ignores the pending back key, so such a button still
    // answers a tap then.
    if (isTouchEnable && Contains(rect)) activated = true;
    if (!activated) return false;
    // One back press activates only the first back button drawn after it.
    if (backButton) isBackKeyPressed = false;
    playClick(audioSource);
    return true;
}

// The plain variant: it reports the GUI's click as it is, with no sound, no back key handling and
// no extra tap test.
bool gui::Button(float xPos, float yPos, float width, float height, const TexturePtr& texturenormal,
                 const TexturePtr& textactive, const std::string& str_text) {
    setRect(xPos, yPos, width, height);
    style_Gui.normalBackground = pathOf(texturenormal);
    style_Gui.activeBackground = pathOf(textactive);
    return mvz::gui().button(rect, str_text, style_Gui);
}

bool gui::Button(float xPos, float yPos, float width, float height, const std::string& str_text) {
    setRect(xPos, yPos, width, height);
    // While a back press is pending the button is not submitted at all, so it is neither drawn nor
    // clickable in that call.
    if (isBackKeyPressed) return false;
    const bool clicked = mvz::gui().button(rect, str_text);
    if (clicked) playClick(nullptr);
    return clicked;
}

bool gui::Button(float xPos, float yPos, float width, float height, const std::string& str_text,
                 const mvz::GuiStyle& style) {
    setRect(xPos, yPos, width, height);
    if (isBackKeyPressed) return false;
    const bool clicked = mvz::gui().button(rect, str_text, style);
    if (clicked) playClick(nullptr);
    return clicked;
}

bool gui::RepeatButton(float xPos, float yPos, float width, float height, IMAGE_TYPE normalImage_Id,
                       IMAGE_TYPE activeImage_Id, const std::string& str_text) {
    setRect(xPos, yPos, width, height);
    style_Gui.normalBackground = pathOf(Images::getTexture(normalImage_Id));
    style_Gui.activeBackground = pathOf(Images::getTexture(activeImage_Id));
    // Returns the GUI's repeat result directly, without a click sound, which would otherwise play
    // again on each repeat.
    return mvz::gui().repeatButton(rect, str_text, style_Gui);
}

bool gui::ToggleButton(float xPos, float yPos, float width, float height, IMAGE_TYPE offImage_Id,
                       IMAGE_TYPE onImage_Id, bool toggleFlag, mvz::Transform* audioSource) {
    setRect(xPos, yPos, width, height);
    // The sound follows the tap test, not the toggle's result. Passing rect by reference is fine
    // because hit testing writes scalerect and vect2, never rect.
    if (Contains(rect)) playClick(audioSource);
    // The picture shows the state passed in. A change made by this call appears once the caller
    // passes the returned value back.
    const TexturePtr tex = Images::getTexture(toggleFlag ? onImage_Id : offImage_Id);
    return mvz::gui().imageToggle(rect, toggleFlag, pathOf(tex));
}

bool gui::ToggleButton(float xPos, float yPos, float width, float height, const std::string& On_text,
                       const std::string& OFF_text, bool toggleFlag, mvz::Transform* audioSource) {
    setRect(xPos, yPos, width, height);
    if (Contains(rect)) playClick(audioSource);
    return mvz::gui().toggle(rect, toggleFlag, toggleFlag ? On_text : OFF_text);
}

// ---- other widgets ------------------------------------------------------------------

void gui::Window(int id, float xPos, float yPos, float width, float height, const WindowFunction& windFun,
                 const std::string& str_text, const mvz::GuiStyle& style) {
    setRect(xPos, yPos, width, height);
    mvz::gui().window(id, rect, windFun, str_text, style);
}

void gui::DrawTexture(float xPos, float yPos, float width, float height, IMAGE_TYPE Image_Id) {
    setRect(xPos, yPos, width, height);
    // A texture that is not available draws nothing, though rect has already been updated.
    if (const TexturePtr tex = Images::getTexture(Image_Id)) mvz::gui().drawTexture(rect, tex);
}

void gui::DrawTexture(float xPos, float yPos, float width, float height, const TexturePtr& tex) {
    setRect(xPos, yPos, width, height);
    if (tex) mvz::gui().drawTexture(rect, tex);
}

std::string gui::TextField(float xPos, float yPos, float width, float height, const std::string& str_text,
                           const mvz::GuiStyle& style) {
    setRect(xPos, yPos, width, height);
    // The text passed in is const, so an edit reaches the caller only through the return value,
    // which it has to keep for the next call.
    return mvz::gui().textField(rect, str_text, style);
}

std::string gui::TextField(float xPos, float yPos, float width, float height, const std::string& str_text) {
    setRect(xPos, yPos, width, height);
    return mvz::gui().textField(rect, str_text);
}

std::string gui::PasswordField(float xPos, float yPos, float width, float height, const std::string& str_text,
                               char mask, const mvz::GuiStyle& style) {
    setRect(xPos, yPos, width, height);
    return mvz::gui().passwordField(rect, str_text, mask, style);
}

std::string gui::PasswordField(float xPos, float yPos, float width, float height, const std::string& str_text,
                               char mask) {
    setRect(xPos, yPos, width, height);
    return mvz::gui().passwordField(rect, str_text, mask);
}

// Loads the skin on first need and tries again on later calls for as long as loading fails. The
// label style is copied out once, so changes to it leave the shared skin untouched and carry over
// between labels.
bool gui::ensureSkin() {
    if (!skin_Gui) skin_Gui = mvz::resources().load<mvz::GuiSkin>(mvz::GuiSkin::kFontSkinPath);
    if (!skin_Gui) return false;
    if (!labelStyleFromSkin_) {
        labelStyle_ = skin_Gui->label;
        labelStyleFromSkin_ = true;
    }
    return true;
}

const mvz::GuiStyle& gui::labelStyle() { return labelStyle_; }

void gui::drawLabel(float xPos, float yPos, float width, float height, const std::string& str_text,
                    const int* FontSize, const glm::vec4& fontColor, mvz::TextAnchor alignment) {
    EnsureSetUp();
    // Without a skin the label is skipped, and rect keeps its earlier value.
    if (!ensureSkin()) return;
    labelStyle_.textColor = fontColor;
    // A null size keeps the one last used: after a label of size 30, a label without a size is
    // drawn at 30 too. Colour and anchor are set afresh each time.
    if (FontSize) labelStyle_.fontSize = *FontSize;
    labelStyle_.alignment = alignment;
    setRect(xPos, yPos, width, height);
    mvz::gui().label(rect, str_text, labelStyle_);
}

void gui::Label(float xPos, float yPos, float width, float height, const std::string& str_text, int FontSize,
                const glm::vec4& fontColor, mvz::TextAnchor alignment) {
    drawLabel(xPos, yPos, width, height, str_text, &FontSize, fontColor, alignment);
}

void gui::Label(float xPos, float yPos, float width, float height, const std::string& str_text, int FontSize,
                const glm::vec4& fontColor) {
    drawLabel(xPos, yPos, width, height, str_text, &FontSize, fontColor, mvz::TextAnchor::UpperLeft);
}

void gui::Label(float xPos, float yPos, float width, float height, const std::string& str_text, int FontSize) {
    drawLabel(xPos, yPos, width, height, str_text, &FontSize, kWhite, mvz::TextAnchor::UpperLeft);
}

void gui::Label(float xPos, float yPos, float width, float height, const std::string& str_text) {
    // White and upper left are fixed here, but the null size makes the result depend on the label
    // drawn before.
    drawLabel(xPos, yPos, width, height, str_text, nullptr, kWhite, mvz::TextAnchor::UpperLeft);
}

// Opens a group that the caller must close with EndGroup. A caption is drawn with an otherwise
// empty style.
void gui::BeginGroup(float xPos, float yPos, float width, float height, const std::string& str_text) {
    setRect(xPos, yPos, width, height);
    if (str_text.empty())
        mvz::gui().beginGroup(rect);
    else
        mvz::gui().beginGroup(rect, str_text, mvz::GuiStyle::empty("group"));
}

void gui::EndGroup() { mvz::gui().endGroup(); }

void gui::SetQualityLevel() {}
