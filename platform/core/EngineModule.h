// A platform subsystem that needs frame slots (input, physics, animation,
// GUI, rendering, store...). Register it once with engine().addModule(this);
// modules are called in registration order. See Engine.h for the slots.
#pragma once

namespace mvz {

class Component;

class EngineModule {
 public:
  virtual ~EngineModule() = default;

  virtual void inputSnapshot() {}                  // slot 1
  virtual void fixedStepBegin() {}                 // slot 3, before each step's FixedUpdates
  virtual void physicsStep(float dt) { (void)dt; } // slot 3, after each step's FixedUpdates
  virtual void animationAdvance(float dt) { (void)dt; }  // slot 6, scaled frame time
  virtual void guiBeginPass() {}                   // slot 8
  virtual void guiBeginComponent(const Component* c) { (void)c; }
  virtual void guiEndComponent() {}
  virtual void guiEndPass() {}
  virtual void render() {}                         // slot 9
  virtual void endOfFrame() {}                     // slot 10, after end-of-frame steps
  virtual void beforeSceneUnload() {}              // slot 12, before the old scene goes
  virtual void afterSceneLoad() {}                 // slot 12, new scene built
  virtual void applicationPause(bool paused) { (void)paused; }
  virtual void applicationQuit() {}
  virtual void onReset() {}                        // from Engine::reset()
};

}  // namespace mvz
