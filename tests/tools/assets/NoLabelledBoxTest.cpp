// A whole quick match, played from the main menu by the scripted player, on
// the build's pictures: no draw on any screen it passes (the main menu, the
// set-up screens, the batting and the bowling HUD, the result) falls back to
// a labelled box.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "platform/gui/Gui.h"
#include "platform/resources/Resources.h"
#include "tests/support/AutoMatch.h"

namespace {

using automatch::AutoMatch;

TEST(NoLabelledBox, AWholeQuickMatchDrawsOnlyPicturesOfItsOwn) {
    AutoMatch run(1);
    ASSERT_TRUE(run.h.bootScene("MainMenu"));
    std::map<std::string, std::set<std::string>> boxes;  // screen -> names drawn as boxes
    std::set<std::string> screens;
    while (!run.player.finished()) {
        run.player.beforeFrame();
        run.h.runFrames(1);
        const std::string screen = run.player.screens().empty() ? "" : run.player.screens().back();
        screens.insert(screen);
        for (const mvz::DrawCommand& c : run.h.drawList().commands) {
            if (c.kind != mvz::DrawCommand::Kind::Texture) continue;
            auto t = c.textureData ? c.textureData : mvz::resources().loadedTexture(c.texture);
            if (t && t->placeholder) boxes[screen].insert(t->label);
        }
    }
    ASSERT_TRUE(run.player.done()) << run.player.status();
    for (const char* s : {"MAIN_MENU", "SELECT_TEAM", "PLAY_MODE", "TOSS", "BATTING", "BOWLING", "GAME_DECISION"})
        EXPECT_TRUE(screens.count(s)) << "the match never showed " << s;
    std::string found;
    for (const auto& [screen, names] : boxes)
        for (const std::string& n : names) found += "  " + screen + ": " + n + "\n";
    EXPECT_TRUE(boxes.empty()) << "labelled boxes on screen:\n" << found;
}

}  // namespace
