/*
 * Shows the help pages as a strip that follows the swipe control, with a row of dots below. Awake
 * gives the control its page width, limit and input area; after that OnGUI only reads smoothValue
 * from it. The batting or bowling set is chosen anew on each pass from helpCount.
 */
#include "shell/ImageDisplay.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/gui/Gui.h"
#include "shell/GameManager.h"
#include "shell/Images.h"
#include "shell/ScaleRect.h"
#include "shell/gui.h"

mvz::SharedInstance<ImageDisplay> ImageDisplay::_instance;

namespace {

constexpr float kPageX = 65.0f, kPageY = 180.0f, kPageW = 824.0f, kPageH = 368.0f;
constexpr float kDotsCentreX = 475.0f, kDotsCentreY = 600.0f;

mvz::GameObject* makeViewer() {
    mvz::GameObject* obj = mvz::engine().createObject("ImageDisplay");
    obj->addComponent<SwipeControl1>();
    auto* viewer = obj->addComponent<ImageDisplay>();
    viewer->dot = {Images::getTexture(IMAGE_TYPE::TEX_HELP_DOTS), Images::getTexture(IMAGE_TYPE::TEX_HELP_DOTS_SPRITE)};
    viewer->totalScreens = ImageDisplay::kBattingPages;
    return obj;
}

}  // namespace

void ImageDisplay::RegisterTemplate() {
    if (!mvz::engine().hasTemplate(kTemplatePath)) mvz::engine().registerTemplate(kTemplatePath, makeViewer);
}

void ImageDisplay::Awake() {
    if (!swipeCtrl) swipeCtrl = getComponent<SwipeControl1>();
    imgRect = {kPageX, kPageY, kPageW, kPageH};
    dotRelativeCenterPos = {kDotsCentreX, kDotsCentreY};
    SwipeControl1* c = swipeCtrl.get();
    if (!c) return;
    // Both page sets page by the width of the first batting page.
    const Images::TexturePtr first = Images::getTexture(IMAGE_TYPE::TEX_HELP_BATTING_0);
    c->partWidth = first ? static_cast<float>(first->width) : 0.0f;
    // The limit is the last page index, so 8 pages give 7, and totalScreens has to hold its count
    // before Awake runs.
    c->maxValue = totalScreens - 1;
    const mvz::Rect input = ScaleRect::scaledRect(65, 100, 900, 500);
    c->SetMouseRect(input);
    c->CalculateEdgeRectsFromMouseRect(input);
    c->Setup();
}

void ImageDisplay::OnGUI() {
    SwipeControl1* c = swipeCtrl.get();
    if (!c) return;
    mvz::Gui& g = mvz::gui();
    g.setDepth(-1);
    gui::setGUIScale();

    // smoothValue splits into the nearest page p and a signed offset f. At 2.3, p is 2 and f is
    // 0.3: page 2 sits at 65 - 0.3 * 824 = -182.2 with alpha 0.7, and page 3 at 641.8 with alpha
    // 0.3. At 2.7, p is 3 and f is -0.3, so page 2 is the neighbour on the left.
    const float s = c->smoothValue;
    const int p = mvz::math::roundToInt(s);
    const float f = s - static_cast<float>(p);
    const float x = kPageX - f * kPageW;
    const bool batting = GameManager::SharedInstance() && GameManager::SharedInstance()->helpCount == 1;
    const IMAGE_TYPE base = batting ? IMAGE_TYPE::TEX_HELP_BATTING_0 : IMAGE_TYPE::TEX_HELP_BOWLING_0;
    // A page outside the shown count, or past the end of its picture set, is
    // never drawn (a larger count must not reach into other pictures).
    const int pages = std::min(totalScreens, batting ? kBattingPages : kBowlingPages);
    auto drawPage = [&](int index, float left) {
        if (index >= 0 && index < pages) gui::DrawTexture(left, kPageY, kPageW, kPageH, base + index);
    };

    g.setColor({1, 1, 1, 1 - std::fabs(f)});
    drawPage(p, x);
    // With f above 0 this alpha is negative, but the test below then skips the draw, so at most
    // one neighbour appears.
    g.setColor({1, 1, 1, -f});
    if (-f > 0) drawPage(p - 1, x - kPageW);
    g.setColor({1, 1, 1, f});
    if (f > 0) drawPage(p + 1, x + kPageW);
    // Back to opaque, or the dots would take the alpha last set for a neighbour.
    g.setColor({1, 1, 1, 1});

    // The first dot texture gives the size that places the row, so without it there are no dots.
    if (dot.empty() || !dot[0] || totalScreens < 1) return;
    const float w = static_cast<float>(dot[0]->width);
    const float h = static_cast<float>(dot[0]->height);
    const float y = mvz::math::roundHalfEven(kDotsCentreY - h / 2);
    for (int i = 0; i < totalScreens; ++i) {
        const float xi = kDotsCentreX - static_cast<float>(totalScreens) * w / 2 + static_cast<float>(i) * (w + 5);
        if (i == p) {
            gui::DrawTexture(mvz::math::roundHalfEven(xi), y, 8, 8, IMAGE_TYPE::TEX_HELP_DOTS);
        } else {
            gui::DrawTexture(xi, y, 8, 8, IMAGE_TYPE::TEX_HELP_DOTS_SPRITE);
        }
    }
}
