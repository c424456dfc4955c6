/*
 * Puts the result of a quick challenge on the "AwesomePlane" object as a texture. Awake registers
 * the instance and switches the object off; each later switch-on runs showVerdict, which finds the
 * plane, stores it in AwesomeText and lets DisplayEffect choose the texture from the win flag and
 * star count.
 */
#include "field/ChallengesEffects.h"

#include "match/InGamecontroller.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "shell/GameManager.h"

void ChallengesEffects::Awake() {
    _instance.set(this);
    gameObject().setActive(false);
}

void ChallengesEffects::OnDestroy() {
    if (_instance.cached() == this) _instance.clear();
}

void ChallengesEffects::OnEnable() { showVerdict(); }

void ChallengesEffects::Start() { showVerdict(); }

void ChallengesEffects::showVerdict() {
    // While this object is being switched on, its own children may not yet
    // read as active.
    mvz::GameObject* plane = mvz::engine().find("AwesomePlane");
    if (plane == nullptr) plane = mvz::engine().findIncludingInactive("AwesomePlane");
    // Stored before DisplayEffect, which reads the plane from this field.
    AwesomeText = plane;
    DisplayEffect();
    if (plane != nullptr) {
        mvz::Vec3 p = plane->transform().position();
        // Only the depth is fixed; x and y stay as placed in the scene.
        p.z = kPlaneDepth;
        plane->transform().setPosition(p);
    }
}

// Stars count only for a win. A win with a count outside 1 to 3, such as 0, returns false and
// leaves texture unwritten.
bool ChallengesEffects::verdictTexture(bool won, int stars, IMAGE_TYPE& texture) {
    if (!won) {
        texture = IMAGE_TYPE::TEX_QUICKCHALLENGE_TRY_AGAIN;
        return true;
    }
    switch (stars) {
        case 1: texture = IMAGE_TYPE::TEX_QUICKCHALLENGE_TEXT_WELLDONE; return true;
        case 2: texture = IMAGE_TYPE::TEX_QUICKCHALLENGE_TEXT_FANTASTIC; return true;
        case 3: texture = IMAGE_TYPE::TEX_QUICKCHALLENGE_TEXT_AWESOME; return true;
        default: return false;
    }
}

void ChallengesEffects::DisplayEffect() {
    mvz::GameObject* plane = AwesomeText.get();
    if (plane == nullptr) return;
    auto* renderer = plane->getComponent<mvz::MeshRenderer>();
    if (renderer == nullptr) return;
    GameManager* gm = GameManager::SharedInstance();
    IMAGE_TYPE texture{};
    // With no GameManager the result counts as a loss.
    if (verdictTexture(gm != nullptr && gm->isQuickChallengeWin, InGamecontroller::CurrentStarCount, texture)) {
        renderer->material().setMainTexture(imageResourcePath(texture));
    }
}
