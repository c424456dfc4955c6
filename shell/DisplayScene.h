#pragma once

// Adds the carousels' part of the main-menu scene: registers the help viewer
// template "Prefabs/ImageDisplay" and builds the object strips
// "BatBowlSelection", "InAppSelection", "QuickChallenges", "SubChallanges1"
// and "SubChallanges2". Each strip hangs, hidden, as the first child of its
// named object (with its items and a camera); a screen shows it by
// activating that child.
void buildDisplaySceneObjects();

// The coin store's carousel "InAppSelection": its first child holds the
// three items in option order, hidden until the store shows it.
void buildStoreCarousel();

// The achievements' list "AchievementBatting": its first child holds the list
// object "Rows" of thirteen rows (a lock mark, the title, the description)
// and the list's camera, hidden until the achievements screen shows it.
void buildAchievementList();
