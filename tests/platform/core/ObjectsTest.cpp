// Scene objects: destroy, weak handles, lookups, hierarchy, scenes, copies.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/SceneCheck.h"
#include "platform/core/SharedInstance.h"
#include "tests/platform/core/CoreFixture.h"

using namespace coretest;
using mvz::engine;
using mvz::GameObject;
using mvz::Handle;

namespace {

// Exercises the life of scene objects in a running engine: creation, lookup, deactivation,
// copying, scene changes and destruction. Recorder components append "name:callback" strings to
// the shared events() list, and comparing that list proves which callbacks ran and in what order.
// Destruction has two stages: handles and lookups let go during the destroy call, while memory is
// released at the end of the next runFrame, which Freed reports by setting a flag from its
// destructor. Further cases cover the cached SharedInstance lookup, event dispatch and the scene
// check.
struct Freed : mvz::Component {
  bool* flag = nullptr;
  ~Freed() override {
    if (flag) *flag = true;
  }
};

TEST_F(CoreTest, DestroyEmptiesHandlesAndLookupsAtOnceAndFreesAtFrameEnd) {
  Recorder* r = recorder("Stumps_Batsman(Clone)");
  GameObject* o = &r->gameObject();
  GameObject* child = eng().createObject("bail", o);
  bool freed = false;
  // The flag is a local variable, so the component has to be freed before the test returns; the
  // last runFrame sees to that.
  o->addComponent<Freed>()->flag = &freed;
  Handle<GameObject> ho(o), hc(child);
  Handle<Recorder> hr(r);
  // Lets the start-up callbacks happen and then drops them, so the list below holds just what
  // destroy causes.
  eng().runFrame();
  events().clear();

  eng().destroy(o);
  EXPECT_FALSE(ho);
  // Destroying an object takes its children along, so the handle to the child empties too.
  EXPECT_FALSE(hc);
  EXPECT_FALSE(hr);
  EXPECT_EQ(hr.get(), nullptr);
  EXPECT_EQ(eng().find("Stumps_Batsman(Clone)"), nullptr);
  EXPECT_EQ(eng().findIncludingInactive("bail"), nullptr);
  EXPECT_EQ(eng().findObjectOfType<Recorder>(), nullptr);
  // Both callbacks have run by the time destroy returns, OnDisable first.
  EXPECT_EQ(events(), (std::vector<std::string>{"Stumps_Batsman(Clone):OnDisable",
                                                "Stumps_Batsman(Clone):OnDestroy"}));
  EXPECT_FALSE(freed);
  EXPECT_TRUE(o->isDestroyed());  // memory still valid this frame

  eng().destroy(o);  // already gone: nothing happens
  // The cast picks an overload, since destroy also accepts a Component pointer.
  eng().destroy(static_cast<GameObject*>(nullptr));
  EXPECT_EQ(events().size(), 2u);
  eng().runFrame();
  EXPECT_TRUE(freed);
}

TEST_F(CoreTest, ANewCopyIsFoundByNameRightAfterTheOldOneIsDestroyed) {
  eng().registerTemplate("Prefabs/ImageDisplay", [] { return engine().createObject("ImageDisplay"); });
  GameObject* first = eng().instantiate("Prefabs/ImageDisplay");
  // No frame runs after this, so the first copy still occupies memory while carrying the same
  // name. The lookup has to skip it, and the second copy must have a different address.
  eng().destroy(eng().find("ImageDisplay(Clone)"));
  GameObject* second = eng().instantiate("Prefabs/ImageDisplay");
  EXPECT_NE(first, second);
  EXPECT_EQ(eng().find("ImageDisplay(Clone)"), second);
}

TEST_F(CoreTest, DestroyingAComponentRemovesOnlyIt) {
  Recorder* r = recorder("o");
  GameObject* o = &r->gameObject();
  // Cast to Component so that the component overload is chosen and the object itself stays alive.
  eng().destroy(static_cast<mvz::Component*>(r));
  EXPECT_FALSE(o->hasComponent<Recorder>());
  EXPECT_FALSE(o->isDestroyed());
  EXPECT_EQ(eng().find("o"), o);
  eng().runFrame();
  // There is no Start, because the component was gone before its first frame.
  EXPECT_EQ(events(), (std::vector<std::string>{"o:Awake", "o:OnEnable", "o:OnDisable", "o:OnDestroy"}));
}

TEST_F(CoreTest, FindByNameSeesActiveObjectsFirstCreatedWins) {
  GameObject* a = eng().createObject("1");
  GameObject* b = eng().createObject("1");
  GameObject* oval = eng().createObject("BRIT OVAL");
  oval->setActive(false);
  EXPECT_EQ(eng().find("1"), a);
  a->setActive(false);
  // With the first "1" inactive, the lookup moves on to the next active object of that name.
  EXPECT_EQ(eng().find("1"), b);
  EXPECT_EQ(eng().find("BRIT OVAL"), nullptr);
  EXPECT_EQ(eng().findIncludingInactive("BRIT OVAL"), oval);
  EXPECT_EQ(eng().find(""), nullptr);
}

TEST_F(CoreTest, ChildrenByIndexNameAndPath) {
  GameObject* root = eng().createObject("Root");
  GameObject* a = eng().createObject("A", root);
  GameObject* b = eng().createObject("B", root);
  GameObject* c = eng().createObject("C", b);
  EXPECT_EQ(root->firstChild(), a);
  EXPECT_EQ(root->child(1), b);
  // An index past the end or below zero gives null.
  EXPECT_EQ(root->child(2), nullptr);
  EXPECT_EQ(root->child(-1), nullptr);
  EXPECT_EQ(root->findChild("B"), b);
  EXPECT_EQ(root->findChild("C"), nullptr);  // not a direct child
  EXPECT_EQ(root->find("B/C"), c);
  EXPECT_EQ(root->find("B/X"), nullptr);
  EXPECT_EQ(eng().find("Root/B/C"), c);
  EXPECT_EQ(eng().find("/Root/B"), b);
  EXPECT_EQ(eng().find("B/C"), nullptr);  // paths start at a root
  b->setActive(false);
  EXPECT_FALSE(c->activeInHierarchy());
  // Deactivating B leaves the own flag of C set; only its state in the hierarchy changes.
  EXPECT_TRUE(c->activeSelf());
  EXPECT_EQ(eng().find("Root/B/C"), nullptr);
  EXPECT_EQ(eng().findIncludingInactive("Root/B/C"), c);
  EXPECT_EQ(root->find("B/C"), c);  // child lookups see inactive ones
}

TEST_F(CoreTest, TagsAreExactAndInCreationOrder) {
  GameObject* a = eng().createObject("a");
  GameObject* b = eng().createObject("b");
  GameObject* c = eng().createObject("c");
  GameObject* d = eng().createObject("d");
  // Tagged in the order c, a, d, while the lookups below return a before c, so the order of
  // creation decides and not that of tagging.
  for (GameObject* o : {c, a, d}) o->setTag("Wk_Body");
  b->setTag("WK_catchPos");
  d->setActive(false);
  EXPECT_EQ(eng().findWithTag("Wk_Body"), a);
  EXPECT_EQ(eng().findGameObjectsWithTag("Wk_Body"), (std::vector<GameObject*>{a, c}));
  // Tags differing in case do not match.
  EXPECT_EQ(eng().findWithTag("wk_body"), nullptr);
  eng().destroy(a);
  EXPECT_EQ(eng().findWithTag("Wk_Body"), c);
}

TEST_F(CoreTest, FindObjectOfTypeSkipsDestroyedAndInactive) {
  Recorder* first = recorder("first");
  Recorder* second = recorder("second");
  Recorder* third = recorder("third");
  second->gameObject().setActive(false);
  EXPECT_EQ(eng().findObjectOfType<Recorder>(), first);
  eng().destroy(&first->gameObject());
  // The first is destroyed and the second inactive, so the third is found.
  EXPECT_EQ(eng().findObjectOfType<Recorder>(), third);
  // Passing true includes inactive objects, and the second was created before the third.
  EXPECT_EQ(eng().findObjectOfType<Recorder>(true), second);
  EXPECT_EQ(eng().findObjectsOfType<Recorder>(true).size(), 2u);
}

TEST_F(CoreTest, SharedInstanceCachesAndRefindsAfterDestroy) {
  static mvz::SharedInstance<Recorder> shared;
  EXPECT_EQ(shared.get(), nullptr);
  Recorder* a = recorder("a");
  EXPECT_EQ(shared.get(), a);
  Recorder* b = recorder("b");
  EXPECT_EQ(shared.get(), a);  // cached
  eng().destroy(&a->gameObject());
  // cached() reports the kept pointer without searching, which shows that destroy emptied it. The
  // get() that follows searches again and finds b.
  EXPECT_EQ(shared.cached(), nullptr);
  EXPECT_EQ(shared.get(), b);
  eng().reset();
  EXPECT_EQ(shared.cached(), nullptr);
}

// A lookup that found nothing is remembered; each way an instance can come
// into view afterwards must still be seen by the next lookup.
TEST_F(CoreTest, SharedInstanceMissIsForgottenWhenAnInstanceComesIntoView) {
  // One way for an instance to come into view: hide sets up a scene where the lookup must miss,
  // show then makes an instance findable.
  struct Case {
    const char* what;
    std::function<void()> hide;   // before the missed lookup
    std::function<void()> show;   // then the instance comes into view
  };
  static mvz::SharedInstance<Recorder> shared;
  // Filled in by hide and used by show of the same case, which is why the lambdas capture them by
  // reference.
  GameObject* holder = nullptr;
  GameObject* parent = nullptr;
  const Case cases[] = {
      {"added", [] {}, [&] { recorder("late"); }},
      {"activated", [&] { holder = &recorder("off")->gameObject(); holder->setActive(false); },
       [&] { holder->setActive(true); }},
      {"parent activated",
       [&] {
         parent = eng().createObject("parent");
         recorder("child", parent);
         parent->setActive(false);
       },
       [&] { parent->setActive(true); }},
      {"moved under an active parent",
       [&] {
         parent = eng().createObject("parent");
         // The parent is already inactive when the child is made, so the child is hidden from the
         // start; detaching it is what brings it into view.
         parent->setActive(false);
         holder = &recorder("child", parent)->gameObject();
       },
       [&] { holder->setParent(nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the objects of the previous case, which would otherwise be found at once.
    eng().reset();
    c.hide();
    EXPECT_EQ(shared.get(), nullptr);
    EXPECT_EQ(shared.get(), nullptr);  // the remembered miss
    // The miss has to hold across a frame as well, since nothing came into view.
    eng().runFrame();
    EXPECT_EQ(shared.get(), nullptr);
    c.show();
    // ASSERT ends the test here on null, because the next line dereferences the result.
    ASSERT_NE(shared.get(), nullptr);
    EXPECT_TRUE(shared.get()->gameObject().activeInHierarchy());
  }
}

TEST_F(CoreTest, ResetRunsRegisteredHooksAndClearsEverything) {
  static int cleared = 0;
  static mvz::OnReset hook([] { ++cleared; });
  // Comparing against a count taken now measures just the reset below, whatever ran the hook
  // earlier.
  int before = cleared;
  recorder("x");
  eng().registerScene("S", 0, [] {});
  eng().reset();
  EXPECT_EQ(cleared, before + 1);
  EXPECT_EQ(eng().findIncludingInactive("x"), nullptr);
  // The registration went with the reset, so the scene name is unknown and loading is refused.
  EXPECT_FALSE(eng().loadScene("S"));
  EXPECT_EQ(mvz::time().frameCount(), 0);
}

TEST_F(CoreTest, SceneUnloadDestroysOldObjectsWhilePersistentOnesLive) {
  // Looks up two objects while it is being destroyed, to record what user code can still find at
  // that moment.
  struct Probe : Recorder {
    void OnDestroy() override {
      // The base call comes first so that "s1:OnDestroy" is logged ahead of the two lookup
      // results.
      Recorder::OnDestroy();
      note(std::string("sees keeper:") + (engine().find("keeper") ? "yes" : "no"));
      note(std::string("sees other:") + (engine().find(name() == "s1" ? "s2" : "s1") ? "yes" : "no"));
    }
  };
  eng().registerScene("InGame", 1, [] {
    engine().createObject("s1")->addComponent<Probe>();
    engine().createObject("s2")->addComponent<Probe>();
  });
  eng().registerScene("MainMenu", 0, [] { engine().createObject("menu"); });
  GameObject* keeper = eng().createObject("keeper");
  GameObject* keptChild = eng().createObject("kept child", keeper);
  eng().dontDestroyOnLoad(keptChild);  // makes its root persistent
  eng().loadSceneImmediate("InGame");
  // Unlike loadSceneImmediate, this takes effect in the following runFrame.
  eng().loadScene("MainMenu");
  eng().runFrame();
  // Skips the callbacks from loading and starting InGame; the unload begins with the first
  // OnDisable.
  auto from = std::find(events().begin(), events().end(), "s1:OnDisable");
  // All old objects are disabled before the first OnDestroy. s1 cannot find s2 even though the
  // OnDestroy of s2 is still to come, so the old scene leaves the lookups as a whole.
  EXPECT_EQ(std::vector<std::string>(from, events().end()), (std::vector<std::string>{"s1:OnDisable", "s2:OnDisable", "s1:OnDestroy",
                                                "sees keeper:yes", "sees other:no",
                                                "s2:OnDestroy", "sees keeper:yes",
                                                "sees other:no"}));
  EXPECT_EQ(eng().find("keeper"), keeper);
  EXPECT_EQ(eng().find("kept child"), keptChild);
  EXPECT_NE(eng().find("menu"), nullptr);
}

TEST_F(CoreTest, AddComponentAtRunTimeAwakesAtOnceAndStartsNextFrame) {
  GameObject* o = eng().createObject("late");
  eng().runFrame();
  o->addComponent<Recorder>()->gui = false;
  EXPECT_EQ(events(), (std::vector<std::string>{"late:Awake", "late:OnEnable"}));
  eng().runFrame();
  // Index 2 is the first entry after Awake and OnEnable, which ran inside addComponent.
  EXPECT_EQ(events()[2], "late:Start");
  EXPECT_TRUE(o->hasComponent<Recorder>());
}

// clone() uses the copy constructor, so value carries over, and hands ownership of the new
// component to the caller.
struct Copyable : mvz::Component {
  int value = 0;
  std::unique_ptr<mvz::Component> clone() const override { return std::make_unique<Copyable>(*this); }
};

TEST_F(CoreTest, InstantiateFromAnObjectCopiesTreeAndComponents) {
  GameObject* orig = eng().createObject("Stumps_Batsman");
  orig->setTag("Stumps");
  orig->transform().setPosition({0, 0, 10});
  orig->addComponent<Copyable>()->value = 7;
  eng().createObject("bail", orig)->transform().setLocalPosition({0, 1, 0});
  GameObject* copy = eng().instantiate(orig);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Stumps_Batsman(Clone)");
  EXPECT_EQ(copy->tag(), "Stumps");
  ASSERT_NE(copy->getComponent<Copyable>(), nullptr);
  EXPECT_EQ(copy->getComponent<Copyable>()->value, 7);
  // Equal values are not enough: the copy must own a separate component.
  EXPECT_NE(copy->getComponent<Copyable>(), orig->getComponent<Copyable>());
  ASSERT_NE(copy->findChild("bail"), nullptr);
  // The child keeps its local (0, 1, 0) under a copied root at (0, 0, 10), which gives (0, 1, 10)
  // in the world.
  EXPECT_EQ(copy->findChild("bail")->transform().position(), mvz::Vec3(0, 1, 10));
}

TEST(EventTest, HandlersMayRemoveThemselvesAndOthersDuringDispatch) {
  mvz::Event<int> ev;
  std::vector<std::string> calls;
  // Declared ahead of the first handler, which captures it by reference and reads it when called;
  // by then the real id has been assigned.
  mvz::Event<int>::Id second = 0;
  mvz::Event<int>::Id first = ev.add([&](int v) {
    calls.push_back("first " + std::to_string(v));
    // Removes the running handler and one that is still due in the same dispatch. The second must
    // not be called any more, while the third must not be skipped.
    ev.remove(first);
    ev.remove(second);
  });
  second = ev.add([&](int) { calls.push_back("second"); });
  int owner = 0;
  // The address of owner serves as a key, so removeOwner can drop the handler without its id.
  ev.add([&](int) { calls.push_back("third"); }, &owner);
  ev(1);
  ev(2);
  ev.removeOwner(&owner);
  ev(3);
  // Call 1 reaches the first and third handlers, call 2 the third alone, and call 3 none.
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "third", "third"}));
  EXPECT_TRUE(ev.empty());
}

}  // namespace

