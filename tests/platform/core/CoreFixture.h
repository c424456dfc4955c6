// Shared pieces of the engine core tests: a reset engine per test and a
// component that records its callbacks into one event list.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/EngineModule.h"

namespace coretest {

inline std::vector<std::string>& events() {
  static std::vector<std::string> e;
  return e;
}
inline void note(const std::string& s) { events().push_back(s); }

class Recorder : public mvz::Component {
 public:
  bool gui = true;
  void Awake() override { note(name() + ":Awake"); }
  void OnEnable() override { note(name() + ":OnEnable"); }
  void Start() override { note(name() + ":Start"); }
  void FixedUpdate() override { note(name() + ":FixedUpdate"); }
  void Update() override { note(name() + ":Update"); }
  void LateUpdate() override { note(name() + ":LateUpdate"); }
  void OnGUI() override {
    if (gui) note(name() + ":OnGUI");
  }
  void OnDisable() override { note(name() + ":OnDisable"); }
  void OnDestroy() override { note(name() + ":OnDestroy"); }
  void OnApplicationQuit() override { note(name() + ":Quit"); }
  void OnApplicationPause(bool p) override { note(name() + (p ? ":Pause" : ":Resume")); }
};

// Records the module hooks around the component callbacks.
class RecordingModule : public mvz::EngineModule {
 public:
  void inputSnapshot() override { note("input"); }
  void fixedStepBegin() override { note("stepBegin"); }
  void physicsStep(float) override { note("physics"); }
  void animationAdvance(float) override { note("animation"); }
  void guiBeginPass() override { note("guiBegin"); }
  void guiBeginComponent(const mvz::Component* c) override {
    note("gui[" + c->name() + "]");
  }
  void guiEndComponent() override {}
  void guiEndPass() override { note("guiEnd"); }
  void render() override { note("render"); }
  void endOfFrame() override { note("endOfFrame"); }
};

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mvz::engine().reset();
    events().clear();
  }
  void TearDown() override {
    mvz::engine().reset();
    events().clear();
  }
  mvz::Engine& eng() { return mvz::engine(); }
  // Makes an object with a Recorder, outside any scene batch.
  Recorder* recorder(const std::string& name, mvz::GameObject* parent = nullptr) {
    return eng().createObject(name, parent)->addComponent<Recorder>();
  }
};

}  // namespace coretest
