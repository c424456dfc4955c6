// Place-holders for the start-up screens until they land: each draws nothing.
#include "shell/GameManager.h"

void GameManager::Loading() {}
void GameManager::SoundOnOff() {}
void GameManager::Tribute_Screen() {}
void GameManager::Logo_Screen() {}
void GameManager::Disclaimer() {}
