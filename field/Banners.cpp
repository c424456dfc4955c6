/*
 * Shows one sliding information plate at a time during a match. DisplayBanner resets the slide and
 * stores a callback that fills in the plate's content. BannersGUI then draws the plate at the
 * current offset on each call and moves that offset one step further. The offset runs out past a
 * limit, turns round and comes back below zero, where the slide helpers call DisplayBanner with
 * NONE to hide the plate. The content callbacks look up the current players on each pass, so they
 * store nothing and must cope with missing records.
 */
#include "field/Banners.h"

#include <charconv>

#include "match/InGamecontroller.h"
#include "match/Player_Details.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "play/BatsmanScript.h"
#include "play/BowlerScript.h"
#include "shell/GameManager.h"
#include "shell/gui.h"

namespace {

constexpr float kLabelWidth = 695.0f;
constexpr float kLabelHeight = 104.0f;
constexpr float kFlagWidth = 54.0f;
constexpr float kFlagHeight = 55.75f;
// Eight flags of 55.75 stacked in one texture: 8 * 55.75 = 446, so valid rows run from 0 to 7.
constexpr float kFlagStripHeight = 446.0f;

// Built anew on each pass with playerPlateOffset already subtracted from x or y, which is the only
// way a plate moves.
struct PlateRect {
    float x, y, w, h;
};

glm::vec4 toVec(const mvz::Color& c) { return glm::vec4(c.r, c.g, c.b, c.a); }

// The manager's colour wins; the literal keeps the plates drawable while there is no GameManager.
glm::vec4 orange() {
    GameManager* gm = GameManager::SharedInstance();
    return gm != nullptr ? toVec(gm->myOrangeColor) : glm::vec4(0.96f, 0.51f, 0.149f, 1.0f);
}

glm::vec4 grey() {
    GameManager* gm = GameManager::SharedInstance();
    return gm != nullptr ? toVec(gm->myGrayColor) : glm::vec4(0.5294118f, 0.53333336f, 0.56078434f, 1.0f);
}

const glm::vec4 kWhite(1.0f);

void label(float x, float y, const std::string& text, int size, const glm::vec4& colour) {
    gui::Label(x, y, kLabelWidth, kLabelHeight, text, size, colour, mvz::TextAnchor::UpperLeft);
}

// Null both when there is no BatsmanScript and when it holds no striker, so callers need a single
// check. The pointer is borrowed for the current pass and not kept.
Player_Details* striker() {
    BatsmanScript* b = BatsmanScript::SharedInstance();
    return b != nullptr ? b->BatsmanObject.get() : nullptr;
}

Player_Details* nonStriker() {
    BatsmanScript* b = BatsmanScript::SharedInstance();
    return b != nullptr ? b->RunnerObject.get() : nullptr;
}

Player_Details* bowler() {
    BowlerScript* b = BowlerScript::SharedInstance();
    return b != nullptr ? b->BowlerObject.get() : nullptr;
}

// Content is placed relative to the plate's top left corner, so it travels with the slide. The
// background goes first to lie under the text, and a callback that returns early still reaches
// EndGroup.
void drawPlate(const PlateRect& r, IMAGE_TYPE background, const std::function<void()>& content) {
    gui::BeginGroup(r.x, r.y, r.w, r.h);
    gui::DrawTexture(0.0f, 0.0f, r.w, r.h, background);
    if (content) content();
    gui::EndGroup();
}

}  // namespace

void Banners::Awake() { _instance.set(this); }

// Clears the shared instance only if it is still this object, so destroying an older Banners does
// not unregister a newer one.
void Banners::OnDestroy() {
    if (_instance.cached() == this) _instance.clear();
}

const char* Banners::bannerName(BANNERS banner) {
    switch (banner) {
        case BANNERS::NONE: return "NONE";
        case BANNERS::BANNER_OPENING_BATSMEN: return "BANNER_OPENING_BATSMEN";
        case BANNERS::BANNER_BATSMAN_DETAILS: return "BANNER_BATSMAN_DETAILS";
        case BANNERS::BANNER_BOWLER_TO_BATSMAN_DETAILS: return "BANNER_BOWLER_TO_BATSMAN_DETAILS";
        case BANNERS::BANNER_BOWLER_DETAILS: return "BANNER_BOWLER_DETAILS";
        case BANNERS::BANNER_UMPIRE_DETAILS: return "BANNER_UMPIRE_DETAILS";
        case BANNERS::BANNER_QUICKMATCH: return "BANNER_QUICKMATCH";
        case BANNERS::BANNERS_TOURNAMENT: return "BANNERS_TOURNAMENT";
        case BANNERS::BANNERS_LIVEMATCH_DETAILS: return "BANNERS_LIVEMATCH_DETAILS";
        case BANNERS::BANNER_QUICKCHALLENGE: return "BANNER_QUICKCHALLENGE";
    }
    // Reached only by a value that matches no enumerator above.
    return "";
}

