#pragma once

#include <functional>
#include <string>

#include "field/BANNERS.h"
#include "platform/core/Component.h"
#include "platform/core/SharedInstance.h"

// The television-style information plates of a match: a plate slides into
// the GUI (from the right edge, from the bottom edge, or as a thin live
// strip), holds for a moment and slides out, then hides itself. The match
// controller's GUI pass draws and slides it while `showBanner` is set.
class Banners : public mvz::Component {
public:
    static constexpr float kStep = 5.0f;
    static constexpr float kOpeningHold = 3.0f;
    static constexpr float kPlateHold = 1.4f;
    static constexpr const char* kUmpireName = "ORVIN TALLAM";

    static inline mvz::SharedInstance<Banners> _instance;
    static Banners* SharedInstance() { return _instance.get(); }

    std::function<void()> _currentBanner;
    BANNERS currentBanner = BANNERS::NONE;
    bool upsideflag = false;
    bool liveMatchFlag = false;
    bool showBanner = false;
    float PlateMovement = 549.0f;
    float playerPlateOffset = 0.0f;
    float StartTime = 0.0f;
    bool reverse = false;
    float PlateMovement1 = 124.0f;
    float PlateMovement2 = 69.0f;

    void DisplayBanner(BANNERS banner);
    void BannersGUI();

    // The name of a plate value as written in the log.
    static const char* bannerName(BANNERS banner);
    // A bowler's overs as shown on a plate: whole overs plus a tenth per legal ball ("2.3").
    static std::string oversText(float overCount, int goodBallsThrown);

    void Awake() override;
    void OnDestroy() override;

private:
    void slideWithHold(float limit);
    void slideWithoutHold(float limit);

    void openingBatsmenPlate();
    void batsmanDetailsPlate();
    void bowlerToBatsmanPlate();
    void bowlerDetailsPlate();
    void umpireDetailsPlate();
    void quickMatchPlate();
    void liveMatchPlate();
};
