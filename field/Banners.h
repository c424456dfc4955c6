#pragma once

#include "field/BANNERS.h"
#include "platform/core/Component.h"
#include "platform/core/SharedInstance.h"

// Place-holder for the sliding score plates until their module lands: it records the plate asked for.
class Banners : public mvz::Component {
public:
    static inline mvz::SharedInstance<Banners> _instance;
    static Banners* SharedInstance() { return _instance.get(); }

    BANNERS currentBanner = BANNERS::NONE;
    bool showBanner = false;

    void DisplayBanner(BANNERS banner) {
        currentBanner = banner;
        showBanner = banner != BANNERS::NONE;
    }
    void BannersGUI() {}

    void Awake() override { _instance.clear(); }
    void OnDestroy() override { _instance.clear(); }
};
