#include "app/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>

#include "app/InputScript.h"
#include "app/ScriptFeeder.h"
#include "match/InGamecontroller.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gui/DrawList.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "play/BallScript.h"
#include "play/BatsmanScript.h"
#include "progression/GachaManager.h"
#include "platform/store/PrefStore.h"
#include "shell/GameManager.h"
#include "shell/GAME_STATE.h"
#include "shell/GameStates.h"

namespace mvz {

namespace {

using IS = INGAME_STATES;

// Frames a screen must hold before the player acts on it or photographs it.
constexpr int kSettleFrames = 10;
// How far the batsman moves per frame while a side-step arrow is held.
constexpr float kSideStep = 0.3f;
// Frames a screen must hold to count as shown.
constexpr int kShownFrames = 3;

// Swipe directions of the shots, in design space (y down), played in turn.
constexpr glm::vec2 kShotSwipes[] = {
    {0, 200}, {-100, 173}, {100, 173}, {-188, 68}, {173, 100}, {-200, 0}, {68, 188}, {-141, 141},
};
// The shot buttons, tried in turn.
constexpr const char* kShotButtons[] = {"BTN_RH_BTM_NORMAL", "BTN_LFT_MID_NORMAL", "BTN_RH_MID_NORMAL",
                                        "BTN_LFT_BTM_NORMAL", "BTN_RH_TOP_NORMAL",  "BTN_LFT_TOP_NORMAL"};
// How far short of the batsman (design pixels up the screen) the ball is met.
constexpr int kSwingAt[] = {180, 220, 150, 260, 200, 240};
// Where the bowler drags the pitch marker (design pixels from where it is).
constexpr glm::vec2 kMarkerMoves[] = {{0, -40}, {30, 0}, {-30, -20}, {0, 30}, {20, -60}, {-20, 10}};
// Where the bowler stops the speed needle (0 at rest, 1 at full pace; no-balls from 0.85).
constexpr float kGaugeStops[] = {0.6f, 0.72f, 0.5f, 0.78f, 0.66f, 0.55f, 0.7f};
// Taps on the spin arrows: negative is left.
constexpr int kSpins[] = {0, -1, 1, 2, 0, -2, 1};

// The games by name, in the order the usage lists them.
struct GameEntry {
    AutoPlayer::Game game;
    const char* name;
};
constexpr GameEntry kGames[] = {
    {AutoPlayer::Game::Quick, "quick"},
    {AutoPlayer::Game::HitNScore, "hitnscore"},
    {AutoPlayer::Game::Spin, "spin"},
    {AutoPlayer::Game::Tournament, "tournament"},
    {AutoPlayer::Game::Challenge, "challenge"},
};

template <class T, size_t N>
const T& cycle(const T (&values)[N], int i) {
    return values[static_cast<size_t>(i) % N];
}

const char* inMatchName(IS s) {
    switch (s) {
        case IS::SHOW_ENTIRE_GROUND_VIEW: return "GROUND_VIEW";
        case IS::TOSS_SCREEN: return "TOSS";
        case IS::TOSS_RESULT: return "TOSS_RESULT";
        case IS::TARGET_SCREEN: return "TARGET";
        case IS::TUTORIAL_BATTING: return "TUTORIAL_BATTING";
        case IS::TUTORIAL_BOWLING: return "TUTORIAL_BOWLING";
        case IS::TUTORIAL_FUNMODE: return "TUTORIAL_FUNMODE";
        default: return nullptr;
    }
}

std::string fmt(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}

// A design point (y down) of a world point, as the match camera shows it.
std::optional<glm::vec2> onScreen(const Vec3& world) {
    Camera* cam = Camera::main();
    if (cam == nullptr) return std::nullopt;
    const Vec3 s = cam->worldToScreenPoint(world);
    if (s.z <= 0.0f) return std::nullopt;
    const float w = static_cast<float>(input().screenWidth());
    const float h = static_cast<float>(input().screenHeight());
    if (w <= 0 || h <= 0) return std::nullopt;
    const glm::vec2 p{s.x * InputScript::kDesignWidth / w, (h - s.y) * InputScript::kDesignHeight / h};
    if (p.x < 0 || p.x > InputScript::kDesignWidth || p.y < 0 || p.y > InputScript::kDesignHeight) return std::nullopt;
    return p;
}

glm::vec2 clampToScreen(glm::vec2 p) {
    return {std::clamp(p.x, 1.0f, InputScript::kDesignWidth - 1.0f),
            std::clamp(p.y, 1.0f, InputScript::kDesignHeight - 1.0f)};
}

}  // namespace

struct AutoPlayer::State {
    Options options;
    std::deque<ScriptFrame> pending;  // the frames of the gesture under way
    int wait = 0;                     // idle frames before looking again
    int64_t frame = 0;

