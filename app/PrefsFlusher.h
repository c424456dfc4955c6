#pragma once
// Writes the preferences when the application is paused (minimised: on a
// device, quit may never come) and at quit, so no setting waits for the next
// flush of the game.

#include "platform/core/EngineModule.h"

namespace mvz {

class PrefsFlusher final : public EngineModule {
public:
    void applicationPause(bool paused) override;
    void applicationQuit() override;
};

}  // namespace mvz
