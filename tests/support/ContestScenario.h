#pragma once
// The whole contest as one player meets it, against whatever backend the
// game was given (ContestGame's parameter):
//  1. a match document is published (match 3 against "FW", in play, before
//     the first ball);
//  2. the player opens "Play Live" and logs in: "ab  " is refused with the
//     name warning, " abc " with 11 digits with the mobile warning, then
//     " abc " with 10 characters is accepted and stored as "abc";
//  3. accepts the rules, pays the 500 coins, picks the franchise for the
//     toss and the opponent for the match;
//  4. predicts over 7 as 4,6,0,99,0,0 on the ball-by-ball strip;
//  5. over 7 is published as bowled, 4,6,1,99,0,0, with play in over 8: the
//     poll brings it and the contest shows, stores and sends 295 points;
//  6. the top ten of match 3 shows the player with 295.
// Pictures of each screen go to the build folder when `pictures` is set.
// Failures are reported through gtest; the scenario stops at the first.

namespace mvz {

class ContestGame;

void playContestScenario(ContestGame& game, bool pictures = false);

}  // namespace mvz
