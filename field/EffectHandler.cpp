/*
 * Shows one effect banner at a time with spinning glows and an animated blur, then hides it again.
 * StartEffect switches the parts on, picks the banner texture and starts two coroutines, one for
 * the blur and one that ends the effect after kShowSeconds. Update animates the parts while
 * showEffect is set, and the ending coroutine may also send the match back to the pitch view.
 */
#include "field/EffectHandler.h"

#include <cmath>

#include "match/InGamecontroller.h"
#include "platform/anim/Animation.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "shell/GameManager.h"
#include "shell/IMAGE_TYPE.h"

namespace {

void setTexture(mvz::MeshRenderer* r, IMAGE_TYPE id) {
    if (r != nullptr) r->material().setMainTexture(imageResourcePath(id));
}

}  // namespace

void EffectHandler::Awake() { _instance.set(this); }

void EffectHandler::OnDestroy() {
    if (_instance.cached() == this) _instance.clear();
}

mvz::MeshRenderer* EffectHandler::rendererOf(const mvz::Handle<mvz::GameObject>& object) {
    mvz::GameObject* o = object.get();
    return o != nullptr ? o->getComponent<mvz::MeshRenderer>() : nullptr;
}

void EffectHandler::setRendererOn(const mvz::Handle<mvz::GameObject>& object, bool on) {
    if (mvz::MeshRenderer* r = rendererOf(object)) r->setEnabled(on);
}

void EffectHandler::playPlaneAnimation() {
    mvz::GameObject* plane = EffectType.get();
    if (plane == nullptr) return;
    if (auto* anim = plane->getComponent<mvz::Animation>()) anim->play();
}

void EffectHandler::StartEffect(EFFECTS effect) {
    showEffect = true;
    setRendererOn(glowRight, true);
    setRendererOn(glowLeft, true);
    setRendererOn(EffectType, true);
    setRendererOn(Yellow_Patch, true);
    if (mvz::Camera* cam = effectCamera.get()) cam->setEnabled(true);
    curentEffet = effect;

    playPlaneAnimation();
    GameManager* gm = GameManager::SharedInstance();
    if (gm != nullptr && gm->isFunMode) {
        if (mvz::GameObject* plane = EffectType.get()) {
            if (auto* anim = plane->getComponent<mvz::Animation>()) {
                // Fun mode runs the banner's clip at four times normal speed.
                if (mvz::AnimationState* s = anim->state("EffectUmpireDecision")) s->setSpeed(4.0f);
            }
        }
    }

    // The effect's value is the offset from the first banner texture, so EFFECT_OUT uses
    // TEX_EFFECT_1_RUN + 10. Values above EFFECT_WIDE have no banner here and leave the texture
    // alone.
    if (static_cast<int>(effect) <= static_cast<int>(EFFECTS::EFFECT_WIDE)) {
        setTexture(rendererOf(EffectType), IMAGE_TYPE::TEX_EFFECT_1_RUN + static_cast<int>(effect));
    }
    // The first use dresses the glows, the blur and the spinning patch.
    mvz::MeshRenderer* right = rendererOf(glowRight);
    // The right glow stands for all four parts: while it has no texture, none is taken to be
    // dressed.
    if (right != nullptr && right->material().mainTexturePath().empty()) {
        setTexture(right, IMAGE_TYPE::TEX_ROUND_GLOW_PATCH);
        setTexture(rendererOf(glowLeft), IMAGE_TYPE::TEX_ROUND_GLOW_PATCH);
        setTexture(rendererOf(BlurEffect), IMAGE_TYPE::TEX_BLUR_SPRITE);
        setTexture(rendererOf(Yellow_Patch), IMAGE_TYPE::TEX_YELLOW_PATCH);
    }

    startCoroutine("blurStart", blurStart());
    startCoroutine("effectWaittime", effectWaittime());
}

mvz::Task EffectHandler::blurStart() {
    startBlurEffect = true;
    co_await mvz::waitSeconds(kBlurDelay);
    setRendererOn(BlurEffect, true);
}

mvz::Task EffectHandler::effectWaittime() {
    co_await mvz::waitSeconds(kShowSeconds);
    resetEffectVariables();
    const int e = static_cast<int>(curentEffet);
    // Values 0 to 2 are one, two and three runs; after other effects the match state is left
    // alone.
    if (InGamecontroller* m = InGamecontroller::SharedInstance(); m != nullptr && e >= 0 && e <= 2) {
        m->setCurrentInGameStateTo(INGAME_STATES::SHOW_PITCH);
    }
    curentEffet = EFFECTS::NONE;
}

void EffectHandler::resetEffectVariables() {
    showEffect = false;
    setRendererOn(glowRight, false);
    setRendererOn(glowLeft, false);
    setRendererOn(EffectType, false);
    setRendererOn(Yellow_Patch, false);
    setRendererOn(BlurEffect, false);
    if (mvz::Camera* cam = effectCamera.get()) cam->setEnabled(false);
    // Only the banner's texture is cleared, since it changes with the effect; the glow, blur and
    // patch textures are kept for the next use.
    if (mvz::MeshRenderer* plane = rendererOf(EffectType)) plane->material().clearMainTexture();
    playPlaneAnimation();
}

void EffectHandler::Update() {
    if (!showEffect) return;
    const float dt = mvz::time().deltaTime();
    const float step = static_cast<float>(Speed) * dt;
    if (mvz::GameObject* g = glowRight.get()) g->transform().rotate(mvz::Vec3(0, 1, 0), step);
    if (mvz::GameObject* g = glowLeft.get()) g->transform().rotate(mvz::Vec3(0, -1, 0), step);
    if (mvz::GameObject* g = Yellow_Patch.get()) g->transform().rotate(mvz::Vec3(0, -1, 0), 2.0f * step);
    if (startBlurEffect) animateBlur();
}

void EffectHandler::animateBlur() {
    // An empty grid would divide by zero below, so the blur is stopped instead.
    if (totalCells <= 0 || colCount <= 0 || rowCount <= 0) {
        startBlurEffect = false;
        return;
    }
    // The cell follows the game clock, not the start of the effect: at 12.34 s with 10 fps and 16
    // cells, 123 % 16 gives cell 11.
    const int cell = static_cast<int>(std::floor(mvz::time().time() * static_cast<float>(fps))) % totalCells;
    if (cell >= kLastBlurCell) startBlurEffect = false;  // this cell is still shown
    mvz::MeshRenderer* blur = rendererOf(BlurEffect);
    if (blur == nullptr) return;
    const float cols = static_cast<float>(colCount);
    const float rows = static_cast<float>(rowCount);
    mvz::Material& m = blur->material();
    m.setMainTextureScale(mvz::Vec2(1.0f / cols, 1.0f / rows));
    // Cells run left to right from the top row, while texture y grows upward, hence the
    // subtraction from 1. In a 4 by 4 grid with colNumber and rowNumber at 0, cell 6 is column 2,
    // row 1, giving the offset (0.5, 0.5).
    m.setMainTextureOffset(mvz::Vec2(static_cast<float>((cell % colCount) + colNumber) / cols,
                                     1.0f - 1.0f / rows - static_cast<float>((cell / colCount) + rowNumber) / rows));
    blur->setEnabled(true);
}
