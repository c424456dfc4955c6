#include "field/CameraManager.h"

#include "match/InGamecontroller.h"

void CameraManager::setCurrentCameraTypeTo(CAMERA_TYPES type) {
    currentCameraType = type;
    flyOver_ = type == CAMERA_TYPES::SHOW_ENTIRE_GROUND_VIEW;
}

void CameraManager::Update() {
    if (flyOver_) showEntireGroundView();
}

void CameraManager::showEntireGroundView() {
    flyOver_ = false;
    InGamecontroller* match = InGamecontroller::SharedInstance();
    if (match == nullptr) return;
    if (match->isBattingBowling) {
        if (match->currentState != INGAME_STATES::TOSS_SCREEN) match->setCurrentInGameStateTo(INGAME_STATES::TOSS_SCREEN);
    } else if (match->currentState != INGAME_STATES::TARGET_SCREEN) {
        match->setCurrentInGameStateTo(INGAME_STATES::TARGET_SCREEN);
    }
}
