/*
 * Runs a spin game whose state lives in a few flags and counters. OnGUI starts a spin and charges
 * one ball, a repeating TextureChange counts ticks and draws the outcome on the fifth, and
 * WaitForTime stores the result and ends the spin after a short hold. When no balls are left,
 * OnGUI opens EndPopUp. Both popups leave through payAndLeave, where left_ makes the payment
 * happen once. Start must run before the first spin, because it loads totalBalls and looks up the
 * coin rate from it.
 */
#include "progression/GachaManager.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Saturating.h"
#include "platform/gui/Gui.h"
#include "platform/gui/TextAnchor.h"
#include "platform/input/Input.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/store/PrefStore.h"
#include "shell/GachaSpinAnimation.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/MySound.h"
#include "shell/gui.h"

mvz::SharedInstance<GachaManager> GachaManager::_instance;

GachaManager* GachaManager::SharedInstance() { return _instance.get(); }

namespace {

constexpr const char* kTickName = "TextureChange";
constexpr const char* kFaceParts[] = {"left_Eye", "right_Eye", "Mouth"};
constexpr const char* kReel = "SPRITE_REEL";
const glm::vec4 kWhite{1.0f};

// What one ball lands on, by the second draw b (1 to 99): the outcomes of a
// table in order, each up to and including its last b.
struct Outcome {
    // The bounds must rise from row to row and end at 99, the top of the draw, because the search
    // takes the first row that is not below b.
    int lastB;
    const char* name;  // gachaOutput; "Wicket" is the wicket
    int runs;
    int balls;           // added to the balls left
    const char* mouth;   // texture name, or null for "TEX_" + the outcome
    bool coinEyes;
    SOUND_CLIP call;
    bool hasCall;
    bool fireworks;
};

// A row's share is its bound less the one before: the wicket takes 5 of the 99 draws and 0Run
// takes 25. A draw of 72 passes 70 and stops at 75, Four Runs.
constexpr Outcome kRunTable[] = {
    {5, "Wicket", 0, 0, "TEX_YOU_LOSE", false, SOUND_CLIP::GACHA_OUT, false, false},
    {30, "0Run", 0, 0, "TEX_0RUN", false, SOUND_CLIP::GACHA_OUT, false, false},
    {45, "1Run", 1, 0, "TEX_1RUN", false, SOUND_CLIP::GACHA_OUT, false, false},
    {60, "2Runs", 2, 0, "TEX_2RUNS", false, SOUND_CLIP::GACHA_OUT, false, false},
    {70, "3Runs", 3, 0, "TEX_3RUNS", false, SOUND_CLIP::GACHA_OUT, false, false},
    {75, "Four Runs", 4, 0, "TEX_4RUNS", false, SOUND_CLIP::GACHA_FOUR, true, true},
    {85, "TEX_NO_BALL", 1, 1, nullptr, true, SOUND_CLIP::GACHA_OUT, false, false},
    {95, "TEX_EXTRA_SPIN", 0, 1, nullptr, true, SOUND_CLIP::GACHA_OUT, false, true},
    {99, "Six Runs", 6, 0, "TEX_6RUNS", false, SOUND_CLIP::GACHA_SIX, true, true},
};

// Used when the first draw is 91 to 98. The runs include one for the no-ball itself, so
// TEX_NO_BALL_1_RUN counts 2, and each no-ball row gives the spent ball back.
constexpr Outcome kNoBallTable[] = {
    {85, "TEX_NO_BALL_1_RUN", 2, 1, nullptr, true, SOUND_CLIP::GACHA_OUT, false, false},
    {90, "TEX_NO_BALL_2_RUN", 3, 1, nullptr, true, SOUND_CLIP::GACHA_OUT, false, false},
    {97, "TEX_NO_BALL_3_RUN", 4, 1, nullptr, true, SOUND_CLIP::GACHA_OUT, false, false},
    {99, "Wicket", 0, 0, "TEX_YOU_LOSE", false, SOUND_CLIP::GACHA_OUT, false, false},
};

template <std::size_t N>
const Outcome& outcomeFor(const Outcome (&table)[N], int b) {
    for (const Outcome& o : table)
        if (b <= o.lastB) return o;
    return table[N - 1];
}

// Runs times coins per run, held at the int bounds.
int payout(int runs, int perRun) { return mvz::saturatingAdd(0, std::int64_t{runs} * perRun); }

std::string texturePath(const std::string& name) { return "TEXTURES/" + name; }

// The background quad's width for the screen widths the game knows.
bool backgroundWidth(int width, float* s) {
    // The values do not follow a steady scale (960 takes 14.5, 1024 takes 13.36), so an unlisted
    // width returns false and the quad keeps the scale it has.
    switch (width) {
        case 800: *s = 12.15f; return true;
        case 888: *s = 13.0f; return true;
        case 960: *s = 14.5f; return true;
        case 1024: *s = 13.36f; return true;
        case 1280: *s = 15.0f; return true;
        default: return false;
    }
}

mvz::MeshRenderer* rendererOf(const char* name) {
    mvz::GameObject* o = mvz::engine().findIncludingInactive(name);
    return o ? o->getComponent<mvz::MeshRenderer>() : nullptr;
}

}  // namespace

