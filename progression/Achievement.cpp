/*
 * Awards achievements and animates the plate that announces them. UnLock stores the key and queues
 * the id, moveAchievementPlate takes ids off the queue one at a time and moves plateX, and
 * AchievementsGUI draws the plate for currentAchievementId at that height. The stored key is the
 * lasting record; the queue lives only as long as this component.
 */
#include "progression/Achievement.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/store/PrefStore.h"
#include "screens/FrontEndDrawing.h"
#include "shell/GameManager.h"
#include "shell/gui.h"

mvz::SharedInstance<Achievement> Achievement::_instance;

Achievement* Achievement::SharedInstance() { return _instance.get(); }

void Achievement::Awake() { _instance.set(this); }

void Achievement::OnDestroy() {
    // A newer instance may already be registered, and the end of the old one must not clear it.
    if (_instance.cached() == this) _instance.clear();
}

std::string Achievement::keyOf(ACHIEVEMENTS id) {
    const GameManager* gm = GameManager::SharedInstance();
    const int i = static_cast<int>(id);
    // The title in AchievementIcons doubles as the store key. An id outside the table, such as
    // NONE with 26 titles, gives an empty key, which the callers treat as no achievement.
    if (gm == nullptr || i < 0 || i >= static_cast<int>(gm->AchievementIcons.size())) return {};
    return gm->AchievementIcons[static_cast<std::size_t>(i)];
}

bool Achievement::isUnLock(ACHIEVEMENTS achievementId) {
    const std::string key = keyOf(achievementId);
    return !key.empty() && mvz::prefs().getInt(key) == 1;
}

void Achievement::UnLock(ACHIEVEMENTS achievementId) {
    GameManager* gm = GameManager::SharedInstance();
    if (gm == nullptr || gm->isFunMode || gm->isPlayingWeekly_Tournament || gm->isPlayingZCT) return;
    const std::string key = keyOf(achievementId);
    if (key.empty()) return;
    // An achievement is earned once: a test that still holds after its
    // unlock neither writes it again nor queues another plate.
    const bool queued = std::find(achievementList.begin(), achievementList.end(), achievementId) != achievementList.end();
    const bool showing = showAchievement && currentAchievementId == static_cast<int>(achievementId);
    if (isUnLock(achievementId) || queued || showing) return;

    mvz::prefs().setInt(key, 1);
    achievementList.push_back(achievementId);
    teststring = "inside post achievement id" + gm->AchievementIds[static_cast<std::size_t>(achievementId)] +
                 "count:" + std::to_string(count);
    mvz::logInfo(teststring);
    // One sequence shows the whole queue, so two plates never move at once.
    if (!showAchievement && !isCoroutineRunning("moveAchievementPlate")) {
        startCoroutine("moveAchievementPlate", moveAchievementPlate());
    }
}

mvz::Task Achievement::moveAchievementPlate() {
    // The queue is read again after each gap, so an id added while a plate moves is shown by the
    // same sequence.
    while (!achievementList.empty()) {
        showAchievement = true;
        count += 1;
        currentAchievementId = static_cast<int>(achievementList.front());
        achievementList.erase(achievementList.begin());
        plateX = kHiddenY;
        // From -53 to -3 at 150 units a second takes about a third of a second. The last step may
        // pass the edge by up to one frame's travel.
        while (plateX <= kShownY) {
            co_await mvz::nextFrame();
            plateX += kPlateSpeed * mvz::time().deltaTime();
        }
        co_await mvz::waitSeconds(kHoldSeconds);
        while (plateX >= kHiddenY) {
            co_await mvz::nextFrame();
            plateX -= kPlateSpeed * mvz::time().deltaTime();
        }
        showAchievement = false;
        co_await mvz::waitSeconds(kGapSeconds);
    }
}

void Achievement::AchievementsGUI() {
    const GameManager* gm = GameManager::SharedInstance();
    const int id = currentAchievementId;
    if (gm == nullptr || id < 0 || id >= static_cast<int>(gm->AchievementIcons.size())) return;
    const auto i = static_cast<std::size_t>(id);
    gui::BeginGroup(202, plateX, 420, 60);
    gui::DrawTexture(0, 0, 420, 60, IMAGE_TYPE::TEX_ICONS_PLATE_DESIGN);
    gui::Label(130, 6, 420, 33, " " + gm->AchievementIcons[i], 17, frontend::toVec4(gm->myOrangeColor));
    gui::Label(110, 35, 420, 33, " " + gm->AchievementIconsDetail[i], 13, glm::vec4(1.0f));
    gui::EndGroup();
}
