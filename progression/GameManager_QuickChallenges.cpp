// The quick-challenge screens: the player's team, the challenge menu and the
// round lists on their carousels, the entry check that takes a round's fee
// and the popup that sells a locked round.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/store/PrefStore.h"
#include "screens/FrontEndDrawing.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/SwipeControl2.h"
#include "shell/SwipeScrollableObjects1.h"
#include "shell/SwipeScrollableObjects2.h"
#include "shell/gui.h"

namespace {

// Root object of the challenge menu's carousel. showStrip and hideStrip switch its first child,
// not the root itself.
constexpr const char* kChallengeCarousel = "QuickChallenges";
constexpr const char* kChallengeObjects = "QuickChallenges/BackGround/Objects";
// Index 0 stands for the rounds of challenge 1 and index 1 for those of challenge 2. The three
// arrays below use the same index, so they must stay in step.
constexpr const char* kRoundCarousels[2] = {"SubChallanges1", "SubChallanges2"};
constexpr const char* kRoundObjects[2] = {"SubChallanges1/BackGround/Objects", "SubChallanges2/BackGround/Objects"};
// Prefixes of the saved star counts. A round number from 1 to 15 is appended, so
// SC_First_StarCount3 holds the stars of the first list's third round.
constexpr const char* kStarKeys[2] = {"SC_First_StarCount", "SC_Second_StarCount"};
// Saved flags that become 1 once a list's star icons have been switched off for the first time.
constexpr const char* kStarsHidden[2] = {"StarPrefs", "StarPrefs1"};
// How far an open padlock's shackle stands above a closed one, in the body's units.
constexpr float kOpenShackleRise = 0.3f;

// The challenges' objects, looked up once per scene; the rounds' objects
// are the game-wide object's own cached fields, kept with handles so that a
// scene change reads as unset.
mvz::Handle<mvz::GameObject> challengeObjects;
// Same index as kRoundCarousels. cachedRounds checks a handle against the matching GameManager
// field before it hands that field out.
mvz::Handle<mvz::GameObject> roundObjects[2];

// The entry fee and the unlock price of a round, by its index.
int tierOf(int round) { return round <= 2 ? 0 : (round <= 8 ? 1 : 2); }
// Indexed by tierOf: round indices 0 to 2 cost 500 to enter, 3 to 8 cost 1000, and 9 to 14 cost
// 2500.
constexpr int kFees[3] = {500, 1000, 2500};
// Unlocking round index 8 costs 2000, index 9 costs 5000. tierOf does no range check, so its
// callers reject indices outside 0 to 14 first.
constexpr int kPrices[3] = {1000, 2000, 5000};

// Gives null both when the root is not found and when it has no child; showStrip and hideStrip
// then do nothing.
mvz::GameObject* firstChildOf(const char* name) {
    mvz::GameObject* root = mvz::engine().find(name);
    return root != nullptr ? root->firstChild() : nullptr;
}

// Switches the carousel on when it is off; true when it was switched on now.
bool showStrip(const char* name) {
    mvz::GameObject* strip = firstChildOf(name);
    // False covers a missing carousel as well as one that is already on. QuickChallenges relies on
    // true coming just once per appearance, to reset the carousel then.
    if (strip == nullptr || strip->activeSelf()) return false;
    strip->setActive(true);
    return true;
}

void hideStrip(const char* name) {
    if (mvz::GameObject* strip = firstChildOf(name)) strip->setActive(false);
}

void resetChallengeCarousel() {
    if (SwipeControl2* swipe = SwipeControl2::SharedInstance()) swipe->ResetValues();
}

// Tolerates a null parent, a missing child or a child without a TextMesh. It runs on each pass of
// a screen, so the mesh is written only when its text really changes.
void setText(mvz::GameObject* parent, const char* child, const std::string& text) {
    mvz::GameObject* obj = parent != nullptr ? parent->findChild(child) : nullptr;
    auto* mesh = obj != nullptr ? obj->getComponent<mvz::TextMesh>() : nullptr;
    if (mesh != nullptr && mesh->text() != text) mesh->setText(text);
}

// Compares paths first, so a texture is set again only when the state it shows has changed.
void setTexture(mvz::GameObject* obj, const std::string& path) {
    auto* renderer = obj != nullptr ? obj->getComponent<mvz::MeshRenderer>() : nullptr;
    if (renderer != nullptr && renderer->material().mainTexturePath() != path) renderer->material().setMainTexture(path);
}

// Adds the counts of rounds 1 to 15. At three stars a round the highest sum is 45, the figure
// printed after the slash in the menu.
int sumOfStars(const char* prefix) {
    mvz::PrefStore& p = mvz::prefs();
    int sum = 0;
    for (int round = 1; round <= 15; ++round) sum += p.getInt(prefix + std::to_string(round));
    return sum;
}

// The three star icons sit under the entry's Lock child as titleStar1 to titleStar3. Any missing
// link gives null, which the callers test for.
mvz::GameObject* starIcon(mvz::GameObject* entry, int star) {
    mvz::GameObject* lock = entry != nullptr ? entry->findChild("Lock") : nullptr;
    return lock != nullptr ? lock->findChild("titleStar" + std::to_string(star)) : nullptr;
}

mvz::GameObject* cachedRounds(GameManager& gm, int list) {
    // A reference to the member, so the assignment below updates the GameManager's own field.
    mvz::GameObject*& field = list == 0 ? gm.subChallange1Object : gm.subChallange2Object;
    // The raw pointer in the field can outlive its object, so it is trusted only while the handle
    // is set and still points to the same object. Otherwise the object is looked up again and both
    // are refreshed. A failed lookup leaves both null and is tried again on the next call.
    if (!roundObjects[list] || field != roundObjects[list].get()) {
        field = mvz::engine().find(kRoundObjects[list]);
        roundObjects[list] = field;
    }
    return field;
}

// Drawing and press test are one call: a button that is not called is not drawn. Conditions around
// the button calls below depend on this.
bool backButton() { return gui::Button(57, 530, 163, 68, IMAGE_TYPE::BTN_BACK_NORMAL, IMAGE_TYPE::BTN_BACK_ACTIVE); }

bool continueButton() {
    return gui::Button(734, 530, 211, 68, IMAGE_TYPE::BTN_CONTINUE_NORMAL, IMAGE_TYPE::BTN_CONTINUE_ACTIVE);
}

}  // namespace

