#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/gui/GuiStyle.h"
#include "platform/resources/Texture.h"
#include "shell/SwipeControl1.h"

// Pictures side by side, fully opaque, several at once, in a pixel space that
// can be moved and rotated on screen, paged by the SwipeControl1 on the same
// object, with a row of page dots.
class ImageDisplayNoFade : public mvz::Component {
public:
    using TexturePtr = std::shared_ptr<const mvz::Texture>;

    mvz::Handle<SwipeControl1> swipeCtrl;
    std::vector<TexturePtr> img;
    mvz::Rect imgRect;
    int numberOfImagesVisibleLeft = 1;
    int numberOfImagesVisibleRight = 3;
    int distanceBetweenImages = 0;
    bool centerMatrixOnScreen = true;
    mvz::Vec3 matrixPosition{0.0f};
    mvz::Vec3 prevMatrixPosition{0.0f};
    float matrixAngle = 0.0f;
    float previousAngle = 0.0f;
    mvz::Quat quat = mvz::math::identity();
    mvz::Mat4 matrix{1.0f};
    bool expandInputAreaToFullWidth = false;
    std::vector<TexturePtr> dot = std::vector<TexturePtr>(2);
    mvz::Vec2 dotRelativeCenterPos{0.0f};
    bool debug = false;
    mvz::GuiStyle debugBoxStyle;

    void Awake() override;
    void OnGUI() override;

private:
    void DrawDebug(SwipeControl1& c);
};
