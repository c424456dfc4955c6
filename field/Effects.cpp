/*
 * Keeps one current effect together with the function that draws it. DisplayEffect stores both and
 * raises showEffect, and EffectsGUI calls the stored function once per GUI pass. The duck, the
 * run-banner timeout or a caller ends the effect by passing NONE. Delays and timeouts are
 * coroutines that NONE stops, so a delayed effect has to be requested after NONE, not before it.
 */
#include "field/Effects.h"

#include "field/EffectHandler.h"
#include "match/InGamecontroller.h"
#include "platform/input/Input.h"
#include "shell/GameManager.h"
#include "shell/Images.h"
#include "shell/gui.h"

namespace {

bool isSmallRunBanner(EFFECTS e) {
    return e == EFFECTS::EFFECT_1_RUN || e == EFFECTS::EFFECT_2_RUNS || e == EFFECTS::EFFECT_3_RUNS;
}

bool hasBannerImage(EFFECTS e) {
    const int v = static_cast<int>(e);
    return v >= static_cast<int>(EFFECTS::EFFECT_1_RUN) && v <= static_cast<int>(EFFECTS::EFFECT_WIDE);
}

}  // namespace

void Effects::Awake() { _instance.set(this); }

void Effects::OnDestroy() {
    // Another instance may have registered itself since; that one stays registered.
    if (_instance.cached() == this) _instance.clear();
}

void Effects::DisplayEffect(EFFECTS effect) {
    currentEffect = effect;
    showEffect = true;
    if (effect == EFFECTS::DUCK_ANIMATION) {
        _currentEffect = [this] { duckGUI(); };
        totalcell = rowCount * colCount;
        const auto sheet = Images::getTexture(IMAGE_TYPE::TEX_DUCK_SPRITE);
        width = sheet ? static_cast<float>(sheet->width) : 0.0f;
        height = sheet ? static_cast<float>(sheet->height) : 0.0f;
        // One cell of the sheet: 465 by 345 pixels in a 3 by 3 grid gives 155 by 115. A missing
        // texture or a zero count gives size 0 instead of a division by zero.
        size = mvz::Vec2(colCount > 0 ? width / colCount : 0.0f, rowCount > 0 ? height / rowCount : 0.0f);
        waitTime = 0.0f;
        duck_X = 0.0f;
        return;
    }
    if (effect == EFFECTS::NONE) {
        showEffect = false;
        if (EffectHandler* handler = EffectHandler::SharedInstance()) handler->resetEffectVariables();
        if (InGamecontroller* m = InGamecontroller::SharedInstance()) m->stopCrowdSounds();
        stopcoroutine = false;
        // Drops a pending delayed effect and a pending run-banner timeout.
        stopAllCoroutines();
        return;
    }
    _currentEffect = [this] { bannerGUI(); };
    GameManager* gm = GameManager::SharedInstance();
    // Only these banners in this mode get a timeout; other banners stay until NONE is passed.
    if (gm != nullptr && gm->isFunMode && InGamecontroller::SharedInstance() != nullptr && isSmallRunBanner(effect)) {
        startCoroutine("effectWaittime", effectWaittime());
    }
}

void Effects::DisplayEffectAfter(EFFECTS effect, float sec) {
    stopcoroutine = true;
    startCoroutine("DisplayEffectAfter", delayedEffect(effect, sec));
}

mvz::Task Effects::delayedEffect(EFFECTS effect, float sec) {
    co_await mvz::waitSeconds(sec);
    if (stopcoroutine) DisplayEffect(effect);
}

mvz::Task Effects::effectWaittime() {
    co_await mvz::waitSeconds(kRunBannerSeconds);
    showEffect = false;
    // The effect may have been replaced during the wait, so the state changes only if a run banner
    // is still current. This has to be tested before NONE overwrites currentEffect.
    if (InGamecontroller* m = InGamecontroller::SharedInstance(); m != nullptr && isSmallRunBanner(currentEffect)) {
        m->setCurrentInGameStateTo(INGAME_STATES::SHOW_PITCH);
    }
    DisplayEffect(EFFECTS::NONE);
}

void Effects::EffectsGUI() {
    // showEffect is not tested here, so the caller has to do it; NONE leaves the last function
    // stored.
    if (_currentEffect) _currentEffect();
}

void Effects::bannerGUI() {
    if (!hasBannerImage(currentEffect)) return;
    // The effect's value is the offset from the first banner texture, so the textures have to keep
    // the order of the effects.
    gui::DrawTexture(0.0f, 0.0f, gui::kDesignWidth, kBannerHeight,
                     IMAGE_TYPE::TEX_EFFECT_1_RUN + static_cast<int>(currentEffect));
}

void Effects::duckGUI() {
    // Not a drawing position but a counter of GUI passes: on a screen 1280 wide the duck ends
    // after 256 of them.
    duck_X += 5.0f;
    // The clock advances 0.01 per pass. At waitTime 0.09 the frame is 0.1 * 65, cut to 6, which is
    // column 0 of row 2.
    const int frame = static_cast<int>((waitTime + 0.01f) * static_cast<float>(framePerSeconds));
    const int cells = rowCount * colCount;
    index = cells > 0 && totalcell > 0 ? (frame % cells) % totalcell : 0;
    const int col = colCount > 0 ? index % colCount : 0;
    const int row = colCount > 0 ? index / colCount : 0;
    // The sheet is shifted left and up under a group of one cell's size, so only the chosen cell
    // shows.
    offset = mvz::Vec2(-size.x * static_cast<float>(col), -size.y * static_cast<float>(row));
    waitTime += 0.01f;

    gui::BeginGroup(733.0f, 450.0f, size.x, size.y);
    gui::DrawTexture(offset.x, offset.y, kDuckSheetWidth, kDuckSheetHeight, IMAGE_TYPE::TEX_DUCK_SPRITE);
    gui::EndGroup();

    InGamecontroller* m = InGamecontroller::SharedInstance();
    // This also guards endDuck, which uses the controller without a null check.
    if (m == nullptr || m->currentState != INGAME_STATES::BATSMAN_EXIT_GROUND) {
        DisplayEffect(EFFECTS::NONE);
        return;
    }
    if (duck_X >= static_cast<float>(mvz::input().screenWidth())) endDuck();
}

// The duck has crossed the screen: the innings goes on, or its end is checked.
void Effects::endDuck() {
    InGamecontroller* m = InGamecontroller::SharedInstance();
    GameManager* gm = GameManager::SharedInstance();
    const bool overJustEnded = gm != nullptr && gm->OverChange;
    // The tenth wicket ends the innings, and so does reaching the target in the second one.
    const bool inningsGoesOn = !overJustEnded && m->NoOfOversDone < m->TotalOversToPlay && m->WicketCount <= 9 &&
                               (!m->inningChange || m->CurrentMatchRuns < m->TargetRuns);
    if (!inningsGoesOn) {
        if (m->inningChange && m->CurrentMatchRuns >= m->TargetRuns) m->MatchEnd = false;
        m->CheckGameStatus();
    }
    DisplayEffect(EFFECTS::NONE);
}
