#pragma once

#include "platform/core/Component.h"
#include "platform/core/SharedInstance.h"

enum class STUMPS_ANIMATION : int { NORMAL = 0 };

// Place-holder for the batting-end stumps until their own module lands: only what the match controller uses of them.
class Stumps : public mvz::Component {
public:
    static inline mvz::SharedInstance<Stumps> _instance;
    static Stumps* SharedInstance() { return _instance.get(); }

    static inline bool isStumpHit = false;
    STUMPS_ANIMATION lastPlayed = STUMPS_ANIMATION::NORMAL;

    void play(STUMPS_ANIMATION clip) { lastPlayed = clip; }

    void Awake() override { _instance.clear(); }
    void OnDestroy() override { _instance.clear(); }
};
