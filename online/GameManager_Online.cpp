// Place-holders for the live-score and prediction-contest screens until they
// land: each draws nothing.
#include "shell/GameManager.h"

void GameManager::LiveScore() {}
void GameManager::Live_FullScoreBoard() {}
void GameManager::PlayLive() {}
void GameManager::PlayLiveWin() {}
void GameManager::PlayLiveLeaderboard() {}
void GameManager::PlayLivePrizes() {}
void GameManager::PlayLiveRules() {}
