/*
 * Plays the replay clip on real time, so it keeps moving while the game's time scale is stopped.
 * Enabling the object starts a coroutine that poses the clip by hand each frame; when it ends, its
 * callback hides the object and sets the time scale back to 1. Meanwhile Update pins the ball to
 * the batsman's position.
 */
#include "play/Batsman_Slow_Animation.h"

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "play/BallScript.h"
#include "play/BatsmanScript.h"

void Batsman_Slow_Animation::Awake() {
    animation1 = gameObject().getComponentInChildren<mvz::Animation>(true);
    if (animation1 != nullptr && !animation1->hasClip(kClipName)) {
        animation1->addClip(mvz::makeClip(kClipName, kDefaultClipLength), kClipName);
    }
    // The first model to wake registers itself in the static handle and switches itself off until
    // something activates it.
    if (!batsManSlow) {
        batsManSlow = &gameObject();
        gameObject().setActive(false);
    }
}

void Batsman_Slow_Animation::OnEnable() {
    if (BallScript::isHittedOnSlow) return;
    is_BatsmanSlow_Animation_Playing = true;
    Play(kClipName, false, [this] { OnComplete(); });
}

void Batsman_Slow_Animation::Update() {
    // The ball stays on the bat through the replay.
    BallScript* ball = BallScript::SharedInstance();
    BatsmanScript* bat = BatsmanScript::SharedInstance();
    if (ball == nullptr || bat == nullptr) return;
    if (mvz::Rigidbody* rb = ball->body()) rb->setPosition(bat->pos);
    else ball->transform().setPosition(bat->pos);
}

void Batsman_Slow_Animation::Play(const std::string& clipName, bool useTimeScale, std::function<void()> onComplete) {
    // On this path the animation component runs the clip by itself; onComplete is called only by
    // the coroutine below.
    if (useTimeScale) {
        if (animation1 != nullptr) animation1->play(clipName);
        return;
    }
    startCoroutine("Play", playTask(clipName, std::move(onComplete)));
}

mvz::Task Batsman_Slow_Animation::playTask(std::string clipName, std::function<void()> onComplete) {
    mvz::AnimationState* state = animation1 != nullptr ? animation1->state(clipName) : nullptr;
    // Without a clip state the default length still lets the loop end, so onComplete runs and the
    // game resumes.
    const float length = state != nullptr ? state->length() : kDefaultClipLength;
    if (animation1 != nullptr) animation1->play(clipName);
    float progress = 0.0f;
    float lastRealTime = mvz::time().realtimeSinceStartup();
    bool playing = true;
    while (playing) {
        const float now = mvz::time().realtimeSinceStartup();
        // Real seconds times 1.99: a 2-second clip is through after about 1.005 seconds.
        progress += (now - lastRealTime) * kSpeedFactor;
        lastRealTime = now;
        if (state != nullptr && length > 0.0f) {
            state->setNormalizedTime(progress / length);
            animation1->sample();
        }
        // Checked after sampling, so the end pose is applied before the loop stops.
        if (progress >= length) playing = false;
        co_await mvz::endOfFrame();
    }
    co_await mvz::nextFrame();
    if (onComplete) onComplete();
}

void Batsman_Slow_Animation::OnComplete() {
    is_BatsmanSlow_Animation_Playing = false;
    gameObject().setActive(false);
    // The replay restores the time scale directly, as it froze it.
    mvz::time().setTimeScale(1.0f);
}
