#include "progression/Achievement.h"

mvz::SharedInstance<Achievement> Achievement::_instance;

Achievement* Achievement::SharedInstance() { return _instance.get(); }

// Place-holders until the achievements land: they do nothing.
void Achievement::UnLock(ACHIEVEMENTS) {}
void Achievement::AchievementsGUI() {}