int GachaManager::rewardFor(int balls) {
    switch (balls) {
        case 5:
        case 12:
        case 20: return 100;
        case 28:
        case 36: return 150;
        case 50: return 200;
        default: return 0;
    }
}

void GachaManager::Awake() {
    setScreenResolution(mvz::input().screenWidth());
    backBG = mvz::resources().texture(texturePath("TEX_BLACK"));
    currentTexture.reset();
    showFace(true);
}

void GachaManager::Start() {
    if (GameManager* gm = GameManager::SharedInstance()) gm->isLoading = false;
    totalBalls = mvz::prefs().getInt("totalBalls");
    // The rate depends on the full package size, so it is looked up here, before spins lower the
    // count.
    getReward(totalBalls);
}

void GachaManager::setScreenResolution(int width) {
    float s = 0.0f;
    if (!backgroundWidth(width, &s)) return;
    if (mvz::GameObject* bg = mvz::engine().findIncludingInactive("TEX_BG")) {
        bg->transform().setLocalScale({s, 1.0f, 9.051362f});
    }
}

void GachaManager::getReward(int currentBallCount) {
    const int reward = rewardFor(currentBallCount);
    if (reward > 0) rewardValue = reward;
}

// The face shows the outcome; the reel turns while it is hidden.
void GachaManager::showFace(bool on) {
    for (const char* part : kFaceParts)
        if (mvz::MeshRenderer* r = rendererOf(part)) r->setEnabled(on);
    if (mvz::MeshRenderer* r = rendererOf(kReel)) r->setEnabled(!on);
    if (mvz::GameObject* reel = mvz::engine().findIncludingInactive(kReel)) {
        if (auto* anim = reel->getComponent<GachaSpinAnimation>()) anim->setEnabled(!on);
    }
}

void GachaManager::setTexture(const char* object, const std::string& texture) {
    if (mvz::MeshRenderer* r = rendererOf(object)) r->material().setMainTexture(texturePath(texture));
}

// The back key asks to leave, as the Back button does.
void GachaManager::Update() {
    if (!gui::isBackKeyPressed) return;
    // The press is consumed even when a popup is open or the screen is being left, so it does not
    // linger until later.
    gui::isBackKeyPressed = false;
    if (!isBack && !left_) isBack = true;
}