void GameManager::SelectTeamTour() {
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_COMMON_BG);
    gui::DrawTexture(112, 250, 753, 247, IMAGE_TYPE::TEX_TOURNAMENT_SELECT_TEAM_BG);
    gui::DrawTexture(121, 70, 502, 62, IMAGE_TYPE::TEX_QUICKCHALLENGES_TEAM_TEXT);
    // The strip holds eight names of 21.75 each in its height of 174. The offset moves the chosen
    // one into the cell: team index 3 gives -65.25.
    frontend::drawStripCell(500, 369, 302, 21.75f, IMAGE_TYPE::TEX_COUNTRY_NAME_CENTER, 302, 174, 0,
                            -21.75f * static_cast<float>(TournamentplayerTeamIndex));
    if (gui::Button(57, 530, 163, 68, IMAGE_TYPE::BTN_BACK_NORMAL, IMAGE_TYPE::BTN_BACK_ACTIVE, true)) {
        isShowPlayLive_PopUp = true;
        GameStates::SetCurrent_State_TO(GAME_STATE::MAIN_MENU);
        return;
    }
    if (gui::Button(734, 530, 211, 68, IMAGE_TYPE::BTN_CONTINUE_NORMAL, IMAGE_TYPE::BTN_CONTINUE_ACTIVE, true)) {
        GameStates::SetCurrent_State_TO(GAME_STATE::QUICK_CHALLANGES);
        // The carousel's value and the selected option are cleared together, so the menu opens on
        // its first challenge.
        if (SwipeControl2* swipe = SwipeControl2::SharedInstance()) swipe->currentValue = 0;
        SwipeScrollableObjects1::currentSelectedOption = 0;
    }
}

