// The frame's slot order and the lifecycle order guarantees.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/core/Log.h"
#include "tests/platform/core/CoreFixture.h"

using namespace coretest;
using mvz::engine;
using mvz::GameObject;
using mvz::Task;

namespace {

// Pins down the order of engine work inside a frame and across object lifecycles, scene loads and
// failures. Components and modules write a note for each callback, and the tests compare the list
// with the expected sequence, so both a missing call and an extra one fail. A module hooked into
// the engine marks the slots between the component callbacks. Frames last 16 666 us, so the first
// frame after a reset takes no physics step and the second takes one. Later tests use small
// components that request loads, disable themselves or throw from within a callback.
class Tracked : public Recorder {
 public:
  std::string label;
  void Awake() override {
    // Saved for the destructor, which can then write its note without asking the owner for a name.
    label = name();
    Recorder::Awake();
  }
  // Marks the moment the memory is released, which comes later than OnDestroy.
  ~Tracked() override { note(label + ":freed"); }
};

// Plays a fixed script from inside its own callbacks: the first Update makes C, the second
// destroys D and asks for scene T. It runs before the others because its object is made first.
class Director : public Tracked {
 public:
  int frame = 0;
  void Start() override {
    Tracked::Start();
    // Due at once but scheduled during a frame, so it fires in the following one, after the Update
    // slot.
    invoke("tick", [] { note("A:invoke"); }, 0.0f);
    startCoroutine("eof", atEndOfFrame());
  }
  Task atEndOfFrame() {
    // Resumes after rendering and before the modules' own end-of-frame hook, still in the frame
    // that started it.
    co_await mvz::endOfFrame();
    note("A:endOfFrame");
  }
  void Update() override {
    Tracked::Update();
    // C gets Awake and OnEnable inside this call. Its Start waits for the next frame, and until
    // then it gets no Update, LateUpdate or GUI call.
    if (frame == 0) engine().createObject("C")->addComponent<Tracked>();
    if (frame == 1) {
      // D's OnDisable and OnDestroy run inside this call, so D misses its own Update in this
      // frame. The scene load, by contrast, is just noted and carried out when the frame is over.
      engine().destroy(engine().find("D"));
      engine().loadScene("T");
    }
    ++frame;
  }
};

class FrameOrderTest : public CoreTest {
 protected:
  // The engine is given a pointer to this member, so TearDown has to take it out before the
  // fixture goes away.
  RecordingModule module;
  void SetUp() override {
    CoreTest::SetUp();
    eng().addModule(&module);
  }
  void TearDown() override {
    eng().removeModule(&module);
    CoreTest::TearDown();
  }
};

TEST_F(FrameOrderTest, ScriptedFramesGiveTheSlotSequence) {
  eng().registerScene("S", 0, [] {
    engine().createObject("A")->addComponent<Director>();
    engine().createObject("D")->addComponent<Tracked>();
  });
  eng().registerScene("T", 1, [] { engine().createObject("B")->addComponent<Recorder>(); });
  // Loads on the spot, outside a frame. The objects are awake and enabled when it returns, but
  // have not started.
  ASSERT_TRUE(eng().loadSceneImmediate("S"));
  EXPECT_EQ(events(), (std::vector<std::string>{"A:Awake", "A:OnEnable", "D:Awake", "D:OnEnable"}));

  events().clear();
  eng().runFrame();  // 16 666 us: no physics step yet
  EXPECT_EQ(events(), (std::vector<std::string>{
                          "input", "A:Start", "D:Start", "A:Update", "C:Awake", "C:OnEnable",
                          "D:Update", "animation", "A:LateUpdate", "D:LateUpdate", "guiBegin",
                          "gui[A]", "A:OnGUI", "gui[D]", "D:OnGUI", "guiEnd", "render",
                          "A:endOfFrame", "endOfFrame"}));

  events().clear();
  eng().runFrame();  // 33 333 us accumulated: one step
  // The frame finishes completely before the scene changes. D, destroyed earlier, is freed first;
  // the old scene then gets its OnDisable calls, its OnDestroy calls and its frees in three
  // separate rounds, and only after that does B wake.
  EXPECT_EQ(events(), (std::vector<std::string>{
                          "input", "C:Start", "stepBegin", "A:FixedUpdate", "D:FixedUpdate",
                          "C:FixedUpdate", "physics", "A:Update", "D:OnDisable", "D:OnDestroy",
                          "C:Update", "A:invoke", "animation", "A:LateUpdate", "C:LateUpdate",
                          "guiBegin", "gui[A]", "A:OnGUI", "gui[C]", "C:OnGUI", "guiEnd",
                          "render", "endOfFrame", "D:freed", "A:OnDisable", "C:OnDisable",
                          "A:OnDestroy", "C:OnDestroy", "A:freed", "C:freed", "B:Awake",
                          "B:OnEnable"}));
  EXPECT_EQ(eng().activeSceneName(), "T");

  events().clear();
  eng().runFrame();
  // B starts in the first frame after the load. It also gets a fixed step here, since the time
  // left over from earlier frames carries across the scene change.
  EXPECT_EQ(events(), (std::vector<std::string>{
                          "input", "B:Start", "stepBegin", "B:FixedUpdate", "physics",
                          "B:Update", "animation", "B:LateUpdate", "guiBegin", "gui[B]",
                          "B:OnGUI", "guiEnd", "render", "endOfFrame"}));
}

// A scene load asked for inside the GUI pass leaves the old scene one more
// GUI pass, and "loading" holds from the request until the new scene is up.
class LoadFromGui : public mvz::Component {
 public:
  int passes = 0;
  void OnGUI() override {
    note("match pass");
    // Asks once, in the first pass, so that the second pass of the old scene does not request the
    // load again.
    if (++passes == 1) engine().loadScene("Menu");
  }
};
class MenuGui : public mvz::Component {
 public:
  void OnGUI() override { note("menu pass"); }
};

TEST_F(CoreTest, LoadRequestedInGuiPassWaitsForTheNextFramesPass) {
  eng().registerScene("Match", 1, [] { engine().createObject("M")->addComponent<LoadFromGui>(); });
  eng().registerScene("Menu", 0, [] { engine().createObject("N")->addComponent<MenuGui>(); });
  eng().loadSceneImmediate("Match");
  eng().runFrame();
  // The request came in the middle of a GUI pass, so this frame ends without the switch.
  EXPECT_TRUE(eng().isLoading());
  EXPECT_EQ(eng().activeSceneName(), "Match");
  eng().runFrame();  // the match scene still gets this pass
  EXPECT_FALSE(eng().isLoading());
  EXPECT_EQ(eng().activeSceneName(), "Menu");
  eng().runFrame();
  // Two passes of the old scene and one of the new: no frame passes without a GUI.
  EXPECT_EQ(events(), (std::vector<std::string>{"match pass", "match pass", "menu pass"}));
}

// Asks for the load by index, from a slot that comes before the GUI pass.
class LoadFromUpdate : public mvz::Component {
 public:
  void Update() override {
    if (!asked) engine().loadScene(0);
    asked = true;
  }
  void OnGUI() override { note("old pass"); }
  bool asked = false;
};

TEST_F(CoreTest, LoadRequestedBeforeGuiPassAppliesAtThatFramesEnd) {
  eng().registerScene("Menu", 0, [] { engine().createObject("N")->addComponent<MenuGui>(); });
  eng().registerScene("Game", 2, [] { engine().createObject("G")->addComponent<LoadFromUpdate>(); });
  eng().loadSceneImmediate("Game");
  eng().runFrame();
  // The old scene's GUI pass of this frame came wholly after the request, so the switch is made at
  // this frame's end, one frame sooner than in the test above.
  EXPECT_EQ(eng().activeSceneName(), "Menu");
  // The index is the number given at registration, not the order in which the scenes were
  // registered.
  EXPECT_EQ(eng().activeSceneIndex(), 0);
  eng().runFrame();
  EXPECT_EQ(events(), (std::vector<std::string>{"old pass", "menu pass"}));
}

TEST_F(CoreTest, UnknownSceneOrTemplateIsALoggedErrorAndChangesNothing) {
  // Removes earlier log lines, so that the matches below can come only from this test.
  mvz::logger().clearCapture();
  EXPECT_FALSE(eng().loadScene("Nowhere"));
  EXPECT_FALSE(eng().loadScene(7));
  EXPECT_FALSE(eng().isLoading());
  EXPECT_EQ(eng().instantiate("Prefabs/Missing"), nullptr);
  EXPECT_TRUE(mvz::logger().hasCaptured("Scene not found: Nowhere"));
  EXPECT_TRUE(mvz::logger().hasCaptured("Template not found: Prefabs/Missing"));
}

// Lifecycle: a batch's Awake/OnEnable all run before any Start, and an object
// made mid-frame gets Start before its first per-frame callback.
TEST_F(CoreTest, BatchAwakesEverythingBeforeAnyStart) {
  eng().registerScene("S", 0, [] {
    auto* a = engine().createObject("a");
    a->addComponent<Recorder>();
    auto* b = engine().createObject("b", a);
    b->addComponent<Recorder>();
    // Noted as the last act of the builder and yet first in the list: callbacks are held back
    // until the whole scene is built. An Awake can therefore find objects made after its own.
    note("built");
  });
  eng().loadSceneImmediate("S");
  eng().runFrame();
  // Takes the first 7 notes and leaves out the rest of the frame, which this test does not care
  // about.
  std::vector<std::string> head(events().begin(), events().begin() + 7);
  EXPECT_EQ(head, (std::vector<std::string>{"built", "a:Awake", "a:OnEnable", "b:Awake",
                                            "b:OnEnable", "a:Start", "b:Start"}));
}

class SelfDisabling : public Recorder {
 public:
  enum Mode { DisableSelf, DeactivateObject, DestroyObject } mode = DisableSelf;
  // Acts while the engine is still in the middle of waking the object, so the engine has to look
  // at its state again before going on to OnEnable.
  void Awake() override {
    Recorder::Awake();
    if (mode == DisableSelf) setEnabled(false);
    if (mode == DeactivateObject) gameObject().setActive(false);
    if (mode == DestroyObject) engine().destroy(&gameObject());
  }
};

TEST_F(CoreTest, AwakeMayDisableDeactivateOrDestroyItsOwn) {
  for (auto mode : {SelfDisabling::DisableSelf, SelfDisabling::DeactivateObject,
                    SelfDisabling::DestroyObject}) {
    // Each mode gets a fresh engine, as the same template name is registered again with another
    // mode.
    engine().reset();
    events().clear();
    eng().registerTemplate("P/x", [mode] {
      auto* o = engine().createObject("x");
      // The mode is set after the component is added and is still in time, because Awake waits
      // until the builder has returned.
      o->addComponent<SelfDisabling>()->mode = mode;
      return o;
    });
    GameObject* copy = eng().instantiate("P/x");
    eng().runFrames(2);
    // No OnEnable in any of the modes, and so no OnDisable either: a component that was not
    // enabled has nothing to undo. Destroying adds OnDestroy, and instantiate then returns null.
    std::vector<std::string> expect{"x(Clone):Awake"};
    if (mode == SelfDisabling::DestroyObject) {
      expect.push_back("x(Clone):OnDestroy");
      EXPECT_EQ(copy, nullptr);
    }
    EXPECT_EQ(events(), expect) << int(mode);
  }
}

TEST_F(CoreTest, InstantiateRunsAwakeAndOnEnableBeforeReturningAndNamesTheClone) {
  eng().registerTemplate("Prefabs/ImageDisplay", [] {
    auto* o = engine().createObject("whatever");
    o->addComponent<Recorder>();
    note("builder");
    return o;
  });
  GameObject* o = eng().instantiate("Prefabs/ImageDisplay", {1, 2, 3}, mvz::math::identity());
  ASSERT_NE(o, nullptr);
  // The builder's own name is dropped. The copy is called after the last part of the template
  // path, with "(Clone)" added, and has that name by the time Awake runs.
  EXPECT_EQ(o->name(), "ImageDisplay(Clone)");
  EXPECT_EQ(o->transform().position(), mvz::Vec3(1, 2, 3));
  EXPECT_EQ(events(), (std::vector<std::string>{"builder", "ImageDisplay(Clone):Awake",
                                                "ImageDisplay(Clone):OnEnable"}));
  EXPECT_EQ(eng().find("ImageDisplay(Clone)"), o);
}

TEST_F(CoreTest, InactiveObjectsAwakeOnFirstActivationAndDisabledComponentsStartWhenEnabled) {
  auto* holder = eng().createObject("h");
  // By the end of the batch the holder is inactive, so its component receives nothing until the
  // object is switched on.
  eng().buildBatch([&] {
    holder->setActive(false);
    holder->addComponent<Recorder>();
  });
  auto* off = recorder("off");
  // Disabled before its first frame, so its Start is still owed and comes once it is enabled
  // again.
  off->setEnabled(false);  // after Awake+OnEnable
  eng().runFrame();
  EXPECT_EQ(events(), (std::vector<std::string>{"off:Awake", "off:OnEnable", "off:OnDisable"}));
  events().clear();
  holder->setActive(true);
  off->setEnabled(true);
  eng().runFrame();
  // "off" gets a second OnEnable but no second Awake. "h" receives Awake and OnEnable inside
  // setActive, before the frame begins.
  EXPECT_EQ(events(),
            (std::vector<std::string>{"h:Awake", "h:OnEnable", "off:OnEnable", "h:Start",
                                      "off:Start", "h:FixedUpdate", "off:FixedUpdate", "h:Update", "off:Update", "h:LateUpdate",
                                      "off:LateUpdate", "h:OnGUI", "off:OnGUI"}));
}

// Per-class order inside update slots; the GUI pass keeps creation order.
template <int Order>
class Ordered : public mvz::Component {
 public:
  // Lower numbers run earlier, and negative ones run before the 0 used by "other".
  int executionOrder() const override { return Order; }
  void FixedUpdate() override { note(name() + ":Fixed"); }
  void LateUpdate() override { note(name() + ":Late"); }
  void OnGUI() override { note(name() + ":GUI"); }
};

TEST_F(CoreTest, ExecutionOrderSortsUpdateSlotsButNotTheGuiPass) {
  // Made in exactly the reverse of their execution order, so creation order and sorted order
  // cannot be mistaken for each other.
  eng().createObject("director")->addComponent<Ordered<1000>>();
  eng().createObject("other")->addComponent<Ordered<0>>();
  eng().createObject("runner")->addComponent<Ordered<-1>>();
  eng().createObject("striker")->addComponent<Ordered<-2>>();
  eng().createObject("ball")->addComponent<Ordered<-3>>();
  eng().runFrames(2);  // the second frame takes one step
  std::vector<std::string> want{"ball:Fixed", "striker:Fixed", "runner:Fixed", "other:Fixed",
                                "director:Fixed", "ball:Late", "striker:Late", "runner:Late",
                                "other:Late", "director:Late", "director:GUI", "other:GUI",
                                "runner:GUI", "striker:GUI", "ball:GUI"};
  // The last 15 notes are the second frame's. The first one had no fixed step and is left out.
  std::vector<std::string> second(events().end() - long(want.size()), events().end());
  EXPECT_EQ(second, want);
}

// The engine calls only the per-frame and GUI callbacks a class declares,
// however it declares them: privately, through a base class of its own, or
// on a copy of an object. A class declaring none gets no GUI module hooks.
class OnlyUpdate : public mvz::Component {
 public:
  void Update() override { note(name() + ":Update"); }
};
class PrivateLate : public mvz::Component {
  void LateUpdate() override { note(name() + ":LateUpdate"); }
};
class GuiBase : public mvz::Component {
 public:
  void OnGUI() override { note(name() + ":OnGUI"); }
};
class GuiHeir : public GuiBase {};
class Copyable : public mvz::Component {
 public:
  void FixedUpdate() override { note(name() + ":FixedUpdate"); }
  // Lets instantiate copy an object that carries this component.
  std::unique_ptr<mvz::Component> clone() const override { return std::make_unique<Copyable>(*this); }
};
class Silent : public mvz::Component {};

TEST_F(FrameOrderTest, EachClassGetsTheCallbacksItDeclares) {
  eng().createObject("u")->addComponent<OnlyUpdate>();
  eng().createObject("l")->addComponent<PrivateLate>();
  eng().createObject("g")->addComponent<GuiHeir>();
  GameObject* f = eng().createObject("f");
  f->addComponent<Copyable>();
  eng().createObject("s")->addComponent<Silent>();
  // Copies a live object instead of building from a template. The new name tells its notes from
  // those of the original and shows that the copied component belongs to the new object.
  eng().instantiate(f)->setName("f2");
  eng().runFrame();  // the start sweep
  events().clear();
  eng().runFrame();  // 33 333 us accumulated: one step
  // Just one gui[...] hook: the other classes declare no OnGUI, so the module is not called for
  // them.
  EXPECT_EQ(events(), (std::vector<std::string>{"input", "stepBegin", "f:FixedUpdate", "f2:FixedUpdate",
                                                "physics", "u:Update", "animation", "l:LateUpdate",
                                                "guiBegin", "gui[g]", "g:OnGUI", "guiEnd", "render",
                                                "endOfFrame"}));
}

TEST_F(CoreTest, QuitAndPauseReachComponents) {
  recorder("p");
  eng().runFrame();
  events().clear();
  eng().pause(true);
  eng().pause(true);  // no change, no callback
  eng().pause(false);
  eng().quit();
  eng().quit();
  EXPECT_TRUE(eng().quitRequested());
  // A second quit request changes nothing, so Quit is noted once.
  EXPECT_EQ(events(), (std::vector<std::string>{"p:Pause", "p:Resume", "p:Quit"}));
}

}  // namespace

