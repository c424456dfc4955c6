#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "field/Banners.h"
#include "tests/field/umpire/MatchSceneShot.h"

namespace {

// A headless picture of the bowler-to-batsman plate risen over the pitch
// view, written to the build folder.
TEST(BowlerPlateShot, TheBowlerToBatsmanPlateOverThePitchView) {
    MatchSceneShot s;
    ASSERT_TRUE(s.toPitchView());
    const std::vector<uint8_t> pitch = s.h.renderPixels();
    ASSERT_FALSE(pitch.empty());

    Banners* banners = Banners::SharedInstance();
    ASSERT_NE(banners, nullptr);
    banners->DisplayBanner(BANNERS::BANNER_BOWLER_TO_BATSMAN_DETAILS);
    s.h.runFrames(30);  // risen to its limit and holding
    const mvz::DrawCommand* plate = s.h.findTexture("TEX_HUD_BATSMANDETAILS");
    ASSERT_NE(plate, nullptr);
    EXPECT_FLOAT_EQ(plate->rect.y, 515.0f);
    EXPECT_NE(s.h.findTextContaining(" To "), nullptr);

    const std::string path = std::string(MVZ_BINARY_DIR) + "/plate_bowler_to_batsman.png";
    std::filesystem::remove(path);
    ASSERT_TRUE(s.h.saveScreenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    const std::vector<uint8_t> shot = s.h.renderPixels();
    EXPECT_GT(MatchSceneShot::changedPixels(pitch, shot, 240, 525, 500, 100), 500 * 100 / 2);
}

}  // namespace
