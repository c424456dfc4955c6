/*
 * EffectHandler adds the values up to EFFECT_WIDE to TEX_EFFECT_1_RUN to pick a texture, so their
 * order must match the image ids.
 */
#pragma once

// The full-width effect banners.
enum class EFFECTS : int {
    EFFECT_1_RUN = 0,
    EFFECT_2_RUNS = 1,
    EFFECT_3_RUNS = 2,
    EFFECT_4_RUNS = 3,
    EFFECT_6_RUNS = 4,
    EFFECT_50_RUNS = 5,
    EFFECT_100_RUNS = 6,
    EFFECT_FREE_HITS = 7,
    EFFECT_NO_BALL = 8,
    EFFECT_NOT_OUT = 9,
    EFFECT_OUT = 10,
    EFFECT_POWER_PLAY = 11,
    EFFECT_RUN_OUT = 12,
    EFFECT_WIDE = 13,
    MAIN_MENU_CHARACTER = 14,
    DUCK_ANIMATION = 15,
    NONE = 16,
};