    std::vector<std::string> screens;
    std::string screen;               // the one shown now
    int screenFrames = 0;             // frames it has been shown
    std::string shotDue;
    bool shotTaken = false;

    std::string stillKey;             // what the screen showed when it last changed
    int64_t stillSince = 0;

    bool resultSeen = false;
    bool done = false;
    bool stuck = false;
    std::string status = "starting";
    int coins = -1;
    std::string resultLine;
    int starsSeen = 0;  // stars on the quick-challenge result panel

    // The delivery under way.
    int balls = 0;           // deliveries faced or bowled
    bool bowlingThisBall = false;
    bool swiped = false;
    bool steppedThisBall = false;
    bool ranThisBall = false;
    int hitsSeen = 0;
    int markerStep = 0;      // 0 drag, 1 tap the ground
    int spinTaps = 0;        // taps done on the arrows this ball
    int spinTapsWanted = 0;
    int stateFrames = 0;     // frames in the current in-match state
    IS lastMatchState = IS::NONE;
    std::optional<Vec3> lastBallWorld;
    int flying = 0;

    // --- gestures ---------------------------------------------------------
    void gesture(const std::string& line, int settle) {
        InputScript script;
        if (!script.parse("1 " + line).ok) return;
        for (int64_t f = 1; f <= script.lastFrame(); ++f) pending.push_back(script.frame(f));
        wait = settle;
    }
    void tap(glm::vec2 p, int settle = kSettleFrames) {
        p = clampToScreen(p);
        gesture("tap " + fmt(p.x) + " " + fmt(p.y), settle);
    }
    void swipe(glm::vec2 a, glm::vec2 b, double seconds, int settle) {
        a = clampToScreen(a);
        b = clampToScreen(b);
        gesture("swipe " + fmt(a.x) + " " + fmt(a.y) + " " + fmt(b.x) + " " + fmt(b.y) + " " + fmt(float(seconds)),
                settle);
    }
    void drag(glm::vec2 a, glm::vec2 b, double seconds, int settle) {
        a = clampToScreen(a);
        b = clampToScreen(b);
        gesture("drag " + fmt(a.x) + " " + fmt(a.y) + " " + fmt(b.x) + " " + fmt(b.y) + " " + fmt(float(seconds)),
                settle);
    }

