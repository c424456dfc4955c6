#pragma once
// The card of a menu strip that the strip's own camera shows in the middle of
// the screen (the play modes, the store's items), and whether the screen lit
// its frame as the chosen one.

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"

namespace menustest {

struct ShownCard {
    mvz::GameObject* model = nullptr;
    bool lit = false;

    // The words of the card's text `child`; empty without a card or text.
    std::string text(const char* child) const {
        mvz::GameObject* obj = model != nullptr ? model->findChild(child) : nullptr;
        auto* mesh = obj != nullptr ? obj->getComponent<mvz::TextMesh>() : nullptr;
        return mesh != nullptr ? mesh->text() : std::string();
    }
};

// `strip` is the carousel's first child: it holds the camera and the cards,
// each with a "Card" plate and a "Frame" behind it.
inline ShownCard cardInTheMiddle(mvz::GameObject* strip) {
    ShownCard shown;
    auto* eye = strip != nullptr ? strip->getComponentInChildren<mvz::Camera>() : nullptr;
    if (eye == nullptr || !strip->activeInHierarchy()) return shown;
    mvz::Camera::setScreenSize(960, 640);
    for (int i = 0; i < strip->childCount(); ++i) {
        mvz::GameObject* model = strip->child(i);
        mvz::GameObject* card = model->findChild("Card");
        mvz::GameObject* frame = model->findChild("Frame");
        if (card == nullptr || frame == nullptr) continue;
        const mvz::Vec3 at = eye->worldToScreenPoint(card->transform().position());
        if (at.z <= 0.0f || std::abs(at.x - 480.0f) > 40.0f || std::abs(at.y - 320.0f) > 60.0f) continue;
        shown.model = model;
        shown.lit = frame->getComponent<mvz::MeshRenderer>()->material().color().r > 0.99f;
    }
    return shown;
}

}  // namespace menustest