namespace {

TEST_F(CoreTest, SceneCheckReportsMissingObjectsAndWrongTagsOrLayers) {
  GameObject* stadium = eng().createObject("Stadium");
  GameObject* stumps = eng().createObject("Stumps", stadium);
  stumps->setTag("Stumps");
  stumps->setLayer(8);
  stadium->setActive(false);  // inactive objects count
  // Empties the captured log so that the final check can match only what checkScene writes.
  mvz::logger().clearCapture();
  // Each entry is a path or name, a tag and a layer. A layer of -1 is not compared: "Stumps" is on
  // layer 8 and its third entry passes. Two of the five entries pass, and the other three yield
  // one problem each, in entry order.
  auto problems = mvz::checkScene({{"Stadium/Stumps", "Stumps", 8},
                                   {"Ball", "", -1},
                                   {"Stumps", "", -1},
                                   {"Stadium/Stumps", "Wk_Body", -1},
                                   {"Stadium/Stumps", "", 9}});
  EXPECT_EQ(problems, (std::vector<std::string>{
                          "scene check: missing object \"Ball\"",
                          "scene check: \"Stadium/Stumps\" has tag \"Stumps\", expected \"Wk_Body\"",
                          "scene check: \"Stadium/Stumps\" is on layer 8, expected 9"}));
  // Problems are written to the log as well as returned.
  EXPECT_TRUE(mvz::logger().hasCaptured(problems[0]));
}

}  // namespace
