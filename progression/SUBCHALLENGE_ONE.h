#pragma once

// The rounds of the first quick challenge.
enum class SUBCHALLENGE_ONE : int {
#include "progression/SubChallengeRounds.inc"
};
