// Every label drawn during a whole scripted quick match and a whole
// hit-and-score game, laid out with the game's real font: none spills out of
// its rectangle or off the screen, and none wraps where its text has no line
// break of its own. The few rectangles too small for their own text at their
// size are listed, with what they hold, and kept to exactly those.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "platform/gui/Gui.h"
#include "platform/gui/TextLayout.h"
#include "tests/support/AutoMatch.h"
#include "tests/support/LabelFit.h"

namespace {

using automatch::AutoMatch;

struct Misfit {
    std::string why;
    int times = 0;
};

std::string describe(const mvz::DrawCommand& c) {
    const mvz::Rect r = c.screenRect();
    char buf[160];
    std::snprintf(buf, sizeof buf, " at (%.0f, %.0f, %.0f, %.0f) size %d", r.x, r.y, r.width, r.height, c.fontSize);
    return "\"" + c.text + "\"" + buf;
}

std::map<std::string, Misfit> play(const mvz::AutoPlayer::Options& options) {
    AutoMatch run(1, options);
    EXPECT_TRUE(run.h.useRealFont());
    EXPECT_TRUE(run.h.bootScene("MainMenu"));
    std::map<std::string, Misfit> found;
    const mvz::TextMeasurer& m = mvz::gui().textMeasurer();
    while (!run.player.finished()) {
        run.player.beforeFrame();
        run.h.runFrames(1);
        for (const mvz::DrawCommand& c : run.h.drawList().commands) {
            if (c.kind != mvz::DrawCommand::Kind::Text || c.text.empty()) continue;
            const std::string why = mvz::labelMisfit(c, m);
            if (why.empty()) continue;
            Misfit& f = found[describe(c)];
            f.why = why;
            ++f.times;
        }
    }
    EXPECT_TRUE(run.player.done()) << run.player.status();
    return found;
}

// Rectangles that cannot hold their own text at their own size, however it
// is drawn: the loss heading of the result screen needs about 294 units of
// the condensed face at size 65 and has 285.
const std::set<std::string> kTooSmallByDesign = {
    "\"YOU LOST\" at (347, 55, 285, 65) size 65",
};

// The misfits, less those the rectangles cannot avoid.
std::string list(const std::map<std::string, Misfit>& found) {
    std::string out;
    for (const auto& [label, f] : found)
        if (!kTooSmallByDesign.count(label)) out += "  " + label + ": " + f.why + "\n";
    return out;
}

TEST(LabelFit, AQuickMatchDrawsEveryLabelInsideItsRectangle) {
    const auto found = play({});
    EXPECT_EQ(list(found), "") << "labels that do not fit";
}

TEST(LabelFit, AHitAndScoreGameDrawsEveryLabelInsideItsRectangle) {
    mvz::AutoPlayer::Options o;
    o.game = mvz::AutoPlayer::Game::HitNScore;
    const auto found = play(o);
    EXPECT_EQ(list(found), "") << "labels that do not fit";
}

}  // namespace
