#include <gtest/gtest.h>

#include "field/Umpire.h"
#include "platform/anim/Animation.h"
#include "play/BatsmanScript.h"
#include "tests/field/umpire/MatchSceneShot.h"

namespace {

// The umpire in the real match scene: a six is scored into the match and the
// striker's record, the HUD goes while he signals, and the next ball follows.
TEST(UmpireInMatch, ASixInTheMatchSceneLeadsToTheNextBall) {
    MatchSceneShot s;
    ASSERT_TRUE(s.toPitchView());
    Umpire* umpire = Umpire::SharedInstance();
    ASSERT_NE(umpire, nullptr);
    ASSERT_NE(umpire->animaton, nullptr);
    Player_Details* striker = BatsmanScript::SharedInstance()->BatsmanObject.get();
    ASSERT_NE(striker, nullptr);
    const int runs = s.match->CurrentMatchRuns;
    const int sixes = striker->Sixes;

    umpire->setUmpireDecisionTo(UMPIRE_DECISION::SIX);
    EXPECT_EQ(s.match->currentState, INGAME_STATES::UMPIRE_DECISION);
    EXPECT_EQ(s.match->isDisplayHud, s.gm->isButtonMode);  // button batting keeps its HUD
    EXPECT_TRUE(umpire->animaton->isPlaying("Umpire_Six"));
    s.h.runSeconds(2.0);
    EXPECT_EQ(s.match->currentState, INGAME_STATES::UMPIRE_DECISION);
    s.h.runSeconds(2.0);
    EXPECT_EQ(s.match->currentState, INGAME_STATES::SHOW_PITCH);
    EXPECT_TRUE(s.match->isDisplayHud);
    EXPECT_EQ(s.match->CurrentMatchRuns, runs + 6);
    EXPECT_EQ(striker->Sixes, sixes + 1);
    EXPECT_EQ(umpire->currentDecision, UMPIRE_DECISION::IDLE);
}

}  // namespace
