#pragma once

namespace mvz {
class GameObject;
}

// Gives the game-wide object its GUI pass driver, unless it already has one.
void attachGUIManager(mvz::GameObject& host);