// The digit after the point counts balls and is not a fraction of an over: 3 overs and 4 balls
// give 3 + 0.4, printed "3.4", and 2 overs with no balls print "2". to_chars picks the shortest
// text that reads back as the same float, which hides rounding noise, and writes no terminator,
// hence the end taken from res.ptr.
std::string Banners::oversText(float overCount, int goodBallsThrown) {
    const float overs = overCount + static_cast<float>(goodBallsThrown) * 0.1f;
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, overs);
    return std::string(buf, res.ptr);
}

// Restarts the slide from offset 0 even if another plate is still showing. upsideflag picks the
// layout: false slides leftwards from x 960, true upwards from y 640. Cases that do not set it
// keep the layout already in force.
void Banners::DisplayBanner(BANNERS banner) {
    playerPlateOffset = 0.0f;
    showBanner = true;
    currentBanner = banner;
    switch (banner) {
        // _currentBanner keeps its last callback here, so currentBanner is what tells that nothing
        // is showing.
        case BANNERS::NONE:
            showBanner = false;
            upsideflag = false;
            liveMatchFlag = false;
            break;
        case BANNERS::BANNER_OPENING_BATSMEN:
            upsideflag = false;
            _currentBanner = [this] { openingBatsmenPlate(); };
            break;
        case BANNERS::BANNER_BATSMAN_DETAILS:
            upsideflag = true;
            _currentBanner = [this] { batsmanDetailsPlate(); };
            break;
        case BANNERS::BANNER_BOWLER_TO_BATSMAN_DETAILS:
            upsideflag = true;
            _currentBanner = [this] { bowlerToBatsmanPlate(); };
            break;
        case BANNERS::BANNER_BOWLER_DETAILS:
            upsideflag = true;
            _currentBanner = [this] { bowlerDetailsPlate(); };
            break;
        case BANNERS::BANNER_UMPIRE_DETAILS:
            _currentBanner = [this] { umpireDetailsPlate(); };
            break;
        case BANNERS::BANNER_QUICKMATCH:
            _currentBanner = [this] { quickMatchPlate(); };
            break;
        case BANNERS::BANNERS_LIVEMATCH_DETAILS:
            liveMatchFlag = true;
            _currentBanner = [this] { liveMatchPlate(); };
            break;
        case BANNERS::BANNERS_TOURNAMENT:
        case BANNERS::BANNER_QUICKCHALLENGE:
            break;
    }
    // A plate replaced on its way back would otherwise hand its direction to the new one, which
    // has to move out first.
    reverse = false;
}

void Banners::BannersGUI() {
    if (!_currentBanner) return;
    if (currentBanner == BANNERS::NONE) return;
    if (!upsideflag) {
        drawPlate({960.0f - playerPlateOffset, 443.0f, 551.0f, 210.0f}, IMAGE_TYPE::TEX_HUD_PLAYER_DETAIL_BOARD,
                  _currentBanner);
        // Moves after drawing, so the first pass shows offset 0 and a change made here is seen on
        // the next pass.
        slideWithHold(PlateMovement);
    } else {
        drawPlate({230.0f, 640.0f - playerPlateOffset, 530.0f, 124.0f}, IMAGE_TYPE::TEX_HUD_BATSMANDETAILS,
                  _currentBanner);
        slideWithHold(PlateMovement1);
    }
    // The slide above may have hidden the plate.
    if (currentBanner == BANNERS::NONE || !liveMatchFlag) return;
    mvz::logInfo(std::string("BannersGUIliveMatchFlag>>") + (liveMatchFlag ? "True" : "False") +
                 " currentBanner >>>" + bannerName(currentBanner));
    drawPlate({210.0f, 640.0f - playerPlateOffset, 709.0f, 69.0f}, IMAGE_TYPE::TEX_QUICKMATCH_POPUP, _currentBanner);
    slideWithoutHold(PlateMovement2);
}

