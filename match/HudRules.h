#pragma once

#include <string>

#include "progression/STORE.h"
#include "shell/IMAGE_TYPE.h"

class GameManager;

// The numbers and texts of the in-match HUD, free of drawing: the loft
// payment, the score strip's strings, the objective, the power-up buttons'
// places and pictures, the field-setting cycle.
class HudRules {
public:
    // What the loft of one ball is paid with.
    enum class LoftCharge { LeaguePowerUp, WeeklyPowerUp, PowerUp, Coins, Free };
    static constexpr int kLoftCoins = 200;

    struct Wallet {
        int Total_Coins = 0;
        int Total_PowerUp = 0;
        int Weekly_Total_PowerUp = 0;
        int ZCT_Total_PowerUp = 0;
    };
    // Charges the wallet once and says how.
    static LoftCharge payLoft(Wallet& wallet, bool weekly, bool leagueSeason);
    // Whether the loft toggle is offered: the player can pay or nearly.
    static bool canOfferLoft(const Wallet& wallet, bool weekly, bool leagueSeason);
    // The same for the game-wide wallet and mode.
    static Wallet walletOf(const GameManager& gm);
    static bool canOfferLoft(const GameManager& gm);

    static std::string strikerLabel(const std::string& name, int runs, int balls);
    static std::string nonStrikerLabel(const std::string& name, int runs, int balls);
    static std::string scoreLabel(const std::string& country, int runs, int wickets, int overs, int balls);
    static int ballsRemaining(int totalOvers, int oversDone, int goodBalls);
    static std::string objectiveLabel(int target, int runs, int ballsRemaining);
    static std::string funCurrentLabel(int balls, int runs);
    static std::string funBestLabel(int balls, int runs);

    static float powerUpButtonX(int index) { return 900.0f - 55.0f * static_cast<float>(index); }
    static IMAGE_TYPE powerUpPicture(STORE value, bool active);
    static IMAGE_TYPE portrait(bool left, int playerId);
    static int nextFieldingIndex(int index) { return index + 1 >= 10 ? 0 : index + 1; }
};
