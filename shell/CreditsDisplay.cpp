/*
 * Shows page pictures chosen by the clock and slides between neighbours. Awake gives the swipe
 * control its page size and range; OnGUI then writes the page due now to currentValue and places
 * the pictures by how far smoothValue is from it. Awake has to run first, since PageAt is given
 * the maxValue it sets.
 */
#include "shell/CreditsDisplay.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"

namespace {
bool allZero(const mvz::Rect& r) { return r.x == 0 && r.y == 0 && r.width == 0 && r.height == 0; }
}  // namespace

int CreditsDisplay::PageAt(float realtime, int maxValue) {
    // With four pages maxValue is 3 and the cycle is 5 steps, 12.5 s: at 0 s the result is -1, at
    // 2.5 s it is 0, and at 12 s 4.8 rounds to 5 and gives 4, one past the last page.
    return mvz::math::roundToInt(mvz::math::repeat(realtime * 0.4f, static_cast<float>(maxValue + 2))) - 1;
}

bool CreditsDisplay::PageExists(int index) const {
    return index >= 0 && index < static_cast<int>(img.size()) && img[index] != nullptr;
}

void CreditsDisplay::Awake() {
    if (!swipeCtrl) swipeCtrl = getComponent<SwipeControl1>();
    const mvz::Input& in = mvz::input();
    if (centerMatrixOnScreen) {
        // Added to the position already set, which so becomes an offset from the screen's centre.
        matrixPosition += mvz::Vec3(mvz::math::roundHalfEven(static_cast<float>(in.screenWidth()) / 2),
                                    mvz::math::roundHalfEven(static_cast<float>(in.screenHeight()) / 2), 0.0f);
    }
    // The page size is the second page's; without one, the first page's.
    const TexturePtr sizer = PageExists(1) ? img[1] : (PageExists(0) ? img[0] : nullptr);
    const float w = sizer ? static_cast<float>(sizer->width) : 0.0f;
    const float h = sizer ? static_cast<float>(sizer->height) : 0.0f;
    if (allZero(myRect)) myRect = {-w / 2, -h / 2, w, h};
    if (SwipeControl1* c = swipeCtrl.get()) {
        c->partWidth = w;
        c->maxValue = static_cast<int>(img.size()) - 1;
        c->SetMouseRect(myRect);
        c->Setup();
    }
}

void CreditsDisplay::OnGUI() {
    SwipeControl1* c = swipeCtrl.get();
    if (!c) return;
    mvz::Gui& g = mvz::gui();
    quat = mvz::math::euler(0.0f, 0.0f, matrixAngle);
    const mvz::Mat4 m = mvz::math::trs(matrixPosition, quat, mvz::Vec3(1.0f));
    g.setMatrix(m);
    c->matrix = m;

    c->currentValue = PageAt(mvz::time().realtimeSinceStartup(), c->maxValue);
    if (c->currentValue < 0 || c->smoothValue > static_cast<float>(c->maxValue) + 0.9f) return;
    // For page 2 with smoothValue 1.75, d is -0.25: page 2 sits a quarter height low at alpha
    // 0.75, and page 1 one height above it at 0.25.
    const float d = c->smoothValue - static_cast<float>(c->currentValue);
    const float y = myRect.y - d * myRect.height;
    const int page = c->currentValue;
    if (PageExists(page)) {
        g.setColor({1, 1, 1, 1 - std::fabs(d)});
        g.drawTexture({myRect.x, y, myRect.width, myRect.height}, img[page]);
    }
    if (-d > 0 && PageExists(page - 1)) {
        g.setColor({1, 1, 1, -d});
        g.drawTexture({myRect.x, y - myRect.height, myRect.width, myRect.height}, img[page - 1]);
    }
    if (d > 0 && PageExists(page + 1)) {
        g.setColor({1, 1, 1, d});
        g.drawTexture({myRect.x, y + myRect.height, myRect.width, myRect.height}, img[page + 1]);
    }
    // Later GUI drawing would otherwise keep the last page's fade.
    g.setColor({1, 1, 1, 1});
}
