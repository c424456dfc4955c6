// The shared test harness drives a real scene the way a player would.

#include "tests/support/GameHarness.h"

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "platform/sdl/SdlPng.h"
#include "platform/store/MemoryPrefStore.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace mvz {
namespace {

// One button, and a record of what the input model reported each frame.
class Probe final : public Component {
public:
    // Set by Awake, so tests can reach the component that the engine created. It does not own the
    // object.
    static inline Probe* last = nullptr;
    // The centre is 400 + 160/2 = 480 across and 300 + 60/2 = 330 down, which is where the tests
    // tap.
    static constexpr Rect kButton{400, 300, 160, 60};

    int clicks = 0;
    int backFrames = 0;
    std::vector<TouchPhase> phases;
    std::vector<glm::vec2> positions;

    void Awake() override { last = this; }
    void Update() override {
        // The harness's back() is expected to arrive as the Escape key.
        if (input().keyDown(Key::Escape)) ++backFrames;
        for (const Touch& t : input().touches()) {
            phases.push_back(t.phase);
            positions.push_back(t.position);
        }
    }
    void OnGUI() override {
        if (gui().button(kButton, "PLAY")) ++clicks;
    }
};

class GameHarnessTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Cleared first, so a pointer left by the previous test cannot pass the check below when
        // no probe was created.
        Probe::last = nullptr;
        h_.boot([] { engine().createObject("probe")->addComponent<Probe>(); });
        // One frame runs before the test body, so the button has been drawn once before anything
        // taps it.
        h_.runFrames(1);
        ASSERT_NE(Probe::last, nullptr);
    }
    Probe& probe() { return *Probe::last; }
    GameHarness h_;
};

TEST_F(GameHarnessTest, TapsClickButtonsAtDesignCoordinates) {
    h_.tap(480, 330);
    EXPECT_EQ(probe().clicks, 1);
    h_.tap(100, 100);  // beside the button
    EXPECT_EQ(probe().clicks, 1);
    ASSERT_NE(h_.findControl("PLAY"), nullptr);
    EXPECT_EQ(h_.findControl("PLAY")->rect, Probe::kButton);
    EXPECT_TRUE(h_.clickControl("PLAY"));
    EXPECT_EQ(probe().clicks, 2);
    // Asking for a label that is not on screen reports false instead of failing the test.
    EXPECT_FALSE(h_.clickControl("QUIT"));
    // The touch model saw y flipped: 330 from the top is 310 from the bottom.
    ASSERT_FALSE(probe().positions.empty());
    EXPECT_EQ(probe().positions.front(), glm::vec2(480, 310));
    EXPECT_EQ(probe().phases.front(), TouchPhase::Began);
}

TEST_F(GameHarnessTest, SwipeBeginsMovesAndEndsOnItsOwnFrames) {
    const int64_t before = h_.framesRun();
    h_.swipe({100, 500}, {700, 500}, 0.1);  // 6 frames of movement
    // One frame for the press plus six of movement. The release falls on the last of these, so it
    // adds no eighth frame.
    EXPECT_EQ(h_.framesRun() - before, 7);
    // A reference, not a copy, so the last check also sees touches recorded after the swipe.
    const auto& ph = probe().phases;
    ASSERT_EQ(ph.size(), 7u);
    EXPECT_EQ(ph.front(), TouchPhase::Began);
    for (size_t i = 1; i + 1 < ph.size(); ++i) EXPECT_EQ(ph[i], TouchPhase::Moved) << i;
    EXPECT_EQ(ph.back(), TouchPhase::Ended);
    // y is flipped: 640 - 500 = 140.
    EXPECT_EQ(probe().positions.back(), glm::vec2(700, 140));
    h_.runFrames(2);
    EXPECT_EQ(ph.size(), 7u) << "the finger is up";
}

TEST_F(GameHarnessTest, BackKeyIsDownForExactlyOneFrame) {
    h_.back();
    h_.runFrames(3);
    EXPECT_EQ(probe().backFrames, 1);
}

TEST_F(GameHarnessTest, StartsSeededWithAnEmptyMemoryStore) {
    // Compares addresses: the global store must be the harness's own, not merely an equal one.
    EXPECT_EQ(&prefs(), static_cast<PrefStore*>(&h_.store()));
    EXPECT_FALSE(prefs().hasKey("anything"));
    const int a = rng().range(0, 1000000);
    GameHarness again;  // a second harness resets and seeds the same way
    // The first number after the new start must match the first one drawn above, which also means
    // that the fixture's own frame drew none.
    EXPECT_EQ(rng().range(0, 1000000), a);
}

TEST_F(GameHarnessTest, ScreenshotShowsTheButton) {
    const std::string path = (std::filesystem::temp_directory_path() / "mvz_harness_shot.png").string();
    ASSERT_TRUE(h_.saveScreenshot(path));
    int w = 0, hgt = 0;
    std::vector<uint8_t> px;
    ASSERT_TRUE(readPng(path, w, hgt, px));
    std::filesystem::remove(path);
    ASSERT_EQ(w, 960);
    ASSERT_EQ(hgt, 640);
    auto rgb = [&](int x, int y) {
        // Four bytes per pixel, rows from the top. The fourth byte is left out of the comparison.
        const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        return (p[0] << 16) | (p[1] << 8) | p[2];
    };
    // A corner pixel well away from the button gives the background colour.
    const int bg = rgb(10, 10);
    int marked = 0;
    for (int y = 300; y < 360; ++y)
        for (int x = 400; x < 560; ++x) marked += rgb(x, y) != bg;
    // More than 4800 of the 9600 pixels must differ, which leaves room for parts of the box that
    // match the background.
    EXPECT_GT(marked, 160 * 60 / 2) << "the button's box should cover its rectangle";
    // Ten pixels outside the top left corner, the background must be untouched.
    EXPECT_EQ(rgb(390, 290), bg);
}

TEST_F(GameHarnessTest, PlayScriptRefusesAMalformedScript) {
    // playScript reports a bad script as a test failure of its own. The macro catches that failure
    // and requires it to name the line.
    EXPECT_NONFATAL_FAILURE(h_.playScript("5 poke 1 1"), "line 1");
    EXPECT_TRUE(h_.playScript("1 tap 480 330\n"));
    // One click in total: the refused script contributed none.
    EXPECT_EQ(probe().clicks, 1);
}

}  // namespace
}  // namespace mvz
