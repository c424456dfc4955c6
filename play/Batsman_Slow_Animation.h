#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace mvz {
class Animation;
class GameObject;
}  // namespace mvz

// The slow-motion replay of a lofted shot: a separate batsman model shown with
// the whole game frozen while it plays "Batsman_SlowMotion" on real time; it
// hides itself and lets the game go on when the clip has played.
class Batsman_Slow_Animation : public mvz::Component {
public:
    static constexpr const char* kClipName = "Batsman_SlowMotion";
    static constexpr float kSpeedFactor = 1.99f;
    static constexpr float kDefaultClipLength = 2.0f;

    static inline mvz::Handle<mvz::GameObject> batsManSlow;
    static inline bool is_BatsmanSlow_Animation_Playing = false;

    mvz::Animation* animation1 = nullptr;

    void Play(const std::string& clipName, bool useTimeScale, std::function<void()> onComplete);
    void OnComplete();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    mvz::Task playTask(std::string clipName, std::function<void()> onComplete);
};