void GachaManager::OnGUI() {
    gui::setGUIScale();
    const int coins = payout(totlaRunsGains, rewardValue);
    gui::DrawTexture(0, 47, 188, 73, IMAGE_TYPE::TEX_TOTAL_SCORE_BG_GACHA);
    gui::DrawTexture(10, 55, 166, 19, IMAGE_TYPE::TEX_COINS_EARNED_GACHA);
    gui::Label(60, 85, 250, 100, std::to_string(coins), 24, kWhite);
    gui::DrawTexture(774, 47, 188, 73, IMAGE_TYPE::TEX_TOTAL_SCORE_BG_GACHA);
    gui::DrawTexture(795, 55, 139, 19, IMAGE_TYPE::TEX_TOTAL_RUNS_GACHA);
    gui::Label(855, 85, 250, 100, std::to_string(totlaRunsGains), 24, kWhite);

    mvz::Gui& g = mvz::gui();
    if (!isPopUpEnable) {
        const bool wasEnabled = g.enabled();
        // Only the spin button is disabled at zero balls; the earlier state is put back for the
        // controls drawn after it.
        if (totalBalls <= 0) g.setEnabled(false);
        const bool spin = gui::Button(418, 495, 132, 75, "", SpinBtn);
        g.setEnabled(wasEnabled);
        if (spin && totalBalls > 0 && !isBack && !isSpinning && !left_) {
            showFace(false);
            isSpinning = true;
            // The ball is charged and stored before the outcome is drawn, so leaving in mid-spin
            // does not return it.
            totalBalls -= 1;
            mvz::prefs().setInt("totalBalls", totalBalls);
            spinningTime = 0.0f;
            // Set by the first spin, so that entering with no balls does not open the end popup.
            isGameEnd = true;
            MySound::playSound(SOUND_CLIP::GACHA_REEL, &transform(), false);
            // The first tick comes at once and the repeats at 1, 2, 3 and 4 seconds, so the fifth
            // falls four seconds after the press.
            TextureChange();
            invokeRepeating(kTickName, [this] { TextureChange(); }, 1.0f, 1.0f);
        }
    }
    if (gui::Button(25, 588, 98, 42, "", BTN_BACK) && !isBack && !left_) isBack = true;
    gui::Label(395, 388, 100, 100, std::to_string(totalBalls), myFont.effectiveFontSize(), myFont.textColor,
               myFont.alignment);

    // The last ball brings totalBalls to 0 while the reel still turns. Waiting for isSpinning to
    // clear lets the outcome stand first, and an extra spin can lift the count back to 1 and keep
    // the game going.
    if (!isSpinning && totalBalls == 0 && isGameEnd) EndPopUp();
    if (isBack) BackPopUp();
}

void GachaManager::TextureChange() {
    spinningTime += 1.0f;
    // Counting from 0 in steps of 1 gives exact floats, so the equality holds at the fifth tick
    // and at no other.
    if (spinningTime != 5.0f) return;
    mvz::Random& rng = mvz::rng();
    const int a = rng.rangeInclusive(1, 99);
    // The first draw picks the table: 1 to 90 the runs, 91 to 98 the no-balls, and 99 is a wicket
    // without a second draw.
    if (a == 99) {
        wicket();
    } else {
        setTexture("left_Eye", a <= 90 ? "TEX_YOU_WIN" : "TEX_COIN");
        setTexture("right_Eye", a <= 90 ? "TEX_YOU_WIN" : "TEX_COIN");
        const int b = rng.rangeInclusive(1, 99);
        const Outcome& o = a <= 90 ? outcomeFor(kRunTable, b) : outcomeFor(kNoBallTable, b);
        if (std::string(o.name) == "Wicket") {
            wicket();
        } else {
            gachaOutput = o.name;
            mvz::addSaturating(totlaRunsGains, o.runs);
            mvz::addSaturating(totalBalls, o.balls);
            // Rows with a null mouth have a texture name as their outcome, so the name serves for
            // both.
            setTexture("Mouth", o.mouth ? o.mouth : o.name);
            if (o.coinEyes) {
                setTexture("left_Eye", "TEX_COIN");
                setTexture("right_Eye", "TEX_COIN");
            }
            if (o.hasCall) MySound::playCommentary(o.call, &transform(), false);
            if (o.fireworks) fireworks();
        }
    }
    showFace(true);
    // The ticks end here; left running, they would speed up the count of the next spin.
    cancelInvoke(kTickName);
    startCoroutine("WaitForTime", WaitForTime(kHold));
}

void GachaManager::wicket() {
    gachaOutput = "Wicket";
    // Taking the balls away is what ends the game: OnGUI opens the end popup once the hold is
    // over. The runs collected stay.
    totalBalls = 0;
    mvz::prefs().setInt("totalBalls", 0);
    MySound::playCommentary(SOUND_CLIP::GACHA_OUT, &transform(), false);
    if (BGSound != nullptr) mvz::stopAudio(BGSound);
    setTexture("left_Eye", "TEX_WICKET");
    setTexture("right_Eye", "TEX_WICKET");
    setTexture("Mouth", "TEX_YOU_LOSE");
}

