/*
 * Checks the small display and shell components: coin digits, flip-book sheets, credits, border
 * masks, string truncation, movers and the shop button. Plain calculations are checked from tables
 * of inputs and results without an engine. The other tests start a GameHarness, create their
 * objects inside boot, let frames or seconds pass, and then read back materials, the draw list,
 * static flags or the log. Waits add up within a test, so times given in its comments count from
 * boot.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/gui/DrawList.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/store/MemoryPrefStore.h"
#include "shell/CreditsDisplay.h"
#include "shell/ExampleGUIBorders.h"
#include "shell/GachaSpinAnimation.h"
#include "shell/InGameCoin.h"
#include "shell/LightAnimation.h"
#include "shell/MoveAround.h"
#include "shell/RightJoystick.h"
#include "shell/Shop.h"
#include "shell/StringExt.h"
#include "tests/support/GameHarness.h"

namespace {

// Makes a texture with a name and a size but no pixel data. The path and label are the same, so a
// test can find or compare it by that one name.
std::shared_ptr<const mvz::Texture> picture(const std::string& name, int w = 100, int h = 50) {
    auto t = std::make_shared<mvz::Texture>();
    t->path = t->label = name;
    t->width = w;
    t->height = h;
    t->placeholder = true;
    return t;
}

// ---- coin digits -----------------------------------------------------------

TEST(InGameCoinTest, DigitsAreUnitsFirstAndOnlySevenShow) {
    struct Case {
        int coins;
        const char* digits;  // objects 0..6
    };
    // Digits come units first and are padded with zeros: 12345 gives 5432100. Of 123456789 the
    // lowest seven digits remain, and a negative balance shows as zero.
    const Case cases[] = {{12345, "5432100"}, {0, "0000000"}, {-40, "0000000"}, {123456789, "9876543"}, {7, "7000000"}};
    for (const Case& k : cases) {
        const auto d = InGameCoin::DigitsOf(k.coins);
        std::string got;
        for (const auto& s : d) got += s;
        EXPECT_EQ(got, k.digits) << k.coins;
    }
}

TEST(InGameCoinTest, ShowsTheWalletOnTheDigitObjectsAndRefreshes) {
    mvz::GameHarness h;
    // The wallet is stored before boot so that the component finds it on its first reading.
    h.store().setInt("Initial_coin", 12345);
    InGameCoin* coin = nullptr;
    std::array<mvz::MeshRenderer*, 7> digits{};
    h.boot([&] {
        coin = mvz::engine().createObject("Coins")->addComponent<InGameCoin>();
        for (int i = 0; i < 10; ++i) coin->numbers[i] = picture("Digit" + std::to_string(i));
        for (int i = 0; i < 7; ++i) {
            mvz::GameObject* o = mvz::engine().createObject("Digit" + std::to_string(i));
            digits[i] = o->addComponent<mvz::MeshRenderer>(mvz::PrimitiveType::Plane);
            coin->NumFonts[i] = o;
        }
        coin->numbers[3].reset();  // a missing picture leaves its digit as it was
    });
    h.runSeconds(0.1);
    EXPECT_EQ(digits[0]->material().mainTexture(), nullptr);  // not before 0.2 s
    // The total is now 0.3 s, past the 0.2 s before the first showing.
    h.runSeconds(0.2);
    // Balance 12345 from the units up, with zeros filling the last two places. The entry at index
    // 2 is null because the picture for digit 3 was removed.
    const char* expected[] = {"Digit5", "Digit4", nullptr, "Digit2", "Digit1", "Digit0", "Digit0"};
    for (int i = 0; i < 7; ++i) {
        const auto& tex = digits[i]->material().mainTexture();
        if (expected[i]) {
            ASSERT_NE(tex, nullptr) << i;
            EXPECT_EQ(tex->label, expected[i]) << i;
        } else {
            EXPECT_EQ(tex, nullptr);
        }
    }
    // The digit itself is still worked out although there is no picture for it.
    EXPECT_EQ(coin->NumOfCoins[2], "3");
    h.store().setInt("Initial_coin", 9);
    // Long enough for a repeated reading of the wallet. The tens place then changes from 4 to 0,
    // so shorter balances leave no old digits behind.
    h.runSeconds(1.5);
    EXPECT_EQ(digits[0]->material().mainTexture()->label, "Digit9");
    EXPECT_EQ(digits[1]->material().mainTexture()->label, "Digit0");
}

// ---- flip-books --------------------------------------------------------------

TEST(SpriteSheetAnimatorTest, FrameTable) {
    GachaSpinAnimation a;
    a.numberOfFrames = 16;
    a.numberOfColumns = 4;
    a.numberOfRows = 4;
    struct Case {
        float t;
        int start;
        int frame;
        mvz::Vec2 offset;
    };
    // The table works out at ten frames a second: 0.5 s is frame 5, in column 1 of row 1. Rows
    // count from the top while the offset counts from the bottom, so y is 1 - 2 * 0.25 = 0.5. At
    // 1.65 s frame 16 wraps to 0.
    const Case cases[] = {
        {1.25f, 0, 12, {0.0f, 0.0f}}, {0.5f, 0, 5, {0.25f, 0.5f}}, {0.0f, 0, 0, {0.0f, 0.75f}},
        {1.65f, 0, 0, {0.0f, 0.75f}},  // wrapped after 16 frames
        {0.3f, 2, 5, {0.25f, 0.5f}},   // the start frame is added
    };
    for (const Case& k : cases) {
        a.StartFrame = k.start;
        SpriteSheetAnimator::Cell cell;
        ASSERT_TRUE(a.CellAt(k.t, cell));
        EXPECT_EQ(cell.frame, k.frame) << k.t;
        EXPECT_FLOAT_EQ(cell.offset.x, k.offset.x) << k.t;
        EXPECT_FLOAT_EQ(cell.offset.y, k.offset.y) << k.t;
        EXPECT_FLOAT_EQ(cell.scale.x, 0.25f);
        EXPECT_FLOAT_EQ(cell.scale.y, 0.25f);
    }
    // A sheet without cells shows nothing rather than dividing by zero.
    SpriteSheetAnimator::Cell cell;
    a.numberOfColumns = 0;
    EXPECT_FALSE(a.CellAt(1.0f, cell));
    // The columns are put back so that the zero frame count is tested by itself.
    a.numberOfColumns = 4;
    a.numberOfFrames = 0;
    EXPECT_FALSE(a.CellAt(1.0f, cell));
}

TEST(SpriteSheetAnimatorTest, AnimatorsStepTheMaterialOnGameTime) {
    mvz::GameHarness h;
    mvz::MeshRenderer* reel = nullptr;
    mvz::MeshRenderer* light = nullptr;
    h.boot([&] {
        // Takes the shared base class, so one helper sets up both the reel and the light as a
        // sheet of four by four cells.
        auto setup = [](SpriteSheetAnimator* a) {
            a->numberOfFrames = 16;
            a->numberOfColumns = 4;
            a->numberOfRows = 4;
        };
        mvz::GameObject* r = mvz::engine().createObject("Reel");
        reel = r->addComponent<mvz::MeshRenderer>(mvz::PrimitiveType::Plane);
        setup(r->addComponent<GachaSpinAnimation>());
        mvz::GameObject* l = mvz::engine().createObject("Light");
        light = l->addComponent<mvz::MeshRenderer>(mvz::PrimitiveType::Plane);
        setup(l->addComponent<LightAnimation>());
    });
    h.runSeconds(0.5);
    SpriteSheetAnimator::Cell cell;
    // The expected cell is computed from the game time reached, so the test does not depend on how
    // the half second divides into frames.
    ASSERT_TRUE(reel->getComponent<GachaSpinAnimation>()->CellAt(mvz::time().time(), cell));
    EXPECT_EQ(reel->material().textureOffset("_MainTex"), cell.offset);
    EXPECT_EQ(reel->material().textureScale("_MainTex"), mvz::Vec2(0.25f));
    EXPECT_EQ(light->material().textureScale("_MainTex"), mvz::Vec2(0.25f));
    EXPECT_GE(light->getComponent<LightAnimation>()->currentframe, 4);
    // Frozen game time freezes the reel.
    mvz::time().setTimeScale(0.0f);
    const mvz::Vec2 before = reel->material().textureOffset("_MainTex");
    h.runSeconds(0.5);
    EXPECT_EQ(reel->material().textureOffset("_MainTex"), before);
}

// ---- credits -------------------------------------------------------------------

TEST(CreditsDisplayTest, PageCycleOfThreePages) {
    struct Case {
        float t;
        int page;
    };
    // The second argument of PageAt is the last page's index. Pages change every 2.5 s, at 1.25,
    // 3.75, 6.25 and 8.75 s, and the cycle restarts at 10 s. Page -1 is the blank before the first
    // page and 3 the one after the last.
    const Case cases[] = {{0.0f, -1}, {1.2f, -1}, {1.3f, 0}, {3.7f, 0}, {3.8f, 1},
                          {6.3f, 2},  {8.7f, 2},  {8.8f, 3}, {9.9f, 3}, {10.1f, -1}};
    for (const Case& k : cases) EXPECT_EQ(CreditsDisplay::PageAt(k.t, 2), k.page) << k.t;
}

TEST(CreditsDisplayTest, PagesSlideAndFadeOnRealTimeUnderItsTransform) {
    mvz::GameHarness h;
    CreditsDisplay* credits = nullptr;
    h.boot([&] {
        mvz::GameObject* o = mvz::engine().createObject("Credits");
        o->addComponent<SwipeControl1>()->allowInput = false;
        credits = o->addComponent<CreditsDisplay>();
        credits->img = {picture("Credit0", 300, 200), picture("Credit1", 400, 300), picture("Credit2", 400, 300)};
    });
    // The size is 400 by 300, not the 300 by 200 of the first picture, and the rectangle is
    // centred on its own origin, hence -200 and -150. The matrix position then moves it to 480,
    // 320.
    EXPECT_EQ(credits->myRect, mvz::Rect(-200, -150, 400, 300));
    EXPECT_EQ(credits->matrixPosition, mvz::Vec3(480, 320, 0));
    SwipeControl1* c = credits->swipeCtrl.get();
    // Three pictures have indexes 0 to 2, and one part of the swipe control is as wide as the page
    // rectangle.
    EXPECT_EQ(c->maxValue, 2);
    EXPECT_FLOAT_EQ(c->partWidth, 400.0f);
    mvz::time().setTimeScale(0.0f);  // paused: the credits go on

    h.runSeconds(1.0);
    EXPECT_EQ(h.drawList().findTexture("Credit0"), nullptr);  // page -1
    h.runSeconds(2.0);  // 3 s: page 0, settled
    const auto* page0 = h.drawList().findTexture("Credit0");
    ASSERT_NE(page0, nullptr);
    EXPECT_NEAR(page0->color.a, 1.0f, 1e-3);
    EXPECT_NEAR(page0->rect.y, -150.0f, 0.5f);
    EXPECT_EQ(page0->matrix[3], mvz::Vec4(480, 320, 0, 1));
    EXPECT_EQ(h.drawList().findTexture("Credit1"), nullptr);
    h.runSeconds(0.9);  // 3.9 s: page 1 slides up into place, page 0 fades out above it
    const auto* out = h.drawList().findTexture("Credit0");
    const auto* in = h.drawList().findTexture("Credit1");
    ASSERT_NE(out, nullptr);
    ASSERT_NE(in, nullptr);
    // During a change the two pages share one opacity, so the alphas add up to 1 at any point of
    // the slide.
    EXPECT_NEAR(out->color.a + in->color.a, 1.0f, 1e-4);
    EXPECT_GT(in->rect.y, -150.0f);
    // The outgoing page stays exactly one page height, 300, above the incoming one, so they move
    // as a single strip.
    EXPECT_NEAR(out->rect.y, in->rect.y - 300.0f, 1e-3);
    h.runSeconds(5.2);  // 9.1 s: page number 3 - only page 2, sliding up
    EXPECT_EQ(h.drawList().findTexture("Credit1"), nullptr);
    const auto* last = h.drawList().findTexture("Credit2");
    ASSERT_NE(last, nullptr);
    // Smaller y is higher up, so the last page has already passed its resting place at -150.
    EXPECT_LT(last->rect.y, -150.0f);
    EXPECT_LT(last->color.a, 1.0f);
    h.runSeconds(0.8);  // smooth value past 2.9: nothing drawn
    EXPECT_EQ(h.drawList().findTexture("Credit2"), nullptr);
}

TEST(CreditsDisplayTest, MissingPagesAreSkippedNotRead) {
    mvz::GameHarness h;
    CreditsDisplay* credits = nullptr;
    h.boot([&] {
        mvz::GameObject* o = mvz::engine().createObject("Credits");
        o->addComponent<SwipeControl1>();
        credits = o->addComponent<CreditsDisplay>();
        // With the second picture missing, the page area takes the first one's size, although the
        // third is larger.
        credits->img = {picture("Credit0", 300, 200), nullptr, picture("Credit2", 400, 300)};
    });
    EXPECT_EQ(credits->myRect, mvz::Rect(-150, -100, 300, 200));  // sized by the first page
    // At 5 s the cycle is between 3.75 and 6.25 s, on the empty page; at 8 s it is between 6.25
    // and 8.75 s, on the last one.
    h.runSeconds(5.0);  // page 1, the missing one
    EXPECT_EQ(h.drawList().findTexture("Credit2"), nullptr);
    h.runSeconds(3.0);  // page 2
    EXPECT_NE(h.drawList().findTexture("Credit2"), nullptr);
}

TEST(ExampleGUIBordersTest, MasksAboveAndBelowThePageAreaUnderTheControlsTransform) {
    mvz::GameHarness h;
    ExampleGUIBorders* borders = nullptr;
    h.boot([&] {
        mvz::GameObject* o = mvz::engine().createObject("Borders");
        // The borders take their transform from the swipe control on the same object, so the
        // matrix is set there.
        o->addComponent<SwipeControl1>()->matrix = mvz::math::trs({480, 320, 0}, mvz::math::identity(), mvz::Vec3(1));
        borders = o->addComponent<ExampleGUIBorders>();
        borders->borderStyle.normalFill = {0, 0, 0, 1};
    });
    h.runFrames(1);
    std::vector<mvz::Rect> fills;
    // Picks out the masks by their kind of command and by the 480, 320 shift of the control's
    // matrix.
    for (const auto& cmd : h.drawList().commands) {
        if (cmd.kind == mvz::DrawCommand::Kind::Fill && cmd.matrix[3] == mvz::Vec4(480, 320, 0, 1)) fills.push_back(cmd.rect);
    }
    ASSERT_EQ(fills.size(), 2u);
    // The upper mask ends at -640 + 540 = -100 and the lower one begins at 100, which leaves a
    // band 200 high open between them.
    EXPECT_EQ(fills[0], mvz::Rect(-960, -640, 1920, 540));
    EXPECT_EQ(fills[1], mvz::Rect(-960, 100, 1920, 640));
    borders->displayBorders = false;
    h.runFrames(1);
    EXPECT_TRUE(h.drawList().commands.empty());
}

// ---- strings ---------------------------------------------------------------------

TEST(StringExtTest, TruncateCountsUtf16Units) {
    struct Case {
        const char* in;
        int max;
        const char* out;
    };
    // A limit of zero or less gives an empty string. The four-byte character counts as two units,
    // so a limit of 2 would cut it in half and it is dropped whole; a limit of 3 keeps it. The
    // literal is split before b because b is a hex digit and would otherwise be read as part of
    // the escape.
    const Case cases[] = {{"abcdef", 3, "abc"}, {"ab", 3, "ab"}, {"abc", 0, ""}, {"abc", -2, ""},
                          {"h\xC3\xA9llo", 2, "h\xC3\xA9"},                    // é is one unit
                          {"a\xF0\x9F\x8F\x8F" "b", 2, "a"},                    // a pair never splits
                          {"a\xF0\x9F\x8F\x8F" "b", 3, "a\xF0\x9F\x8F\x8F"}};
    for (const Case& k : cases) EXPECT_EQ(StringExt::Truncate(k.in, k.max), k.out) << k.in << " " << k.max;
}

// ---- test movers -------------------------------------------------------------------

TEST(MoverTest, AngleFromVectorTable) {
    struct Case {
        float y, x, angle;
    };
    // Angles run opposite to the usual counter-clockwise sense and stay within 0 to 360: y 1, x 1
    // is 45 degrees and comes out as 360 - 45 = 315, while y -1 gives 90.
    const Case cases[] = {{1, 0, 270}, {-1, 0, 90}, {0, -1, 180}, {0, 1, 0}, {1, 1, 315}};
    for (const Case& k : cases) EXPECT_NEAR(MoveAround::AngleFromVector(k.y, k.x, 0, 0), k.angle, 1e-3);
    RightJoystick stick;
    // The stick measures from its initial position: x 9 with initX 10 is a step of -1, which
    // points to 180.
    stick.initX = 10;
    EXPECT_NEAR(stick.AngleFromVector(0, 9), 180.0f, 1e-3);
}

TEST(MoverTest, SticksSwitchMultiTouchOnAndMoveAndAim) {
    mvz::GameHarness h;
    EXPECT_FALSE(mvz::input().multiTouchEnabled());
    // The stick callbacks capture these by reference, so assigning a new value steers the
    // components from the next frame on.
    mvz::Vec2 move{0.0f}, aim{0.0f};
    MoveAround* mover = nullptr;
    mvz::MeshRenderer* fire = nullptr;
    h.boot([&] {
        mvz::GameObject* body = mvz::engine().createObject("Body");
        mover = body->addComponent<MoveAround>();
        mover->moveJoystick = [&] { return move; };
        body->addComponent<RightJoystick>()->rotateJoystick = [&] { return aim; };
        fire = mvz::engine().createObject("Fire")->addComponent<mvz::MeshRenderer>();
        // Starts disabled, so finding it enabled later shows that aiming switched it on.
        fire->setEnabled(false);
    });
    EXPECT_TRUE(mvz::input().multiTouchEnabled());
    move = {1.0f, 0.0f};  // stick to the right: move along +z
    h.runSeconds(0.5);
    const mvz::Vec3 p = mover->transform().position();
    // Moving keeps the body at the fixed ground height whatever the stick does.
    EXPECT_FLOAT_EQ(p.y, MoveAround::kGroundHeight);
    EXPECT_GT(p.z, 0.0f);
    EXPECT_NEAR(p.x, 0.0f, 1e-4);
    EXPECT_TRUE(MoveAround::rotatevariable);
    aim = {0.0f, -1.0f};  // aiming down: heading 90
    h.runFrames(1);
    EXPECT_TRUE(RightJoystick::MovePlayer);
    EXPECT_TRUE(fire->enabled());
    // The aim of y -1, x 0 is the same case as in the angle table, which gives 90.
    EXPECT_NEAR(RightJoystick::tempAngle.y, 90.0f, 1e-3);
    // Both sticks are released, and the moving flag, a static that would otherwise stay set, has
    // to drop again.
    move = aim = {0.0f, 0.0f};
    h.runFrames(2);
    EXPECT_FALSE(MoveAround::rotatevariable);
}

// ---- shop button ---------------------------------------------------------------------

TEST(ShopTest, FetchesOnlyWithAnAddressSetAndLogsThePage) {
    for (const char* url : {"", "https://shop.example/page"}) {
        mvz::GameHarness h;
        // For the empty address the setting is left out altogether, which is the case where the
        // button must not fetch.
        if (*url) h.store().setString(Shop::kUrlSetting, url);
        std::string asked;
        auto download = std::make_shared<Shop::PageDownload>();
        // Takes the place of the page fetch and notes the address. If it is not called, asked
        // stays empty and so equals the empty url.
        Shop::fetchPage = [&](const std::string& u) {
            asked = u;
            return download;
        };
        h.boot([] { mvz::engine().createObject("Shop")->addComponent<Shop>(); });
        h.runFrames(1);
        ASSERT_TRUE(h.clickControl("SHOP"));
        h.runFrames(2);
        EXPECT_EQ(asked, url);
        // Shop holds the same download object through the shared pointer, so filling it here
        // finishes the fetch. The text is set before done, so a finished page is complete when it
        // is read.
        download->text = "<html>coins</html>";
        download->done = true;
        h.runFrames(2);
        // The page text is logged behind >>> when an address was set, and must not appear at all
        // without one.
        EXPECT_EQ(mvz::logger().hasCaptured(">>><html>coins</html>"), *url != '\0') << url;
    }
}

}  // namespace
