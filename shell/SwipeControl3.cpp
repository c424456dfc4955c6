/*
 * Resets the page and drops the cached instance on enabling and disabling, without running Setup.
 */
#include "shell/SwipeControl3.h"

mvz::SharedInstance<SwipeControl3> SwipeControl3::_instance;

void SwipeControl3::OnEnable() {
    _instance.clear();
    PageZeroReset();
    controlEnabled = true;
}

void SwipeControl3::OnDisable() {
    _instance.clear();
    PageZeroReset();
    controlEnabled = false;
}