void GachaManager::fireworks() {
    if (Fire_Work == nullptr) return;
    if (mvz::GameObject* copy = mvz::engine().instantiate(Fire_Work)) copy->setActive(true);
}

mvz::Task GachaManager::WaitForTime(float hold) {
    mvz::PrefStore& p = mvz::prefs();
    // Stored before the wait, so that the result is kept if the scene is left during the hold.
    p.setInt("totlaRunsGains", totlaRunsGains);
    p.setInt("totalBalls", totalBalls);
    co_await mvz::waitSeconds(hold);
    isSpinning = false;
    currentTexture.reset();
}

void GachaManager::EndPopUp() {
    isPopUpEnable = true;
    if (backBG) gui::DrawTexture(0, 0, 960, 640, backBG);
    // The picture is chosen once and kept over later calls. A wicket with runs in hand shows
    // TEX_GACHA_LOSE, one with none shows TEX_TRY_AGAIN, and any other ending shows TEX_GACHA_WIN.
    if (!currentTexture) {
        const char* picture = gachaOutput != "Wicket" ? "TEX_GACHA_WIN"
                              : totlaRunsGains > 0    ? "TEX_GACHA_LOSE"
                                                      : "TEX_TRY_AGAIN";
        currentTexture = mvz::resources().texture(texturePath(picture));
    }
    if (currentTexture) gui::DrawTexture(200, 177, 580, 288, currentTexture);
    if (totlaRunsGains > 0) {
        const int coins = payout(totlaRunsGains, rewardValue);
        gui::Label(470, 364, 250, 100, std::to_string(totlaRunsGains), 24, kWhite);
        gui::Label(470, 398, 250, 100,
                   std::to_string(totlaRunsGains) + " x " + std::to_string(rewardValue) + " = " + std::to_string(coins),
                   24, kWhite);
    }
    if (!hasOkBtnStyle) {
        OkBtnStyle = mvz::GuiStyle::empty("OkBtnStyle");
        OkBtnStyle.normalBackground = texturePath("BTN_OK");
        OkBtnStyle.activeBackground = texturePath("BTN_OK_D");
        hasOkBtnStyle = true;
    }
    if (gui::Button(420, 495, 132, 75, "", OkBtnStyle) && !left_) {
        isGameEnd = false;
        isPopUpEnable = false;
        currentTexture.reset();
        payAndLeave();
    }
}

void GachaManager::BackPopUp() {
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_QUIT_GAME_BG);
    gui::Label(350, 220, 370, 250, "Do you Want to return to \n\n     Previous Menu ?", 24, kWhite);
    if (gui::Button(420, 345, 146, 59, IMAGE_TYPE::BTN_YES_NORMAL, IMAGE_TYPE::BTN_YES_ACTIVE) && !left_) {
        // left_ is set before isBack clears, so the back key cannot reopen this popup.
        payAndLeave();
        isBack = false;
        return;
    }
    if (gui::Button(420, 415, 146, 59, IMAGE_TYPE::BTN_NO_NORMAL, IMAGE_TYPE::BTN_NO_ACTIVE)) isBack = false;
}

void GachaManager::payAndLeave() {
    if (left_) return;
    left_ = true;
    GameManager* gm = GameManager::SharedInstance();
    if (gm == nullptr) return;
    // The product is formed in 64 bits and the sum is bounded, so a large win cannot wrap the coin
    // total.
    mvz::addSaturating(gm->Total_Coins, std::int64_t{totlaRunsGains} * rewardValue);
    mvz::PrefStore& p = mvz::prefs();
    p.setInt("Initial_coin", gm->Total_Coins);
    p.setInt("totlaRunsGains", totlaRunsGains);
    p.setInt("totalBalls", totalBalls);
    gm->SavePlayerDataToServer();
    // The coins and the game they were won in go out together.
    p.flush();
    GameStates::SetCurrent_State_TO(GAME_STATE::HIT_N_SCORE_SUB_MENU);
    gm->LoadLevel("MainMenu");
}
