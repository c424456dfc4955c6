/*
 * Checks the HUD's rules by plain calls to HudRules, with no match booted. The loft tests share a
 * wallet of four counts, in the order coins, plain power-ups, weekly power-ups, league power-ups.
 * One test fixes what a loft costs, the next when it is offered, and the two use different coin
 * limits. The rest pin exact label strings, button places, pictures and index wrapping.
 */
#include <gtest/gtest.h>

#include "match/HudRules.h"

using H = HudRules;
using Charge = HudRules::LoftCharge;

// The mode's own power-up is taken first, then the plain one, then 200 coins, and otherwise the
// shot is free. The modes differ when their own count is empty: the league falls back to the plain
// count, while the weekly skips it and goes on to coins.
TEST(LoftPayment, FirstCaseThatApplies) {
    struct Case {
        const char* what;
        H::Wallet before;
        bool weekly;
        bool league;
        Charge charge;
        H::Wallet after;
    };
    const Case cases[] = {
        {"coins only", {250, 0, 0, 0}, false, false, Charge::Coins, {50, 0, 0, 0}},
        {"too few coins: free", {150, 0, 0, 0}, false, false, Charge::Free, {150, 0, 0, 0}},
        {"exactly 200 coins", {200, 0, 0, 0}, false, false, Charge::Coins, {0, 0, 0, 0}},
        {"a power-up before coins", {5000, 2, 0, 0}, false, false, Charge::PowerUp, {5000, 1, 0, 0}},
        {"league power-up in the league", {5000, 2, 0, 3}, false, true, Charge::LeaguePowerUp, {5000, 2, 0, 2}},
        {"league power-ups do not pay a quick match", {500, 0, 0, 3}, false, false, Charge::Coins, {300, 0, 0, 3}},
        {"weekly power-up in the weekly", {500, 4, 1, 0}, true, false, Charge::WeeklyPowerUp, {500, 4, 0, 0}},
        {"weekly without weekly power-ups pays coins", {500, 4, 0, 0}, true, false, Charge::Coins, {300, 4, 0, 0}},
        {"league with none left uses the plain count", {500, 1, 0, 0}, false, true, Charge::PowerUp, {500, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // payLoft changes the wallet it is given, so each row works on a copy. All four counts are
        // then compared, which also catches a charge taken from the wrong one.
        H::Wallet w = c.before;
        EXPECT_EQ(H::payLoft(w, c.weekly, c.league), c.charge) << c.what;
        EXPECT_EQ(w.Total_Coins, c.after.Total_Coins) << c.what;
        EXPECT_EQ(w.Total_PowerUp, c.after.Total_PowerUp) << c.what;
        EXPECT_EQ(w.Weekly_Total_PowerUp, c.after.Weekly_Total_PowerUp) << c.what;
        EXPECT_EQ(w.ZCT_Total_PowerUp, c.after.ZCT_Total_PowerUp) << c.what;
    }
}

// The offer starts at 100 coins though the price is 200, so with 100 to 199 coins the loft is
// offered and then costs nothing.
TEST(LoftPayment, OfferedWhenThePlayerCanPayOrNearly) {
    EXPECT_TRUE(H::canOfferLoft({150, 0, 0, 0}, false, false));
    EXPECT_TRUE(H::canOfferLoft({100, 0, 0, 0}, false, false));
    EXPECT_FALSE(H::canOfferLoft({99, 0, 0, 0}, false, false));
    EXPECT_TRUE(H::canOfferLoft({0, 1, 0, 0}, false, false));
    EXPECT_FALSE(H::canOfferLoft({0, 0, 0, 2}, false, false));
    EXPECT_TRUE(H::canOfferLoft({0, 0, 0, 2}, false, true));
    EXPECT_TRUE(H::canOfferLoft({0, 0, 2, 0}, true, false));
}

TEST(ScoreStrip, Strings) {
    EXPECT_EQ(H::strikerLabel("R. Ashcombe", 34, 21), "R. Ashcombe*   34[21]");
    EXPECT_EQ(H::nonStrikerLabel("T. Vell", 0, 0), "T. Vell    0[0]");
    EXPECT_EQ(H::scoreLabel("MVZ", 112, 3, 14, 5), "MVZ  112/3   Overs 14.5");
    // 5 overs are 30 balls, and 2.4 overs bowled are 16, which leaves 14.
    EXPECT_EQ(H::ballsRemaining(5, 2, 4), 14);
    EXPECT_EQ(H::objectiveLabel(150, 112, 14), "Objective : 38 in 14");
    // The target is already passed by 10, and the label shows 0 rather than -10.
    EXPECT_EQ(H::objectiveLabel(150, 160, 3), "Objective : 0 in 3");
    EXPECT_EQ(H::funCurrentLabel(7, 23), "CURRENT : 7/23");
    EXPECT_EQ(H::funBestLabel(12, 40), "YOUR BEST :  12/40");
}

TEST(PowerUpButtons, PlacesPicturesAndFieldCycle) {
    // Each further button sits 55 to the left: 900 - 2 * 55 = 790.
    EXPECT_FLOAT_EQ(H::powerUpButtonX(0), 900.0f);
    EXPECT_FLOAT_EQ(H::powerUpButtonX(1), 845.0f);
    EXPECT_FLOAT_EQ(H::powerUpButtonX(2), 790.0f);
    EXPECT_EQ(H::powerUpPicture(STORE::SPRING_BAT, false), IMAGE_TYPE::BTN_SPRING_BAT_NORMAL);
    EXPECT_EQ(H::powerUpPicture(STORE::SPRING_BAT, true), IMAGE_TYPE::BTN_SPRING_BAT_ACTIVE);
    EXPECT_EQ(H::powerUpPicture(STORE::VAMPIRE_BATSMAN, false), IMAGE_TYPE::BTN_VAMPIRE_BATSMAN_NORMAL);
    EXPECT_EQ(H::powerUpPicture(STORE::FIRE_BALL, true), IMAGE_TYPE::BTN_FIRE_BALL_ACTIVE);
    EXPECT_EQ(H::powerUpPicture(STORE::BALL_MAD_UMPIRE, false), IMAGE_TYPE::BTN_BALL_MAD_UMPIRE_NORMAL);
    // The index counts from 0 and the picture names from 1, so index 10 is player 11.
    EXPECT_EQ(H::portrait(true, 0), IMAGE_TYPE::TEX_INGAME_HUD_LEFT_PLAYER_1);
    EXPECT_EQ(H::portrait(false, 10), IMAGE_TYPE::TEX_INGAME_HUD_RIGHT_PLAYER_11);
    // The field index runs from 0 to 9, and stepping on from 9 starts again at 0.
    EXPECT_EQ(H::nextFieldingIndex(9), 0);
    EXPECT_EQ(H::nextFieldingIndex(0), 1);
}