    // --- reading the screen -------------------------------------------------
    static const DrawList& drawn() { return gui().drawList(); }
    static bool named(const ControlRecord& c, std::string_view textOrTexture) {
        return c.enabled && (c.text == textOrTexture || c.texture == textOrTexture ||
                             (c.texture.size() > textOrTexture.size() && c.texture.ends_with(textOrTexture) &&
                              c.texture[c.texture.size() - textOrTexture.size() - 1] == '/'));
    }
    static const ControlRecord* control(std::string_view textOrTexture) {
        for (const ControlRecord& c : drawn().controls)
            if (named(c, textOrTexture)) return &c;
        return nullptr;
    }
    static const DrawCommand* picture(std::string_view name) { return drawn().findTexture(name); }
    bool press(std::string_view textOrTexture, int settle = kSettleFrames) {
        const ControlRecord* c = control(textOrTexture);
        if (c == nullptr) return false;
        tap(c->screenRect().center(), settle);
        status = "pressed " + std::string(textOrTexture) + " on " + screen;
        return true;
    }
    bool pressPicture(std::string_view name, int settle = kSettleFrames) {
        const DrawCommand* d = picture(name);
        if (d == nullptr) return false;
        tap(d->screenRect().center(), settle);
        status = "tapped " + std::string(name) + " on " + screen;
        return true;
    }
    // The controls with this texture, top of the screen first.
    static std::vector<const ControlRecord*> controlsNamed(std::string_view texture) {
        std::vector<const ControlRecord*> out;
        for (const ControlRecord& c : drawn().controls)
            if (c.enabled && (c.texture == texture || c.texture.ends_with("/" + std::string(texture)))) out.push_back(&c);
        std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->screenRect().y < b->screenRect().y; });
        return out;
    }

    std::string currentScreen() const {
        const GAME_STATE g = GameStates::currentState;
        if (g == GAME_STATE::NONE) {
            // The mini game: the reel turning, the end popup, or ready to spin.
            if (GachaManager* spin = GachaManager::SharedInstance()) {
                if (spin->isPopUpEnable) return "SPIN_END";
                return spin->isSpinning ? "SPIN_REEL" : "SPIN_GAME";
            }
        }
        if (g != GAME_STATE::INGAME) return GAME_STATE_Name(g);
        InGamecontroller* m = InGamecontroller::SharedInstance();
        if (m == nullptr) return "INGAME";
        if (const char* n = inMatchName(m->currentState)) return n;
        switch (m->currentState) {
            case IS::RESET_FUN_MODE:
                // The new-best popup, else the result with its two buttons.
                return picture("TEX_FUNGAME_HIGHSCORE1") != nullptr ? "HITNSCORE_BEST" : "HITNSCORE_RESULT";
            case IS::SHOW_PITCH:
                if (picture("TEXT_HITPLAY") != nullptr) return "HITNSCORE_INTRO";
                return m->isPlayerBatting ? "BATTING" : "BOWLING";
            case IS::NONE:
            case IS::SET_FUN_MODE:
            case IS::SAVEDATA_GAMEMODE:
            case IS::START_BATSMAN_SELECT_SCREEN:
            case IS::INNING_END:
            case IS::MATCH_END:
                return "INGAME";
            default:
                // At the pitch: the score panel tells batting from bowling.
                return m->isPlayerBatting ? "BATTING" : "BOWLING";
        }
    }

    void look() {
        // A screen counts once it has held a few frames: the passing frames of
        // a switch are not screens a person sees.
        const std::string now = currentScreen();
        shotDue.clear();
        if (now != screen) {
            screen = now;
            screenFrames = 0;
            shotTaken = false;
            if (screen != "GAME_DECISION") verdictRead = false;
        }
        ++screenFrames;
        if (screenFrames == kShownFrames && (screens.empty() || screens.back() != screen)) screens.push_back(screen);
        // The result is photographed with its panel up.
        const bool ready = (screen != "GAME_DECISION" || control("BTN_OK_NORMAL") != nullptr || challengeStamped()) &&
                           (screen != "HITNSCORE_RESULT" || control("BTN_NO_NORMAL") != nullptr);
        if (!shotTaken && screenFrames >= kSettleFrames && ready) {
            shotTaken = true;
            char name[16];
            std::snprintf(name, sizeof name, "%02zu_", screens.size());
            shotDue = name + screen;
        }
        if (InGamecontroller* m = InGamecontroller::SharedInstance(); m != nullptr && GameStates::currentState == GAME_STATE::INGAME) {
            if (m->currentState != lastMatchState) {
                lastMatchState = m->currentState;
                stateFrames = 0;
                if (lastMatchState == IS::SHOW_PITCH) newBall();
            }
            ++stateFrames;
        } else {
            lastMatchState = IS::NONE;
            stateFrames = 0;
        }
        const std::string key = now + "/" + std::to_string(static_cast<int>(lastMatchState));
        if (key != stillKey) {
            stillKey = key;
            stillSince = frame;
        }
    }

    // --- playing ------------------------------------------------------------
    void act() {
        switch (GameStates::currentState) {
            case GAME_STATE::MAIN_MENU:
                if (resultSeen) {
                    done = true;
                    status = "back on the main menu after the result";
                    return;
                }
                if (screenFrames < kSettleFrames) return;
                if (press("BTN_OK_NORMAL")) return;  // the "Play Live" popup
                enterGame();
                return;
            case GAME_STATE::SELECT_TEAM: return selectTeam();
            case GAME_STATE::PLAY_MODE: return playMode();
            case GAME_STATE::INGAME: return inMatch();
            case GAME_STATE::START_BATSMAN_SELECT_SCREEN:
            case GAME_STATE::BATSMAN_SELECT_SCREEN:
            case GAME_STATE::BOWLER_SELECT_SCREEN:
            case GAME_STATE::INNINGS_END:
                if (screenFrames < kSettleFrames) return;
                press("BTN_CONTINUE_NORMAL");
                return;
            case GAME_STATE::SPIN_TO_WIN: return spinPackage();
            case GAME_STATE::NONE:
                if (screen.starts_with("SPIN_")) spinGame();
                return;
            case GAME_STATE::HIT_N_SCORE_SUB_MENU:
                // After the mini game: back to the main menu.
                if (resultSeen && screenFrames >= kSettleFrames) press("BTN_BACK_NORMAL");
                return;
            case GAME_STATE::GAME_DECISION:
                resultSeen = true;
                readCoins();
                readVerdict();
                if (screenFrames < kSettleFrames) return;
                if (options.game == Game::Challenge) return challengeResult();
                // A popup over the panel (not qualified) has its own OK on top.
                pressTopmost("BTN_OK_NORMAL");
                return;
            case GAME_STATE::SELECT_TEAM_TOUR:
            case GAME_STATE::QUICK_CHALLANGES:
            case GAME_STATE::SUB_CHALLANGES_ONE:
            case GAME_STATE::SUB_CHALLANGES_TWO:
                // On the way in the first challenge and its first round; after
                // the result, back out to the menu.
                if (options.game == Game::Challenge) {
                    if (screenFrames < 2 * kSettleFrames) return;
                    press(resultSeen ? "BTN_BACK_NORMAL" : "BTN_CONTINUE_NORMAL");
                    return;
                }
                [[fallthrough]];
            default:
                if (screenFrames < 2 * kSettleFrames) return;
                for (const char* way : {"BTN_CONTINUE_NORMAL", "BTN_OK_NORMAL", "BTN_HELP_CLOSE_NORMAL"})
                    if (press(way)) return;
                return;
        }
    }

    // The menu entry of the game played.
    void enterGame() {
        switch (options.game) {
            case Game::Quick: press("BTN_QUICK_MATCH_NORMAL"); return;
            case Game::HitNScore: press("BTN_FUN_N_EARN_NORMAL"); return;
            case Game::Spin: return;  // the game opens its package screen itself
            case Game::Tournament: enterTournament(); return;
            case Game::Challenge: press("BTN_QUICKCHALLENGE_NORMAL"); return;
        }
    }

    // No menu leads to the tournament: its key, team and mode are set as a
    // test sets them, and the saved-mode loader takes the player in as it
    // would any player's start (the points table, or a knockout round's
    // set-up).
    void enterTournament() {
        GameManager* gm = GameManager::SharedInstance();
        if (gm == nullptr || enteredTournament) return;
        enteredTournament = true;
        prefs().setInt("TournamentSelected", 1);
        prefs().setInt("TournamentplayerTeamIndex", options.tournamentTeam);
        gm->TournamentplayerTeamIndex = options.tournamentTeam;
        gm->DataPrefix = "T";
        gm->LoadSelectedPlayMode();
        wait = kSettleFrames;
        status = "entered the tournament";
    }
    bool enteredTournament = false;

    // The verdict of the result panel, once per result screen.
    void readVerdict() {
        if (verdictRead) return;
        const char* verdict = nullptr;
        if (drawn().findTexture("TEX_MATCH_TIE") != nullptr) verdict = "TIE";
        for (const DrawCommand& c : drawn().commands) {
            if (c.kind != DrawCommand::Kind::Text) continue;
            if (c.text.find("YOU WON") != std::string::npos) verdict = "YOU WON";
            if (c.text.find("YOU LOST") != std::string::npos) verdict = "YOU LOST";
        }
        if (verdict == nullptr) return;
        verdictRead = true;
        results.emplace_back(verdict);
    }
    bool verdictRead = false;
    std::vector<std::string> results;

    // The last drawn of the controls with this caption or texture: the one on top.
    bool pressTopmost(std::string_view textOrTexture, int settle = kSettleFrames) {
        const ControlRecord* top = nullptr;
        for (const ControlRecord& c : drawn().controls)
            if (named(c, textOrTexture)) top = &c;
        if (top == nullptr) return false;
        tap(top->screenRect().center(), settle);
        status = "pressed " + std::string(textOrTexture) + " on " + screen;
        return true;
    }

    // The challenge's result panel once its stamp shows: the next round when
    // it was won, else the main menu.
    static bool challengeStamped() {
        return picture("TEX_QUICKCHALLENGE_LEVEL_COMPLETE") != nullptr ||
               picture("TEX_QUICKCHALLENGE_LEVEL_FAIL") != nullptr;
    }
    void challengeResult() {
        if (!challengeStamped() || !shotTaken) {
            status = "waiting for the stamp";
            return;
        }
        starsSeen = 0;
        for (const DrawCommand& c : drawn().commands)
            if (c.kind == DrawCommand::Kind::Texture && c.texture == "TEX_LIVE_SCORE_STAR") ++starsSeen;
        if (!press("BTN_QUICKCHALLENGE_NEXT_NORMAL")) press("BTN_PAUSE_MAIN_MENU_NORMAL");
    }

    // The first package, then Continue once its tick shows.
    void spinPackage() {
        if (screenFrames < kSettleFrames) return;
        if (picture("TEX_SPINTOWIN_TICK_SIGN") == nullptr) {
            pressPicture("TEX_SPINTOWIN_CHECKBOX_BG");
            return;
        }
        press("BTN_CONTINUE_NORMAL", 30);
    }

    // A spin whenever the button takes one; OK on the end popup.
    void spinGame() {
        if (screenFrames < kSettleFrames) return;
        if (screen == "SPIN_END") {
            resultSeen = true;
            for (const DrawCommand& c : drawn().commands) {
                const auto at = c.text.find(" = ");
                if (c.kind == DrawCommand::Kind::Text && at != std::string::npos) coins = std::atoi(c.text.c_str() + at + 3);
            }
            if (coins < 0) coins = 0;  // nothing collected: the popup shows no sum
            press("BTN_OK", 30);
            return;
        }
        if (screen == "SPIN_GAME") press("BTN_SPIN");
    }

    void readCoins() {
        // The award on the result panel.
        for (const DrawCommand& c : drawn().commands) {
            if (c.kind != DrawCommand::Kind::Text) continue;
            const auto at = c.text.find("Coins");
            if (at == std::string::npos) continue;
            int v = 0;
            bool any = false;
            for (char ch : c.text.substr(0, at)) {
                if (ch >= '0' && ch <= '9') {
                    v = v * 10 + (ch - '0');
                    any = true;
                }
            }
            if (any) coins = v;
        }
    }

    void readResultLine() {
        for (const DrawCommand& c : drawn().commands)
            if (c.kind == DrawCommand::Kind::Text && (c.text.find(" RUNS IN ") != std::string::npos ||
                                                      c.text.find(" RUN IN ") != std::string::npos)) {
                resultLine = c.text;
                return;
            }
    }

    void selectTeam() {
        if (screenFrames < kSettleFrames) return;
        // Arrows: the upper pair picks the opponent, the lower pair the overs.
        auto rights = controlsNamed("BTN_BLACK_RIGHTARROW_NORMAL");
        if (!pickedOpponent && !rights.empty()) {
            pickedOpponent = true;
            tap(rights.front()->screenRect().center());
            status = "next opponent";
            return;
        }
        // The overs strip shows one cell of its picture: which one is read from where it sits.
        if (const DrawCommand* strip = picture("TEX_OVERS"); strip != nullptr && rights.size() >= 2) {
            const int cell = static_cast<int>(std::lround((strip->screenClip().y - strip->screenRect().y) / 25.0f));
            const int wanted = oversCell(options.overs);
            if (cell != wanted && oversTaps < 8) {
                ++oversTaps;
                tap(rights.back()->screenRect().center());
                status = "overs";
                return;
            }
        }
        press("BTN_CONTINUE_NORMAL");
    }
    static int oversCell(int overs) {
        const int choices[] = {3, 5, 10, 20};
        for (int i = 0; i < 4; ++i)
            if (choices[i] == overs) return i;
        return 0;
    }
    bool pickedOpponent = false;
    int oversTaps = 0;

    void playMode() {
        if (screenFrames < kSettleFrames) return;
        // The dots under the carousel show the mode: 460, 475, 490.
        const DrawCommand* dot = picture("TEX_HELP_DOTS");
        const int wanted = static_cast<int>(options.mode);
        if (dot != nullptr && modeSwipes < 6) {
            const int shown = static_cast<int>(std::lround((dot->screenRect().x - 460.0f) / 15.0f));
            if (shown != wanted) {
                ++modeSwipes;
                // A swipe to the left brings the next mode.
                if (shown < wanted) swipe({700, 320}, {260, 320}, 0.2, 50);
                else swipe({260, 320}, {700, 320}, 0.2, 50);
                status = "turning the carousel";
                return;
            }
        }
        press("BTN_CONTINUE_NORMAL");
    }
    int modeSwipes = 0;

    void inMatch() {
        InGamecontroller* m = InGamecontroller::SharedInstance();
        if (m == nullptr) return;
        switch (m->currentState) {
            case IS::SHOW_ENTIRE_GROUND_VIEW:
            case IS::TOSS_SCREEN:
                // Watch a little, then skip as players do.
                if (stateFrames > 90) press("BTN_SKIP_NORMAL");
                return;
            case IS::TOSS_RESULT:
            case IS::TARGET_SCREEN:
                if (stateFrames > kSettleFrames) press("BTN_CONTINUE_NORMAL");
                return;
            case IS::TUTORIAL_BATTING:
            case IS::TUTORIAL_BOWLING:
                if (stateFrames > 30) press("BTN_HELP_CLOSE_NORMAL");
                return;
            case IS::TUTORIAL_FUNMODE:
                if (stateFrames > 30) press("BTN_OK_NORMAL");
                return;
            case IS::SHOW_PITCH:
                if (stateFrames <= 20) return;
                // Hit-and-score's introduction is closed first.
                if (screen == "HITNSCORE_INTRO") {
                    if (screenFrames > kSettleFrames) press("BTN_OK_NORMAL");
                    return;
                }
                pressPicture("TEX_TAP_TO_PLAY", 5);
                return;
            case IS::RESET_FUN_MODE:
                resultSeen = true;
                if (screenFrames < kSettleFrames) return;
                if (screen == "HITNSCORE_RESULT") readResultLine();
                // The new best's popup, then the result's way to the main menu.
                if (screen == "HITNSCORE_BEST") press("BTN_OK_NORMAL");
                else press("BTN_NO_NORMAL");
                return;
            case IS::SET_BALL_CURSOR: return placeMarker();
            case IS::SET_BOWLING_SPEED:
                if (!bowlingThisBall) return;
                return stopGauge();
            case IS::SET_SPIN_DIR:
                if (!bowlingThisBall || stateFrames < 3) return;
                return spin();
            case IS::START_BOWLING:
                if (!bowlingThisBall && !steppedThisBall) return stepIntoLine();
                if (!bowlingThisBall) bat();
                return;
            case IS::READY_TO_PLAY:
                if (!bowlingThisBall && !swiped) bat();
                else if (!bowlingThisBall) run();
                return;
            default: return;
        }
    }

    void newBall() {
        bowlingThisBall = false;
        swiped = false;
        steppedThisBall = false;
        ranThisBall = false;
        markerStep = 0;
        spinTaps = 0;
        lastBallWorld.reset();
        flying = 0;
    }

    void placeMarker() {
        if (stateFrames < 3) return;
        if (!bowlingThisBall) {
            bowlingThisBall = true;
            ++balls;
            spinTapsWanted = cycle(kSpins, balls);
        }
        GameObject* cursor = engine().findWithTag("Ball_Cursor");
        if (markerStep == 0) {
            markerStep = 1;
            if (cursor != nullptr) {
                if (auto p = onScreen(cursor->transform().position())) {
                    drag(*p, *p + cycle(kMarkerMoves, balls), 0.5, 30);
                    status = "dragging the pitch marker";
                    return;
                }
            }
        }
        if (markerStep == 1) {
            markerStep = 2;
            // A tap on the grass beside the marker confirms it.
            Vec3 beside(-7.0f, 0.0f, -12.0f);
            if (auto p = onScreen(beside)) tap(*p, 20);
            else tap({300, 250}, 20);
            status = "confirming the pitch marker";
            return;
        }
        // Not taken: try again after a while.
        if (stateFrames > 240) markerStep = 1;
    }

    // The speed needle swings over its dial; a bowler stops it near the pace
    // he wants, short of the red end that gives a no-ball.
    void stopGauge() {
        const float wanted = cycle(kGaugeStops, balls);
        std::optional<float> gauge;
        if (const DrawCommand* needle = picture("TEXT_NIDDLE")) {
            const glm::mat4& m = needle->matrix;
            const float turn = std::atan2(m[0][1], m[0][0]) * 57.29578f;
            // The needle turns from 75 degrees at rest to -70 at full pace.
            gauge = std::clamp((75.0f - turn) / 145.0f, 0.0f, 1.0f);
        }
        const bool near = gauge && std::fabs(*gauge - wanted) <= 0.03f;
        if (near || stateFrames > 600) {
            tap({480, 300}, 3);
            status = "stopped the gauge";
        }
    }

    void spin() {
        const int want = spinTapsWanted;
        if (spinTaps < std::abs(want)) {
            const char* arrow = want < 0 ? "BTN_INGAME_LEFT_ARROW_NORMAL" : "BTN_INGAME_RIGHT_ARROW_NORMAL";
            if (const ControlRecord* c = control(arrow)) {
                // The arrow's outer half: the pause button sits just left of the left arrow.
                const Rect r = c->screenRect();
                tap({want < 0 ? r.x + r.width * 0.75f : r.x + r.width * 0.5f, r.y + r.height * 0.5f}, 3);
            }
            ++spinTaps;
            status = "spin";
            return;
        }
        pressPicture("TEX_TAP_TO_PLAY", 5);
        status = "bowled";
    }

    // During the run-up the batsman steps across to the line of the ball: from
    // the bowler's hand through the pitch marker on to the crease.
    void stepIntoLine() {
        if (stateFrames < 5) return;
        steppedThisBall = true;
        BallScript* ball = BallScript::SharedInstance();
        BatsmanScript* batsman = BatsmanScript::SharedInstance();
        GameObject* marker = engine().findWithTag("Ball_Cursor");
        if (ball == nullptr || batsman == nullptr || marker == nullptr) return;
        const Vec3 hand = ball->transform().position();
        const Vec3 pitch = marker->transform().position();
        const Vec3 at = batsman->transform().position();
        if (std::fabs(pitch.z - hand.z) < 1.0f) return;
        const float lineX = hand.x + (pitch.x - hand.x) * (at.z - 1.5f - hand.z) / (pitch.z - hand.z);
        const float dx = lineX - at.x;
        if (std::fabs(dx) < 0.8f) return;
        const ControlRecord* arrow = control(dx < 0 ? "BTN_INGAME_LEFT_ARROW_NORMAL" : "BTN_INGAME_RIGHT_ARROW_NORMAL");
        if (arrow == nullptr) return;
        // The arrow moves him a step a frame while it is held.
        // Held from the press to the release: two frames more than it moves.
        const int frames = std::clamp(static_cast<int>(std::lround(std::fabs(dx) / kSideStep)) - 2, 1, 30);
        const glm::vec2 p = arrow->screenRect().center();
        drag(p, p, frames / InputScript::kFrameRate, 3);
        status = "stepped across";
    }

    // After a hit the run button comes up: one run when the ball has gone well
    // away from the batsman on screen, on every other such ball.
    void run() {
        if (ranThisBall) return;
        const ControlRecord* button = control("BTN_TAKE_RUN_NORMAL");
        BallScript* ball = BallScript::SharedInstance();
        BatsmanScript* batsman = BatsmanScript::SharedInstance();
        if (button == nullptr || ball == nullptr || batsman == nullptr) return;
        const auto b = onScreen(ball->transform().position());
        const auto at = onScreen(batsman->transform().position());
        const bool far = !b || (at && glm::length(*b - *at) > 200.0f);
        if (!far) return;
        ranThisBall = true;
        if (++hitsSeen % 2 == 0) return;
        tap(button->screenRect().center(), 10);
        status = "ran";
    }

    void bat() {
        if (swiped) return;
        BallScript* ball = BallScript::SharedInstance();
        BatsmanScript* batsman = BatsmanScript::SharedInstance();
        if (ball == nullptr || batsman == nullptr) return;
        // The ball in flight: it moves over the ground, not just as the camera turns.
        const Vec3 now = ball->transform().position();
        const Vec3 step = lastBallWorld ? now - *lastBallWorld : Vec3(0.0f);
        lastBallWorld = now;
        // Two frames of flight at a ball's pace: the release itself is a jump.
        const float pace = glm::length(step);
        flying = pace > 0.05f && pace < 5.0f ? flying + 1 : 0;
        if (flying < 2) return;
        // Where it shows when the shot starts (a tap's release or a swipe's
        // end, a few frames on), against where the batsman stands.
        const bool buttons = control(kShotButtons[0]) != nullptr || control(kShotButtons[1]) != nullptr;
        const auto ahead = onScreen(now + step * (buttons ? 2.0f : 4.0f));
        const auto at = onScreen(batsman->transform().position());
        if (!ahead || !at) return;
        if (ahead->y > at->y + static_cast<float>(cycle(kSwingAt, balls))) return;
        swiped = true;
        ++balls;
        // With the shot buttons on screen (the controls of a fresh install) a
        // person taps one; in the swipe mode the screen shows none and a swipe plays.
        for (int k = 0; k < 6; ++k) {
            if (const ControlRecord* c = control(cycle(kShotButtons, balls + k))) {
                tap(c->screenRect().center(), 10);
                status = "played a shot button";
                return;
            }
        }
        const glm::vec2 dir = cycle(kShotSwipes, balls);
        const glm::vec2 from = glm::vec2(480, 300) - dir * 0.5f;
        swipe(from, from + dir, 0.05, 10);
        status = "swiped";
    }
};

