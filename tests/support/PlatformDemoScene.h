#pragma once
// The platform demo scene loaded afresh, the engine stepping at 60 a second.

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/render/PlatformDemo.h"

namespace mvz {

inline bool loadPlatformDemo() {
    engine().reset();
    physics();
    registerPlatformDemoScene();
    engine().setFixedFrameTime(1.0 / 60.0);
    return engine().loadSceneImmediate(kPlatformDemoScene);
}

}  // namespace mvz
