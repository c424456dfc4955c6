/*
 * Works out the HUD's numbers and strings from plain values, keeping no state of its own. The loft
 * rules work on a Wallet, which walletOf() copies out of the GameManager, and the picture rules
 * step through consecutive IMAGE_TYPE values.
 */
#include "match/HudRules.h"

#include <algorithm>

#include "shell/GameManager.h"

// At most one balance drops per call: one power-up, or kLoftCoins coins. Free leaves the wallet as
// it was.
HudRules::LoftCharge HudRules::payLoft(Wallet& w, bool weekly, bool leagueSeason) {
    const bool powerUpCanPay = w.ZCT_Total_PowerUp > 0 || (weekly ? w.Weekly_Total_PowerUp > 0 : w.Total_PowerUp > 0);
    if (powerUpCanPay) {
        if (leagueSeason && w.ZCT_Total_PowerUp > 0) {
            w.ZCT_Total_PowerUp -= 1;
            return LoftCharge::LeaguePowerUp;
        }
        if (weekly && w.Weekly_Total_PowerUp > 0) {
            w.Weekly_Total_PowerUp -= 1;
            return LoftCharge::WeeklyPowerUp;
        }
        if (w.Total_PowerUp > 0) {
            w.Total_PowerUp -= 1;
            return LoftCharge::PowerUp;
        }
    }
    if (w.Total_Coins >= kLoftCoins) {
        w.Total_Coins -= kLoftCoins;
        return LoftCharge::Coins;
    }
    return LoftCharge::Free;
}

bool HudRules::canOfferLoft(const Wallet& w, bool weekly, bool leagueSeason) {
    // League and weekly power-ups count only in their own mode, and 100 coins are enough for the
    // offer.
    return w.Total_Coins > 99 || w.Total_PowerUp > 0 || (leagueSeason && w.ZCT_Total_PowerUp > 0) ||
           (weekly && w.Weekly_Total_PowerUp > 0);
}

HudRules::Wallet HudRules::walletOf(const GameManager& gm) {
    // This is a copy, so charging it leaves the GameManager's balances unchanged until the caller
    // writes them back.
    return {gm.Total_Coins, gm.Total_PowerUp, gm.Weekly_Total_PowerUp, gm.ZCT_Total_PowerUp};
}

bool HudRules::canOfferLoft(const GameManager& gm) {
    return canOfferLoft(walletOf(gm), gm.isPlayingWeekly_Tournament, gm.isPlayingZCT);
}

std::string HudRules::strikerLabel(const std::string& name, int runs, int balls) {
    return "" + name + "*   " + std::to_string(runs) + "[" + std::to_string(balls) + "]";
}

std::string HudRules::nonStrikerLabel(const std::string& name, int runs, int balls) {
    // Four spaces stand where the striker's label has a star and three spaces, so both labels keep
    // the same length.
    return "" + name + "    " + std::to_string(runs) + "[" + std::to_string(balls) + "]";
}

std::string HudRules::scoreLabel(const std::string& country, int runs, int wickets, int overs, int balls) {
    return country + "  " + std::to_string(runs) + "/" + std::to_string(wickets) + "   Overs " + std::to_string(overs) +
           "." + std::to_string(balls);
}

int HudRules::ballsRemaining(int totalOvers, int oversDone, int goodBalls) {
    // With 5 overs in all, 2 done and 3 good balls bowled, 6 * 3 - 3 = 15 remain.
    return 6 * (totalOvers - oversDone) - goodBalls;
}

std::string HudRules::objectiveLabel(int target, int runs, int balls) {
    return "Objective : " + std::to_string(std::max(0, target - runs)) + " in " + std::to_string(balls);
}

std::string HudRules::funCurrentLabel(int balls, int runs) {
    return "CURRENT : " + std::to_string(balls) + "/" + std::to_string(runs);
}

std::string HudRules::funBestLabel(int balls, int runs) {
    return "YOUR BEST :  " + std::to_string(balls) + "/" + std::to_string(runs);
}

IMAGE_TYPE HudRules::powerUpPicture(STORE value, bool active) {
    const int v = static_cast<int>(value);
    // Pictures lie in pairs, normal then active, in STORE order: value 2 when active is the first
    // picture plus 5.
    return static_cast<IMAGE_TYPE>(static_cast<int>(IMAGE_TYPE::BTN_SPRING_BAT_NORMAL) + 2 * v + (active ? 1 : 0));
}

IMAGE_TYPE HudRules::portrait(bool left, int playerId) {
    // Clamping keeps the result within the eleven portraits of one side.
    const int id = std::clamp(playerId, 0, 10);
    const IMAGE_TYPE first = left ? IMAGE_TYPE::TEX_INGAME_HUD_LEFT_PLAYER_1 : IMAGE_TYPE::TEX_INGAME_HUD_RIGHT_PLAYER_1;
    return static_cast<IMAGE_TYPE>(static_cast<int>(first) + id);
}