namespace {

class Thrower : public mvz::Component {
 public:
  void Update() override { throw std::runtime_error("bad data"); }
  mvz::Task body() {
    // Waits first, so the exception comes up when the engine resumes the coroutine in a frame and
    // not inside startCoroutine.
    co_await mvz::nextFrame();
    throw std::runtime_error("late");
  }
};

TEST_F(CoreTest, AThrowingCallbackIsLoggedAndTheFrameGoesOn) {
  mvz::logger().clearCapture();
  auto* t = eng().createObject("thrower")->addComponent<Thrower>();
  recorder("after");
  t->startCoroutine("c", t->body());
  eng().runFrames(2);
  EXPECT_TRUE(mvz::logger().hasCaptured("Exception in Update of 'thrower': bad data"));
  EXPECT_TRUE(mvz::logger().hasCaptured("Continuation 'c' ended by an exception"));
  EXPECT_FALSE(t->isCoroutineRunning("c"));
  // The thrower is made first and fails ahead of this object in both frames, yet neither Update is
  // lost. The component that threw is not switched off or removed by it.
  EXPECT_EQ(std::count(events().begin(), events().end(), "after:Update"), 2);
}

}  // namespace

namespace {

// A module that registers another module from inside a frame.
class Spawner : public mvz::EngineModule {
 public:
  // Held by the spawner, so it lives as long as the module that registers it.
  RecordingModule late;
  void inputSnapshot() override {
    note("spawner input");
    // Adds to the module list while the engine is going through it.
    engine().addModule(&late);
  }
};

TEST_F(CoreTest, AModuleRegisteredMidFrameJoinsTheFollowingSlots) {
  Spawner s;
  eng().addModule(&s);
  eng().addModule(&s);  // once only
  eng().runFrame();
  // Both modules are locals of this test and must leave the engine before they are destroyed.
  eng().removeModule(&s);
  eng().removeModule(&s.late);
  // The late module is noted in the input slot it was added in, right after the spawner, and in
  // the slots that follow. A single "spawner input" shows that the double registration had no
  // effect.
  EXPECT_EQ(events(), (std::vector<std::string>{"spawner input", "input", "animation", "guiBegin",
                                                "guiEnd", "render", "endOfFrame"}));
}

}  // namespace
