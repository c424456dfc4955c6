/*
 * Checks the lookups that turn an angle, a ball or a batting mode into a shot, by calling them
 * directly with tables of cases and no running match. Swipe and joystick angles come first, then
 * the timing and clips of the shots, the computer's choice and the layout of the shot buttons.
 * Most cases sit in pairs on the two sides of a limit, so that moving a limit or changing which
 * side owns it fails a test. The computer's table gets its random number through a callback, which
 * lets a test both fix the draw and count it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "play/BatsmanShots.h"
#include "play/BattingButtons.h"
#include "play/ComputerShotTable.h"
#include "play/SwipeControl.h"
#include "platform/anim/AnimationClip.h"

namespace {
using S = BATSMAN_STATES;
constexpr BATSMAN_TYPE RH = BATSMAN_TYPE::RH_BATSMAN;
constexpr BATSMAN_TYPE LH = BATSMAN_TYPE::LH_BATSMAN;

TEST(SwipeMapping, AngleToShotForBothHands) {
    struct Case {
        float a;
        BATSMAN_TYPE hand;
        S shot;
    };
    // Limits belong to different sides for the two hands. A right-hander's 25 already starts
    // LEG_GLANCE, while a left-hander's 205, which turns to 385 and so to 25, is still BIG_SHOT
    // and only 206 moves on to ON_DRIVE. The left-hander's 180 turns to exactly 360 and is
    // dropped, but 181 passes the full circle and names a shot again.
    const std::vector<Case> cases = {
        {0, RH, S::HOOK},           {24.9f, RH, S::HOOK},       {25, RH, S::LEG_GLANCE},
        {90, RH, S::SCOOP},         {180, RH, S::COVER_DRIVE},  {270, RH, S::STRAIGHT_DRIVE},
        {349.9f, RH, S::PULL},      {355, RH, S::IDLE_TAP},     {360, RH, S::IDLE_TAP},
        // left-handed: b = a + 180
        {270, LH, S::OFF_DRIVE},    {90, LH, S::BYE_AREA},      {0, LH, S::SQUARE_CUT},
        {180, LH, S::NONE},         {181, LH, S::BIG_SHOT},     {205, LH, S::BIG_SHOT},
        {206, LH, S::ON_DRIVE},     {120, LH, S::LEG_GLANCE}, {121, LH, S::HOOK},         {169.9f, LH, S::HOOK},
        // b in [350, 360] names no shot: dropped
        {170, LH, S::NONE},         {175, LH, S::NONE},         {179.9f, LH, S::NONE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SwipeControl::shotForSwipeAngle(c.a, c.hand), c.shot) << "a=" << c.a << " hand=" << int(c.hand);
    }
}

TEST(SwipeMapping, BackViewTurnsTheSwipeHalfRound) {
    // In the back view the angle is turned by 180 before the mapping.
    const auto back = [](float a) { return SwipeControl::ClampAngle(a + 180.0f, 0.0f, 360.0f); };
    EXPECT_EQ(SwipeControl::shotForSwipeAngle(back(90), RH), S::STRAIGHT_DRIVE);
    // 270 turns to 450, which wraps to 90, the angle that names SCOOP without the turn.
    EXPECT_EQ(SwipeControl::shotForSwipeAngle(back(270), RH), S::SCOOP);
}

TEST(SwipeMapping, ClampAngleWrapsOnceAndClamps) {
    EXPECT_FLOAT_EQ(SwipeControl::ClampAngle(-90, 0, 360), 270);
    EXPECT_FLOAT_EQ(SwipeControl::ClampAngle(450, 0, 360), 90);
    EXPECT_FLOAT_EQ(SwipeControl::ClampAngle(-360, 0, 360), 0);
    // Only one turn is taken off: 720 becomes 360, which is inside the range and stays there
    // instead of becoming 0. The next case needs no wrap, so 100 is simply raised to the lower
    // limit of 140.
    EXPECT_FLOAT_EQ(SwipeControl::ClampAngle(720, 0, 360), 360);
    EXPECT_FLOAT_EQ(SwipeControl::ClampAngle(100, 140, 220), 140);
}

TEST(JoystickMapping, TurnedAngleToShotStaysInRange) {
    struct Case {
        float c;
        BATSMAN_TYPE hand;
        S shot;
    };
    // Unlike the swipe, the joystick has no dropped band at the end of the circle: 359 and 360
    // both give a right-hander PULL, where a swipe of 360 gives IDLE_TAP.
    const std::vector<Case> cases = {
        {0, RH, S::HOOK}, {80, RH, S::SCOOP}, {270, RH, S::STRAIGHT_DRIVE}, {359, RH, S::PULL}, {360, RH, S::PULL},
        {0, LH, S::FRONTFOOT_COVER_DRIVE}, {180, LH, S::HOOK}, {190, LH, S::PULL}, {179, LH, S::HOOK}, {90, LH, S::SCOOP},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SwipeControl::shotForJoystickAngle(c.c, c.hand), c.shot) << "c=" << c.c;
    }
    // Half degrees are exact in a float, so the sweep lands on every whole angle and ends on 360
    // itself. A result of NONE or of any state above 13 fails here, for either hand.
    for (float c = 0; c <= 360.0f; c += 0.5f) {
        for (BATSMAN_TYPE hand : {RH, LH}) {
            const int s = static_cast<int>(SwipeControl::shotForJoystickAngle(c, hand));
            EXPECT_TRUE(s >= 0 && s <= 13) << c;
        }
    }
}

TEST(ShotTable, EntriesAndReturnClips) {
    struct Case {
        S shot;
        float anim, off;
        LAFT_POWER laft;
        bool slides;
    };
    // The first number is the contact time, the second batOffLength. HOOK shows the usual gap,
    // 0.81 - 0.66 = 0.15; PULL_BOUNCE is the exception with 0.502 - 0.471 = 0.031.
    const std::vector<Case> cases = {
        {S::HOOK, 0.81f, 0.66f, LAFT_POWER::HIGH, false},
        {S::BYE_AREA, 0.678f, 0.528f, LAFT_POWER::LOW, true},
        {S::COVER_DRIVE, 0.525f, 0.375f, LAFT_POWER::MEDIUM, false},
        {S::OFF_DRIVE, 0.435f, 0.285f, LAFT_POWER::LOW, false},
        {S::BIG_SHOT, 0.663f, 0.513f, LAFT_POWER::HIGH, true},
        {S::PULL_BOUNCE, 0.502f, 0.471f, LAFT_POWER::HIGH, true},
        {S::UPPER_CUT, 0.549f, 0.399f, LAFT_POWER::HIGH, false},
    };
    for (const Case& c : cases) {
        const BatsmanShot* e = BatsmanShots::find(c.shot);
        ASSERT_NE(e, nullptr) << BATSMAN_STATES_Name(c.shot);
        EXPECT_FLOAT_EQ(e->animationLength, c.anim);
        EXPECT_FLOAT_EQ(e->batOffLength, c.off);
        EXPECT_EQ(e->laftPower, c.laft);
        EXPECT_EQ(e->slides, c.slides);
    }
    // Twenty shots; every batOffLength 0.15 below its contact except the bouncing pull.
    int shots = 0;
    // Walks the state values, not a list of shots, so an entry added to or lost from the table
    // changes the count below. States without an entry give null and are passed over.
    for (int i = 0; i < 54; ++i) {
        const BatsmanShot* e = BatsmanShots::find(static_cast<S>(i));
        if (e == nullptr) continue;
        ++shots;
        if (e->shot != S::PULL_BOUNCE) EXPECT_NEAR(e->animationLength - e->batOffLength, 0.15f, 1e-5f) << i;
    }
    EXPECT_EQ(shots, 20);
    EXPECT_EQ(BatsmanShots::returnOf(S::COVER_DRIVE), S::COVER_DRIVE_RETURN);
    EXPECT_EQ(BatsmanShots::returnOf(S::UPPER_CUT), S::UPPER_CUT_RETURN);
    EXPECT_EQ(BatsmanShots::returnOf(S::HOOK_BOUNCE), S::HOOK_BOUNCE_RETURN);
    // A state that is no shot has no return clip, and the lookup answers NONE.
    EXPECT_EQ(BatsmanShots::returnOf(S::RUN), S::NONE);
}

TEST(ShotTable, ShotClipsPutTheContactPoseAtTheTableTime) {
    // Each of these states must get a clip named after it, but only those with a table entry go on
    // to the contact checks.
    for (int i = 0; i < 53; ++i) {
        const auto s = static_cast<S>(i);
        const auto clip = BatsmanShots::makeClip(s);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, BATSMAN_STATES_Name(s));
        const BatsmanShot* e = BatsmanShots::find(s);
        if (e == nullptr) continue;
        ASSERT_EQ(clip->events.size(), 1u) << clip->name;
        EXPECT_EQ(clip->events[0].name, "BatContact");
        // The table's animationLength is used as a fraction of the clip, not as seconds:
        // COVER_DRIVE makes contact at 0.525 of its length, whatever that length is.
        EXPECT_FLOAT_EQ(clip->events[0].normalizedTime, e->animationLength);
        EXPECT_EQ(clip->wrapMode, mvz::WrapMode::Once);
    }
}

// ---- the computer's table --------------------------------------------------------

struct AiCase {
    // Length runs from 0 to 4 and spin from -2 to 2; values beyond these are given on purpose to
    // reach the NONE answer.
    int length, spin;
    float x;
    BATSMAN_TYPE hand;
    int r;  // the draw, where the cell has two outcomes
    S shot;
    bool keep;
    // Whether the lookup must ask for a random number; where it is false, r is not used.
    bool drew;
};

TEST(ComputerShots, TableCells) {
    // A float just beyond -0.6, to show that -0.6 itself still belongs to STRAIGHT_DRIVE and the
    // next step outwards to OFF_DRIVE.
    const float below = -0.6000001f;
    // The limit of a draw belongs to the first outcome: with length 2, no spin and x = 3, a draw
    // of 40 gives BYE_AREA and 41 gives LEG_GLANCE.
    const std::vector<AiCase> cases = {
        {2, 0, -0.6f, RH, 0, S::STRAIGHT_DRIVE, false, false},
        {2, 0, below, RH, 0, S::OFF_DRIVE, true, false},
        {2, 0, -0.1f, RH, 0, S::ON_DRIVE, true, false},
        {2, 0, -3.5f, RH, 0, S::SQUARE_CUT, true, false},
        {2, 0, 3.0f, RH, 40, S::BYE_AREA, false, true},
        {2, 0, 3.0f, RH, 41, S::LEG_GLANCE, false, true},
        {3, 0, 3.0f, RH, 0, S::LEG_GLANCE, false, false},
        {3, 0, 3.01f, RH, 0, S::PULL, false, false},
        {3, -1, 2.2f, RH, 0, S::HOOK, false, false},
        {3, -1, 2.21f, RH, 0, S::PULL, false, false},
        {3, 2, 2.5f, RH, 0, S::PULL, true, false},
        {4, 0, 0.0f, RH, 20, S::SKIP_SHOT, false, true},
        {4, 0, 0.0f, RH, 21, S::PULL_BOUNCE, false, true},
        {4, 0, 3.5f, RH, 30, S::LEG_GLANCE_BOUNCE, false, true},
        {4, 0, 3.5f, RH, 31, S::SKIP_SHOT, false, true},
        {4, -2, -5.0f, RH, 0, S::SKIP_SHOT, false, false},
        {0, -2, -3.0f, RH, 50, S::COVER_DRIVE, true, true},
        {0, -2, -3.0f, RH, 51, S::SQUARE_CUT, true, true},
        {0, 1, -3.5f, RH, 25, S::COVER_DRIVE, false, true},
        {0, 1, -3.5f, RH, 26, S::SQUARE_CUT, false, true},
        {1, 1, -3.5f, RH, 0, S::SQUARE_CUT, false, false},
        {1, 2, -2.0f, RH, 0, S::COVER_DRIVE, true, false},
        {1, -1, 5.0f, RH, 30, S::BYE_AREA, false, true},
        // a left-hander is looked up mirrored
        {2, 2, 0.1f, LH, 0, S::LATE_CUT, true, false},
        {2, 2, 4.0f, LH, 0, S::SQUARE_CUT, true, false},
        {2, 2, 4.01f, LH, 0, S::SKIP_SHOT, false, false},
        // outside the table: no shot and no draw
        {2, 3, 0.0f, RH, 0, S::NONE, false, false},
        {5, 0, 0.0f, RH, 0, S::NONE, false, false},
        {-1, 0, 0.0f, RH, 0, S::NONE, false, false},
    };
    for (const AiCase& c : cases) {
        int draws = 0;
        const ComputerShot got = ComputerShotTable::choose(c.length, c.spin, c.x, c.hand, [&] {
            ++draws;
            return c.r;
        });
        EXPECT_EQ(got.shot, c.shot) << "L=" << c.length << " s=" << c.spin << " x=" << c.x;
        EXPECT_EQ(got.keepsHitPosition, c.keep) << "L=" << c.length << " s=" << c.spin << " x=" << c.x;
        EXPECT_EQ(got.drew, c.drew);
        // The callback's own count is checked as well as the drew flag. A cell with one outcome
        // must not draw at all, since a needless draw would shift every later number of a seeded
        // or scripted sequence.
        EXPECT_EQ(draws, c.drew ? 1 : 0);
    }
}

TEST(ComputerShots, NeverAShortBallFormOfAFullBallAndNeverOutsideTheEnumeration) {
    // Every cell names a real state; full lengths never name a bouncing shot.
    for (int L = 0; L <= 4; ++L) {
        for (int s = -2; s <= 2; ++s) {
            for (float x = -6.0f; x <= 6.0f; x += 0.05f) {
                // The draw limits in the cases above lie between 20 and 50, so 0 and 99 reach both
                // outcomes of such a cell.
                for (int r : {0, 99}) {
                    const ComputerShot c = ComputerShotTable::choose(L, s, x, RH, [r] { return r; });
                    ASSERT_NE(c.shot, S::NONE);
                    const int v = static_cast<int>(c.shot);
                    // Allowed are the values 0 to 13, 18, and the odd ones from 41 to 51. The
                    // check after it keeps lengths 0 to 2 at 18 or below, which leaves the upper
                    // group to lengths 3 and 4.
                    EXPECT_TRUE(v <= 13 || v == 18 || (v >= 41 && v <= 51 && v % 2 == 1)) << v;
                    if (L <= 2) EXPECT_LE(v, 18);
                }
            }
        }
    }
}

// ---- the shot buttons -------------------------------------------------------------

struct ButtonCase {
    BATSMAN_TYPE hand;
    // Passed to the layout in this order, after the hand.
    bool back, fun, bouncer;
    std::vector<S> shots;  // first shot of each button, in drawing order
    std::vector<int> dirs;
};

TEST(ShotButtons, LayoutsPerHandViewAndMode) {
    const std::vector<ButtonCase> cases = {
        {RH, false, false, false,
         {S::LATE_CUT, S::FRONTFOOT_COVER_DRIVE, S::STRAIGHT_DRIVE, S::SCOOP, S::PULL, S::STRAIGHT_DRIVE},
         {4, 5, 7, 0, 9, 7}},
        {RH, false, false, true,
         {S::UPPER_CUT, S::FRONTFOOT_COVER_DRIVE, S::STRAIGHT_DRIVE, S::SCOOP, S::PULL, S::STRAIGHT_DRIVE},
         {5, 5, 7, 0, 9, 7}},
        {LH, false, false, true,
         {S::UPPER_CUT, S::FRONTFOOT_COVER_DRIVE, S::STRAIGHT_DRIVE, S::LEG_GLANCE, S::PULL, S::STRAIGHT_DRIVE},
         {9, 9, 7, 6, 5, 7}},
        {RH, true, false, false,
         {S::COVER_DRIVE, S::OFF_DRIVE, S::SCOOP, S::BIG_SHOT, S::PULL, S::SCOOP},
         {6, 5, 12, 8, 9, 0}},
        {LH, true, false, false,
         {S::STRAIGHT_DRIVE, S::OFF_DRIVE, S::SCOOP, S::BIG_SHOT, S::PULL, S::STRAIGHT_DRIVE},
         {8, 9, 12, 6, 5, 8}},
        // hit-and-score: back view, right-hander, four buttons whatever is asked
        {LH, false, true, false, {S::COVER_DRIVE, S::OFF_DRIVE, S::BIG_SHOT, S::PULL}, {0, 1, 8, 8}},
    };
    for (const ButtonCase& c : cases) {
        const auto buttons = BattingButtons::layout(c.hand, c.back, c.fun, c.bouncer);
        // The count has to match before the loop, which indexes the expected lists by button.
        ASSERT_EQ(buttons.size(), c.shots.size());
        for (size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i].shot, c.shots[i]) << i;
            EXPECT_EQ(buttons[i].direction, c.dirs[i]) << i;
            EXPECT_FLOAT_EQ(buttons[i].visible.width, 42.0f);
            // The area that takes the finger is much wider than the drawn button, 120 against 42.
            EXPECT_FLOAT_EQ(buttons[i].touchArea.width, 120.0f);
            EXPECT_FLOAT_EQ(buttons[i].touchArea.height, 110.0f);
        }
    }
    // Front-view rows sit tempX higher; the two-shot buttons name their second shot.
    const auto front = BattingButtons::layout(RH, false, false, false);
    EXPECT_FLOAT_EQ(front[0].visible.y, 155.0f);
    EXPECT_FLOAT_EQ(front[0].touchArea.y, 125.0f);
    EXPECT_FLOAT_EQ(front[2].visible.y, 400.0f);
    // This button holds two shots, each with its own direction: STRAIGHT_DRIVE with 7 and
    // OFF_DRIVE with 6.
    EXPECT_EQ(front[2].secondShot, S::OFF_DRIVE);
    EXPECT_EQ(front[2].secondDirection, 6);
    EXPECT_EQ(front[3].secondShot, S::LEG_GLANCE);
    EXPECT_EQ(front[3].secondDirection, 10);
}

}  // namespace
