#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/SharedInstance.h"
#include "platform/gui/GuiStyle.h"
#include "platform/resources/Texture.h"

namespace mvz {
class GameObject;
}

// The spin-to-win mini game of the "MINI_GAME_GECHA" scene: one spin of the
// reel per ball; after four seconds it lands on runs, a no-ball or an extra
// spin (one more ball) or a wicket (no balls left). When the balls are gone
// the end popup pays the runs collected times the package's coins per run;
// the leave popup pays what was collected so far.
class GachaManager : public mvz::Component {
public:
    static mvz::SharedInstance<GachaManager> _instance;
    static GachaManager* SharedInstance();

    static constexpr float kHold = 0.75f;  // the outcome stands this long

    static inline int totalBalls = 0;
    static inline float spinningTime = 0.0f;

    int totlaRunsGains = 0;
    int rewardValue = 0;
    std::string gachaOutput;
    bool isSpinning = false;
    bool isGameEnd = false;
    bool isPopUpEnable = false;
    bool isBack = false;
    std::shared_ptr<const mvz::Texture> currentTexture;
    std::shared_ptr<const mvz::Texture> backBG;
    mvz::GuiStyle SpinBtn;
    mvz::GuiStyle BTN_BACK;
    mvz::GuiStyle myFont;
    mvz::GuiStyle OkBtnStyle;
    bool hasOkBtnStyle = false;
    mvz::GameObject* Fire_Work = nullptr;  // the fireworks, kept inactive; copies are shown
    mvz::GameObject* BGSound = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;

    void setScreenResolution(int width);
    void getReward(int currentBallCount);
    void TextureChange();
    mvz::Task WaitForTime(float hold);
    void EndPopUp();
    void BackPopUp();

    // Coins per run of a package of this many balls (0 for any other count).
    static int rewardFor(int balls);

private:
    void showFace(bool on);
    void setTexture(const char* object, const std::string& texture);
    void wicket();
    void fireworks();
    // Pays the runs collected, once, and goes back to the hit-and-score menu.
    void payAndLeave();
    bool left_ = false;
};
