#pragma once

// Place-holder for the slow-motion replay until its own module lands: only the flag the match controller reads.
class Batsman_Slow_Animation {
public:
    static inline bool is_BatsmanSlow_Animation_Playing = false;
};
