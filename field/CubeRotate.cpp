/*
 * Counts down by updates: each takes off 0.01, so a number lasts about 100 updates from Starttime.
 */
#include "field/CubeRotate.h"

#include <cmath>

#include "platform/render/TextMesh.h"
#include "platform/core/Engine.h"

void CubeRotate::Start() { val = mvz::engine().find("Value"); }

void CubeRotate::Update() {
    if (roundedrestseconds < 0) return;
    // The text object may be gone: the weak handle then reads empty.
    if (mvz::GameObject* v = val.get(); v != nullptr && !text.empty()) {
        if (auto* t = v->getComponent<mvz::TextMesh>()) t->setText(text);
    }
    i += 0.01f;
    restseconds = static_cast<float>(Starttime) - i;
    roundedrestseconds = static_cast<int>(std::ceil(restseconds));
    text = std::to_string(roundedrestseconds);
    if (roundedrestseconds == 0) {
        if (mvz::GameObject* v = val.get()) mvz::engine().destroy(v);
    }
}
