/*
 * Numbers the batsman's actions from 0 to 53 without gaps and turns a number back into its
 * spelling. The enumeration and the name table are two separate lists joined by position alone, so
 * a member added, removed or moved in one must be changed in the other at the same place.
 * BallScript uses the returned name to look up the striker's running clip.
 */
#pragma once

#include <cstdint>

// The states of the striker and the non-striker; a value also indexes the
// batsman clip list (its member name is the clip's resource name).
enum class BATSMAN_STATES : std::int32_t {
    HOOK = 0,
    LEG_GLANCE = 1,
    BYE_AREA = 2,
    SCOOP = 3,
    LATE_CUT = 4,
    SQUARE_CUT = 5,
    FRONTFOOT_COVER_DRIVE = 6,
    COVER_DRIVE = 7,
    FRONTFOOT_OFF_DRIVE = 8,
    OFF_DRIVE = 9,
    STRAIGHT_DRIVE = 10,
    ON_DRIVE = 11,
    BIG_SHOT = 12,
    PULL = 13,
    IDLE_TAP = 14,
    RUN = 15,
    IDLE_STAND = 16,
    IDLE_STAND_TO_TAP = 17,
    SKIP_SHOT = 18,
    RUNNER_STAND = 19,
    RUNNER_RUNUP = 20,
    CANCEL_RUN = 21,
    // The first fourteen shots, HOOK to PULL, have their return at the shot's value plus 22: SCOOP
    // is 3 and SCOOP_RETURN is 25.
    HOOK_RETURN = 22,
    LEG_GLANCE_RETURN = 23,
    BYE_AREA_RETURN = 24,
    SCOOP_RETURN = 25,
    LATE_CUT_RETURN = 26,
    SQUARE_CUT_RETURN = 27,
    FRONTFOOT_COVER_DRIVE_RETURN = 28,
    COVER_DRIVE_RETURN = 29,
    FRONTFOOT_OFF_DRIVE_RETURN = 30,
    OFF_DRIVE_RETURN = 31,
    STRAIGHT_DRIVE_RETURN = 32,
    ON_DRIVE_RETURN = 33,
    BIG_SHOT_RETURN = 34,
    PULL_RETURN = 35,
    CREASE_BAT = 36,
    DISSAPOINTMENT = 37,
    EXIT_GROUND = 38,
    BATSMAN_ENTER_GROUND_TYPE_1 = 39,
    BATSMAN_ENTER_GROUND_TYPE_2 = 40,
    // From here a shot and its return are neighbours, so the return is the shot plus 1:
    // PULL_BOUNCE is 43 and its return 44.
    HOOK_BOUNCE = 41,
    HOOK_BOUNCE_RETURN = 42,
    PULL_BOUNCE = 43,
    PULL_BOUNCE_RETURN = 44,
    LEG_GLANCE_BOUNCE = 45,
    LEG_GLANCE_BOUNCE_RETURN = 46,
    SQUARE_CUT_BOUNCE = 47,
    SQUARE_CUT_BOUNCE_RETURN = 48,
    LATE_CUT_BOUNCE = 49,
    LATE_CUT_BOUNCE_RETURN = 50,
    UPPER_CUT = 51,
    UPPER_CUT_RETURN = 52,
    NONE = 53,
};

// The member name of a state (its clip resource name); "" outside the enumeration.
inline const char* BATSMAN_STATES_Name(BATSMAN_STATES state) {
    static const char* const kNames[] = {
        "HOOK", "LEG_GLANCE", "BYE_AREA", "SCOOP",
        "LATE_CUT", "SQUARE_CUT", "FRONTFOOT_COVER_DRIVE", "COVER_DRIVE",
        "FRONTFOOT_OFF_DRIVE", "OFF_DRIVE", "STRAIGHT_DRIVE", "ON_DRIVE",
        "BIG_SHOT", "PULL", "IDLE_TAP", "RUN",
        "IDLE_STAND", "IDLE_STAND_TO_TAP", "SKIP_SHOT", "RUNNER_STAND",
        "RUNNER_RUNUP", "CANCEL_RUN", "HOOK_RETURN", "LEG_GLANCE_RETURN",
        "BYE_AREA_RETURN", "SCOOP_RETURN", "LATE_CUT_RETURN", "SQUARE_CUT_RETURN",
        "FRONTFOOT_COVER_DRIVE_RETURN", "COVER_DRIVE_RETURN", "FRONTFOOT_OFF_DRIVE_RETURN", "OFF_DRIVE_RETURN",
        "STRAIGHT_DRIVE_RETURN", "ON_DRIVE_RETURN", "BIG_SHOT_RETURN", "PULL_RETURN",
        "CREASE_BAT", "DISSAPOINTMENT", "EXIT_GROUND", "BATSMAN_ENTER_GROUND_TYPE_1",
        "BATSMAN_ENTER_GROUND_TYPE_2", "HOOK_BOUNCE", "HOOK_BOUNCE_RETURN", "PULL_BOUNCE",
        "PULL_BOUNCE_RETURN", "LEG_GLANCE_BOUNCE", "LEG_GLANCE_BOUNCE_RETURN", "SQUARE_CUT_BOUNCE",
        "SQUARE_CUT_BOUNCE_RETURN", "LATE_CUT_BOUNCE", "LATE_CUT_BOUNCE_RETURN", "UPPER_CUT",
        "UPPER_CUT_RETURN", "NONE",
    };
    const auto i = static_cast<std::int32_t>(state);
    // The signed value is checked at both ends before it indexes the table. NONE is 53 and the
    // table has 54 entries, so it gives "NONE"; 54 or -1 gives the empty string.
    return i >= 0 && i < static_cast<std::int32_t>(sizeof(kNames) / sizeof(kNames[0])) ? kNames[i] : "";
}
