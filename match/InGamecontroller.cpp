#include "match/InGamecontroller.h"

mvz::SharedInstance<InGamecontroller> InGamecontroller::_instance;

InGamecontroller* InGamecontroller::SharedInstance() { return _instance.get(); }

// Place-holders until the match lands: the state is kept, nothing else happens.
void InGamecontroller::setCurrentInGameStateTo(INGAME_STATES state) { currentState = state; }
void InGamecontroller::UpdateState() {}
void InGamecontroller::SetInningEndVariables() {}

// A new or re-enabled controller is looked up afresh.
void InGamecontroller::Awake() { _instance.clear(); }
void InGamecontroller::OnEnable() { _instance.clear(); }
void InGamecontroller::OnDestroy() { _instance.clear(); }
