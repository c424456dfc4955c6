// Place-holders for the tournament, challenge, achievement and store screens
// and operations until they land: each does nothing.
#include "shell/GameManager.h"

void GameManager::Achievements() {}
void GameManager::SelectTeamTour() {}
void GameManager::QuickChallenges() {}
void GameManager::SubChallenges_One() {}
void GameManager::SubChallenges_Two() {}
void GameManager::Complete_Previous_Quick_Challenge() {}
void GameManager::Trophy_Win_Condition() {}
void GameManager::CheckCoinsForQuickChallenges() {}
void GameManager::setJumpToSemiFinal_From_Menu() {}
