/*
 * Each enabling runs Setup, which returns the page to startValue.
 */
#include "shell/SwipeControl1.h"

mvz::SharedInstance<SwipeControl1> SwipeControl1::_instance;

void SwipeControl1::OnEnable() { Setup(); }
