// The achievements screen: the list of the 26 achievements in a batting and a
// bowling tab, each row marked locked or unlocked.
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gui/GuiStyle.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/store/PrefStore.h"
#include "screens/FrontEndDrawing.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/gui.h"

namespace {

constexpr const char* kListRoot = "AchievementBatting";
// The 26 achievements split evenly: batting covers ids 0 to 12 and bowling 13 to 25.
constexpr int kRowsPerTab = 13;
const mvz::GuiStyle kNoStyle{};  // the tabs' buttons draw nothing of their own

// The rows' object, looked up once per scene.
mvz::Handle<mvz::GameObject> achievementRows;

// The holder, not its root, is hidden and shown, so the root can still be looked up by name while
// the list is off.
mvz::GameObject* listHolder() {
    mvz::GameObject* root = mvz::engine().find(kListRoot);
    return root != nullptr ? root->firstChild() : nullptr;
}

void setText(mvz::GameObject* obj, const std::string& text) {
    if (obj == nullptr) return;
    // DoWindow goes through the rows on each call, so an unchanged text is left alone to spare the
    // mesh a needless update.
    if (auto* mesh = obj->getComponent<mvz::TextMesh>(); mesh != nullptr && mesh->text() != text) mesh->setText(text);
}

// An achievement not yet won reads greyed beside its grey mark.
const mvz::Color kWonWords = mvz::Color::white();
const mvz::Color kLockedWords{0.62f, 0.66f, 0.74f};

void setColour(mvz::GameObject* obj, const mvz::Color& colour) {
    if (obj == nullptr) return;
    if (auto* mesh = obj->getComponent<mvz::TextMesh>()) mesh->setColor(colour);
}

void setTexture(mvz::GameObject* obj, const std::string& path) {
    if (obj == nullptr) return;
    auto* renderer = obj->getComponent<mvz::MeshRenderer>();
    if (renderer != nullptr && renderer->material().mainTexturePath() != path) renderer->material().setMainTexture(path);
}

}  // namespace

void GameManager::Achievements() {
    // Leaving through the back button hides the list, so it is switched on again here at the next
    // visit.
    if (mvz::GameObject* holder = listHolder(); holder != nullptr && !holder->activeSelf()) holder->setActive(true);
    gui::DrawTexture(288, 47, 420, 40, IMAGE_TYPE::TEXT_ACHIEVEMENTS);

    if (gui::Button(58, 564, 163, 68, IMAGE_TYPE::BTN_BACK_NORMAL, IMAGE_TYPE::BTN_BACK_ACTIVE)) {
        // The rows are scene objects, not GUI drawing, so they would stay on view in the next
        // state if they were not hidden here.
        if (mvz::GameObject* holder = listHolder()) holder->setActive(false);
        GameStates::SetCurrent_State_TO(GameStates::previousState);
        return;
    }

    // The open tab uses its NORMAL picture and the other tab its ACTIVE one.
    const IMAGE_TYPE batting =
        Achievement_Batting_Tab ? IMAGE_TYPE::BTN_ACHIEVEMENT_BATTING_NORMAL : IMAGE_TYPE::BTN_ACHIEVEMENT_BATTING_ACTIVE;
    const IMAGE_TYPE bowling =
        Achievement_Batting_Tab ? IMAGE_TYPE::BTN_ACHIEVEMENT_BOWLING_ACTIVE : IMAGE_TYPE::BTN_ACHIEVEMENT_BOWLING_NORMAL;
    gui::DrawTexture(64, 51, 93, 109, batting);
    gui::DrawTexture(834, 52, 93, 109, bowling);
    // The pictures are already drawn by now, so a press changes them on the next call, while the
    // rows below follow at once.
    if (gui::Button(64, 51, 93, 109, "", kNoStyle)) {
        Achievement_Batting_Tab = true;
        scrollPosition.y = 0.0f;
    }
    if (gui::Button(834, 52, 93, 109, "", kNoStyle)) {
        Achievement_Batting_Tab = false;
        scrollPosition.y = 0.0f;
    }

    windowRect = mvz::Rect(0, 0, 0, 0);
    DoWindow(0);
}

void GameManager::DoWindow(int) {
    // Looked up only while the handle is empty; if the list is not there yet, the next call tries
    // again.
    if (!achievementRows) {
        mvz::GameObject* holder = listHolder();
        achievementRows = holder != nullptr ? holder->firstChild() : nullptr;
    }
    mvz::GameObject* rows = achievementRows.get();
    if (rows == nullptr) return;
    mvz::PrefStore& p = mvz::prefs();
    const int first = Achievement_Batting_Tab ? 0 : kRowsPerTab;
    // Bounded by the rows in the scene and, below, by the title table, so a shorter list shows
    // fewer entries. With k = 3 the bowling tab shows id 13 + 3 = 16.
    for (int k = 0; k < kRowsPerTab && k < rows->childCount(); ++k) {
        const auto id = static_cast<std::size_t>(first + k);
        if (id >= AchievementIcons.size()) break;
        mvz::GameObject* row = rows->child(k);
        setText(row->child(1), AchievementIcons1[id]);
        setText(row->child(2), AchievementIconsDetail1[id]);
        // The key is the AchievementIcons title, the same one Achievement::UnLock writes, while
        // the words shown come from the separate AchievementIcons1 table.
        const bool won = p.getInt(AchievementIcons[id]) != 0;
        setTexture(row->child(0), won ? "TEXTURES/TEX_UNLOCK" : "TEXTURES/TEX_LOCK");
        setColour(row->child(1), won ? kWonWords : kLockedWords);
        setColour(row->child(2), won ? kWonWords : kLockedWords);
    }
}
