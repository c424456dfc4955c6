#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/gui/GuiSkin.h"
#include "platform/gui/GuiStyle.h"
#include "platform/gui/Rect.h"
#include "platform/gui/TextAnchor.h"
#include "platform/input/Touch.h"
#include "platform/resources/Texture.h"
#include "shell/IMAGE_TYPE.h"

namespace mvz {
class Transform;
}

// The drawing kit of every screen, popup and HUD: immediate-mode widgets in
// a fixed 960x640 design space stretched over the real screen, pictures by
// IMAGE_TYPE from the texture cache, its own single-tap release test on the
// frame's first touch, the back key routed to back buttons, and the click
// sound. All members are static.
class gui {
public:
    using TexturePtr = std::shared_ptr<const mvz::Texture>;
    using WindowFunction = std::function<void(int)>;

    static constexpr float kDesignWidth = 960.0f;
    static constexpr float kDesignHeight = 640.0f;

    gui() = delete;

    // ---- static state ---------------------------------------------------------
    static inline mvz::GuiStyle style_Gui;                  // shared by all image buttons
    static inline std::shared_ptr<const mvz::GuiSkin> skin_Gui;  // "FontSkin/FontSkin"
    static inline mvz::Rect rect{0.0f, 0.0f, kDesignWidth, kDesignHeight};
    static inline glm::vec3 vect3{1.0f, 1.0f, 0.1f};        // the drawing scale, fixed at set-up
    static inline bool isBackKeyPressed = false;
    static inline int backKeycount = 0;
    static inline mvz::Rect scalerect{0.0f, 0.0f, kDesignWidth, kDesignHeight};
    static inline glm::vec2 vect2{0.0f, 0.0f};

    // Sets the class up on its first use: empty button style, the drawing
    // scale from the screen size of that moment. Later calls do nothing.
    static void EnsureSetUp();
    // Back to the state before the first use (the engine's full reset).
    static void Reset();

    // ---- transform and rectangles ---------------------------------------------
    static void setGUIScale();
    static void setRect(float xPos, float yPos, float width, float height);
    // Design units to screen pixels at the current screen size.
    static mvz::Rect ScaleRect(const mvz::Rect& tempRect);
    // The same for a given screen size (pure).
    static mvz::Rect ScaleRectFor(const mvz::Rect& tempRect, float screenWidth, float screenHeight);

    // ---- hit tests on the frame's first touch ---------------------------------
    // A single-tap release inside the design rectangle.
    static bool Contains(float xPos, float yPos, float width, float height);
    static bool Contains(const mvz::Rect& rectangle);
    // The first touch, in any phase, inside the design rectangle.
    static bool Contains_POS(const mvz::Rect& rectangle);
    // The single-tap release test for a physics step: among the touches that
    // step sees, so each release is seen by exactly one step.
    static bool ContainsInStep(const mvz::Rect& rectangle);

    // ---- buttons ----------------------------------------------------------------
    static bool Button(float xPos, float yPos, float width, float height, IMAGE_TYPE normalImage_Id,
                       IMAGE_TYPE activeImage_Id, bool isTouchEnable = false,
                       mvz::Transform* audioSource = nullptr, const std::string& str_text = "");
    static bool Button(float xPos, float yPos, float width, float height, const TexturePtr& texturenormal,
                       const TexturePtr& textactive, const std::string& str_text = "");
    static bool Button(float xPos, float yPos, float width, float height, const std::string& str_text);
    static bool Button(float xPos, float yPos, float width, float height, const std::string& str_text,
                       const mvz::GuiStyle& style);
    static bool RepeatButton(float xPos, float yPos, float width, float height, IMAGE_TYPE normalImage_Id,
                             IMAGE_TYPE activeImage_Id, const std::string& str_text = "");
    static bool ToggleButton(float xPos, float yPos, float width, float height, IMAGE_TYPE offImage_Id,
                             IMAGE_TYPE onImage_Id, bool toggleFlag, mvz::Transform* audioSource = nullptr);
    static bool ToggleButton(float xPos, float yPos, float width, float height, const std::string& On_text,
                             const std::string& OFF_text, bool toggleFlag,
                             mvz::Transform* audioSource = nullptr);

    // ---- other widgets ------------------------------------------------------------
    static void Window(int id, float xPos, float yPos, float width, float height, const WindowFunction& windFun,
                       const std::string& str_text, const mvz::GuiStyle& style);
    static void DrawTexture(float xPos, float yPos, float width, float height, IMAGE_TYPE Image_Id);
    static void DrawTexture(float xPos, float yPos, float width, float height, const TexturePtr& tex);
    static std::string TextField(float xPos, float yPos, float width, float height, const std::string& str_text,
                                 const mvz::GuiStyle& style);
    static std::string TextField(float xPos, float yPos, float width, float height, const std::string& str_text);
    static std::string PasswordField(float xPos, float yPos, float width, float height,
                                     const std::string& str_text, char mask, const mvz::GuiStyle& style);
    static std::string PasswordField(float xPos, float yPos, float width, float height,
                                     const std::string& str_text, char mask);
    static void Label(float xPos, float yPos, float width, float height, const std::string& str_text,
                      int FontSize, const glm::vec4& fontColor, mvz::TextAnchor alignment);
    static void Label(float xPos, float yPos, float width, float height, const std::string& str_text,
                      int FontSize, const glm::vec4& fontColor);
    static void Label(float xPos, float yPos, float width, float height, const std::string& str_text,
                      int FontSize);
    static void Label(float xPos, float yPos, float width, float height, const std::string& str_text);
    static void BeginGroup(float xPos, float yPos, float width, float height, const std::string& str_text = "");
    static void EndGroup();
    static void SetQualityLevel();

    // The label style as the last label call left it (font size, colour, anchor).
    static const mvz::GuiStyle& labelStyle();

private:
    static inline bool setUp_ = false;
    static inline mvz::GuiStyle labelStyle_;
    static inline bool labelStyleFromSkin_ = false;

    // The first of `touches` as a point in screen pixels, y from the top;
    // false when there is none (on the development host: the mouse).
    static bool readTouch(bool releaseOnly, const std::vector<mvz::Touch>& touches);
    // The point read from `touches` inside the design rectangle.
    static bool hitTest(const mvz::Rect& rectangle, bool releaseOnly, const std::vector<mvz::Touch>& touches);
    static bool ensureSkin();
    static void drawLabel(float xPos, float yPos, float width, float height, const std::string& str_text,
                          const int* FontSize, const glm::vec4& fontColor, mvz::TextAnchor alignment);
    static void playClick(mvz::Transform* audioSource);
};
