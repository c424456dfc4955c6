/*
 * Checks small scene props one by one: the quick-challenge verdict, the cheerleaders, a camera
 * that switches itself off, the countdown, a fade, the frame-rate readout and the player prop. A
 * test builds a few objects inside the harness's boot call, runs frames so that the components
 * start and update, then reads the public state they changed. Times are given in frames at 60 per
 * second unless a test sets its own frame time. The star count and the time scale live outside the
 * fixtures, so tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "field/CameraturnOff.h"
#include "field/ChallengesEffects.h"
#include "field/CheerGirls.h"
#include "field/CubeRotate.h"
#include "field/FPSHUD.h"
#include "field/FadeIN.h"
#include "field/PlayerControl.h"
#include "match/InGamecontroller.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ScreenText.h"
#include "platform/render/TextMesh.h"
#include "platform/store/MemoryPrefStore.h"
#include "shell/GameManager.h"
#include "tests/support/GameHarness.h"

namespace {

using mvz::GameObject;

// ---- quick-challenge verdict plane -----------------------------------------------

struct VerdictFixture {
    // Declared first, so the harness exists before the constructor body boots the scene and is
    // destroyed after the plain pointers into it.
    mvz::GameHarness h;
    GameManager* gm = nullptr;
    ChallengesEffects* verdict = nullptr;
    GameObject* plane = nullptr;
    VerdictFixture() {
        h.boot([&] {
            mvz::engine().createObject("GameManager")->addComponent<GameManager>();
            GameObject* holder = mvz::engine().createObject("ChallengesEffects");
            verdict = holder->addComponent<ChallengesEffects>();
            // The plane is a child of the verdict's object, so it goes off and on together with
            // it.
            plane = mvz::engine().createObject("AwesomePlane", holder);
            plane->addComponent<mvz::MeshRenderer>(mvz::PrimitiveType::Plane);
            // Three different coordinates let a test tell that a move changed z and left x and y
            // alone.
            plane->transform().setPosition(mvz::Vec3(1.0f, 2.0f, 3.0f));
        });
        // The first frame starts the components. After it the verdict has hidden itself and the
        // GameManager can be reached through SharedInstance.
        h.runFrames(1);
        gm = GameManager::SharedInstance();
    }
    std::string texture() const { return plane->getComponent<mvz::MeshRenderer>()->material().mainTexturePath(); }
    // Switching the object on is what triggers the verdict, so the win flag and the star count
    // have to be set before this call.
    void show() {
        verdict->gameObject().setActive(true);
        h.runFrames(1);
    }
};

TEST(ChallengeVerdict, StartsHiddenAndShowsTheVerdictWhenSwitchedOn) {
    struct Row {
        bool won;
        int stars;
        const char* texture;
    };
    // A win picks the texture by its stars, 1 to 3. A lost challenge shows "try again" whatever
    // the count, which is why it is tried with 3 stars as well as with 0.
    for (const Row& r : {Row{true, 1, "TEXTURES/TEX_QUICKCHALLENGE_TEXT_WELLDONE"},
                         Row{true, 2, "TEXTURES/TEX_QUICKCHALLENGE_TEXT_FANTASTIC"},
                         Row{true, 3, "TEXTURES/TEX_QUICKCHALLENGE_TEXT_AWESOME"},
                         Row{false, 3, "TEXTURES/TEX_QUICKCHALLENGE_TRY_AGAIN"},
                         Row{false, 0, "TEXTURES/TEX_QUICKCHALLENGE_TRY_AGAIN"}}) {
        SCOPED_TRACE(r.texture);
        // A new scene per row, so a texture left by the row before cannot make this one pass.
        VerdictFixture f;
        ASSERT_NE(f.gm, nullptr);
        EXPECT_FALSE(f.verdict->gameObject().activeSelf());
        f.gm->isQuickChallengeWin = r.won;
        InGamecontroller::CurrentStarCount = r.stars;
        f.show();
        EXPECT_EQ(f.texture(), r.texture);
        EXPECT_EQ(f.plane->transform().position(), mvz::Vec3(1.0f, 2.0f, 15.0f));
    }
    // The count is static and outlives the fixture; left at its last value it would leak into
    // later tests.
    InGamecontroller::CurrentStarCount = 0;
}

TEST(ChallengeVerdict, AWinWithoutStarsKeepsTheTextureAndEachSwitchOnReapplies) {
    VerdictFixture f;
    f.gm->isQuickChallengeWin = true;
    InGamecontroller::CurrentStarCount = 0;
    f.show();
    // No texture belongs to a win with 0 stars, so the material keeps what it had, which in this
    // scene is nothing.
    EXPECT_TRUE(f.texture().empty());
    // Off and on again with a new count: the choice is made at each switch-on, not once when the
    // scene starts.
    f.verdict->gameObject().setActive(false);
    InGamecontroller::CurrentStarCount = 2;
    f.show();
    EXPECT_EQ(f.texture(), "TEXTURES/TEX_QUICKCHALLENGE_TEXT_FANTASTIC");
    // z is set to 15, not moved by an amount. From the start value 3 a shift of 12 would also give
    // 15 the first time, but 27 the second.
    EXPECT_FLOAT_EQ(f.plane->transform().position().z, 15.0f);
    InGamecontroller::CurrentStarCount = 0;
}

// ---- cheerleaders ----------------------------------------------------------------

TEST(CheerGirlsShow, RestartsEveryTaggedDancer) {
    mvz::GameHarness h;
    CheerGirls* show = nullptr;
    mvz::Animation* anims[2] = {};
    h.boot([&] {
        show = mvz::engine().createObject("CheerGirls")->addComponent<CheerGirls>();
        for (int i = 0; i < 2; ++i) {
            GameObject* g = mvz::engine().createObject("Girl" + std::to_string(i));
            g->setTag("CheerGirls");
            anims[i] = g->addComponent<mvz::Animation>();
            // Keeps the dancers still until told to dance, so the test decides which of them is
            // already moving.
            anims[i]->setPlayAutomatically(false);
            anims[i]->addClip(mvz::makeClip("Dance", 4.0f, mvz::WrapMode::Loop), "Dance");
            anims[i]->setClip("Dance");
        }
    });
    h.runFrames(1);
    // Just one dancer is set going, a second ahead of the other. Afterwards both must play from
    // time 0, so a running dance is rewound and an idle one started.
    anims[0]->play("Dance");
    h.runSeconds(1.0);
    CheerGirls::StartCheerGirls();
    EXPECT_EQ(show->cheerGirls.size(), 2u);
    for (mvz::Animation* a : anims) {
        EXPECT_TRUE(a->isPlaying("Dance"));
        EXPECT_FLOAT_EQ(a->state("Dance")->time(), 0.0f);
    }
}

TEST(CheerGirlsShow, NoDancersNoShow) {
    mvz::GameHarness h;
    CheerGirls* show = nullptr;
    // With no tagged object in the scene the call must leave an empty list and not fail.
    h.boot([&] { show = mvz::engine().createObject("CheerGirls")->addComponent<CheerGirls>(); });
    h.runFrames(1);
    CheerGirls::StartCheerGirls();
    EXPECT_TRUE(show->cheerGirls.empty());
}

// ---- small props -----------------------------------------------------------------

TEST(CameraTurnOff, SwitchesTheCameraOffOnceItsAnimationEnds) {
    mvz::GameHarness h;
    mvz::Camera *still = nullptr, *flying = nullptr;
    mvz::Animation* anim = nullptr;
    h.boot([&] {
        GameObject* a = mvz::engine().createObject("StillCamera");
        still = a->addComponent<mvz::Camera>();
        a->addComponent<CameraturnOff>();
        GameObject* b = mvz::engine().createObject("FlyingCamera");
        flying = b->addComponent<mvz::Camera>();
        anim = b->addComponent<mvz::Animation>();
        anim->addClip(mvz::makeClip("FlyBy", 1.0f), "FlyBy");
        anim->setClip("FlyBy");
        b->addComponent<CameraturnOff>();
    });
    h.runFrames(1);
    EXPECT_FALSE(still->enabled());  // nothing plays: off on the first frame
    EXPECT_FALSE(flying->enabled());
    // The first frame has switched this camera off too, so it is switched on again and its clip
    // started by hand.
    flying->setEnabled(true);
    anim->play("FlyBy");
    // Half a second into a clip of one second.
    h.runFrames(30);
    EXPECT_TRUE(flying->enabled());  // on while its flight plays
    // Now 1.1 s after the start, past the end of the clip.
    h.runSeconds(0.6);
    EXPECT_FALSE(flying->enabled());
    // Switching the camera on without an animation lasts no longer than the next frame, because
    // the check is repeated and not made once at the start.
    still->setEnabled(true);
    h.runFrames(1);
    EXPECT_FALSE(still->enabled());  // and on every frame after
}

TEST(Countdown, ShowsThreeTwoOneAndRemovesItsTextAtZero) {
    mvz::GameHarness h;
    mvz::TextMesh* text = nullptr;
    CubeRotate* count = nullptr;
    h.boot([&] {
        GameObject* v = mvz::engine().createObject("Value");
        text = v->addComponent<mvz::TextMesh>();
        count = mvz::engine().createObject("Cube")->addComponent<CubeRotate>();
    });
    // The countdown destroys its text, after which the plain pointer may not be used. The handle
    // turns null instead, so the loop below tests the handle.
    mvz::Handle<mvz::TextMesh> handle(text);
    h.runFrames(1);
    EXPECT_TRUE(text->text().empty());  // the first frame writes nothing
    h.runFrames(1);
    EXPECT_EQ(text->text(), "3");
    // The looks are 100 frames apart, at frames 2, 102 and 202, and the text goes near frame 300.
    // The count from three therefore takes about five seconds, not three.
    h.runFrames(100);
    EXPECT_EQ(text->text(), "2");
    h.runFrames(100);
    EXPECT_EQ(text->text(), "1");
    // Frames run so far: 1 + 1 + 100 + 100. The limit of 400 stops the loop if the text is never
    // removed.
    int frames = 202;
    while (handle.get() != nullptr && frames < 400) {
        h.runFrames(1);
        ++frames;
    }
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_NEAR(frames, 300, 3);
    // The count runs on with nothing to write into.
    h.runFrames(150);
    // Below zero shows that the counter kept going after the removal, so each later frame has to
    // cope with the missing text.
    EXPECT_LT(count->roundedrestseconds, 0);
}

TEST(Countdown, WithoutItsTextObject) {
    mvz::GameHarness h;
    h.boot([] { mvz::engine().createObject("Cube")->addComponent<CubeRotate>(); });
    // Long enough to pass the end of the count near frame 300, where the text would be removed.
    // Getting through without a crash is the whole test.
    h.runFrames(500);
    SUCCEED();
}

TEST(FadeIn, FadesTowardsTheTargetUntilTheAlphaReachesItsStop) {
    mvz::GameHarness h;
    mvz::MeshRenderer* r = nullptr;
    FadeIN* fade = nullptr;
    h.boot([&] {
        GameObject* o = mvz::engine().createObject("Fader");
        r = o->addComponent<mvz::MeshRenderer>(mvz::PrimitiveType::Plane);
        // Starts fully transparent, with a colour that can be recognised in the fade's target.
        r->material().setColor(mvz::Color(0.2f, 0.4f, 0.6f, 0.0f));
        fade = o->addComponent<FadeIN>();
    });
    h.runFrames(1);
    // The target keeps the material's own red and takes an alpha of 25, far above the usual range
    // of 0 to 1, so a small part of the way already passes the stop value.
    EXPECT_FLOAT_EQ(fade->color.a, 25.0f);
    EXPECT_FLOAT_EQ(fade->color.r, 0.2f);
    h.runFrames(1);
    // The alpha after a single fading frame is remembered, not predicted: the test asks that it
    // has reached the stop and then no longer changes.
    const float alpha = r->material().color().a;
    EXPECT_GE(alpha, FadeIN::kStopAlpha);
    h.runFrames(10);
    EXPECT_FLOAT_EQ(r->material().color().a, alpha);  // stopped
}

}  // namespace

namespace {

// A scene with just the readout. Without a ScreenText, text stays null, so such a test may look at
// hud alone.
struct FpsFixture {
    mvz::GameHarness h;
    mvz::ScreenText* text = nullptr;
    FPSHUD* hud = nullptr;
    explicit FpsFixture(bool withText = true) {
        h.boot([&] {
            mvz::GameObject* o = mvz::engine().createObject("FPS");
            if (withText) text = o->addComponent<mvz::ScreenText>();
            hud = o->addComponent<FPSHUD>();
        });
        h.runFrames(1);
    }
};

TEST(FpsReadout, GoodRateIsGreenAndRefreshedEveryHalfSecond) {
    FpsFixture f;
    // Begins at 1 because the fixture has already run a frame.
    int frames = 1;
    while (f.text->text().empty() && frames < 100) {
        f.h.runFrames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 30, 1);
    EXPECT_EQ(f.text->text(), "60.00 FPS");
    EXPECT_EQ(f.text->color(), mvz::Color::green());
    // At a good rate the count and the timer are reset after each reading, so the next reading
    // covers its own half second.
    EXPECT_EQ(f.hud->frames, 0);  // a new measurement starts
    EXPECT_FLOAT_EQ(f.hud->timeleft, f.hud->updateInterval);
    // Emptied so that the same text half a second later proves a second write and not a leftover
    // of the first.
    f.text->setText("");
    f.h.runSeconds(0.5);
    EXPECT_EQ(f.text->text(), "60.00 FPS");
}

TEST(FpsReadout, SlowRateIsYellowAndKeepsAccumulating) {
    mvz::GameHarness::Options slow;
    // 20 frames per second is below the readout's limit of 30; half a second is then 10 frames,
    // and the 0.6 s run below covers 12.
    slow.frameTime = 1.0 / 20.0;
    mvz::GameHarness h(slow);
    mvz::ScreenText* text = nullptr;
    FPSHUD* hud = nullptr;
    h.boot([&] {
        mvz::GameObject* o = mvz::engine().createObject("FPS");
        text = o->addComponent<mvz::ScreenText>();
        hud = o->addComponent<FPSHUD>();
    });
    h.runSeconds(0.6);
    EXPECT_EQ(text->text(), "20.00 FPS");
    EXPECT_EQ(text->color(), mvz::Color::yellow());
    const int counted = hud->frames;
    h.runFrames(1);
    // A restart would have thrown the count back; one more than before means the slow measurement
    // simply goes on.
    EXPECT_EQ(hud->frames, counted + 1);  // no restart below 30
    EXPECT_EQ(text->text(), "20.00 FPS");
}

TEST(FpsReadout, APausedGameDoesNotDivideByZero) {
    FpsFixture f;
    const int counted = f.hud->frames;
    mvz::time().setTimeScale(0.0f);
    f.h.runSeconds(1.0);
    // An infinity or a NaN, once added to a running sum, never leaves it, so one paused frame
    // could spoil later readings.
    EXPECT_TRUE(std::isfinite(f.hud->accum));
    // Paused frames are not counted, so they cannot pull down the average once the game goes on.
    EXPECT_EQ(f.hud->frames, counted);
    mvz::time().setTimeScale(1.0f);
    f.h.runSeconds(0.6);
    EXPECT_EQ(f.text->text(), "60.00 FPS");
}

TEST(FpsReadout, WithoutAScreenTextItSwitchesItselfOff) {
    FpsFixture f(false);
    EXPECT_FALSE(f.hud->enabled());
}

// Doing nothing, as the scene sees it: the player object stays where and as
// the scene put it, nothing is added to the scene, logged or stored.
TEST(PlayerControlProp, LeavesItsObjectTheSceneAndTheStoreAsTheyWere) {
    mvz::GameHarness h;
    mvz::GameObject* player = nullptr;
    h.boot([&] {
        player = mvz::engine().createObject("Player");
        // Away from the origin, so that a reset of the position would be noticed.
        player->transform().setPosition(mvz::Vec3(3.0f, 0.0f, -7.0f));
        player->addComponent<PlayerControl>();
    });
    // Counts transforms as a measure of the objects in the scene, taken once the player is in it.
    const size_t objects = mvz::engine().findObjectsOfType<mvz::Transform>(true).size();
    // Messages from booting are dropped, so the empty log below speaks for the second that
    // follows.
    mvz::logger().clearCapture();
    h.runSeconds(1.0);
    EXPECT_EQ(player->transform().position(), mvz::Vec3(3.0f, 0.0f, -7.0f));
    // The identity rotation, with the w component first.
    EXPECT_EQ(player->transform().rotation(), mvz::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(player->activeSelf());
    EXPECT_TRUE(player->getComponent<PlayerControl>()->enabled());
    EXPECT_EQ(mvz::engine().findObjectsOfType<mvz::Transform>(true).size(), objects);
    EXPECT_TRUE(mvz::logger().captured().empty());
    EXPECT_TRUE(h.store().keys().empty());
}

}  // namespace
