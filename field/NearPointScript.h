#pragma once

#include "platform/core/Component.h"

namespace mvz {
class Transform;
}

// Sits on a fielder's cut-off marker: remembers the parent it was made under.
class NearPointScript : public mvz::Component {
public:
    mvz::Transform* parent = nullptr;
    void Awake() override;
};
