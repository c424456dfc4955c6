/*
 * Drives the two picture viewers through a headless game and reads back the draw commands they
 * record. Taps and swipes change the controller's currentValue, smoothValue glides after it, and
 * the viewers place their pictures by smoothValue, so a test either plays real input or sets
 * smoothValue directly. The fixture boots the game and registers the template; open() must then
 * run before showAt() or any use of ctrl, because it fills those pointers. The last test builds
 * the no-fade viewer by hand, without the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/gui/DrawList.h"
#include "shell/GameManager.h"
#include "shell/ImageDisplay.h"
#include "shell/ImageDisplayNoFade.h"
#include "shell/Images.h"
#include "shell/SwipeControl1.h"
#include "tests/support/GameHarness.h"

namespace {

// Draws of the pictures whose names start with `prefix`, in drawing order.
std::vector<const mvz::DrawCommand*> drawsOf(const mvz::DrawList& list, const std::string& prefix) {
    // The pointers refer into list.commands, so they hold only while that list is unchanged; fetch
    // them again after running more frames.
    std::vector<const mvz::DrawCommand*> out;
    for (const auto& cmd : list.commands) {
        const auto slash = cmd.texture.rfind('/');
        const std::string name = slash == std::string::npos ? cmd.texture : cmd.texture.substr(slash + 1);
        // rfind with position 0 can match only at the start, which makes this a prefix test on the
        // file name without its folder.
        if (cmd.kind == mvz::DrawCommand::Kind::Texture && name.rfind(prefix, 0) == 0) out.push_back(&cmd);
    }
    return out;
}

// The help screen's part: the game-wide object, the page set, then the viewer
// made from its template with the creator's counts.
class HelpViewer : public ::testing::Test {
protected:
    // options() is static because it runs while h is still being constructed.
    explicit HelpViewer(bool placeholders = true) : h(options(placeholders)) {}

    static mvz::GameHarness::Options options(bool placeholders) {
        mvz::GameHarness::Options o;
        o.placeholders = placeholders;
        o.builtAssets = placeholders;
        return o;
    }

    // Template and catalogue are registered before anything is instantiated, since open() looks
    // the viewer up by its template path.
    void SetUp() override {
        Images::RegisterTextureCatalogue();
        ImageDisplay::RegisterTemplate();
        h.boot([&] { gm = mvz::engine().createObject("GameManager")->addComponent<GameManager>(); });
        h.runFrames(1);
    }

    // helpCount picks the page set, 1 for batting and 2 for bowling. It is set before the viewer
    // is made because the controller already has its paging width, taken from the first page, when
    // this returns. maxValue is the last page index, so 8 pages give 7.
    void open(int helpCount, int pages) {
        gm->helpCount = helpCount;
        viewer = mvz::engine().instantiate(ImageDisplay::kTemplatePath);
        ImageDisplay::SharedInstance()->totalScreens = pages;
        SwipeControl1::SharedInstance()->maxValue = pages - 1;
        ctrl = viewer->getComponent<SwipeControl1>();
    }

    // Holds the controller at a position and draws one pass.
    void showAt(float s) {
        // With control enabled the frame below would ease smoothValue toward currentValue, and the
        // pass would be drawn at another position.
        ctrl->controlEnabled = false;
        ctrl->smoothValue = s;
        h.runFrames(1);
    }

    mvz::GameHarness h;
    GameManager* gm = nullptr;
    mvz::GameObject* viewer = nullptr;
    SwipeControl1* ctrl = nullptr;
};

TEST_F(HelpViewer, TemplateMakesTheViewerAndItsControllerFoundByTheLookups) {
    open(1, 8);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(mvz::engine().find("ImageDisplay(Clone)"), viewer);
    EXPECT_EQ(ImageDisplay::SharedInstance(), viewer->getComponent<ImageDisplay>());
    EXPECT_EQ(SwipeControl1::SharedInstance(), ctrl);
    EXPECT_FLOAT_EQ(ctrl->partWidth, 800.0f);  // the first batting page's width
    EXPECT_EQ(ctrl->maxValue, 7);
    EXPECT_EQ(ctrl->mouseRect, mvz::Rect(65, 100, 900, 500));
    // The two edge rectangles split the 900-pixel area in half: 65 + 450 = 515 is where the right
    // one begins.
    EXPECT_EQ(ctrl->leftEdgeRectForClickSwitch, mvz::Rect(65, 100, 450, 500));
    EXPECT_EQ(ctrl->rightEdgeRectForClickSwitch, mvz::Rect(515, 100, 450, 500));

    mvz::engine().destroy(mvz::engine().find("ImageDisplay(Clone)"));
    // Both lookups must be empty straight after destroy, before another frame runs.
    EXPECT_EQ(ImageDisplay::SharedInstance(), nullptr);
    EXPECT_EQ(SwipeControl1::SharedInstance(), nullptr);
    h.runFrames(1);
    EXPECT_TRUE(drawsOf(h.drawList(), "TEX_HELP_BATTING_").empty());
}

// The current page is the position rounded, with halves going to the even page. Its alpha is 1
// minus the distance to the position, and it slides 824 pixels per page from x 65. At 2.5 the
// current page is 2, half faded and 412 pixels to the left, while page 3 comes in 412 pixels to
// the right; at 3.5 the current page is 4 and page 3 is the one on the left.
TEST_F(HelpViewer, PagesFadeAndSlideWithTheEasedPosition) {
    open(1, 8);
    struct Case {
        float s;
        int current;
        float alpha, x;
        int neighbour;  // -1: none
        float neighbourAlpha, neighbourX;
    };
    const Case cases[] = {
        {0.0f, 0, 1.0f, 65.0f, -1, 0, 0},
        {-0.12f, 0, 0.88f, 65.0f + 0.12f * 824, -1, 0, 0},  // no page before the first
        {2.5f, 2, 0.5f, 65.0f - 412, 3, 0.5f, 65.0f + 412},
        {3.5f, 4, 0.5f, 65.0f + 412, 3, 0.5f, 65.0f - 412},
        {7.1f, 7, 0.9f, 65.0f - 0.1f * 824, -1, 0, 0},       // no page after the last
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.s);
        showAt(k.s);
        const auto pages = drawsOf(h.drawList(), "TEX_HELP_BATTING_");
        // An exact count also catches a page drawn outside the set or a neighbour drawn at a whole
        // position, where its alpha would be 0.
        ASSERT_EQ(pages.size(), k.neighbour < 0 ? 1u : 2u);
        const std::string current = "TEX_HELP_BATTING_" + std::to_string(k.current);
        const auto* cur = h.drawList().findTexture(current);
        ASSERT_NE(cur, nullptr);
        EXPECT_NEAR(cur->color.a, k.alpha, 1e-4);
        EXPECT_NEAR(cur->rect.x, k.x, 1e-2);
        EXPECT_EQ(cur->rect.y, 180.0f);
        EXPECT_EQ(cur->rect.width, 824.0f);
        EXPECT_EQ(cur->depth, -1);
        if (k.neighbour >= 0) {
            const auto* n = h.drawList().findTexture("TEX_HELP_BATTING_" + std::to_string(k.neighbour));
            ASSERT_NE(n, nullptr);
            EXPECT_NEAR(n->color.a, k.neighbourAlpha, 1e-4);
            EXPECT_NEAR(n->rect.x, k.neighbourX, 1e-2);
        }
    }
}

TEST_F(HelpViewer, DotsMarkTheCurrentPage) {
    open(1, 8);
    // 3.2 rounds to page 3, so the fourth dot is the marked one, at 379 + 87 = 466.
    showAt(3.2f);
    const auto current = drawsOf(h.drawList(), "TEX_HELP_DOTS");
    const auto others = drawsOf(h.drawList(), "TEX_HELP_DOTS_SPRITE");
    ASSERT_EQ(others.size(), 7u);
    ASSERT_EQ(current.size(), 8u);  // the prefix also matches the seven others
    // 24-pixel dots: the row starts at 475 - 8 x 24 / 2 and steps by 29.
    const mvz::DrawCommand* on = h.drawList().findTexture("TEX_HELP_DOTS");
    ASSERT_NE(on, nullptr);
    EXPECT_FLOAT_EQ(on->rect.x, 379.0f + 3 * 29);
    EXPECT_FLOAT_EQ(on->rect.y, 588.0f);
    EXPECT_FLOAT_EQ(on->rect.width, 8.0f);
    // Page 0 is not current here, so the first of the other dots is also the first in the row.
    EXPECT_FLOAT_EQ(others[0]->rect.x, 379.0f);
}

TEST_F(HelpViewer, BowlingShowsItsFivePagesOnly) {
    open(2, 5);
    // 4.4 lies between pages 4 and 5, so page 5 would be the neighbour if the count of five did
    // not end the set.
    showAt(4.4f);
    EXPECT_NE(h.drawList().findTexture("TEX_HELP_BOWLING_4"), nullptr);
    EXPECT_EQ(h.drawList().findTexture("TEX_HELP_BOWLING_5"), nullptr);  // exists, not shown
    EXPECT_EQ(drawsOf(h.drawList(), "TEX_HELP_DOTS_SPRITE").size(), 4u);
    // A count beyond the bowling set never reaches the pictures after it.
    ImageDisplay::SharedInstance()->totalScreens = 10;
    showAt(7.0f);
    EXPECT_TRUE(drawsOf(h.drawList(), "TEX_HELP_BOWLING_").empty());
    // The dots follow totalScreens even where no picture is drawn: ten screens give one marked dot
    // and nine others.
    EXPECT_EQ(drawsOf(h.drawList(), "TEX_HELP_DOTS_SPRITE").size(), 9u);
}

TEST_F(HelpViewer, EdgeTapTurnsOnePageAndSwipesPageWhilePaused) {
    open(1, 8);
    mvz::time().setTimeScale(0.0f);  // the in-match tutorial pauses the game
    // x 800 is inside the right edge rectangle, which spans 515 to 965, so the tap goes one page
    // forward.
    h.tap(800, 350);
    EXPECT_EQ(ctrl->currentValue, 1);
    h.runSeconds(2);
    EXPECT_NEAR(ctrl->smoothValue, 1.0f, 1e-3);
    // 500 pixels are 0.625 of the 800-pixel paging width, which takes the position from 1 to about
    // 1.63, nearest to page 2.
    h.swipe({700, 350}, {200, 350}, 0.15);
    EXPECT_EQ(ctrl->currentValue, 2);
    h.runSeconds(2);
    EXPECT_NEAR(ctrl->smoothValue, 2.0f, 1e-3);
    EXPECT_NE(h.drawList().findTexture("TEX_HELP_BATTING_2"), nullptr);
}

// A headless picture of the help viewer half-way from page 0 to page 1.
TEST_F(HelpViewer, ScreenshotMidGlide) {
    open(1, 8);
    h.runSeconds(0.3);  // the delayed set-up has run
    // The target has to be set after the delayed set-up, which puts currentValue back to
    // startValue and would cancel the glide.
    ctrl->currentValue = 1;
    h.runFrames(8);
    // The bounds keep both pages clearly visible, so the picture really shows a cross-fade and not
    // a page at rest.
    ASSERT_GT(ctrl->smoothValue, 0.2f);
    ASSERT_LT(ctrl->smoothValue, 0.8f);
    EXPECT_EQ(drawsOf(h.drawList(), "TEX_HELP_BATTING_").size(), 2u);
    const std::string path = std::string(MVZ_BINARY_DIR) + "/help_viewer_mid_glide.png";
    // A file left by an earlier run would satisfy the size check below even if nothing new had
    // been written.
    std::filesystem::remove(path);
    ASSERT_TRUE(h.saveScreenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

// Same fixture with placeholders and built assets both off, so the help pictures have nothing to
// load from.
class HelpViewerWithoutArt : public HelpViewer {
protected:
    HelpViewerWithoutArt() : HelpViewer(false) {}
};

TEST_F(HelpViewerWithoutArt, MissingPicturesAreSkippedAndNothingIsNaN) {
    open(1, 8);
    // With no first page to measure, the paging width stays 0, and the swipe below must not turn
    // that into an infinite or NaN position.
    EXPECT_FLOAT_EQ(ctrl->partWidth, 0.0f);
    h.swipe({700, 350}, {200, 350});
    h.runSeconds(1);
    EXPECT_TRUE(std::isfinite(ctrl->smoothValue));
    EXPECT_TRUE(drawsOf(h.drawList(), "TEX_HELP_").empty());
    h.tap(800, 350);  // taps still page
    // Edge taps go by the rectangles and not by the paging width. The value 1 also shows that the
    // swipe before it left the page at 0.
    EXPECT_EQ(ctrl->currentValue, 1);
}

TEST(ImageDisplayNoFadeTest, DrawsNeighboursOpaqueAroundTheCurrentPicture) {
    mvz::GameHarness h;
    ImageDisplayNoFade* v = nullptr;
    h.boot([&] {
        mvz::GameObject* o = mvz::engine().createObject("Gallery");
        o->addComponent<SwipeControl1>();
        v = o->addComponent<ImageDisplayNoFade>();
        // The pictures are added inside the boot callback because imgRect is checked right after
        // boot, before any frame has run.
        for (int i = 0; i < 6; ++i) {
            auto tex = std::make_shared<mvz::Texture>();
            tex->path = tex->label = "Pic" + std::to_string(i);
            tex->width = 200;
            tex->height = 100;
            tex->placeholder = true;
            v->img.push_back(tex);
        }
        v->centerMatrixOnScreen = false;
    });
    // A 200 x 100 picture centred on the origin starts at minus half its size.
    EXPECT_EQ(v->imgRect, mvz::Rect(-100, -50, 200, 100));
    EXPECT_EQ(v->dotRelativeCenterPos, mvz::Vec2(0, 64));
    h.runFrames(1);
    EXPECT_EQ(v->matrix, mvz::Mat4(1.0f));  // never rebuilt without a move
    // At the first picture: it and the three to its right.
    EXPECT_EQ(drawsOf(h.drawList(), "Pic").size(), 4u);
    EXPECT_EQ(h.drawList().findTexture("Pic4"), nullptr);
    auto* c = v->swipeCtrl.get();
    c->controlEnabled = false;
    c->smoothValue = 2.0f;
    h.runFrames(1);
    // The window reaches one picture to the left and three to the right: at position 2 that is
    // Pic1 to Pic5, and Pic0 drops out.
    EXPECT_EQ(drawsOf(h.drawList(), "Pic").size(), 5u);
    EXPECT_NE(h.drawList().findTexture("Pic1"), nullptr);
    EXPECT_EQ(h.drawList().findTexture("Pic0"), nullptr);
    // Pictures sit one width apart, so the one after the current picture is at -100 + 200 = 100.
    EXPECT_FLOAT_EQ(h.drawList().findTexture("Pic3")->rect.x, 100.0f);
}

}  // namespace
