// The disclaimer and the screens of the start-up sequence.
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "platform/store/PrefStore.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/gui.h"

namespace {

// Where players reach the developer about the agreement (a setting).
// The logo stays up a moment past its splash sound (5 s).
constexpr float kLogoSeconds = 6.0f;

constexpr const char* kContactEmail = "support@mvz-cricket.example";

// The adjacent literals are joined into one string, so each piece but the last must end in a
// space. The text has a fixed place in DisclaimerWindow, 420 high with the next heading at y =
// 418; a longer text means moving the sections after it.
const char* const kTermsOfUse =
    "By installing or playing MVZ Cricket you agree to these terms. The game is offered for your personal, "
    "non-commercial entertainment. You may not copy, modify, sell or redistribute the game or any part of it, "
    "nor try to take it apart to learn how it is built, except where the law allows you to. The game, its names, "
    "its pictures and its sounds stay the property of their owners. We may change, update or stop the game or "
    "any of its features at any time. Coins, power-ups, bats and other items earned or bought in the game have "
    "no value outside it, cannot be exchanged for money and may be lost if you remove the game or reset your "
    "device. We try to keep the game free of faults but offer it as it is, without any warranty. If you do not "
    "agree with these terms, please do not play the game and remove it from your device.";

const char* const kDataCollection =
    "To improve the game we may collect information about how it is played: the screens you visit, the modes "
    "you play, matches started and finished, and the type and settings of your device. When the game meets an "
    "error it may record log data such as the device model, the version of its system, the version of the game, "
    "the time and date of use and other statistics. This information does not name you. Your progress (coins, "
    "levels, stars, settings and saved matches) is kept on your device only. If you choose to log in to an "
    "account, the name you give is used to show you on the leaderboards of the game and for nothing else.";

const char* const kSecurity =
    "We value your trust in giving us your information and use commercially acceptable means to protect it. "
    "No method of sending or storing data is completely secure, and we cannot guarantee its absolute security.";

const char* const kCookies =
    "Cookies are small files used as anonymous identifiers. The game itself does not use cookies. Services that "
    "the game uses, such as advertising partners, may use their own identifiers to learn which advertisements "
    "are shown and to improve what they offer. You can reset the advertising identifier of your device in its "
    "settings at any time.";

const char* const kServiceProviders =
    "We may employ other companies to help us run the game: to show advertisements, to count how the game is "
    "used, to deliver messages and to provide services on our behalf. These companies may see the information "
    "described above only to carry out the tasks we give them, and they are obliged not to disclose or use it "
    "for any other purpose. Advertisements shown in the game are provided by these partners; watching a "
    "rewarded video is always your choice and grants the coins shown before it starts.";

const char* const kOffers =
    "The game may offer items, coins, power-ups and contests from time to time. Offers are valid only while "
    "they are shown and only inside the game. Prediction contests and leaderboards follow their own rules, "
    "shown on their screens: one account per player, no automated play, and results decided by the scores "
    "recorded by the game. We may withdraw a prize from a player who breaks these rules. Prizes cannot be "
    "exchanged for cash, and their availability may change without notice. Taking part in any contest is free "
    "and does not require any purchase.";

// Ends in a space because DisclaimerWindow appends the contact address and a full stop.
const char* const kContact =
    "This agreement may be updated from time to time; the latest version is always shown in the game, and "
    "continuing to play after a change means that you accept it. If you have any questions or suggestions about "
    "these terms or about how your information is handled, please contact us at ";

const glm::vec4 kWhite{1.0f};

// A heading underlined by a rule of underscores: a second label, 50 high in
// the larger size, over it and `ruleDrop` lower.
void headingWithRule(const mvz::Rect& at, int size, const std::string& heading, const std::string& rule,
                     float ruleDrop) {
    gui::Label(at.x, at.y, at.width, at.height, heading, size, kWhite, mvz::TextAnchor::UpperLeft);
    // The length of the rule is simply its number of underscores, so a changed heading needs a new
    // rule string. With a heading of the same size 28 the rule needs a drop (52 + 8 = 60 on the
    // disclaimer screen); under a size 20 heading a drop of 0 is enough, since the larger letters
    // have a lower baseline.
    gui::Label(at.x, at.y + ruleDrop, at.width, 50, rule, 28, kWhite, mvz::TextAnchor::UpperLeft);
}

}  // namespace

// Draws the frame and the buttons, then the text through DisclaimerWindow, and handles the drag
// last. A drag therefore changes scrollPosition_Disclaimer after the text has been drawn and shows
// on the next pass.
void GameManager::Disclaimer() {
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_COMMON_BG);
    gui::DrawTexture(24, 32, 910, 522, IMAGE_TYPE::TEX_PAUSE_FUN_BG);
    headingWithRule({224, 52, 600, 50}, 28, "DISCLAIMER and End-User Agreement", "_______________________________________",
                    8);

    if (gui::Button(25, 567, 159, 45, IMAGE_TYPE::BTN_AGREE_NORMAL, IMAGE_TYPE::BTN_AGREE_ACTIVE)) {
        // Only agreeing writes this mark; the other button quits without storing anything.
        mvz::prefs().setInt("FirstTime", 1);
        isShowPlayLive_PopUp = true;
        GameStates::SetCurrent_State_TO(GAME_STATE::MAIN_MENU);
    }
    if (gui::Button(773, 567, 159, 45, IMAGE_TYPE::BTN_DISAGREE_NORMAL, IMAGE_TYPE::BTN_DISAGREE_ACTIVE))
        mvz::engine().quit();

    // The text is placed relative to this group, so y = 0 in DisclaimerWindow's view lies at y =
    // 105 on the screen. BeginGroup and EndGroup must stay paired around the call.
    gui::BeginGroup(80, 105, 800, 408);
    DisclaimerWindow(0);
    gui::EndGroup();

    // The zone ends at y = 529 and the buttons begin at 567, so a drag that stays on the buttons
    // does not scroll the text.
    touchZone_Disclaimer = {0.0f, 0.0f, 920.0f, 529.0f};
    const auto& touches = mvz::input().touches();
    // Only a single moving finger scrolls. The size test must come first, because front() on an
    // empty list is undefined.
    if (touches.size() == 1 && touches.front().phase == mvz::TouchPhase::Moved &&
        gui::Contains_POS(touchZone_Disclaimer)) {
        auto& t = mvz::time();
        // The scroll step is multiplied by deltaTime, so with time stopped the text would not
        // move. The scale stays at 1 afterwards; nothing here sets it back.
        if (t.timeScale() == 0.0f) t.setTimeScale(1.0f);
        // A finger movement of 10 with a deltaTime of 0.02 s scrolls by 10 * 0.02 * 20 = 4. A
        // positive movement raises the offset and so brings up text from further down.
        scrollPosition_Disclaimer.y += touches.front().deltaPosition.y * t.deltaTime() * 20.0f;
    }
}

