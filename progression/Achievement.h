#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/SharedInstance.h"
#include "progression/ACHIEVEMENTS.h"

// The achievement manager of the match scene: an unlock writes the
// achievement's key and queues its plate, which slides down from the top of
// the in-match screen, shows the title and description for two seconds and
// slides back up; queued plates follow one another half a second apart.
class Achievement : public mvz::Component {
public:
    static mvz::SharedInstance<Achievement> _instance;
    static Achievement* SharedInstance();

    // The plate's speed (units a second), its hidden and shown top edges and
    // its hold times.
    static constexpr float kPlateSpeed = 150.0f;
    static constexpr float kHiddenY = -53.0f;
    static constexpr float kShownY = -3.0f;
    static constexpr float kHoldSeconds = 2.0f;
    static constexpr float kGapSeconds = 0.5f;

    std::vector<ACHIEVEMENTS> achievementList;
    bool showAchievement = false;
    float plateX = kHiddenY;
    int currentAchievementId = static_cast<int>(ACHIEVEMENTS::NONE);
    int count = 0;
    std::string teststring = "teststring";

    // Writes the key and queues the plate; nothing in the hit-and-score mode,
    // the weekly tournament and the league season, and nothing for an
    // achievement already held (it was shown when it was earned).
    void UnLock(ACHIEVEMENTS achievementId);
    static bool isUnLock(ACHIEVEMENTS achievementId);
    void AchievementsGUI();
    mvz::Task moveAchievementPlate();

    void Awake() override;
    void OnDestroy() override;

private:
    static std::string keyOf(ACHIEVEMENTS id);
};