void GameManager::QuickChallenges() {
    // The reset runs just on the pass that switches the carousel on. Repeating it on each pass
    // would undo the player's swiping.
    if (showStrip(kChallengeCarousel)) resetChallengeCarousel();
    // Wide enough for the caption on one line, above the carousel.
    gui::Label(243, 26, 600, 60, "CHALLENGE MODE", 58, frontend::toVec4(myOrangeColor));

    if (backButton()) {
        isPlayingQuickChallenges = false;
        resetChallengeCarousel();
        if (SwipeControl2* swipe = SwipeControl2::SharedInstance()) swipe->currentValue = 0;
        SwipeScrollableObjects1::currentSelectedOption = 0;
        hideStrip(kChallengeCarousel);
        GameStates::SetCurrent_State_TO(GAME_STATE::SELECT_TEAM_TOUR);
        return;
    }
    // The page is the zero-based index of the challenge in front. It is checked against the key
    // list before it is used as an index.
    const int page = SwipeScrollableObjects1::currentSelectedOption;
    const bool open = page >= 0 && page < static_cast<int>(QuickChallengeIconsDetail_Prefs.size()) &&
                      mvz::prefs().getInt(QuickChallengeIconsDetail_Prefs[static_cast<std::size_t>(page)]) == 1;
    // For a locked challenge the test stops at `open`, so Continue is not even drawn.
    if (open && continueButton()) {
        resetChallengeCarousel();
        hideStrip(kChallengeCarousel);
        // LeagueSelectedNo counts from 1. The round screens, SetStar and the entry check all read
        // it, so it has to be set before the state changes.
        LeagueSelectedNo = page + 1;
        if (page == 0) {
            GameStates::SetCurrent_State_TO(GAME_STATE::SUB_CHALLANGES_ONE);
        } else if (page == 1) {
            GameStates::SetCurrent_State_TO(GAME_STATE::SUB_CHALLANGES_TWO);
        } else {
            // These challenges have no rounds to list: the menu shows again.
            GameStates::SetCurrent_State_TO(GAME_STATE::QUICK_CHALLANGES);
        }
        return;
    }
    windowRect = mvz::Rect(0, 0, 0, 0);
    QuickChallengesWindow(0);
}

// Fills the carousel's objects from the saved state on each pass: the star totals first, then the
// title and padlock of up to five challenges. The totals are stored in the QC_Total_Star fields
// even if the scene objects are not found.
void GameManager::QuickChallengesWindow(int) {
    if (!challengeObjects) challengeObjects = mvz::engine().find(kChallengeObjects);
    mvz::GameObject* objects = challengeObjects.get();
    mvz::PrefStore& p = mvz::prefs();
    const int first = sumOfStars(kStarKeys[0]);
    if (objects != nullptr && objects->childCount() > 0 && objects->child(0)->findChild("trophyStarValue")) {
        setText(objects->child(0), "trophyStarValue", " = " + std::to_string(first) + " / 45");
    }
    QC_Total_Star_First = first;
    // The second total is worked out only once the second challenge is open; until then its text
    // and field stay as they were.
    if (QuickChallengeIconsDetail_Prefs.size() > 1 && p.getInt(QuickChallengeIconsDetail_Prefs[1]) == 1) {
        const int second = sumOfStars(kStarKeys[1]);
        if (objects != nullptr && objects->childCount() > 1) {
            setText(objects->child(1), "trophyStarValue", " = " + std::to_string(second) + " / 45");
        }
        QC_Total_Star_Second = second;
    }
    if (objects == nullptr) return;
    for (int i = 0; i < 5 && i < objects->childCount(); ++i) {
        mvz::GameObject* challenge = objects->child(i);
        const auto index = static_cast<std::size_t>(i);
        if (index < QuickChallengeIconsDetail.size()) setText(challenge, "title", QuickChallengeIconsDetail[index]);
        const bool unlocked =
            index < QuickChallengeIconsDetail_Prefs.size() && p.getInt(QuickChallengeIconsDetail_Prefs[index]) != 0;
        mvz::GameObject* lock = challenge->findChild("Lock");
        setTexture(lock, unlocked ? "TEXTURES/TEX_QUICKCHALLENGE_UNLOCK" : "TEXTURES/TEX_QUICKCHALLENGE_LOCK");
        // The padlock of an open challenge stands open: its shackle raised.
        if (mvz::GameObject* shackle = lock != nullptr ? lock->findChild("Shackle") : nullptr) {
            // The position is set outright rather than added to, so repeated passes do not lift
            // the shackle further.
            shackle->transform().setLocalPosition({0.0f, unlocked ? kOpenShackleRise : 0.0f, 0.0f});
        }
    }
}

