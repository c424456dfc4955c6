#pragma once

#include "field/EFFECTS.h"
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Handle.h"
#include "platform/core/SharedInstance.h"

namespace mvz {
class Camera;
class GameObject;
class MeshRenderer;
}  // namespace mvz

// The 3D presentation of an effect: the effect's texture on a plane seen by
// its own camera, framed by two counter-rotating glows and a spinning patch,
// with a short blur sprite-sheet. Shown for a fixed time, then hidden.
class EffectHandler : public mvz::Component {
public:
    static constexpr float kShowSeconds = 1.4f;
    static constexpr float kBlurDelay = 0.05f;
    static constexpr int kLastBlurCell = 6;

    static inline mvz::SharedInstance<EffectHandler> _instance;
    static EffectHandler* SharedInstance() { return _instance.get(); }

    mvz::Handle<mvz::GameObject> glowRight, glowLeft, EffectType, Yellow_Patch, BlurEffect;
    int Speed = 300;
    bool startBlurEffect = false;
    bool showEffect = false;
    mvz::Handle<mvz::Camera> effectCamera;
    EFFECTS curentEffet = EFFECTS::NONE;
    int colCount = 3;
    int rowCount = 3;
    int rowNumber = 0;
    int colNumber = 0;
    int totalCells = 9;
    int fps = 3;

    void StartEffect(EFFECTS effect);
    void resetEffectVariables();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    static mvz::MeshRenderer* rendererOf(const mvz::Handle<mvz::GameObject>& object);
    static void setRendererOn(const mvz::Handle<mvz::GameObject>& object, bool on);
    void playPlaneAnimation();
    void animateBlur();
    mvz::Task blurStart();
    mvz::Task effectWaittime();
};
