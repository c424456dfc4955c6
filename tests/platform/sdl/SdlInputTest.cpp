// Window events reach the input model as a player's finger and keys.

#include "platform/input/Input.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace mvz {
namespace {

// Feeds hand-made SDL events through the real event queue and checks what the input model reports
// a frame later. Tests push events with the static helpers or directly, then call frame(), which
// pumps the queue into the model and takes a snapshot; expectations read that snapshot. The model
// comes from input(), shared between tests, so it is reset before and after each one.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(window_.open(true, "test", error)) << error;
        // Opening a window can queue events of its own; dropping them leaves the first frame only
        // what the test pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        input().reset();
    }
    void TearDown() override {
        input().reset();
        window_.close();
    }

    static void mouseButton(Uint32 type, Uint8 button, int x, int y) {
        // SDL_PushEvent copies the event into the queue, so a local is enough; fields not set stay
        // zero.
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    static void motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
    }
    static void key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&e);
    }
    // Pumps the events and takes one input snapshot.
    bool frame(bool pointerAndKeys = true) {
        // Pump before the snapshot, or the events would show up a frame late.
        const bool open = feeder_.pump(input(), pointerAndKeys);
        now_ += 1.0 / 60.0;
        input().snapshot(now_);
        return open;
    }

    SdlWindow window_;
    SdlInput feeder_;
    double now_ = 0;
};

TEST_F(SdlInputTest, LeftButtonIsFingerZeroWithYCountedFromTheBottom) {
    mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10);  // not a finger
    mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 40);
    frame();
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().touches()[0].fingerId, 0);
    EXPECT_EQ(input().touches()[0].phase, TouchPhase::Began);
    // SDL counts y from the top: 40 down in a window 640 high is 640 - 40 = 600 up.
    EXPECT_EQ(input().touches()[0].position, glm::vec2(100, 600));
    EXPECT_TRUE(input().mouseButtonDown(0));

    motion(300, 140);
    frame();
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().touches()[0].phase, TouchPhase::Moved);
    // From (100, 600) to (300, 500): moving down the window makes y smaller.
    EXPECT_EQ(input().touches()[0].deltaPosition, glm::vec2(200, -100));

    mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 300, 140);
    frame();
    ASSERT_EQ(input().touchCount(), 1);
    // A lifted finger is still counted for the frame in which it ends, and is gone in the next.
    EXPECT_EQ(input().touches()[0].phase, TouchPhase::Ended);
    motion(50, 50);  // hovering moves the pointer, touches no finger
    frame();
    EXPECT_EQ(input().touchCount(), 0);
    EXPECT_EQ(input().mousePosition(), glm::vec2(50, 590));
}

TEST_F(SdlInputTest, EscapeIsTheBackKeyAndRepeatsAreIgnored) {
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    frame();
    EXPECT_TRUE(input().keyDown(Key::Escape));
    // A repeat leaves the key held but is no new press.
    key(SDL_KEYDOWN, SDLK_ESCAPE, true);
    frame();
    EXPECT_FALSE(input().keyDown(Key::Escape));
    EXPECT_TRUE(input().key(Key::Escape));
    key(SDL_KEYUP, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_RETURN);
    frame();
    EXPECT_TRUE(input().keyUp(Key::Escape));
    EXPECT_TRUE(input().keyDown(Key::Return));
}

TEST_F(SdlInputTest, TypedTextAndBackspaceReachTheTextField) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, "h\xC3\xA9", sizeof e.text.text);
    SDL_PushEvent(&e);
    key(SDL_KEYDOWN, SDLK_BACKSPACE);
    frame();
    // Backspace joins the text as \b, after the two-byte letter, in the order the events were
    // pushed.
    EXPECT_EQ(input().inputString(), "h\xC3\xA9\b");
}

TEST_F(SdlInputTest, ScriptedRunsIgnoreTheMouseButNotTheCloseButton) {
    mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 40);
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    EXPECT_TRUE(frame(false));
    EXPECT_EQ(input().touchCount(), 0);
    EXPECT_FALSE(input().keyDown(Key::Escape));
    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
    // With pointer and keys shut out, a quit event still makes pump() return false.
    EXPECT_FALSE(frame(false));
    EXPECT_TRUE(feeder_.quitRequested());
}

}  // namespace
}  // namespace mvz
