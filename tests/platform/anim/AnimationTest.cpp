/*
 * Checks clip playback by stepping the engine in frames of fixed length and reading the clip
 * states after them. The fixture gives one actor three half-second clips that differ in wrap mode
 * and a one-second clip that moves it, with automatic play off so that a clip runs only when a
 * test starts it. Most expected values are frame counts times 0.125 s, so a change to the frame
 * time or to a clip length changes the numbers in the tests. The time scale is set to zero where a
 * test needs to tell game time from real time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationModule.h"
#include "platform/core/Engine.h"

using namespace mvz;

namespace {

class AnimationTest : public ::testing::Test {
protected:
    GameObject* obj = nullptr;
    Animation* anim = nullptr;

    void SetUp() override {
        engine().reset();
        animation();
        // 0.125 has an exact binary form, so frame sums carry no rounding: four frames are exactly
        // 0.5 s, the length of the short clips, and end on the frame a test expects.
        engine().setFixedFrameTime(0.125);  // eight exact frames per second
        obj = engine().createObject("Actor");
        anim = obj->addComponent<Animation>();
        anim->setPlayAutomatically(false);
        anim->addClip(makeClip("Once", 0.5f, WrapMode::Once));
        anim->addClip(makeClip("Hold", 0.5f, WrapMode::ClampForever));
        anim->addClip(makeClip("Loop", 0.5f, WrapMode::Loop));
        auto path = makeClip("Path", 1.0f, WrapMode::Once);
        // z runs from 0 to 10 over one second, so z is ten times the normalized time.
        path->curve = {{0.0f, Vec3(0, 0, 0), Quat(1, 0, 0, 0)},
                       {1.0f, Vec3(0, 0, 10), Quat(1, 0, 0, 0)}};
        anim->addClip(path);
        // Uses up the first frame here, so that frames counted in a test all belong to playback.
        engine().runFrame();  // Start
    }
    void TearDown() override { engine().reset(); }
};

// Clears the play-automatically flag of the Animation on its object in Start.
struct NoAutoPlay : Component {
    void Start() override { getComponent<Animation>()->setPlayAutomatically(false); }
};

}  // namespace

// Three frames are 0.375 s of 0.5 s, hence 0.75; the fourth reaches the end, stops the clip and
// rewinds it to zero. The ClampForever clip does not stop: eight frames are 1.0 s, and its
// normalized time reads 2.0 instead of being held at 1.
TEST_F(AnimationTest, OnceReadsZeroAfterItsEndAndClampForeverKeepsGrowing) {
    anim->play("Once");
    engine().runFrames(3);
    EXPECT_FLOAT_EQ(anim->state("Once")->normalizedTime(), 0.75f);
    EXPECT_TRUE(anim->isPlaying("Once"));
    engine().runFrames(1);
    EXPECT_FALSE(anim->isPlaying("Once"));
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(anim->state("Once")->normalizedTime(), 0.0f);

    anim->play("Hold");
    engine().runFrames(8);
    EXPECT_TRUE(anim->isPlaying("Hold"));
    EXPECT_FLOAT_EQ(anim->state("Hold")->normalizedTime(), 2.0f);
}

TEST_F(AnimationTest, QueuedCrossFadeStartsWhenThePlayingClipEnds) {
    anim->play("Once");
    anim->crossFadeQueued("Loop");
    engine().runFrames(3);
    EXPECT_TRUE(anim->isPlaying("Once"));
    EXPECT_FALSE(anim->isPlaying("Loop"));
    engine().runFrame();  // Once reaches 0.5 s
    EXPECT_FALSE(anim->isPlaying("Once"));
    EXPECT_TRUE(anim->isPlaying("Loop"));
    // The queued clip starts in the frame that ends the first one but does not advance in it, so
    // its time is still exactly zero.
    EXPECT_EQ(anim->state("Loop")->time(), 0.0f);
}

TEST_F(AnimationTest, CrossFadeFadesTheOthersOutAndSpeedZeroStillPlays) {
    anim->play("Loop");
    anim->crossFade("Hold", 0.2f);
    EXPECT_TRUE(anim->isPlaying("Loop"));
    engine().runFrame();
    EXPECT_TRUE(anim->isPlaying("Loop")) << "still fading";
    // One frame of 0.125 s in a fade of 0.2 s gives a weight of 0.125 / 0.2 = 0.625. Two more
    // frames make 0.375 s, past the end of the fade, and the clip that was fading out stops.
    EXPECT_FLOAT_EQ(anim->state("Hold")->weight(), 0.625f);
    engine().runFrames(2);
    EXPECT_FALSE(anim->isPlaying("Loop"));
    // A state with speed zero counts as playing although its time stands still; only stop() ends
    // it, and that also rewinds it.
    anim->state("Hold")->setSpeed(0.0f);
    float t = anim->state("Hold")->time();
    engine().runFrames(5);
    EXPECT_TRUE(anim->isPlaying("Hold"));
    EXPECT_EQ(anim->state("Hold")->time(), t);
    anim->stop();
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(anim->state("Hold")->time(), 0.0f);
}

// The event sits at 0.45 s, between frame three (0.375 s) and frame four (0.5 s), so it fires in
// the fourth frame that moves the clip. The twenty frames at time scale zero add nothing. The last
// ten run past the end of the clip and must not fire it again.
TEST_F(AnimationTest, EventsFireAtTimeScaleOneAndNotAtZero) {
    auto clip = makeClip("RunUp", 1.0f, WrapMode::Once, {{0.45f, "THROWBALL", nullptr}});
    anim->addClip(clip);
    std::vector<std::string> fired;
    anim->clipEvent.add([&](const std::string& n) { fired.push_back(n); });

    anim->play("RunUp");
    time().setTimeScale(0.0f);
    engine().runFrames(20);
    EXPECT_TRUE(fired.empty());
    time().setTimeScale(1.0f);
    engine().runFrames(3);
    EXPECT_TRUE(fired.empty());
    engine().runFrame();
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0], "THROWBALL");
    engine().runFrames(10);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(AnimationTest, SamplingAppliesThePoseAtTimeScaleZero) {
    time().setTimeScale(0.0f);
    anim->play("Path");
    anim->state("Path")->setNormalizedTime(0.25f);
    // sample() writes the pose at once, without a frame: a quarter of the way along the path is z
    // = 2.5.
    anim->sample();
    EXPECT_NEAR(obj->transform().localPosition().z, 2.5f, 1e-5f);
    // A finished Once clip leaves its last pose.
    time().setTimeScale(1.0f);
    anim->state("Path")->setNormalizedTime(0.0f);
    // Twelve frames are 1.5 s, well past the one-second clip, so the pose read below is the one
    // left after the end.
    engine().runFrames(12);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_NEAR(obj->transform().localPosition().z, 10.0f, 1e-5f);
}

// Setting a default clip starts nothing by itself; play begins in the next frame. A flag cleared
// in a Start of that same frame still counts, even from a component added after the Animation.
TEST_F(AnimationTest, DefaultClipPlaysAutomaticallyUnlessAStartClearsTheFlag) {
    GameObject* a = engine().createObject("A");
    auto* animA = a->addComponent<Animation>();
    animA->addClip(makeClip("Idle", 1.0f, WrapMode::Loop));
    animA->setClip("Idle");
    GameObject* b = engine().createObject("B");
    auto* animB = b->addComponent<Animation>();
    animB->addClip(makeClip("Idle", 1.0f, WrapMode::Loop));
    animB->setClip("Idle");
    b->addComponent<NoAutoPlay>();
    EXPECT_FALSE(animA->isPlaying());
    engine().runFrame();
    EXPECT_TRUE(animA->isPlaying("Idle"));
    EXPECT_FALSE(animB->isPlaying());
}

// Adding by name looks the clip up in the module's catalogue, so it has to be registered first. An
// unknown name gives false from both addClip and play.
TEST_F(AnimationTest, CatalogueAndMissingClips) {
    animation().registerClip(makeClip("Umpire_Out", 2.0f));
    EXPECT_TRUE(anim->addClip("Umpire_Out"));
    EXPECT_TRUE(anim->hasClip("Umpire_Out"));
    EXPECT_FLOAT_EQ(anim->getClip("Umpire_Out")->length, 2.0f);
    EXPECT_FALSE(anim->addClip("Nope"));
    EXPECT_FALSE(anim->play("Nope"));
    anim->removeClip("Umpire_Out");
    EXPECT_FALSE(anim->hasClip("Umpire_Out"));
}

// Real-time states advance by the same fixed frame but ignore the time scale. At double speed a
// frame is worth 0.25 s, so the half-second clip ends in the second frame and completes once.
TEST_F(AnimationTest, RealTimeStateRunsWhileTheGameIsFrozen) {
    anim->addClip(makeClip("Replay", 0.5f));
    int done = 0;
    anim->state("Replay")->setRealTime(true);
    anim->state("Replay")->setSpeed(2.0f);
    anim->state("Replay")->onComplete = [&] { ++done; };
    anim->play("Replay");
    time().setTimeScale(0.0f);
    engine().runFrame();
    EXPECT_FLOAT_EQ(anim->state("Replay")->time(), 0.25f);
    engine().runFrame();
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(done, 1);
}
