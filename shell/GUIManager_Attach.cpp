#include "shell/GUIManager_Attach.h"

// Place-holder until the GUI pass driver lands: there is no driver to attach yet.
void attachGUIManager(mvz::GameObject&) {}
