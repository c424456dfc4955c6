/*
 * Stores the marker's parent at Awake; later reparenting does not update it.
 */
#include "field/NearPointScript.h"

#include "platform/core/Transform.h"

void NearPointScript::Awake() { parent = transform().parent(); }
