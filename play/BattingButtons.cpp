/*
 * Builds the list of shot buttons for the button control mode from the batting hand, the view, the
 * game mode and whether the ball is a bouncer. Each column is filled in its own list and the two
 * are then joined, the order of the result being the drawing order. The function keeps no state,
 * so the list has to be built again when one of its inputs changes.
 */
#include "play/BattingButtons.h"

namespace {
using S = BATSMAN_STATES;
using I = IMAGE_TYPE;

constexpr float kVisible = 42.0f;
constexpr float kTouchW = 120.0f;
constexpr float kTouchH = 110.0f;

// Sizes are fixed, so a caller gives only the two corners. The touch area is placed on its own and
// surrounds the image: an image at x 239 spans 239 to 281, inside a touch area at 225 that spans
// 225 to 345.
ShotButton make(float vx, float vy, float tx, float ty, I normal, I active, S shot, int dir,
                S second = S::NONE, int secondDir = 0) {
    return {mvz::Rect(vx, vy, kVisible, kVisible), mvz::Rect(tx, ty, kTouchW, kTouchH), normal, active,
            shot, dir, second, secondDir};
}
}  // namespace

namespace BattingButtons {

std::vector<ShotButton> layout(BATSMAN_TYPE hand, bool backView, bool funMode, bool bouncer, float tempX) {
    // Done before lh is computed, so this mode always ends in the right-hander's back-view branch,
    // the only one that tests funMode again.
    if (funMode) {
        backView = true;
        hand = BATSMAN_TYPE::RH_BATSMAN;
    }
    const bool lh = hand == BATSMAN_TYPE::LH_BATSMAN;
    std::vector<ShotButton> left, right;
    if (!backView) {
        // tempX moves the rows up in this view only. With the default of 60 the images sit at y
        // 155, 278 and 400, and their touch areas at 125, 252 and 380.
        const float vy[3] = {215.0f - tempX, 338.0f - tempX, 460.0f - tempX};
        const float ty[3] = {185.0f - tempX, 312.0f - tempX, 440.0f - tempX};
        if (!lh) {
            // A bouncer changes the shot and direction of this one button; place and images stay
            // the same. The back view ignores the bouncer flag.
            left.push_back(bouncer ? make(239, vy[0], 225, ty[0], I::BTN_LFT_TOP_NORMAL, I::BTN_LFT_TOP_ACTIVE, S::UPPER_CUT, 5)
                                   : make(239, vy[0], 225, ty[0], I::BTN_LFT_TOP_NORMAL, I::BTN_LFT_TOP_ACTIVE, S::LATE_CUT, 4));
            left.push_back(make(190, vy[1], 160, ty[1], I::BTN_LFT_MID_NORMAL, I::BTN_LFT_MID_ACTIVE, S::FRONTFOOT_COVER_DRIVE, 5));
            left.push_back(make(249, vy[2], 230, ty[2], I::BTN_LFT_BTM_NORMAL, I::BTN_LFT_BTM_ACTIVE, S::STRAIGHT_DRIVE, 7, S::OFF_DRIVE, 6));
            right.push_back(make(630, vy[0], 600, ty[0], I::BTN_RH_TOP_NORMAL, I::BTN_RH_TOP_ACTIVE, S::SCOOP, 0, S::LEG_GLANCE, 10));
            right.push_back(make(679, vy[1], 650, ty[1], I::BTN_RH_MID_NORMAL, I::BTN_RH_MID_ACTIVE, S::PULL, 9));
            right.push_back(make(620, vy[2], 580, ty[2], I::BTN_RH_BTM_NORMAL, I::BTN_RH_BTM_ACTIVE, S::STRAIGHT_DRIVE, 7, S::BIG_SHOT, 8));
        } else {
            // For a left-hander the shots change columns and their directions change with them:
            // PULL goes from the right column with direction 9 to the left one with 5, and
            // FRONTFOOT_COVER_DRIVE from the left with 5 to the right with 9.
            left.push_back(make(239, vy[0], 225, ty[0], I::BTN_LFT_TOP_NORMAL, I::BTN_LFT_TOP_ACTIVE, S::LEG_GLANCE, 6));
            left.push_back(make(190, vy[1], 160, ty[1], I::BTN_LFT_MID_NORMAL, I::BTN_LFT_MID_ACTIVE, S::PULL, 5));
            left.push_back(make(249, vy[2], 230, ty[2], I::BTN_LFT_BTM_NORMAL, I::BTN_LFT_BTM_ACTIVE, S::STRAIGHT_DRIVE, 7, S::BIG_SHOT, 4));
            right.push_back(bouncer ? make(630, vy[0], 600, ty[0], I::BTN_RH_TOP_NORMAL, I::BTN_RH_TOP_ACTIVE, S::UPPER_CUT, 9)
                                    : make(630, vy[0], 600, ty[0], I::BTN_RH_TOP_NORMAL, I::BTN_RH_TOP_ACTIVE, S::LATE_CUT, 8));
            right.push_back(make(679, vy[1], 650, ty[1], I::BTN_RH_MID_NORMAL, I::BTN_RH_MID_ACTIVE, S::FRONTFOOT_COVER_DRIVE, 9));
            right.push_back(make(620, vy[2], 580, ty[2], I::BTN_RH_BTM_NORMAL, I::BTN_RH_BTM_ACTIVE, S::STRAIGHT_DRIVE, 7, S::OFF_DRIVE, 10));
        }
        // A right-hander's buttons are drawn left column first, a left-hander's right column first.
        std::vector<ShotButton> all = lh ? right : left;
        const std::vector<ShotButton>& rest = lh ? left : right;
        all.insert(all.end(), rest.begin(), rest.end());
        return all;
    }
    if (!lh) {
        // In the back view the columns swap against the other view, so a right-hander's PULL is
        // now on the left. The hit-and-score mode uses directions of its own, here 0 instead of 6.
        right.push_back(make(630, 170, 600, 140, I::BTN_RH_TOP_NORMAL, I::BTN_RH_TOP_ACTIVE, S::COVER_DRIVE, funMode ? 0 : 6));
        right.push_back(make(679, 300, 650, 280, I::BTN_RH_MID_NORMAL, I::BTN_RH_MID_ACTIVE, S::OFF_DRIVE, funMode ? 1 : 5));
        // Leaving out the bottom row on both sides is what brings the hit-and-score mode down to
        // four buttons.
        if (!funMode) right.push_back(make(620, 430, 580, 415, I::BTN_RH_BTM_NORMAL, I::BTN_RH_BTM_ACTIVE, S::SCOOP, 12, S::LATE_CUT, 4));
        left.push_back(make(239, 170, 215, 140, I::BTN_LFT_TOP_NORMAL, I::BTN_LFT_TOP_ACTIVE, S::BIG_SHOT, 8));
        left.push_back(make(190, 300, 170, 280, I::BTN_LFT_MID_NORMAL, I::BTN_LFT_MID_ACTIVE, S::PULL, funMode ? 8 : 9));
        if (!funMode) left.push_back(make(249, 430, 230, 415, I::BTN_LFT_BTM_NORMAL, I::BTN_LFT_BTM_ACTIVE, S::SCOOP, 0, S::LEG_GLANCE, 10));
        right.insert(right.end(), left.begin(), left.end());
        return right;
    }
    // Only a left-hander outside the hit-and-score mode gets here, so all six buttons are built.
    left.push_back(make(239, 170, 225, 140, I::BTN_LFT_TOP_NORMAL, I::BTN_LFT_TOP_ACTIVE, S::STRAIGHT_DRIVE, 8));
    left.push_back(make(190, 300, 160, 270, I::BTN_LFT_MID_NORMAL, I::BTN_LFT_MID_ACTIVE, S::OFF_DRIVE, 9));
    left.push_back(make(249, 430, 230, 400, I::BTN_LFT_BTM_NORMAL, I::BTN_LFT_BTM_ACTIVE, S::SCOOP, 12, S::LATE_CUT, 10));
    right.push_back(make(630, 170, 600, 140, I::BTN_RH_TOP_NORMAL, I::BTN_RH_TOP_ACTIVE, S::BIG_SHOT, 6));
    right.push_back(make(679, 300, 650, 280, I::BTN_RH_MID_NORMAL, I::BTN_RH_MID_ACTIVE, S::PULL, 5));
    right.push_back(make(620, 430, 580, 415, I::BTN_RH_BTM_NORMAL, I::BTN_RH_BTM_ACTIVE, S::STRAIGHT_DRIVE, 8, S::LEG_GLANCE, 4));
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

}  // namespace BattingButtons
