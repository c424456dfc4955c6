#pragma once

// A step-by-step overlay of hints: a pointer picture and a short text per
// hint. Complete, but no game moment calls it yet.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SharedInstance.h"

enum class TUTORIAL {
    NONE,
    TAP_TO_CONTINUE,
    BALL_CURSOR,
    BOWLING_SPEED,
    BOWLING_DIRECTION,
    BOWLING_SIDE_CHANGE,
    FIELD_POSITION_LEFT,
    FIELD_POSITION_RIGHT,
    BATTING_LEFT_ARROW,
    BATTING_RIGHT_ARROW,
    BATTING_LOFT,
    BATTING_SWIPE_CONTROL,
};

class Tutorial : public mvz::Component {
public:
    using Drawer = void (Tutorial::*)();

    static inline mvz::SharedInstance<Tutorial> _instance;
    static Tutorial* SharedInstance() { return _instance.get(); }

    Drawer _currentTutorial = nullptr;
    TUTORIAL currentTutorial = TUTORIAL::NONE;
    bool showTutorial = false;
    // (255, 68, 26) as constructed; the GUI draws it clamped to full orange-red.
    mvz::Color color{255.0f, 68.0f, 26.0f, 1.0f};

    void OnDestroy() override;

    void ShowHelpFor1(TUTORIAL state);
    void TutorialGUI();

    void HelpTapToContinue();
    void HelpBallCursor();
    void HelpBallSpeed();
    void HelpBallDirection();
    void HelpSideChange();
    void HelpFieldPositionLeft();
    void HelpFieldPositionRight();
    void HelpBattingLeftArrow();
    void HelpBattingRightArrow();
    void HelpBattingLoft();
    void HelpBattingSwipeControl();

private:
    void pointerAt(float x, float y);
    void hint(const char* text, int size, float x, float y, float w, float h);
};
