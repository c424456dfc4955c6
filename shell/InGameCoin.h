#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/resources/Texture.h"

// A seven-digit coin counter made of digit pictures on seven scene objects
// (index 0 the units). It shows the player's wallet, refreshed every 1.5 s.
class InGameCoin : public mvz::Component {
public:
    using TexturePtr = std::shared_ptr<const mvz::Texture>;
    static constexpr int kDigits = 7;

    std::array<TexturePtr, 10> numbers{};
    std::array<mvz::Handle<mvz::GameObject>, 10> NumFonts{};
    std::array<std::string, 10> NumOfCoins{};

    // The digit pictures of the count read from the wallet.
    void UpdateTotalCoinsTexture();
    // The seven digit texts of a count, units first; zeros for 0 or less.
    static std::array<std::string, kDigits> DigitsOf(int coins);

    void Start() override;
};
