/*
 * Checks the strips of 3D items that are swiped sideways to make a choice. Each strip sets up a
 * swipe controller from its item count, then places its items by the controller's smoothValue,
 * with the nearest one a unit further forward. The choice is published in a static
 * currentSelectedOption for each strip class, which follows the controller only once the finger is
 * lifted. Most tests build a strip by hand with buildStrip() and run frames before reading
 * positions; the last one uses the main-menu scene and also checks that a hidden strip gives way
 * to the help viewer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "shell/DisplayScene.h"
#include "shell/ImageDisplay.h"
#include "shell/SwipeScrollableObjects.h"
#include "shell/SwipeScrollableObjects1.h"
#include "shell/SwipeScrollableObjects2.h"
#include "tests/support/GameHarness.h"

namespace {

// Builds a strip of `count` items (boxes at y 5) under a parent object.
template <class Strip>
Strip* buildStrip(int count, float minX = 10, float maxX = 130) {
    Strip* strip = nullptr;
    // Limits, items and the obj list are all filled in within one batch, so the strip is complete
    // when the batch closes.
    mvz::engine().buildBatch([&] {
        mvz::GameObject* root = mvz::engine().createObject("Strip");
        strip = root->addComponent<Strip>();
        strip->minXPos = minX;
        strip->maxXPos = maxX;
        for (int i = 0; i < count; ++i) {
            mvz::GameObject* item = mvz::engine().createObject("Item" + std::to_string(i), root);
            // Only y matters here: the strip sets x and z itself, and the tests check that y stays
            // 5.
            item->transform().setPosition({0, 5, 0});
            strip->obj.emplace_back(item);
        }
    });
    return strip;
}

mvz::Vec3 at(const mvz::Handle<mvz::GameObject>& item) { return item->transform().position(); }

TEST(SwipeStrip, ThreeItemsStartOnTheMiddleOneAtTheFront) {
    mvz::GameHarness h;
    h.runSeconds(2);  // shown a while after start-up
    auto* strip = buildStrip<SwipeScrollableObjects>(3);
    h.runFrames(1);
    SwipeControl1& c = *strip->swipeCtrl;
    // Three items give the last index 2, the start value 2 / 2 = 1 and a paging width of 960 / 2 =
    // 480 pixels.
    EXPECT_EQ(c.maxValue, 2);
    EXPECT_EQ(c.startValue, 1);
    EXPECT_FLOAT_EQ(c.partWidth, 480.0f);
    EXPECT_TRUE(c.skipAutoSetup);
    EXPECT_FALSE(c.clickEdgeToSwitch);
    EXPECT_EQ(c.mouseRect, mvz::Rect(0, 0, 960, 640));
    EXPECT_FLOAT_EQ(strip->xDist, 120.0f);
    EXPECT_EQ(SwipeScrollableObjects::currentSelectedOption, 1);
    // The first easing step covered the two seconds since start-up: the strip
    // shows up (all but) on its item, with no slide in from the last one.
    EXPECT_NEAR(c.smoothValue, 1.0f, 0.025f);
    h.runSeconds(2);
    // Items stand 120 / 2 = 60 apart, and the chosen one is at minXPos, 10. Its neighbours are
    // therefore at -50 and 70, and only the chosen one is at z -313.
    const float expected[3][2] = {{-50, -314}, {10, -313}, {70, -314}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(at(strip->obj[i]).x, expected[i][0], 0.1f);
        EXPECT_NEAR(at(strip->obj[i]).z, expected[i][1], 1e-3f);
        EXPECT_FLOAT_EQ(at(strip->obj[i]).y, 5.0f);
    }
}

// The range 0 to 110 over 11 gaps puts the items 10 apart. This strip class first chooses item 0
// although its startValue is 6, so item i ends at x 10 * i.
TEST(SwipeStrip, TwelveItemsSpaceEvenlyAndChooseTheFirst) {
    mvz::GameHarness h;
    auto* strip = buildStrip<SwipeScrollableObjects1>(12, 0, 110);
    h.runSeconds(3);
    SwipeControl2& c = *strip->swipeCtrl;
    EXPECT_EQ(c.maxValue, 11);
    EXPECT_EQ(c.startValue, 6);              // 5.5 to the even neighbour
    EXPECT_FLOAT_EQ(c.partWidth, 87.0f);     // 960 / 11, remainder dropped
    EXPECT_EQ(SwipeScrollableObjects1::currentSelectedOption, 0);
    for (int i = 0; i < 12; ++i) {
        EXPECT_NEAR(at(strip->obj[i]).x, 10.0f * i, 0.01f);
        EXPECT_NEAR(at(strip->obj[i]).z, i == 0 ? -313.0f : -314.0f, 1e-3f);
    }
}

// With one item the last index is 0, so neither the screen width nor the x range can be divided by
// it. The paging width is then the whole screen and the choice is held at 0.
TEST(SwipeStrip, OneItemNeedsNoDivisionAndStandsInFront) {
    mvz::GameHarness h;
    auto* strip = buildStrip<SwipeScrollableObjects>(1);
    h.runSeconds(1);
    SwipeControl1& c = *strip->swipeCtrl;
    EXPECT_EQ(c.maxValue, 0);
    EXPECT_EQ(c.currentValue, 0);  // the start choice 1 does not exist
    EXPECT_FLOAT_EQ(c.partWidth, 960.0f);
    EXPECT_EQ(SwipeScrollableObjects::currentSelectedOption, 0);
    // A swipe across most of the screen must leave the only item in its place, with finite
    // coordinates.
    h.swipe({800, 300}, {100, 300});
    h.runSeconds(2);
    const mvz::Vec3 p = at(strip->obj[0]);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z));
    EXPECT_NEAR(p.x, 10.0f, 1e-3f);
    EXPECT_NEAR(p.z, -313.0f, 1e-3f);
}

TEST(SwipeStrip, SwipeChangesTheChoiceOnlyWhenReleasedAndTapsNever) {
    mvz::GameHarness h;
    auto* strip = buildStrip<SwipeScrollableObjects2>(15);
    h.runSeconds(3);
    EXPECT_EQ(SwipeScrollableObjects2::currentSelectedOption, 0);
    // x 900 is near the right edge, where a controller with edge switching on would page.
    h.tap(900, 300);
    h.runSeconds(1);
    EXPECT_EQ(SwipeScrollableObjects2::currentSelectedOption, 0);
    // 960 / 14 = 68 pixels per item: hold, drag 136 pixels left, hold, release.
    h.press(600, 300);
    h.moveTo(532, 300);
    h.moveTo(464, 300);
    // The still frames let the controller's position history catch up with the finger, so the
    // release adds no flick and lands on 136 / 68 = 2.
    for (int i = 0; i < 5; ++i) h.moveTo(464, 300);
    EXPECT_NEAR(strip->swipeCtrl->smoothValue, 2.0f, 1e-4);
    EXPECT_EQ(SwipeScrollableObjects2::currentSelectedOption, 0);  // still dragging
    // The item in front follows the drag at once, while the published choice waits for the
    // release.
    EXPECT_NEAR(at(strip->obj[2]).z, -313.0f, 1e-3f);
    h.release(464, 300);
    h.runFrames(1);
    EXPECT_EQ(SwipeScrollableObjects2::currentSelectedOption, 2);
}

// The first start and a later showing choose differently: four items begin on choice 1, but hiding
// and showing the strip selects startValue, which is 2.
TEST(SwipeStrip, ShowingThePlayModeStripAgainSelectsItsStartValue) {
    mvz::GameHarness h;
    auto* strip = buildStrip<SwipeScrollableObjects>(4);
    h.runSeconds(1);
    EXPECT_EQ(SwipeScrollableObjects::currentSelectedOption, 1);  // first start
    strip->gameObject().setActive(false);
    strip->gameObject().setActive(true);
    h.runSeconds(1);
    EXPECT_EQ(strip->swipeCtrl->startValue, 2);  // 1.5 to the even neighbour
    EXPECT_EQ(SwipeScrollableObjects::currentSelectedOption, 2);
}

// The main-menu scene's strips hang hidden under their named objects; a
// screen shows one by activating the first child, and once it is hidden again
// the help viewer's lookups find the viewer's own controller.
TEST(SwipeStrip, MainMenuStripsAreShownThroughTheirFirstChild) {
    mvz::GameHarness h;
    h.boot([] { buildDisplaySceneObjects(); });
    struct Named {
        const char* name;
        int items;
    };
    // find() is given the named parent, which stays active; the strip itself is its first child
    // and must start out hidden.
    for (const Named& n : {Named{"BatBowlSelection", 3}, Named{"InAppSelection", 3}, Named{"QuickChallenges", 5},
                           Named{"SubChallanges1", 15}, Named{"SubChallanges2", 15}}) {
        mvz::GameObject* root = mvz::engine().find(n.name);
        ASSERT_NE(root, nullptr) << n.name;
        ASSERT_NE(root->firstChild(), nullptr);
        EXPECT_FALSE(root->firstChild()->activeSelf());
    }
    mvz::GameObject* playModes = mvz::engine().find("BatBowlSelection")->firstChild();
    playModes->setActive(true);
    // The glide has to finish first, because the camera check below allows only one pixel of
    // error.
    h.runSeconds(3);
    auto* strip = playModes->getComponent<SwipeScrollableObjects>();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->obj.size(), 3u);
    EXPECT_EQ(SwipeScrollableObjects::currentSelectedOption, 1);
    EXPECT_NE(strip->swipeCtrl.get(), nullptr);
    // The strip's camera sees the chosen item front and centre.
    auto* eye = playModes->getComponentInChildren<mvz::Camera>();
    ASSERT_NE(eye, nullptr);
    // The projection depends on this shared screen size; with 960 x 640 the centre is (480, 320).
    mvz::Camera::setScreenSize(960, 640);
    const mvz::Vec3 chosen = eye->worldToScreenPoint(strip->obj[1]->transform().position());
    EXPECT_NEAR(chosen.x, 480.0f, 1.0f);
    EXPECT_NEAR(chosen.y, 320.0f, 1.0f);
    // A positive z means the item is in front of the camera, which x and y alone would not prove.
    EXPECT_GT(chosen.z, 0.0f);
    // The strip and the viewer both use a SwipeControl1, so the strip must be hidden before
    // SharedInstance() can be expected to return the viewer's.
    playModes->setActive(false);

    mvz::GameObject* viewer = mvz::engine().instantiate(ImageDisplay::kTemplatePath);
    EXPECT_EQ(SwipeControl1::SharedInstance(), viewer->getComponent<SwipeControl1>());
}

}  // namespace
