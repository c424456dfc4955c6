#pragma once

// The play mode chosen on the play-mode screen's carousel: 0 bowling only,
// 1 batting and bowling, 2 batting only (always within 0..2).
int playModeOption();

// Moves the choice when no carousel is in the scene to move it.
void setPlayModeOption(int option);