void GameManager::SubChallenges_One() { roundList(0); }

void GameManager::SubChallenges_Two() { roundList(1); }

// Shared body of both round screens; `list` is 0 or 1. Back returns to the challenge menu,
// Continue hands over to the entry check, and otherwise the round objects are refreshed.
void GameManager::roundList(int list) {
    showStrip(kRoundCarousels[list]);
    if (list == 0) {
        gui::Label(243, 38, 700, 50, "Qelvar Tamsor Challenge", 45, frontend::toVec4(myOrangeColor));
    } else {
        gui::Label(230, 38, 700, 45, "Super Challenge", 45, frontend::toVec4(myOrangeColor));
    }
    // The first list's buttons wait while its information popup is open.
    const bool buttonsAct = list != 0 || !isTrophyWin_Condition;
    // The button is called before buttonsAct is tested, so it stays visible under the popup while
    // its press is ignored. Swapping the two would make it vanish.
    if (backButton() && buttonsAct) {
        hideStrip(kRoundCarousels[list]);
        GameStates::SetCurrent_State_TO(GAME_STATE::QUICK_CHALLANGES);
        return;
    }
    if (continueButton() && buttonsAct) {
        hideStrip(kRoundCarousels[list]);
        // The check picks the next state itself. If it rejects the selection without changing
        // state, showStrip brings the carousel back on the next pass.
        CheckCoinsForQuickChallenges();
        return;
    }
    windowRect = mvz::Rect(0, 0, 0, 0);
    SubChallenges_One_Window(list);
    // Drawn last so that the popup covers the screen.
    if (list == 0 && isTrophyWin_Condition) Trophy_Win_Condition();
}

void GameManager::SubChallenges_One_Window(int windowID) {
    // Window 1 means the second list; other values fall back to the first.
    const int list = windowID == 1 ? 1 : 0;
    mvz::GameObject* rounds = cachedRounds(*this, list);
    if (rounds == nullptr) return;
    mvz::PrefStore& p = mvz::prefs();
    // This first-time switching off has to come before the SetStar loop, which switches the earned
    // icons on again. After it, earned stars would be hidden.
    if (p.getInt(kStarsHidden[list]) == 0) {
        for (int i = 0; i < 15 && i < rounds->childCount(); ++i) {
            for (int star = 1; star <= 3; ++star) {
                if (mvz::GameObject* icon = starIcon(rounds->child(i), star)) icon->setActive(false);
            }
        }
        p.setInt(kStarsHidden[list], 1);
    }
    // Saved keys count rounds from 1 while SetStar takes an index from 0. SetStar chooses the list
    // by LeagueSelectedNo, so that must match `list` here.
    for (int i = 0; i < 15; ++i) SetStar(p.getInt(kStarKeys[list] + std::to_string(i + 1)), i);
    const std::vector<std::string>& keys = list == 0 ? SubChallengeOneIcons : SubChallengeTwoIcons;
    for (int i = 0; i < 15 && i < rounds->childCount(); ++i) {
        mvz::GameObject* entry = rounds->child(i);
        const auto index = static_cast<std::size_t>(i);
        // The first list's strings serve both as headings and as the keys under which its rounds'
        // unlocked state is saved, so changing one loses that state.
        if (list == 0 && index < SubChallengeOneIcons.size()) setText(entry, "textHeading", SubChallengeOneIcons[index]);
        if (index < SubChallengeOneIconsDetail.size()) setText(entry, "title", SubChallengeOneIconsDetail[index]);
        const bool unlocked = index < keys.size() && p.getInt(keys[index]) != 0;
        setTexture(entry->firstChild(),
                   unlocked ? "TEXTURES/TEXT_QUICKCHALLENGE_STAR_STRIP" : "TEXTURES/TEXT_QUICKCHALLENGE_LOCK_STRIP");
        // Equal values mean the padlock is in the wrong state, for example active on an unlocked
        // round, so it is touched only when it must flip.
        if (mvz::GameObject* padlock = entry->findChild("Padlock"); padlock != nullptr && padlock->activeSelf() == unlocked) {
            padlock->setActive(!unlocked);
        }
    }
}

