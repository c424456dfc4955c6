#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace mvz {
class GameObject;
}

// A 3-2-1 countdown written into the 3D text object "Value", which is
// destroyed as the count reaches 0.
class CubeRotate : public mvz::Component {
public:
    int Starttime = 3;
    int roundedrestseconds = 3;
    float restseconds = 0.0f;
    float i = 0.0f;
    mvz::Handle<mvz::GameObject> val;
    std::string text;

    void Start() override;
    void Update() override;
};