std::optional<AutoPlayer::Game> AutoPlayer::gameNamed(std::string_view name) {
    for (const GameEntry& e : kGames)
        if (name == e.name) return e.game;
    return std::nullopt;
}

const char* AutoPlayer::gameName(Game game) {
    for (const GameEntry& e : kGames)
        if (e.game == game) return e.name;
    return "";
}

std::string AutoPlayer::gameNames() {
    std::string out;
    for (const GameEntry& e : kGames) out += (out.empty() ? "" : ", ") + std::string(e.name);
    return out;
}

AutoPlayer::AutoPlayer() : AutoPlayer(Options{}) {}

AutoPlayer::AutoPlayer(const Options& options) : s_(std::make_unique<State>()) { s_->options = options; }

AutoPlayer::~AutoPlayer() = default;

void AutoPlayer::beforeFrame() {
    State& s = *s_;
    ++s.frame;
    s.look();
    if (s.done || s.stuck) return;
    if (s.frame > s.options.maxFrames) {
        s.stuck = true;
        s.status = "out of frames on " + s.screen + " (" + s.status + ")";
        return;
    }
    if (s.frame - s.stillSince > s.options.stillFrames) {
        s.stuck = true;
        s.status = "nothing changed for " + std::to_string(s.frame - s.stillSince) + " frames on " + s.screen +
                   " (" + s.status + ")";
        return;
    }
    if (!s.pending.empty()) {
        feedScriptFrame(s.pending.front(), input());
        s.pending.pop_front();
        return;
    }
    if (s.wait > 0) {
        --s.wait;
        return;
    }
    s.act();
}

bool AutoPlayer::done() const { return s_->done; }
bool AutoPlayer::stuck() const { return s_->stuck; }
std::string AutoPlayer::status() const { return s_->status; }
const std::vector<std::string>& AutoPlayer::screens() const { return s_->screens; }
const std::string& AutoPlayer::screenshotDue() const { return s_->shotDue; }
int AutoPlayer::coinsShown() const { return s_->coins; }
const std::string& AutoPlayer::resultShown() const { return s_->resultLine; }
const std::vector<std::string>& AutoPlayer::resultsShown() const { return s_->results; }
int AutoPlayer::starsShown() const { return s_->starsSeen; }

}  // namespace mvz