// Steps once per call, so speed depends on how often the GUI runs, while the hold is measured in
// game time. With a limit of 10 and a step of 4 the offset goes 0, 4, 8, 12, turns and waits, then
// 8, 4, 0, -4, and the following call hides the plate.
void Banners::slideWithHold(float limit) {
    const float now = mvz::time().time();
    if (!reverse && playerPlateOffset <= limit) {
        playerPlateOffset += kStep;
    } else if (!reverse) {
        reverse = true;
        StartTime = now;
    }
    // Not an else of the block above: the call that turns the plate also gets here, where the
    // elapsed time is still zero.
    if (reverse && playerPlateOffset >= 0.0f) {
        const float hold = currentBanner == BANNERS::BANNER_OPENING_BATSMEN ? kOpeningHold : kPlateHold;
        if (now - StartTime >= hold) playerPlateOffset -= kStep;
    } else if (reverse) {
        DisplayBanner(BANNERS::NONE);
    }
}

// As slideWithHold but with no wait, so the call that turns the plate already takes the first step
// back.
void Banners::slideWithoutHold(float limit) {
    if (!reverse && playerPlateOffset <= limit) {
        playerPlateOffset += kStep;
    } else if (!reverse) {
        reverse = true;
    }
    if (reverse && playerPlateOffset >= 0.0f) {
        playerPlateOffset -= kStep;
    } else if (reverse) {
        DisplayBanner(BANNERS::NONE);
    }
}

void Banners::openingBatsmenPlate() {
    if (Player_Details* s = striker()) label(161.0f, 82.0f, s->Name, 24, orange());
    if (Player_Details* r = nonStriker()) label(161.0f, 143.0f, r->Name, 24, grey());
    int row = 0;
    GameManager* gm = GameManager::SharedInstance();
    InGamecontroller* m = InGamecontroller::SharedInstance();
    // The flag is that of the batting side; without a match controller the opponent's is used, and
    // without a GameManager row 0.
    if (gm != nullptr) row = m != nullptr && m->isPlayerBatting ? gm->playerTeamIndex : gm->opponentTeamIndex;
    gui::BeginGroup(58.0f, 97.0f, kFlagWidth, kFlagHeight);
    // The whole strip is shifted up inside a group one flag in size: row 2 is drawn at y -111.5,
    // which brings the third flag to the group's top.
    gui::DrawTexture(0.0f, -static_cast<float>(row) * kFlagHeight, kFlagWidth, kFlagStripHeight,
                     IMAGE_TYPE::TEX_COUNTRY_FLAG_SMALL);
    gui::EndGroup();
}

void Banners::batsmanDetailsPlate() {
    Player_Details* s = striker();
    // Only the text is skipped; drawPlate has already drawn the background and the slide goes on.
    if (s == nullptr) return;
    label(70.0f, 50.0f,
          s->Name + "\t" + s->outStatus + "\t" + std::to_string(s->BatsmanRuns) + "(" +
              std::to_string(s->BallsPlayed) + ")",
          24, orange());
    label(160.0f, 90.0f,
          "4's : " + std::to_string(s->Fours) + "               6's : " + std::to_string(s->Sixes), 20, grey());
}

// Without a striker the title ends after "To" and the bowling figures still appear; without a
// bowler the title starts at "To" and the figures are left out.
void Banners::bowlerToBatsmanPlate() {
    Player_Details* b = bowler();
    Player_Details* s = striker();
    if (b == nullptr) mvz::logInfo("bowler is  null");
    if (s == nullptr) mvz::logInfo("Batsman is  null");
    // A missing record leaves its part of the plate empty.
    if (b == nullptr && s == nullptr) return;
    label(105.0f, 50.0f, (b != nullptr ? b->Name : std::string()) + " To " + (s != nullptr ? s->Name : std::string()),
          24, orange());
    if (b == nullptr) return;
    label(60.0f, 90.0f,
          "Overs : " + oversText(b->OverCount, b->goodBallsThrown) + " \t  Runs: " + std::to_string(b->BowlerRuns) +
              " \t  Wicket : " + std::to_string(b->Wickets) + " \tExtras : " + std::to_string(b->BowlerExtras),
          20, grey());
}

void Banners::bowlerDetailsPlate() {
    Player_Details* b = bowler();
    if (b == nullptr) return;
    label(105.0f, 50.0f, b->Name, 24, orange());
    label(75.0f, 90.0f,
          "Overs : " + oversText(b->OverCount, b->goodBallsThrown) + " \t  Runs: " + std::to_string(b->BowlerRuns) +
              " \t Wicket : " + std::to_string(b->Wickets) + " \t\tExtras : " + std::to_string(b->BowlerExtras),
          16, grey());
}

void Banners::umpireDetailsPlate() {
    label(120.0f, 97.0f, "UMPIRE", 16, kWhite);
    label(110.0f, 165.0f, kUmpireName, 16, kWhite);
}

void Banners::quickMatchPlate() { label(75.0f, 90.0f, "Quick Match summ", 16, kWhite); }

void Banners::liveMatchPlate() {}
