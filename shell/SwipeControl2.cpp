/*
 * Runs PageZeroReset before Setup, because Setup copies the page fields that the reset clears into
 * the eased position.
 */
#include "shell/SwipeControl2.h"

mvz::SharedInstance<SwipeControl2> SwipeControl2::_instance;

void SwipeControl2::ResetValues() {
    PageZeroReset();
    Setup();
}

void SwipeControl2::OnEnable() {
    PageZeroReset();
    controlEnabled = true;
    Setup();
}

void SwipeControl2::OnDisable() {
    _instance.clear();
    PageZeroReset();
    controlEnabled = false;
}
