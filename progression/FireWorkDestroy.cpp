/*
 * Asks the engine to destroy its own object after kLifetime.
 */
#include "progression/FireWorkDestroy.h"

#include "platform/core/Engine.h"

void FireWorkDestroy::Start() { mvz::engine().destroy(&gameObject(), kLifetime); }
