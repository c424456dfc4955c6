// The loading overlays: their frames, switching and placement.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/resources/Resources.h"
#include "shell/IGameLoading.h"
#include "shell/SpriteGUILoading.h"
#include "tests/support/GameHarness.h"

namespace {

// The full resource path used for registering and loading. Searches of the drawn commands use just
// its last part, "TestSheet".
const char* kSheet = "TEXTURES/TestSheet";

// Builds a 4 by 4 sheet of 512 pixels, so a cell is 128 pixels, stepping at 10 cells a second. The
// texture path has to be registered before the boot callback asks for the texture. The engine owns
// the returned component, so the pointer is good until its object is destroyed.
IGameLoading* addOverlay(mvz::GameHarness& h) {
    mvz::resources().registerTexturePath(kSheet, 512, 512);
    IGameLoading* overlay = nullptr;
    h.boot([&] {
        overlay = mvz::engine().createObject("Loading")->addComponent<IGameLoading>();
        overlay->LoadingIGame = mvz::resources().texture(kSheet);
        overlay->rowCount = 4;
        overlay->colCount = 4;
        overlay->framePerSeconds = 10;
    });
    return overlay;
}

TEST(LoadingOverlay, RegistersHiddenAndSwitchesOnlyOnChange) {
    mvz::GameHarness h;
    IGameLoading* overlay = addOverlay(h);
    EXPECT_EQ(IGameLoading::loadingManager(), overlay);
    EXPECT_FALSE(overlay->enabled());
    h.runFrames(1);
    // The component exists and a frame has run, yet nothing is drawn, because an overlay starts
    // disabled.
    EXPECT_EQ(h.findTexture("TestSheet"), nullptr);

    overlay->SetLoader(true);
    // The repeated call must leave the overlay shown; a toggle would hide it here.
    overlay->SetLoader(true);
    EXPECT_TRUE(overlay->enabled());
    // This call works on the same enabled state as SetLoader, so the SetLoader(false) that follows
    // finds the overlay already hidden and must change nothing.
    overlay->SetLoaderForZCT(false);
    EXPECT_FALSE(overlay->enabled());
    overlay->SetLoader(false);
    EXPECT_FALSE(overlay->enabled());

    // A second overlay does not replace the live one.
    IGameLoading* second = nullptr;
    h.boot([&] { second = mvz::engine().createObject("Loading2")->addComponent<IGameLoading>(); });
    EXPECT_EQ(IGameLoading::loadingManager(), overlay);
    mvz::engine().destroy(&overlay->gameObject());
    // The slot becomes empty even though the second overlay still exists: destroying the
    // registered one does not promote another.
    EXPECT_EQ(IGameLoading::loadingManager(), nullptr);
    (void)second;
}

TEST(LoadingOverlay, AnimatesOneCellPerStepOfTheFrameClock) {
    mvz::GameHarness h;
    IGameLoading* overlay = addOverlay(h);
    // The cell index is static and outlives a single overlay, so it is reset here to make the
    // frame count below start from a known point.
    IGameLoading::resetValue();
    overlay->SetLoader(true);
    h.runFrames(73);  // the clock advances 0.01 a frame: 0.73
    // 0.73 seconds at 10 cells a second is 7.3, cut down to cell 7. With four columns that is
    // column 3 (7 % 4) of row 1 (7 / 4).
    EXPECT_EQ(IGameLoading::index, 7);
    EXPECT_FLOAT_EQ(overlay->DisplayCordSprite.x, 478);
    const mvz::DrawCommand* cmd = h.findTexture("TestSheet");
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->depth, -100);
    ASSERT_TRUE(cmd->hasClip);
    // Inside the window's group the sheet is shifted to show cell 7.
    EXPECT_FLOAT_EQ(cmd->rect.x, 478 - 300);
    EXPECT_FLOAT_EQ(cmd->rect.y, 350 - 100);
    // The whole sheet is drawn, scaled so that one cell fills the 100 by 100 window: four cells of
    // 100 make 400. The clip then hides the other fifteen cells.
    EXPECT_FLOAT_EQ(cmd->rect.width, 400);
    EXPECT_FLOAT_EQ(cmd->rect.height, 400);
    EXPECT_EQ(cmd->clip, (mvz::Rect{478, 350, 100, 100}));

    // Hidden, it neither draws nor advances; shown again, it goes on.
    overlay->SetLoader(false);
    h.runFrames(10);
    EXPECT_EQ(h.findTexture("TestSheet"), nullptr);
    EXPECT_EQ(IGameLoading::index, 7);
    overlay->SetLoader(true);
    h.runFrames(8);
    // The clock goes on from 0.73 to 0.81, which gives cell 8. Had the ten hidden frames counted,
    // it would stand at 0.91 and show cell 9.
    EXPECT_EQ(IGameLoading::index, 8);
}

TEST(LoadingOverlay, WindowIsPlacedInTheReferenceSpace) {
    mvz::GameHarness h;
    // Twice 1024 by 768 on both axes, so the window at 478, 350 with side 100 must land at 956,
    // 700 with side 200.
    mvz::input().setScreenSize(2048, 1536);
    IGameLoading* overlay = addOverlay(h);
    overlay->SetLoader(true);
    h.runFrames(1);
    const mvz::DrawCommand* cmd = h.findTexture("TestSheet");
    ASSERT_NE(cmd, nullptr);
    const mvz::Rect window = cmd->screenClip();
    EXPECT_FLOAT_EQ(window.x, 956);
    EXPECT_FLOAT_EQ(window.y, 700);
    EXPECT_FLOAT_EQ(window.xMax(), 1156);
    EXPECT_FLOAT_EQ(window.yMax(), 900);
}

TEST(SpriteLoading, StartsFromTheFirstCellInItsWindow) {
    mvz::GameHarness h;
    mvz::resources().registerTexturePath(kSheet, 300, 300);
    // A leftover from an earlier use. The value 0.01 after one frame, not 0.51, shows that the
    // wait time is reset before the first step is added.
    SpriteGUILoading::waitTime = 0.5f;
    SpriteGUILoading* sprite = nullptr;
    h.boot([&] {
        sprite = mvz::engine().createObject("Sprite")->addComponent<SpriteGUILoading>();
        sprite->spriteTexture = mvz::resources().texture(kSheet);
    });
    // The rectangle held right after creation; the first frame replaces it with the window that is
    // really used for drawing.
    EXPECT_EQ(sprite->DisplayCordSprite, (mvz::Rect{465, 500, 180, 180}));
    h.runFrames(1);
    EXPECT_EQ(sprite->DisplayCordSprite, (mvz::Rect{360, 350, 255, 189}));
    EXPECT_FLOAT_EQ(SpriteGUILoading::waitTime, 0.01f);
    const mvz::DrawCommand* cmd = h.findTexture("TestSheet");
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->depth, -50);
    // Three columns, each scaled to the window's width of 255, give a sheet 765 wide.
    EXPECT_FLOAT_EQ(cmd->rect.width, 3 * 255.0f);
}

}  // namespace
