#pragma once
// The runs each round of the two quick-challenge ladders with objectives asks
// for (by round index), and the words of the target screen that say so.

#include <array>
#include <string>

inline constexpr std::array<int, 15> kTargetRunsQC1 = {183, 218, 185, 206, 50, 55, 60, 60, 65, 65, 65, 70, 70, 75, 75};
inline constexpr std::array<int, 15> kTargetRunsQC2 = {35, 40, 50, 50, 50, 55, 60, 60, 65, 65, 65, 70, 75, 75, 78};

// The fifteen round texts of ladder `challenge` (1 to 5), "/"-separated: the
// runs to score and the overs to score them in; a ladder without objectives
// asks for the match to be won.
std::string quickChallengeTargetTexts(int challenge);
