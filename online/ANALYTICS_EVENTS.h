#pragma once

// The analytics events the game can name, numbered 0 to 49. Nothing in the
// game sends them yet, and the 48 between the first and the last have no
// names of their own here.
enum class ANALYTICS_EVENTS {
    NONE = 0,
    SUB_CHALLANGES = 49,
};
