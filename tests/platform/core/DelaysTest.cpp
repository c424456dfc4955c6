// Continuations (coroutines owned by a component) and invokes by name.
#include <gtest/gtest.h>

#include "platform/core/IntervalTimer.h"
#include "tests/platform/core/CoreFixture.h"

using namespace coretest;
using mvz::engine;
using mvz::Task;
using mvz::time;

namespace {

// Checks when coroutines and named invokes run, in what order, and what ends them. The actor's
// coroutines write to the shared event list at each stage, and a test starts one, runs a number of
// frames and compares the list or a call counter. Game time moves 1/60 s a frame, so the frame
// counts below are seconds times 60. The actor records no lifecycle callbacks, which keeps the
// list to what the test itself noted.
class Actor : public mvz::Component {
 public:
  // The text is taken by value because the coroutine outlives the call that made it; a reference
  // to a caller's temporary would dangle after the first wait.
  Task waitThenNote(std::string what, double seconds) {
    note(what + " begins");
    co_await mvz::waitSeconds(seconds);
    note(what);
  }
  Task frames(std::string what) {
    co_await mvz::nextFrame();
    note(what + " 1");
    co_await mvz::nextFrame();
    note(what + " 2");
  }
  // Keeps the bare pointer across frames, so the caller's flag must outlive the wait.
  Task untilFlag(bool* flag) {
    std::function<bool()> raised = [flag] { return *flag; };
    co_await mvz::waitUntil(raised);
    note("flag seen");
  }
  Task sub() {
    co_await mvz::nextFrame();
    note("sub done");
  }
  // Waits on another task. It continues in the same frame in which `sub` finishes, without losing
  // one in between.
  Task outer() {
    co_await sub();
    note("outer done");
  }
  // Stopping a coroutine from inside does not cut it off on the spot: it runs on to its next wait
  // and is not resumed from there. It has to be started under the name "self".
  Task stopsItself() {
    stopCoroutine("self");
    note("runs on to its wait");
    co_await mvz::nextFrame();
    note("never");
  }
  // The same holds when the owner is destroyed: the body still reaches its next wait, and then
  // ends.
  Task destroysOwner() {
    co_await mvz::nextFrame();
    engine().destroy(&gameObject());
    note("after destroy");
    co_await mvz::nextFrame();
    note("never");
  }
};

class DelaysTest : public CoreTest {
 protected:
  Actor* actor = nullptr;
  void SetUp() override {
    // Has to come first, since it resets the engine and would take the new actor with it.
    CoreTest::SetUp();
    actor = eng().createObject("actor")->addComponent<Actor>();
  }
  // Frames run until `what` was noted; -1 if not within `limit` frames.
  int framesUntil(const std::string& what, int limit) {
    for (int i = 1; i <= limit; ++i) {
      eng().runFrame();
      if (std::find(events().begin(), events().end(), what) != events().end()) return i;
    }
    return -1;
  }
};

TEST_F(DelaysTest, BodyRunsAtOnceUpToItsFirstWait) {
  // The first note is made inside startCoroutine, before a frame has run.
  actor->startCoroutine("c", actor->waitThenNote("wait", 0.5));
  EXPECT_EQ(events(), (std::vector<std::string>{"wait begins"}));
  EXPECT_TRUE(actor->isCoroutineRunning("c"));
  EXPECT_EQ(framesUntil("wait", 100), 30);  // 0.5 s of 1/60 s frames
  EXPECT_FALSE(actor->isCoroutineRunning("c"));
}

TEST_F(DelaysTest, WaitKinds) {
  bool flag = false;
  actor->startCoroutine(actor->waitThenNote("zero", 0.0));
  actor->startCoroutine(actor->frames("frame"));
  actor->startCoroutine(actor->untilFlag(&flag));
  actor->startCoroutine(actor->outer());
  // Drops the "zero begins" note made at the start.
  events().clear();
  eng().runFrame();
  // A wait of zero seconds still takes until the next frame, like a frame wait. Those that are due
  // resume in the order they were started, and the flag wait stays silent.
  EXPECT_EQ(events(), (std::vector<std::string>{"zero", "frame 1", "sub done", "outer done"}));
  events().clear();
  eng().runFrame();
  EXPECT_EQ(events(), (std::vector<std::string>{"frame 2"}));
  flag = true;
  events().clear();
  eng().runFrame();
  EXPECT_EQ(events(), (std::vector<std::string>{"flag seen"}));
}

TEST_F(DelaysTest, TimeScaleZeroFreezesGameTimeWaitsAndInvokesButNotFrameWaits) {
  int calls = 0;
  actor->startCoroutine(actor->waitThenNote("timed", 0.1));
  actor->invoke("inv", [&] { ++calls; }, 0.1f);
  // Both delays are already pending when time stops. They must lose nothing in the 120 frozen
  // frames and still need their full 0.1 s, 6 frames, afterwards.
  time().setTimeScale(0.0f);
  actor->startCoroutine(actor->frames("frame"));
  eng().runFrames(120);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(std::count(events().begin(), events().end(), "timed"), 0);
  EXPECT_EQ(std::count(events().begin(), events().end(), "frame 2"), 1);
  time().setTimeScale(1.0f);
  eng().runFrames(6);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(std::count(events().begin(), events().end(), "timed"), 1);
}

TEST_F(DelaysTest, StopAllEndsContinuationsButNotInvokesCancelIsTheReverse) {
  int invoked = 0;
  actor->startCoroutine("c", actor->waitThenNote("cont", 0.1));
  actor->invoke("inv", [&] { ++invoked; }, 0.1f);
  // Coroutines and invokes are kept apart even on the same owner. 10 frames are more than the 6
  // that 0.1 s takes, so what was not stopped has fired by then.
  actor->stopAllCoroutines();
  eng().runFrames(10);
  EXPECT_EQ(invoked, 1);
  EXPECT_EQ(std::count(events().begin(), events().end(), "cont"), 0);

  events().clear();
  actor->startCoroutine("c", actor->waitThenNote("cont", 0.1));
  actor->invoke("inv", [&] { ++invoked; }, 0.1f);
  actor->cancelInvoke("inv");
  EXPECT_FALSE(actor->isInvoking("inv"));
  eng().runFrames(10);
  // Still the 1 from the first half: the second invoke was cancelled.
  EXPECT_EQ(invoked, 1);
  EXPECT_EQ(std::count(events().begin(), events().end(), "cont"), 1);
}

TEST_F(DelaysTest, StopByNameStopsOnlyThatName) {
  actor->startCoroutine("StateDelay", actor->waitThenNote("a", 0.1));
  // A second start under a name does not replace the first. Both are pending, and one stop ends
  // both.
  actor->startCoroutine("StateDelay", actor->waitThenNote("b", 0.1));
  actor->startCoroutine("Other", actor->waitThenNote("c", 0.1));
  actor->stopCoroutine("StateDelay");
  EXPECT_FALSE(actor->isCoroutineRunning("StateDelay"));
  eng().runFrames(10);
  EXPECT_EQ(std::count(events().begin(), events().end(), "a"), 0);
  EXPECT_EQ(std::count(events().begin(), events().end(), "b"), 0);
  EXPECT_EQ(std::count(events().begin(), events().end(), "c"), 1);
}

TEST_F(DelaysTest, ContinuationsEndOnDeactivationNotOnDisable) {
  actor->startCoroutine(actor->waitThenNote("kept", 0.1));
  // Switching off the component leaves its coroutines running; switching off its object, as below,
  // ends them.
  actor->setEnabled(false);
  eng().runFrames(10);
  EXPECT_EQ(std::count(events().begin(), events().end(), "kept"), 1);

  int invoked = 0;
  actor->startCoroutine(actor->waitThenNote("ended", 0.1));
  actor->invoke("inv", [&] { ++invoked; }, 0.1f);
  actor->gameObject().setActive(false);
  eng().runFrames(10);
  EXPECT_EQ(std::count(events().begin(), events().end(), "ended"), 0);
  EXPECT_EQ(invoked, 1);  // invokes survive deactivation
  // Activating the object again does not bring the ended coroutine back.
  actor->gameObject().setActive(true);
  eng().runFrames(10);
  EXPECT_EQ(std::count(events().begin(), events().end(), "ended"), 0);
}

TEST_F(DelaysTest, StartingOnAnInactiveObjectIsRefused) {
  actor->gameObject().setActive(false);
  // Even the opening note is missing, so making the task runs nothing by itself; startCoroutine
  // has to accept it first.
  actor->startCoroutine("c", actor->waitThenNote("x", 0.0));
  EXPECT_TRUE(events().empty());
  EXPECT_FALSE(actor->isCoroutineRunning("c"));
}

TEST_F(DelaysTest, DestroyEndsBothKinds) {
  int invoked = 0;
  actor->startCoroutine(actor->waitThenNote("cont", 0.1));
  // A delay of 0 means the first call comes in the next frame, which accounts for the 1 counted
  // before the destroy.
  actor->invokeRepeating("rep", [&] { ++invoked; }, 0.0f, 0.1f);
  eng().runFrame();
  EXPECT_EQ(invoked, 1);
  engine().destroy(&actor->gameObject());
  eng().runFrames(20);
  EXPECT_EQ(invoked, 1);
  EXPECT_EQ(std::count(events().begin(), events().end(), "cont"), 0);
}

TEST_F(DelaysTest, ACoroutineMayStopItselfOrDestroyItsOwner) {
  actor->startCoroutine("self", actor->stopsItself());
  actor->startCoroutine("owner", actor->destroysOwner());
  eng().runFrames(5);
  // The first text is noted during startCoroutine and the second in the first frame. Neither
  // "never" appears in the remaining frames.
  EXPECT_EQ(events(), (std::vector<std::string>{"runs on to its wait", "after destroy"}));
}

// A next call is due one period after the previous due time, not after the frame that ran it. With
// 0/0.1 the calls fall in frames 1, 6, 12 and so on to 60, which makes 11; counted from frame 1
// they would fall in 7, 13 and later and make 10. 0.4/0.1 fires at 0.4 to 1.0, 7 calls, and 0/1 at
// 0, 1 and 2 s, 3 calls.
TEST_F(DelaysTest, RepeatingSchedules) {
  struct Case {
    float delay, period;
    int frames, calls;
  };
  // 60 frames = 1 s: 0.1/0.1 fires at 0.1..1.0; 0/0.1 at 0..1.0, 11 calls (the first
  // one in the next frame); 0.2/1.5 once; 30/30 never.
  for (Case c : {Case{0.1f, 0.1f, 60, 10}, Case{0.0f, 0.1f, 60, 11}, Case{0.2f, 1.5f, 60, 1},
                 Case{0.4f, 0.1f, 60, 7}, Case{30, 30, 60, 0}, Case{0.0f, 1.0f, 121, 3}}) {
    int calls = 0;
    actor->invokeRepeating("r", [&] { ++calls; }, c.delay, c.period);
    eng().runFrames(c.frames);
    // The callback holds a reference to this round's `calls`, so it must be gone before the round
    // ends.
    actor->cancelInvoke("r");
    EXPECT_EQ(calls, c.calls) << c.delay << "/" << c.period;
  }
}

TEST_F(DelaysTest, CancelFromInsideTheCallAndTwoNamesInOneHandler) {
  int a = 0, b = 0;
  // The handler removes its own entry while it is being run, along with another that is due later
  // at 0.5 s. Neither may fire again.
  actor->invokeRepeating("a", [&] {
    ++a;
    actor->cancelInvoke("a");
    actor->cancelInvoke("b");
  }, 0.1f, 0.1f);
  actor->invokeRepeating("b", [&] { ++b; }, 0.5f, 0.1f);
  eng().runFrames(60);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  EXPECT_FALSE(actor->isInvoking());
}

TEST_F(DelaysTest, SchedulingAPendingNameAddsACallReplaceDoesNot) {
  int calls = 0;
  actor->invoke("x", [&] { ++calls; }, 0.1f);
  actor->invoke("x", [&] { ++calls; }, 0.2f);
  eng().runFrames(30);
  EXPECT_EQ(calls, 2);
  calls = 0;
  actor->invoke("x", [&] { ++calls; }, 0.1f);
  actor->replaceInvoke("x", [&] { calls += 10; }, 0.2f);
  eng().runFrames(30);
  // Had the replaced call survived, the count would be 11.
  EXPECT_EQ(calls, 10);
}

TEST_F(DelaysTest, DueItemsFireInDueThenCreationOrderAndNewOnesWaitAFrame) {
  auto* other = eng().createObject("other")->addComponent<Actor>();
  actor->invoke("late", [] { note("due 0.05"); }, 0.05f);
  other->invoke("early", [] { note("due 0.04"); }, 0.04f);
  other->invoke("same1", [] { note("due 0.05 second"); }, 0.05f);
  actor->invoke("chain", [this] {
    note("chain");
    // Already due when it is made, yet it waits for the next frame. Running it in the same pass
    // would let a handler that reschedules itself with no delay loop forever.
    actor->invoke("next", [] { note("scheduled in slot"); }, 0.0f);
  }, 0.05f);
  eng().runFrames(3);  // the third frame ends at exactly 0.05 s
  EXPECT_EQ(events(), (std::vector<std::string>{"due 0.04", "due 0.05", "due 0.05 second", "chain"}));
  eng().runFrame();
  EXPECT_EQ(events().back(), "scheduled in slot");
}

TEST_F(DelaysTest, AThreeSecondWaitTakesExactly180Frames) {
  actor->startCoroutine(actor->waitThenNote("three", 3.0));
  // A long wait must not drift by a frame as the frame times add up.
  EXPECT_EQ(framesUntil("three", 400), 180);
}

TEST_F(DelaysTest, DelayedDestroyCountsGameTime) {
  auto* o = eng().createObject("doomed");
  // The handle turns false once the object is gone, so it can be tested where the plain pointer
  // could not.
  mvz::Handle<mvz::GameObject> h(o);
  eng().destroy(o, 0.5f);
  time().setTimeScale(0.0f);
  eng().runFrames(60);
  EXPECT_TRUE(h);
  time().setTimeScale(1.0f);
  eng().runFrames(29);
  EXPECT_TRUE(h);
  eng().runFrame();
  EXPECT_FALSE(h);
}

TEST_F(DelaysTest, PersistentOwnerKeepsItsDelaysAcrossSceneLoads) {
  int calls = 0;
  eng().registerScene("MainMenu", 0, [] { engine().createObject("menu"); });
  // Must come before the load, which would otherwise destroy the actor together with its delays.
  eng().dontDestroyOnLoad(&actor->gameObject());
  actor->invoke("later", [&] { ++calls; }, 0.2f);
  actor->startCoroutine(actor->waitThenNote("cont", 0.2));
  eng().loadScene("MainMenu");
  eng().runFrames(20);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(std::count(events().begin(), events().end(), "cont"), 1);
  EXPECT_NE(eng().find("actor"), nullptr);
}

}  // namespace

namespace {

TEST_F(DelaysTest, IntervalTimersTickOnTheMainThreadInUnscaledTime) {
  int ticks = 0;
  mvz::IntervalTimer timer;
  timer.start(100, [&] { ++ticks; });
  time().setTimeScale(0.0f);  // a paused game still polls
  eng().runFrames(60);
  // 100 ms is 6 frames, so 60 frames give 10 ticks although the time scale is 0.
  EXPECT_EQ(ticks, 10);
  EXPECT_TRUE(timer.running());
  timer.start(4000, [&] { ticks += 100; });  // a restart replaces the schedule
  // 4000 ms is 240 frames. One frame short of that nothing has fired, which also shows that the
  // 100 ms schedule is gone.
  eng().runFrames(239);
  EXPECT_EQ(ticks, 10);
  eng().runFrame();
  EXPECT_EQ(ticks, 110);
  timer.dispose();
  eng().runFrames(300);
  EXPECT_EQ(ticks, 110);
  EXPECT_FALSE(timer.running());
}

}  // namespace
