/*
 * Keeps one cell's label and highlight in step with its value and selected flag, and hands a tap
 * to the shared PredictionManager by the cell's index.
 */
#include "online/ThisBall.h"

#include "online/PredictionManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiText.h"

std::unique_ptr<mvz::Component> ThisBall::clone() const {
    auto copy = std::make_unique<ThisBall>(*this);
    // The copied pointers still name the original cell's children, and Awake only fills pointers
    // that are null, so both are cleared here.
    copy->_ballValLabel = nullptr;
    copy->_selectionImg = nullptr;
    return copy;
}

void ThisBall::Awake() {
    if (!_ballValLabel && gameObject().childCount() > 0)
        _ballValLabel = gameObject().child(0)->getComponent<mvz::UiText>();
    if (!_selectionImg && gameObject().childCount() > 1) _selectionImg = gameObject().child(1);
}

void ThisBall::Update() {
    if (_ballValLabel) _ballValLabel->text = PredictionManager::BallValuePresentor(_ballValue);
    if (_selectionImg) _selectionImg->setActive(isSelected);
}

void ThisBall::OnMyClick() {
    if (PredictionManager* pm = PredictionManager::SharedInstance()) pm->OnClickBallSelect(_ballIndex);
}

bool ThisBall::runUiOperation(std::string_view name, std::optional<int>) {
    if (name != "OnMyClick") return false;
    OnMyClick();
    return true;
}
