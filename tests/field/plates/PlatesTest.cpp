/*
 * Puts the match screen's banners up one at a time and checks where their plates are drawn, what
 * they say and how long they stay. A test asks for a banner with DisplayBanner, then runs frames;
 * GuiPassDriver calls BannersGUI on the GUI pass while showBanner is set, and the test reads the
 * resulting draw commands. Motion is measured in passes by edgePerPass and cut into slide in, hold
 * and slide out by phasesOf. Slides move a fixed step per pass while holds last a stretch of game
 * time, so the expected counts rest on the harness's 60 frames per second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "tests/field/umpire/FieldFixture.h"
#include "tests/field/umpire/GuiPassDriver.h"

namespace {

// Adds known figures to the field scene, so that the exact text of a plate can be searched for:
// the striker has 12 runs off 9 balls, and the bowler's 2 overs and 3 balls must read as "2.3".
struct PlateFixture : FieldFixture {
    PlateFixture() {
        // The base constructor has already built the field objects; this second boot adds the
        // driver to them. Without it no GUI pass would call BannersGUI and the draw list would
        // stay empty.
        h.boot([] { mvz::engine().createObject("Pass")->addComponent<GuiPassDriver>(); });
        h.runFrames(1);
        striker->BatsmanRuns = 12;
        striker->BallsPlayed = 9;
        striker->Fours = 2;
        striker->Sixes = 1;
        bowlerRecord->OverCount = 2;
        bowlerRecord->goodBallsThrown = 3;
        bowlerRecord->BowlerRuns = 17;
        bowlerRecord->Wickets = 1;
        bowlerRecord->BowlerExtras = 2;
    }
    // The plate's background as drawn in the last pass, or null.
    const mvz::DrawCommand* plate(const char* background) const { return h.findTexture(background); }
};

constexpr const char* kRight = "TEX_HUD_PLAYER_DETAIL_BOARD";
constexpr const char* kBottom = "TEX_HUD_BATSMANDETAILS";
constexpr const char* kLive = "TEX_QUICKMATCH_POPUP";

// The plate's leading edge on each pass, from the first pass to the pass on
// which nothing is drawn any more.
std::vector<float> edgePerPass(PlateFixture& f, const char* background, bool bottom, int maxPasses = 2000) {
    std::vector<float> out;
    // The cap ends the loop for a plate that never leaves; the longest plate measured here needs
    // about 403 passes.
    for (int i = 0; i < maxPasses; ++i) {
        // The frame runs before the look, so the first entry is the first pass after the request,
        // still at the starting edge.
        f.h.runFrames(1);
        const mvz::DrawCommand* c = f.plate(background);
        if (c == nullptr) break;
        out.push_back(bottom ? c->rect.y : c->rect.x);
    }
    return out;
}

// Lengths of the three phases in passes. The pass that first reaches the limit is counted in "in",
// so "hold" counts the passes after it that stay there.
struct Phases {
    int in = 0, hold = 0, out = 0;
    float limitEdge = 0;
};

// Splits a run of edges into the slide in, the hold at the limit and the slide out.
Phases phasesOf(const std::vector<float>& edges, float start, float step) {
    // Needs a run whose first edge equals start, because the limit is read from the last edge that
    // matched. Exact float comparison works here: the edges are whole multiples of 5, which a
    // float holds without rounding.
    Phases p;
    size_t i = 0;
    while (i < edges.size() && edges[i] == start - step * static_cast<float>(i)) ++i;
    p.in = static_cast<int>(i);
    p.limitEdge = edges[i - 1];
    while (i < edges.size() && edges[i] == p.limitEdge) {
        ++i;
        ++p.hold;
    }
    // Whatever follows the hold counts as the slide out, without a check of its step; the callers
    // check the total and, for the opening plate, the last edge.
    for (; i < edges.size(); ++i) ++p.out;
    return p;
}

TEST(SlidingPlates, OpeningPlateSlidesInFromTheRightHoldsThreeSecondsAndOut) {
    PlateFixture f;
    f.banners->DisplayBanner(BANNERS::BANNER_OPENING_BATSMEN);
    // One entry per drawn pass, about 403 in all: 111 in, 181 held and 111 out.
    const std::vector<float> xs = edgePerPass(f, kRight, false);
    ASSERT_FALSE(xs.empty());
    EXPECT_FLOAT_EQ(xs.front(), 960.0f);
    const Phases p = phasesOf(xs, 960.0f, 5.0f);
    EXPECT_EQ(p.in, 111);         // drawn at 960, 955, ... 410: 110 steps in
    EXPECT_FLOAT_EQ(p.limitEdge, 410.0f);
    // 3.0 s at 60 frames per second is 180 passes, plus one on which the timer is seen to have run
    // out; the tolerance absorbs rounding in the summed frame times.
    EXPECT_NEAR(p.hold, 181, 1);  // held at 410 for 3.0 s of game time
    EXPECT_EQ(p.out, 111);        // 111 steps out, to 965; the next pass draws nothing
    EXPECT_FLOAT_EQ(xs.back(), 965.0f);
    EXPECT_FALSE(f.banners->showBanner);
    // The plate takes itself down: once it has left the screen the banner state is back to none
    // without another DisplayBanner call.
    EXPECT_EQ(f.banners->currentBanner, BANNERS::NONE);
    const mvz::DrawCommand* c = nullptr;
    // One more frame shows that the plate stays away and does not start a second round.
    f.h.runFrames(1);
    c = f.plate(kRight);
    EXPECT_EQ(c, nullptr);
}

TEST(SlidingPlates, BottomPlatesRiseHoldBrieflyAndSink) {
    // The three plates share one background and one motion, so the same numbers must hold for
    // each; a fresh fixture per plate keeps the runs apart.
    for (BANNERS b : {BANNERS::BANNER_BATSMAN_DETAILS, BANNERS::BANNER_BOWLER_TO_BATSMAN_DETAILS,
                      BANNERS::BANNER_BOWLER_DETAILS}) {
        SCOPED_TRACE(Banners::bannerName(b));
        PlateFixture f;
        f.banners->DisplayBanner(b);
        const std::vector<float> ys = edgePerPass(f, kBottom, true);
        ASSERT_FALSE(ys.empty());
        EXPECT_FLOAT_EQ(ys.front(), 640.0f);
        // The y axis points down: rising means a falling y, which is why the same descending
        // pattern fits as for the plate from the right.
        const Phases p = phasesOf(ys, 640.0f, 5.0f);
        EXPECT_EQ(p.in, 26);         // 640 up to 515: 25 steps
        // 1.4 s times 60 is 84 passes, plus the one that ends the hold.
        EXPECT_NEAR(p.hold, 85, 1);  // at y 515 for 1.4 s
        // From 520 down to 645, one step past the starting edge, as with the opening plate: (645 -
        // 515) / 5 = 26.
        EXPECT_EQ(p.out, 26);
        EXPECT_FLOAT_EQ(*std::min_element(ys.begin(), ys.end()), 515.0f);
        EXPECT_EQ(f.plate(kRight), nullptr);
        EXPECT_FALSE(f.banners->showBanner);
    }
}

TEST(SlidingPlates, ThePlateRectanglesAndTheirContent) {
    PlateFixture f;
    f.banners->DisplayBanner(BANNERS::BANNER_BOWLER_TO_BATSMAN_DETAILS);
    // The limit is reached on pass 26 and held for about 85 more, so pass 40 is well inside the
    // hold and the rectangle is at rest.
    f.h.runFrames(40);  // risen and holding
    const mvz::DrawCommand* bg = f.plate(kBottom);
    ASSERT_NE(bg, nullptr);
    EXPECT_FLOAT_EQ(bg->rect.x, 230.0f);
    EXPECT_FLOAT_EQ(bg->rect.y, 515.0f);
    EXPECT_FLOAT_EQ(bg->rect.width, 530.0f);
    EXPECT_FLOAT_EQ(bg->rect.height, 124.0f);
    const mvz::DrawCommand* names = f.h.findText("T. Vasko To K. Darnel");
    ASSERT_NE(names, nullptr);
    // Text positions are written as plate origin plus offset, because the content has to travel
    // with the plate.
    EXPECT_FLOAT_EQ(names->rect.x, 230.0f + 105.0f);
    EXPECT_FLOAT_EQ(names->rect.y, 515.0f + 50.0f);
    EXPECT_EQ(names->fontSize, 24);
    EXPECT_NEAR(names->color.r, 0.96f, 1e-3);
    EXPECT_TRUE(names->hasClip);
    // The search text includes tabs and runs of spaces. The bowler's own plate below spaces the
    // same figures differently and uses a smaller font, so the two strings are not
    // interchangeable.
    const mvz::DrawCommand* figures = f.h.findText("Overs : 2.3 \t  Runs: 17 \t  Wicket : 1 \tExtras : 2");
    ASSERT_NE(figures, nullptr);
    EXPECT_EQ(figures->fontSize, 20);
    EXPECT_FLOAT_EQ(figures->rect.x, 230.0f + 60.0f);

    PlateFixture g;
    g.banners->DisplayBanner(BANNERS::BANNER_BATSMAN_DETAILS);
    g.h.runFrames(30);
    // Runs come first and balls faced follow in brackets, from the 12 and 9 set by the fixture.
    EXPECT_NE(g.h.findText("K. Darnel\tNot out\t12(9)"), nullptr);
    EXPECT_NE(g.h.findText("4's : 2               6's : 1"), nullptr);

    PlateFixture k;
    k.banners->DisplayBanner(BANNERS::BANNER_BOWLER_DETAILS);
    k.h.runFrames(30);
    const mvz::DrawCommand* line = k.h.findText("Overs : 2.3 \t  Runs: 17 \t Wicket : 1 \t\tExtras : 2");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->fontSize, 16);
}

TEST(SlidingPlates, OpeningPlateShowsBothBatsmenAndTheBattingSidesFlag) {
    PlateFixture f;
    f.match->isPlayerBatting = false;
    f.banners->DisplayBanner(BANNERS::BANNER_OPENING_BATSMEN);
    // This plate needs 111 passes to reach x 410 and then holds for about 181, so pass 120 finds
    // it standing still.
    f.h.runFrames(120);
    const mvz::DrawCommand* bg = f.plate(kRight);
    ASSERT_NE(bg, nullptr);
    EXPECT_FLOAT_EQ(bg->rect.x, 410.0f);
    EXPECT_FLOAT_EQ(bg->rect.y, 443.0f);
    EXPECT_FLOAT_EQ(bg->rect.width, 551.0f);
    EXPECT_FLOAT_EQ(bg->rect.height, 210.0f);
    EXPECT_NE(f.h.findText("K. Darnel"), nullptr);
    EXPECT_NE(f.h.findText("R. Imsley"), nullptr);
    const mvz::DrawCommand* flags = f.h.findTexture("TEX_COUNTRY_FLAG_SMALL");
    ASSERT_NE(flags, nullptr);
    // Without a game-wide object the row is 0: the strip starts at the group's top.
    EXPECT_FLOAT_EQ(flags->rect.x, 410.0f + 58.0f);
    EXPECT_FLOAT_EQ(flags->rect.y, 443.0f + 97.0f);
    EXPECT_FLOAT_EQ(flags->rect.height, 446.0f);
    ASSERT_TRUE(flags->hasClip);
    // The clip is one eighth of the strip's height, 446 / 8 = 55.75, so a single row of the flag
    // strip shows through it.
    EXPECT_FLOAT_EQ(flags->clip.height, 55.75f);
}

TEST(SlidingPlates, ANewRequestRestartsFromTheEdgeAtItsOwnPosition) {
    PlateFixture f;
    f.banners->DisplayBanner(BANNERS::BANNER_OPENING_BATSMEN);
    // Pass 50 catches the first plate in mid-slide, at 960 - 49 * 5 = 715.
    f.h.runFrames(50);
    f.banners->DisplayBanner(BANNERS::BANNER_BATSMAN_DETAILS);
    f.h.runFrames(1);
    EXPECT_EQ(f.plate(kRight), nullptr);
    ASSERT_NE(f.plate(kBottom), nullptr);
    // The slide begins again at the bottom plate's own start; progress carried over from the
    // interrupted plate would put it higher.
    EXPECT_FLOAT_EQ(f.plate(kBottom)->rect.y, 640.0f);
}

TEST(SlidingPlates, UmpireAndQuickMatchPlatesTakeThePreviousPosition) {
    PlateFixture f;
    f.banners->DisplayBanner(BANNERS::BANNER_BATSMAN_DETAILS);
    // No frame runs between the two requests. The quick-match plate names no side of its own, so
    // it must appear at the bottom, where the batsman plate would have been.
    f.banners->DisplayBanner(BANNERS::BANNER_QUICKMATCH);
    f.h.runFrames(30);
    EXPECT_NE(f.plate(kBottom), nullptr);
    EXPECT_EQ(f.plate(kRight), nullptr);
    EXPECT_NE(f.h.findText("Quick Match summ"), nullptr);

    // Going through NONE is what lets the next plate come from the right; asked for directly, the
    // umpire plate would inherit the bottom position.
    f.banners->DisplayBanner(BANNERS::NONE);
    f.banners->DisplayBanner(BANNERS::BANNER_UMPIRE_DETAILS);
    f.h.runFrames(120);
    EXPECT_NE(f.plate(kRight), nullptr);  // NONE cleared the bottom flag
    EXPECT_EQ(f.plate(kBottom), nullptr);
    EXPECT_NE(f.h.findText("UMPIRE"), nullptr);
    EXPECT_NE(f.h.findText(Banners::kUmpireName), nullptr);
}

TEST(SlidingPlates, NothingIsDrawnAfterNoneOrBeforeAnyPlate) {
    PlateFixture f;
    // Called by hand, outside the driver's showBanner check, to prove that drawing with nothing
    // requested is harmless.
    f.banners->BannersGUI();  // no content ever bound
    f.h.runFrames(1);
    EXPECT_TRUE(f.h.drawList().commands.empty());
    f.banners->DisplayBanner(BANNERS::BANNER_BATSMAN_DETAILS);
    f.h.runFrames(3);
    f.banners->DisplayBanner(BANNERS::NONE);
    EXPECT_FALSE(f.banners->showBanner);
    // The slide's progress is cleared too, so a later plate does not start part of the way in.
    EXPECT_FLOAT_EQ(f.banners->playerPlateOffset, 0.0f);
    f.h.runFrames(2);
    EXPECT_TRUE(f.h.drawList().commands.empty());
}

TEST(SlidingPlates, APausedGameHoldsThePlateAtItsLimit) {
    PlateFixture f;
    f.banners->DisplayBanner(BANNERS::BANNER_BATSMAN_DETAILS);
    f.h.runFrames(30);
    mvz::time().setTimeScale(0.0f);
    // Five seconds is far beyond the 1.4 s hold. Passes go on while the game is paused, so a hold
    // counted in passes or in real time would have run out.
    f.h.runSeconds(5.0);
    ASSERT_NE(f.plate(kBottom), nullptr);
    EXPECT_FLOAT_EQ(f.plate(kBottom)->rect.y, 515.0f);
    // The scale belongs to the engine's clock and not to this fixture, so it is put back for
    // whatever runs next.
    mvz::time().setTimeScale(1.0f);
}

TEST(SlidingPlates, LiveStripSlidesWithoutHold) {
    PlateFixture f;
    f.banners->DisplayBanner(BANNERS::BANNERS_LIVEMATCH_DETAILS);
    f.h.runFrames(1);
    const mvz::DrawCommand* strip = f.plate(kLive);
    ASSERT_NE(strip, nullptr);
    EXPECT_FLOAT_EQ(strip->rect.x, 210.0f);
    EXPECT_FLOAT_EQ(strip->rect.width, 709.0f);
    EXPECT_FLOAT_EQ(strip->rect.height, 69.0f);
    EXPECT_TRUE(mvz::logger().hasCaptured(
        "BannersGUIliveMatchFlag>>True currentBanner >>>BANNERS_LIVEMATCH_DETAILS"));
    // A generous bound: the strip has to be gone after 401 passes in all. The exact length of its
    // slide is not measured.
    f.h.runFrames(400);
    EXPECT_FALSE(f.banners->showBanner);
    EXPECT_EQ(f.plate(kLive), nullptr);
}

TEST(SlidingPlates, BowlerToBatsmanPlateWithMissingRecords) {
    PlateFixture f;
    // The record goes before the request, so the plate has to be built without a bowler; his name
    // is left blank and the rest of the line is kept.
    f.bowler->BowlerObject.reset();
    f.banners->DisplayBanner(BANNERS::BANNER_BOWLER_TO_BATSMAN_DETAILS);
    f.h.runFrames(2);
    EXPECT_TRUE(mvz::logger().hasCaptured("bowler is  null"));
    EXPECT_NE(f.h.findText(" To K. Darnel"), nullptr);
    EXPECT_NE(f.plate(kBottom), nullptr);
    // Taken away while the plate is up: the new log line on the next frame shows that the records
    // are read again during the passes, not just when the plate is requested.
    f.batsman->BatsmanObject.reset();
    f.h.runFrames(1);
    EXPECT_TRUE(mvz::logger().hasCaptured("Batsman is  null"));
}

TEST(SlidingPlates, OversAreWholeOversAndATenthPerBall) {
    EXPECT_EQ(Banners::oversText(2.0f, 3), "2.3");
    // With no balls in the current over the fraction is dropped: "0", not "0.0".
    EXPECT_EQ(Banners::oversText(0.0f, 0), "0");
    EXPECT_EQ(Banners::oversText(4.0f, 5), "4.5");
    EXPECT_EQ(Banners::oversText(0.0f, 1), "0.1");
}

}  // namespace
