#pragma once

#include "platform/core/Component.h"
#include "platform/core/SharedInstance.h"
#include "progression/ACHIEVEMENTS.h"

// Place-holder for the achievement manager of the match scene until the
// achievements land: nothing unlocks and no plate is drawn.
class Achievement : public mvz::Component {
public:
    static mvz::SharedInstance<Achievement> _instance;
    static Achievement* SharedInstance();

    bool showAchievement = false;

    void UnLock(ACHIEVEMENTS achievementId);
    void AchievementsGUI();
};
