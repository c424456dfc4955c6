#pragma once
// One cell of the strip on which an over is entered, ball by ball. Its child
// 0 shows the value's label and its child 1 is the highlight of the selected
// cell; every frame the cell brings both up to date. A tap on the cell
// selects it.

#include <memory>
#include <optional>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/ui/UiOperationTarget.h"

namespace mvz {
class GameObject;
class UiText;
}  // namespace mvz

class ThisBall : public mvz::Component, public mvz::UiOperationTarget {
public:
    int _ballIndex = 0;      // position in the strip, from 1
    int _ballValue = 0;      // ball value
    int _ballPrevValue = 0;  // the value before the last change
    mvz::UiText* _ballValLabel = nullptr;
    mvz::GameObject* _selectionImg = nullptr;
    bool isSelected = false;

    // A copy finds its own label and highlight when it wakes.
    std::unique_ptr<mvz::Component> clone() const override;

    void OnMyClick();
    bool runUiOperation(std::string_view name, std::optional<int> argument) override;

    void Awake() override;
    void Update() override;
};
