/*
 * Lists a ScreenText in the registry from Awake to OnDestroy, which the destructor repeats for
 * objects deleted directly.
 */
#include "platform/render/ScreenText.h"

#include "platform/render/Registry.h"

namespace mvz {

ScreenText::~ScreenText() { OnDestroy(); }

const std::vector<ScreenText*>& ScreenText::all() { return Registry<ScreenText>::all(); }

void ScreenText::Awake() { Registry<ScreenText>::add(this); }

void ScreenText::OnDestroy() { Registry<ScreenText>::remove(this); }

}  // namespace mvz