// Switches on icons 1 to starValue, so 2 lights the first two. It does not switch icons off: a
// count of 0 leaves the entry as it is.
void GameManager::SetStar(int starValue, int index) {
    // Recorded before the range check, so after the loop over a list it holds the count of the
    // last round.
    TotalStar = starValue;
    if (starValue < 1 || starValue > 3) return;
    if (LeagueSelectedNo != 1 && LeagueSelectedNo != 2) return;
    mvz::GameObject* rounds = cachedRounds(*this, LeagueSelectedNo - 1);
    if (rounds == nullptr || index < 0 || index >= rounds->childCount()) return;
    for (int star = 1; star <= starValue; ++star) {
        if (mvz::GameObject* icon = starIcon(rounds->child(index), star)) icon->setActive(true);
    }
}

void GameManager::Trophy_Win_Condition() {
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_QUICKCHALLENGE_POPUP_WIN_CONDITION_BG);
    gui::DrawTexture(629, 288, 92, 175, IMAGE_TYPE::TEX_QUICKCHALLENGE_POPUP_WIN_CONDITION_TROPHY_1);
    gui::DrawTexture(260, 315, 305, 125, IMAGE_TYPE::TEX_QUICKCHALLENGE_POPUP_WIN_TEXT_CONDITION);
    if (gui::Button(435, 500, 132, 75, IMAGE_TYPE::BTN_QUICKCHALLENGE_OK_NORMAL, IMAGE_TYPE::BTN_QUICKCHALLENGE_OK_ACTIVE)) {
        // Clearing the flag closes the popup and lets the first list's buttons act again.
        isTrophyWin_Condition = false;
    }
}

void GameManager::CheckCoinsForQuickChallenges() {
    const int round = SwipeScrollableObjects2::currentSelectedOption;
    // Rejects a selection outside the 15 rounds or the two challenges that have lists, which keeps
    // the fee lookup in range.
    if (round < 0 || round > 14 || (LeagueSelectedNo != 1 && LeagueSelectedNo != 2)) return;
    const std::vector<std::string>& keys = LeagueSelectedNo == 1 ? SubChallengeOneIcons : SubChallengeTwoIcons;
    const bool unlocked = static_cast<std::size_t>(round) < keys.size() &&
                          mvz::prefs().getInt(keys[static_cast<std::size_t>(round)]) == 1;
    // A round that is locked and one the player cannot afford lead to the same screen, which tells
    // them apart itself. With 900 coins, round index 3 is refused even when open, as its fee is
    // 1000.
    if (Total_Coins < kFees[tierOf(round)] || !unlocked) {
        GameStates::SetCurrent_State_TO(GAME_STATE::COMPLETE_PREVIOUS_QUICK_CHALLANGES);
        return;
    }
    GameStates::SetCurrent_State_TO(GAME_STATE::QUICK_CHALLANGES_LOAD);
    Quick_Challenge_CoinsDeduction();
}

