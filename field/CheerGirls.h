#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SharedInstance.h"

namespace mvz {
class GameObject;
}

// The cheerleaders of the cheer show: every start of the show restarts the
// animation of each scene object tagged "CheerGirls".
class CheerGirls : public mvz::Component {
public:
    static inline mvz::SharedInstance<CheerGirls> _instance;
    static CheerGirls* SharedInstance() { return _instance.get(); }

    std::vector<mvz::Handle<mvz::GameObject>> cheerGirls;

    // Works with or without a CheerGirls component in the scene; when there
    // is one, it keeps the list of the objects it restarted.
    static void StartCheerGirls();

    void Awake() override;
    void OnDestroy() override;
};
