#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "field/Effects.h"
#include "field/Umpire.h"
#include "tests/field/umpire/MatchSceneShot.h"

namespace {

// A headless picture of the "SIX" banner across the top of the pitch view,
// written to the build folder.
TEST(SixBannerShot, TheSixBannerOverThePitchView) {
    MatchSceneShot s;
    ASSERT_TRUE(s.toPitchView());
    const std::vector<uint8_t> pitch = s.h.renderPixels();
    ASSERT_FALSE(pitch.empty());

    Effects* effects = Effects::SharedInstance();
    ASSERT_NE(effects, nullptr);
    // The ball has cleared the rope: the umpire signals six and the banner goes up.
    Umpire::SharedInstance()->setUmpireDecisionTo(UMPIRE_DECISION::SIX);
    effects->DisplayEffect(EFFECTS::EFFECT_6_RUNS);
    s.h.runFrames(1);
    EXPECT_EQ(s.match->currentState, INGAME_STATES::UMPIRE_DECISION);
    const mvz::DrawCommand* banner = s.h.findTexture("TEX_EFFECT_6_RUNS");
    ASSERT_NE(banner, nullptr);
    EXPECT_FLOAT_EQ(banner->rect.width, 960.0f);

    const std::string path = std::string(MVZ_BINARY_DIR) + "/effect_banner_six.png";
    std::filesystem::remove(path);
    ASSERT_TRUE(s.h.saveScreenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    const std::vector<uint8_t> shot = s.h.renderPixels();
    // The banner covers the top 90 rows of the picture.
    EXPECT_GT(MatchSceneShot::changedPixels(pitch, shot, 0, 0, 960, 90), 960 * 90 / 2);
}

}  // namespace