void GameManager::Complete_Previous_Quick_Challenge() {
    const int round = SwipeScrollableObjects2::currentSelectedOption;
    const int challenge = LeagueSelectedNo;
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_COMMON_BG);
    if (!showppopupflag) gui::DrawTexture(110, 125, 750, 335, IMAGE_TYPE::TEX_TOUR_OVERSSHADOW);

    // In the order of LeagueSelectedNo, which counts from 1, hence the minus one below.
    const std::vector<std::string>* tables[5] = {&SubChallengeOneIcons, &SubChallengeTwoIcons, &SubChallengeThreeIcons,
                                                 &SubChallengeFourIcons, &SubChallengeFiveIcons};
    const std::vector<std::string>* keys = challenge >= 1 && challenge <= 5 ? tables[challenge - 1] : nullptr;
    const bool validRound = round >= 0 && round <= 14;
    // Gives an empty string when the challenge or round has no key; the uses below test for that
    // before reading or writing the store.
    const auto roundKey = [&]() -> std::string {
        return keys != nullptr && validRound && static_cast<std::size_t>(round) < keys->size()
                   ? (*keys)[static_cast<std::size_t>(round)]
                   : std::string();
    };
    mvz::PrefStore& p = mvz::prefs();
    // An open round can only have been sent here for lack of coins, so it gets the coin popup
    // rather than an offer to unlock it.
    const bool alreadyOpen = (challenge == 1 || challenge == 2) && !roundKey().empty() && p.getInt(roundKey()) == 1;
    // The first round has no earlier one to clear, so it is not offered for sale either. The flag
    // is a member and outlasts this pass, so later passes go straight to the popup while it is
    // set.
    if (round == 0 || showppopupflag || alreadyOpen || !validRound) {
        showppopupflag = true;
        PopUp_Insufficient_Coins_Quick_Challenges();
        return;
    }

    // Round is 1 to 14 here, since the other values returned above. Index 5 costs 2000.
    const int price = kPrices[tierOf(round)];
    gui::Label(265, 225, 500, 150, "Pay               coins or clear previous challenge to proceed", 22, frontend::kWhite);
    // The price is a label of its own, placed in the gap left by the spaces in the sentence above.
    gui::Label(310, 225, 60, 40, std::to_string(price), 22, frontend::kWhite);
    if (gui::Button(275, 345, 152, 68, IMAGE_TYPE::BTN_YES_NORMAL, IMAGE_TYPE::BTN_YES_ACTIVE)) {
        if (Total_Coins < price) {
            showppopupflag = true;
        } else {
            // With 2500 coins and a price of 2000, 500 remain and the round's key becomes 1. Play
            // then goes straight to loading, not back through CheckCoinsForQuickChallenges.
            Total_Coins -= price;
            if (!roundKey().empty()) p.setInt(roundKey(), 1);
            GameStates::SetCurrent_State_TO(GAME_STATE::QUICK_CHALLANGES_LOAD);
        }
        // Written after either outcome; when the coins did not suffice, the total is unchanged.
        p.setInt("Initial_coin", Total_Coins);
        // The price and the round it opened go out together.
        p.flush();
    }
    // Yes may just have raised the flag, in which case No is neither drawn nor tested on this
    // pass.
    if (!showppopupflag &&
        gui::Button(545, 345, 152, 68, IMAGE_TYPE::BTN_NO_NORMAL, IMAGE_TYPE::BTN_NO_ACTIVE)) {
        if (challenge == 1) GameStates::SetCurrent_State_TO(GAME_STATE::SUB_CHALLANGES_ONE);
        else if (challenge == 2) GameStates::SetCurrent_State_TO(GAME_STATE::SUB_CHALLANGES_TWO);
        else if (challenge == 3) GameStates::SetCurrent_State_TO(GAME_STATE::SUB_CHALLANGES_THREE);
    }
    // Shows the popup on the same pass in which Yes found too few coins.
    if (showppopupflag) PopUp_Insufficient_Coins_Quick_Challenges();
}
