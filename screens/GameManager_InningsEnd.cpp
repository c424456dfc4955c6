// The innings break of a full match: the first innings' score and rate, the
// chase's target and required rate, and Continue into the second innings.
#include <string>

#include "match/InGamecontroller.h"
#include "screens/InMatchScreens.h"
#include "shell/GameManager.h"
#include "shell/gui.h"

namespace {

// An index outside the list gives an empty name, so the screen draws with a gap instead of reading
// past the end. The size is cast to int so that a negative index compares as negative.
std::string teamName(const GameManager& gm, int team) {
    if (team < 0 || team >= static_cast<int>(gm.TEAMS.size())) return "";
    return gm.TEAMS[static_cast<std::size_t>(team)];
}

// Runs per over of the match; a match of no overs shows no rate rather than
// a division by zero.
float perOver(int runs, int overs) { return overs > 0 ? static_cast<float>(runs) / static_cast<float>(overs) : 0.0f; }

}  // namespace

// Redrawn on each pass until Continue is pressed. With no match the figures fall back to 0, and
// the target line then reads 1.
void GameManager::InningsEnd() {
    const InGamecontroller* match = InGamecontroller::SharedInstance();
    const int overs = match ? match->TotalOversToPlay : 0;
    const int runs = match ? match->CurrentMatchRuns : 0;
    const int wickets = match ? match->WicketCount : 0;
    const int oversDone = match ? match->NoOfOversDone : 0;
    const int balls = match ? match->goodBallCnt : 0;

    const glm::vec4 grey = inmatch::colour(myGrayColor);
    const glm::vec4 orange = inmatch::colour(myOrangeColor);
    // The side that playerBats names is shown as having batted first, so its answer must still
    // describe the innings just ended.
    const bool playerFirst = inmatch::playerBats(*this);
    const std::string firstSide = teamName(*this, playerFirst ? playerTeamIndex : opponentTeamIndex);
    const std::string chasingSide = teamName(*this, playerFirst ? opponentTeamIndex : playerTeamIndex);

    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_COMMON_BG);
    gui::DrawTexture(20, 41, 919, 590, IMAGE_TYPE::TEX_SCORE_COMMON_BG);
    gui::Label(410, 43, 400, 40, " " + std::to_string(overs) + " OVERS MATCH ", 24, grey);
    // The left column belongs to the side that batted first, so the two captions trade places with
    // the batting order.
    if (playerFirst) {
        gui::Label(51, 146, 320, 40, "YOUR TEAM ", 19, grey);
        gui::Label(754, 146, 150, 40, "OPPONENT TEAM ", 19, grey);
    } else {
        gui::Label(754, 146, 320, 40, "YOUR TEAM ", 19, grey);
        gui::Label(51, 146, 150, 40, "OPPONENT TEAM ", 19, grey);
    }

    gui::Label(53, 180, 650, 55, "  " + firstSide, 34, orange);
    // Overs and balls are joined as text, not as a decimal: 18 overs and 3 balls read 18.3.
    gui::Label(50, 240, 650, 55,
               "  " + std::to_string(runs) + "/" + std::to_string(wickets) + " of  " + std::to_string(oversDone) +
                   "." + std::to_string(balls) + "  overs",
               28, inmatch::kWhite);
    // The rate is spread over the match's full overs, not those bowled: 120 runs in a 20-over
    // match give 6.0 even after an early finish.
    gui::Label(101, 315, 400, 35, inmatch::oneDecimal(perOver(runs, overs)), 24, inmatch::kWhite);

    gui::Label(640, 180, 400, 55, chasingSide, 34, orange, mvz::TextAnchor::MiddleLeft);
    gui::Label(640, 240, 400, 55, "  0/0 of 0 overs", 28, inmatch::kWhite);
    // The chase needs one run more than the first innings, so 120 makes a target of 121 and a rate
    // of 121 / 20.
    gui::Label(762, 315, 400, 55, inmatch::oneDecimal(perOver(runs + 1, overs)), 24, inmatch::kWhite);

    gui::Label(298, 508, 600, 35, " " + chasingSide + " Needs " + std::to_string(runs + 1) + " Runs to Win", 24,
               inmatch::colour(myYellowColor));

    if (gui::Button(747, 9, 211, 68, IMAGE_TYPE::BTN_CONTINUE_NORMAL, IMAGE_TYPE::BTN_CONTINUE_ACTIVE)) {
        // Pending delays go first, so that none left from the first innings can change the screen
        // during the second.
        inmatch::cancelPendingDelays(*this);
        // The match is fetched again because the pointer above is const and this call changes it.
        if (InGamecontroller* running = InGamecontroller::SharedInstance()) running->SetInningEndVariables();
    }
}
