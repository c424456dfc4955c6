#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/resources/Texture.h"
#include "shell/SwipeControl1.h"

// A column of pictures that pages through itself every 2.5 s of real time
// (also while the game is paused), each page sliding up and fading, drawn in
// a pixel space moved to `matrixPosition` and turned by `matrixAngle`.
class CreditsDisplay : public mvz::Component {
public:
    using TexturePtr = std::shared_ptr<const mvz::Texture>;

    mvz::Handle<SwipeControl1> swipeCtrl;
    std::vector<TexturePtr> img;
    mvz::Rect myRect;
    bool centerMatrixOnScreen = true;
    mvz::Vec3 matrixPosition{0.0f};
    float matrixAngle = 0.0f;
    mvz::Quat quat = mvz::math::identity();

    // The page number at a real time: -1 to page count, 2.5 s each, with
    // half a period at both ends.
    static int PageAt(float realtime, int maxValue);

    void Awake() override;
    void OnGUI() override;

private:
    bool PageExists(int index) const;
};
