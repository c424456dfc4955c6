#include "shell/InGameCoin.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/PrefStore.h"

namespace {
// The player's coins. (The key "totalCoins" is written by nothing, so the
// counter would only ever show zeros.)
constexpr const char* kWalletKey = "Initial_coin";
}  // namespace

void InGameCoin::Start() {
    invokeRepeating("UpdateTotalCoinsTexture", [this] { UpdateTotalCoinsTexture(); }, 0.2f, 1.5f);
}

std::array<std::string, InGameCoin::kDigits> InGameCoin::DigitsOf(int coins) {
    const std::string text = coins > 0 ? std::to_string(coins) : "000000";
    std::array<std::string, kDigits> digits;
    for (int i = 0; i < kDigits; ++i) {
        const int len = static_cast<int>(text.size());
        digits[i] = i < len ? std::string(1, text[len - 1 - i]) : "0";
    }
    return digits;
}

void InGameCoin::UpdateTotalCoinsTexture() {
    const auto digits = DigitsOf(mvz::prefs().getInt(kWalletKey, 0));
    for (int i = 0; i < kDigits; ++i) {
        NumOfCoins[i] = digits[i];
        mvz::GameObject* digitObject = NumFonts[i].get();
        const TexturePtr& picture = numbers[digits[i][0] - '0'];
        if (!digitObject || !picture) continue;  // a missing object or picture is left as it is
        if (auto* renderer = digitObject->getComponent<mvz::MeshRenderer>()) renderer->material().setMainTexture(picture);
    }
}
