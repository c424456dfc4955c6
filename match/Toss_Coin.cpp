/*
 * Switches the coin's renderer and not its object, so updates keep running while the coin is
 * hidden.
 */
#include "match/Toss_Coin.h"

#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

void Toss_Coin::show(bool on) {
    if (auto* r = gameObject().getComponent<mvz::MeshRenderer>()) r->setEnabled(on);
}

void Toss_Coin::OnEnable() { show(false); }

void Toss_Coin::Update() {
    auto* anim = gameObject().getComponent<mvz::Animation>();
    if (anim == nullptr) return;
    const mvz::AnimationState* s = anim->state(anim->clip());
    if (s == nullptr) return;
    const float t = s->normalizedTime();
    if (t > kShowAfter) {
        // Past 0.769 both tests hold, so the coin is shown and hidden again within one update.
        show(true);
        if (t > kHideAfter) show(false);
    }
}
