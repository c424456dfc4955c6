/*
 * Slides a row of opaque pictures along with the swipe control and draws those around the current
 * page, with dots to mark it. Awake takes a layout left at zero from the first picture and hands
 * size, limit and input areas to the control. OnGUI rebuilds the matrix when angle or position
 * changes, then draws in that space. A later change to img or imgRect is not passed on to the
 * control here.
 */
#include "shell/ImageDisplayNoFade.h"

#include <cmath>
#include <string>

#include "platform/gui/Gui.h"
#include "platform/input/Input.h"

namespace {

bool allZero(const mvz::Rect& r) { return r.x == 0 && r.y == 0 && r.width == 0 && r.height == 0; }

std::string whole(float v) { return std::to_string(mvz::math::roundToInt(v)); }

}  // namespace

void ImageDisplayNoFade::Awake() {
    if (!swipeCtrl) swipeCtrl = getComponent<SwipeControl1>();
    // The first picture gives the size; without one the viewer has no size
    // and pages by taps only.
    const TexturePtr first = img.empty() ? nullptr : img[0];
    const float w = first ? static_cast<float>(first->width) : 0.0f;
    const float h = first ? static_cast<float>(first->height) : 0.0f;
    // All zeros stands for "not set": a 400x300 picture gives {-200, -150, 400, 300}, centred on
    // the origin so that matrixPosition is its middle.
    if (allZero(imgRect)) imgRect = {-w / 2, -h / 2, w, h};
    const float sw = static_cast<float>(mvz::input().screenWidth());
    const float sh = static_cast<float>(mvz::input().screenHeight());
    if (SwipeControl1* c = swipeCtrl.get()) {
        c->partWidth = w;
        c->maxValue = static_cast<int>(img.size()) - 1;
        // Reaching one screen width to each side of the origin covers the full width wherever on
        // the screen the origin lies. The edge areas below still come from imgRect.
        c->SetMouseRect(expandInputAreaToFullWidth ? mvz::Rect(-sw, imgRect.y, 2 * sw, imgRect.height) : imgRect);
        c->CalculateEdgeRectsFromMouseRect(imgRect);
        c->Setup();
    }
    // A zero offset is replaced by a place under the picture: a height of 300 gives 150 + 14 =
    // 164. The centre is then added, which turns the offset into a position, so a second Awake
    // would shift it again.
    if (dotRelativeCenterPos == mvz::Vec2(0.0f)) dotRelativeCenterPos.y = imgRect.height / 2 + 14;
    dotRelativeCenterPos += imgRect.center();
    if (centerMatrixOnScreen) {
        matrixPosition += mvz::Vec3(mvz::math::roundHalfEven(sw / 2), mvz::math::roundHalfEven(sh / 2), 0.0f);
    }
}

void ImageDisplayNoFade::OnGUI() {
    SwipeControl1* c = swipeCtrl.get();
    if (!c) return;
    // The remembered values start at zero and the matrix at identity, so an unmoved, unturned
    // viewer needs no rebuild. The control gets the same matrix as the drawing so that both use
    // one space.
    if (matrixAngle != previousAngle || matrixPosition != prevMatrixPosition) {
        quat = mvz::math::euler(0.0f, 0.0f, matrixAngle);
        matrix = mvz::math::trs(matrixPosition, quat, mvz::Vec3(1.0f));
        previousAngle = matrixAngle;
        prevMatrixPosition = matrixPosition;
        c->matrix = matrix;
    }
    mvz::Gui& g = mvz::gui();
    g.setMatrix(matrix);

    const float s = c->smoothValue;
    const int p = mvz::math::roundToInt(s);
    const float f = s - static_cast<float>(p);
    // With a width of 400, a gap of 20 and smoothValue 1.25, the step is 420 and f is 0.25:
    // picture 1 is drawn at -200 - 105 = -305 and picture 2 at 115.
    const float step = imgRect.width + static_cast<float>(distanceBetweenImages);
    const float x0 = imgRect.x - f * step;
    const int n = static_cast<int>(img.size());
    for (int i = -numberOfImagesVisibleLeft; i <= numberOfImagesVisibleRight; ++i) {
        const int k = p + i;
        if (k >= 0 && k < n && img[k]) {
            g.drawTexture({x0 + static_cast<float>(i) * step, imgRect.y, imgRect.width, imgRect.height}, img[k]);
        }
    }

    if (!dot.empty() && dot[0]) {
        const float w = static_cast<float>(dot[0]->width);
        const float h = static_cast<float>(dot[0]->height);
        const float y = mvz::math::roundHalfEven(dotRelativeCenterPos.y - h / 2);
        for (int j = 0; j < n; ++j) {
            const float xj = dotRelativeCenterPos.x - static_cast<float>(n) * w / 2 + static_cast<float>(j) * w;
            if (j == p) {
                // Without a second dot texture the current page's place in the row stays empty.
                if (dot.size() > 1 && dot[1]) g.drawTexture({mvz::math::roundHalfEven(xj), y, w, h}, dot[1]);
            } else {
                g.drawTexture({xj, y, w, h}, dot[0]);
            }
        }
    }
    if (debug) DrawDebug(*c);
}

void ImageDisplayNoFade::DrawDebug(SwipeControl1& c) {
    mvz::Gui& g = mvz::gui();
    g.box({-2, -2, 4, 4}, "", debugBoxStyle);
    g.box(imgRect, "imgRect with matrix", debugBoxStyle);
    g.box(c.leftEdgeRectForClickSwitch, "<<", debugBoxStyle);
    g.box(c.rightEdgeRectForClickSwitch, ">>", debugBoxStyle);
    g.box(c.mouseRect, "mouseRect", debugBoxStyle);

    // The boxes above are in picture space; the labels follow the mouse in plain screen pixels.
    g.setMatrix(mvz::Mat4(1.0f));
    const mvz::Input& in = mvz::input();
    const mvz::Vec2 m = in.mousePosition();
    const float sh = static_cast<float>(in.screenHeight());
    const mvz::Vec2 centre(static_cast<float>(in.screenWidth()) / 2, sh / 2);
    // The mouse's y runs up from the bottom and the GUI's runs down from the top, hence sh - m.y.
    g.label({m.x + 15, sh - m.y - 15, 200, 100},
            "screen-mouse: " + whole(m.x) + ", " + whole(m.y) + "\nscreen-touch + gui: " + whole(m.x) + ", " +
                whole(sh - m.y));
    // Gives a point relative to the screen centre. If the matrix only moves to the centre of a
    // 960x640 screen, (500, 320) becomes (20, 0), is moved to (500, 320) and ends as (20, 0).
    const auto mapped = [&](mvz::Vec2 point) {
        const mvz::Vec3 r = mvz::math::transformPoint(c.matrix, mvz::Vec3(point - centre, 0.0f));
        return mvz::Vec2(r.x, r.y) - centre;
    };
    const mvz::Vec2 a = mapped(m);
    const mvz::Vec2 b = mapped({m.x, sh - m.y});
    g.label({m.x + 15, sh - m.y + 15, 200, 100},
            "matrix-mouse: " + whole(a.x) + ", " + whole(a.y) + "\nmatrix-touch + gui: " + whole(b.x) + ", " +
                whole(b.y));
}
