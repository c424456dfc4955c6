#pragma once

// The rounds of the second quick challenge.
enum class SUBCHALLENGE_TWO : int {
#include "progression/SubChallengeRounds.inc"
};