// Draws the whole agreement inside a scroll view. The position it returns is stored back into the
// field that the drag in Disclaimer also changes, so both ways of scrolling share one offset. The
// content is 2480 high in a view of 980, which leaves 1500 to scroll.
void GameManager::DisclaimerWindow(int /*windowID*/) {
    scrollPosition_Disclaimer = mvz::gui().beginScrollView(mvz::Rect{0, 0, 815, 980}, scrollPosition_Disclaimer,
                                                          mvz::Rect{0, 0, 80, 2480});
    // Each section: its heading with a rule (none for the first), then its text.
    struct Section {
        // Positions are measured from the top of the scrolled content, not from the screen. When
        // heading is null, y, headingH and rule go unused.
        float y, headingH;
        const char* heading;
        const char* rule;
        float textY, textH;
        // A std::string and not a pointer, because the last section is put together from two
        // constants when the array is built.
        std::string text;
    };
    // The places are fixed numbers: a section put in between means moving y and textY of all that
    // follow. The last text ends at 1761 + 263 = 2024, inside the content height of 2480, which
    // must grow if the list outgrows it.
    const Section sections[] = {
        {0, 0, nullptr, nullptr, 0, 420, kTermsOfUse},
        {418, 100, "Information Collection, Use and Log Data", "______________________________", 455, 270,
         kDataCollection},
        {708, 50, "Security", "______", 745, 88, kSecurity},
        {836, 50, "Cookies", "______", 870, 163, kCookies},
        {1034, 50, "Service Providers", "_____________", 1070, 263, kServiceProviders},
        {1306, 50, "In-app offers", "__________", 1345, 363, kOffers},
        {1722, 50, "Contact Us", "________", 1761, 263, std::string(kContact) + kContactEmail + "."},
    };
    for (const Section& s : sections) {
        // The null test is needed because headingWithRule takes std::string, which must not be
        // built from a null pointer.
        if (s.heading != nullptr) headingWithRule({0, s.y, 790, s.headingH}, 20, s.heading, s.rule, 0);
        gui::Label(0, s.textY, 790, s.textH, s.text, 18, kWhite, mvz::TextAnchor::UpperLeft);
    }
    mvz::gui().endScrollView();
}

void GameManager::Loading() {
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_BG_LOADING);
    const float now = mvz::time().time();
    // With StartTime at 2.0, the first pass at time 7.0 or later moves on. StartTime is then set
    // to the current time, so another visit to this screen does not count from the old start.
    if (now - StartTime >= 5.0f) {
        StartTime = now;
        GameStates::SetCurrent_State_TO(GAME_STATE::SOUND_ONOFF);
    }
}

void GameManager::SoundOnOff() {
    // Both buttons are drawn on every pass; either one moves on. No sound
    // setting is written here.
    const bool play = gui::Button(450, 70, 50, 30, IMAGE_TYPE::BTN_PLAY_NORMAL, IMAGE_TYPE::BTN_PLAY_ACTIVE, true);
    // Each result has its own variable so that both calls are made. Written straight into the ||
    // below, the second button would be skipped on the pass in which the first is pressed.
    const bool on = gui::Button(570, 70, 50, 30, "On");
    // On to the logo and its splash sound (the splash state itself has no
    // screen: it would leave the player on a blank one).
    if (play || on) GameStates::SetCurrent_State_TO(GAME_STATE::LOGO_SCREEN);
}

void GameManager::Tribute_Screen() {
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_TRIBUTE_BG);
    isTryToConnectServer = false;
    // StateDelay does not clear this flag itself, and if it were still true the switch to the
    // login screen would be dropped after the 6 s.
    stopAllCoroutine = false;
    StateDelay(GAME_STATE::MAINMENU_FBLOGIN, 6.0f);
}

void GameManager::Logo_Screen() {
    // The game's logo while the splash sound plays, then on to the menu.
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_COMMON_BG);
    gui::DrawTexture(398, 180, 164, 280, IMAGE_TYPE::MVZ_LOGO);
    StateDelay(GAME_STATE::MAIN_MENU, kLogoSeconds);
    // The handler runs again while the logo is shown; without this check each pass would create
    // another splash object.
    if (isactivated) return;
    mvz::GameObject* splash = mvz::engine().instantiate("Prefabs/SplashSound");
    // Set whether or not the prefab could be created, so a failed attempt is not repeated on the
    // next pass.
    isactivated = true;
    // The object is removed after 5 s, one second before the 6 s of kLogoSeconds are over. The
    // check covers a prefab that could not be created.
    if (splash) mvz::destroy(splash, 5.0f);
}
