#pragma once
// Draws the plates and the effect banners on every GUI pass, in the order and
// under the conditions of the match screen.

#include "field/Banners.h"
#include "field/Effects.h"
#include "platform/core/Component.h"
#include "shell/gui.h"

class GuiPassDriver : public mvz::Component {
public:
    bool funMode = false;
    void OnGUI() override {
        gui::setGUIScale();
        Banners* b = Banners::SharedInstance();
        if (!funMode && b != nullptr && b->showBanner) b->BannersGUI();
        Effects* e = Effects::SharedInstance();
        if (e != nullptr && e->showEffect) e->EffectsGUI();
    }
};
