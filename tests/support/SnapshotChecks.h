#pragma once
// Checks on the saved match a store holds, for tests that kill the game and
// open its store again. A snapshot is written in one flush, so a store holds
// one save's key set or none: never values of two saves.

#include <gtest/gtest.h>

#include <string>

#include "platform/store/PrefStore.h"

namespace snapshotchecks {

// Whether the store holds a saved match under this prefix at all.
inline bool hasSnapshot(const mvz::PrefStore& p, const std::string& prefix = "Q") {
    return p.hasKey(prefix + "BallsTypeList.Count");
}

// The saved match is one save's key set: each count with its copy, the run
// rate with its copy, every entry of the over's ball list. Fails when there
// is no snapshot.
inline void expectWholeSnapshot(const mvz::PrefStore& p, const std::string& Q = "Q") {
    ASSERT_TRUE(hasSnapshot(p, Q)) << "no snapshot at all";
    // The umpire's run save refreshes the copy a resume reads in mid-ball.
    EXPECT_GE(p.getInt(Q + "CurrentMatchRunsSET"), p.getInt(Q + "CurrentMatchRuns"));
    for (const char* name : {"TotalOversToPlay", "TargetRuns", "WicketCount", "TotalGameExtras",
                             "NoOfOversDone", "goodBallCnt", "NoOfBallsThrown", "OverExtras"}) {
        ASSERT_TRUE(p.hasKey(Q + name)) << name;
        EXPECT_EQ(p.getInt(Q + name), p.getInt(Q + name + "SET")) << name;
    }
    EXPECT_FLOAT_EQ(p.getFloat(Q + "RunRate"), p.getFloat(Q + "RunRateSET"));
    const int count = p.getInt(Q + "BallsTypeList.Count");
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(p.hasKey(Q + "BallsTypeList.ToString()" + std::to_string(i))) << i;
    }
}

// The over's ball list holds the over's deliveries and recounts to its good
// balls and extras, as the saves of a running match (at each release and
// decision) leave them.
inline void expectBallCountsAgree(const mvz::PrefStore& p, const std::string& Q = "Q") {
    const int count = p.getInt(Q + "BallsTypeList.Count");
    EXPECT_EQ(count, p.getInt(Q + "NoOfBallsThrown"));
    int good = 0, extras = 0;
    for (int i = 0; i < count; ++i) {
        (p.getInt(Q + "BallsTypeList.ToString()" + std::to_string(i)) == 0 ? good : extras) += 1;
    }
    EXPECT_EQ(good, p.getInt(Q + "goodBallCnt"));
    // Right after an over's sixth good ball the list is empty and the extras
    // still count the finished over until the next ball's recount.
    if (count > 0) EXPECT_EQ(extras, p.getInt(Q + "OverExtras"));
}

}  // namespace snapshotchecks
