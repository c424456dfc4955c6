/*
 * Draws one tutorial hint at a time through a pointer to a member function. Choosing a state
 * stores the matching drawer, and each GUI pass calls the drawer that is stored, so a choice lasts
 * until the next one. The drawers share two helpers, one for the pointer picture and one for the
 * text in the common colour.
 */
#include "match/Tutorial.h"

#include <algorithm>

#include "shell/gui.h"

void Tutorial::OnDestroy() {
    // Only the cached instance clears the shared slot, so destroying another one leaves it
    // registered.
    if (_instance.cached() == this) _instance.clear();
}

void Tutorial::ShowHelpFor1(TUTORIAL state) {
    showTutorial = true;
    currentTutorial = state;
    // Indexed by the numeric value of TUTORIAL, so the order must follow the enum: BOWLING_SPEED
    // is 3 and picks HelpBallSpeed.
    static constexpr Drawer kDrawers[] = {
        nullptr,
        &Tutorial::HelpTapToContinue,
        &Tutorial::HelpBallCursor,
        &Tutorial::HelpBallSpeed,
        &Tutorial::HelpBallDirection,
        &Tutorial::HelpSideChange,
        &Tutorial::HelpFieldPositionLeft,
        &Tutorial::HelpFieldPositionRight,
        &Tutorial::HelpBattingLeftArrow,
        &Tutorial::HelpBattingRightArrow,
        &Tutorial::HelpBattingLoft,
        &Tutorial::HelpBattingSwipeControl,
    };
    const int value = static_cast<int>(state);
    if (state == TUTORIAL::NONE) {
        showTutorial = false;
        _currentTutorial = nullptr;
    } else if (value >= 1 && value <= 11) {
        _currentTutorial = kDrawers[value];
    }
    // A value past the last hint keeps the drawer in force.
}

void Tutorial::TutorialGUI() {
    if (_currentTutorial != nullptr && currentTutorial != TUTORIAL::NONE) (this->*_currentTutorial)();
}

void Tutorial::pointerAt(float x, float y) { gui::DrawTexture(x, y, 85, 120, IMAGE_TYPE::TEX_TUTORIAL); }

void Tutorial::hint(const char* text, int size, float x, float y, float w, float h) {
    // The colour is given in 0-255 steps; the GUI takes 0-1.
    const auto unit = [](float c) { return std::clamp(c > 1.0f ? c / 255.0f : c, 0.0f, 1.0f); };
    // With the default colour, green 68 becomes about 0.267 and blue 26 about 0.102; alpha is
    // passed on unscaled.
    gui::Label(x, y, w, h, text, size, glm::vec4(unit(color.r), unit(color.g), unit(color.b), color.a));
}

void Tutorial::HelpTapToContinue() { hint("TAP TO CONTINUE", 16, 407, 300, 180, 35); }
void Tutorial::HelpBallCursor() {
    pointerAt(460, 340);
    hint("Hold and move this cursor to set pitch marker", 14, 407, 316, 350, 50);
}
void Tutorial::HelpBallSpeed() {
    pointerAt(3, 513);
    hint("Tap to set bowling speed", 14, 407, 316, 350, 50);
}
void Tutorial::HelpBallDirection() {
    pointerAt(52, 523);
    hint("Tap to set Spin direction", 14, 407, 316, 350, 50);
}
void Tutorial::HelpSideChange() { pointerAt(12, 360); }
void Tutorial::HelpFieldPositionLeft() { pointerAt(725, 412); }
void Tutorial::HelpFieldPositionRight() { pointerAt(878, 412); }
void Tutorial::HelpBattingLeftArrow() { pointerAt(152, 250); }
void Tutorial::HelpBattingRightArrow() { pointerAt(740, 250); }
void Tutorial::HelpBattingLoft() { pointerAt(11, 227); }
void Tutorial::HelpBattingSwipeControl() { pointerAt(0, 0); }
