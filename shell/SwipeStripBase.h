#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/input/Input.h"

// A row of 3D objects slid left and right by a swipe control: the object at
// the eased position stands at world x `minXPos`, z -313, the others spaced
// by `xDist` / (count - 1) and one unit further back. The chosen index goes
// to the class's static `currentSelectedOption` on every GUI pass.
template <class Controller>
class SwipeStripBase : public mvz::Component {
public:
    static constexpr float kFrontZ = -313.0f;

    mvz::Handle<Controller> swipeCtrl;
    std::vector<mvz::Handle<mvz::GameObject>> obj;
    float minXPos = 0.0f;
    float maxXPos = 115.0f;
    float xDist = 0.0f;
    float swipeSmoothFactor = 1.0f;

    void Start() override {
        xDist = maxXPos - minXPos;
        if (!swipeCtrl) swipeCtrl = gameObject().template addComponent<Controller>();
        Controller& c = *swipeCtrl;
        const int width = mvz::input().screenWidth();
        c.skipAutoSetup = true;
        c.clickEdgeToSwitch = false;
        c.mouseRect = {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(mvz::input().screenHeight())};
        // A strip of one item (or none) has nothing to page between; it keeps
        // the whole screen as its page width and a spacing factor of 0.
        c.maxValue = std::max(0, static_cast<int>(obj.size()) - 1);
        c.currentValue = c.maxValue;
        c.startValue = mvz::math::roundToInt(static_cast<float>(c.maxValue) * 0.5f);
        c.partWidth = static_cast<float>(c.maxValue > 0 ? width / c.maxValue : width);
        c.Setup();
        swipeSmoothFactor = c.maxValue > 0 ? 1.0f / static_cast<float>(c.maxValue) : 0.0f;
        c.currentValue = std::min(firstChoice_, c.maxValue);
    }

    void OnGUI() override {
        Controller* c = swipeCtrl.get();
        if (!c) return;
        *selected_ = c->currentValue;
        const float s = c->smoothValue;
        const float d = xDist * swipeSmoothFactor;
        for (std::size_t i = 0; i < obj.size(); ++i) {
            mvz::GameObject* item = obj[i].get();
            if (!item) continue;
            const float offset = static_cast<float>(i) - s;
            mvz::Transform& t = item->transform();
            t.setPosition({minXPos + offset * d, t.position().y, kFrontZ - std::min(std::fabs(offset), 1.0f)});
        }
    }

protected:
    SwipeStripBase(int firstChoice, int* selected) : firstChoice_(firstChoice), selected_(selected) {}

private:
    int firstChoice_;
    int* selected_;
};
