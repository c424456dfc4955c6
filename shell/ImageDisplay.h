#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/SharedInstance.h"
#include "platform/resources/Texture.h"
#include "shell/SwipeControl1.h"

// The help page viewer: the batting or bowling help pages in the 960x640
// design space, paged by the SwipeControl1 on the same object. The page under
// the finger follows the swipe and fades as its neighbour slides in; a row of
// dots marks the current page. Made from the template "Prefabs/ImageDisplay"
// and removed by destroying "ImageDisplay(Clone)".
class ImageDisplay : public mvz::Component {
public:
    using TexturePtr = std::shared_ptr<const mvz::Texture>;

    static constexpr const char* kTemplatePath = "Prefabs/ImageDisplay";
    static constexpr int kBattingPages = 8;
    static constexpr int kBowlingPages = 7;

    mvz::Handle<SwipeControl1> swipeCtrl;
    mvz::Rect imgRect;
    std::vector<TexturePtr> dot = std::vector<TexturePtr>(2);
    mvz::Vec2 dotRelativeCenterPos{0.0f};
    int totalScreens = 0;

    static mvz::SharedInstance<ImageDisplay> _instance;
    // The cached viewer, else the first active one (may be null).
    static ImageDisplay* SharedInstance() { return _instance.get(); }

    // Registers the template "Prefabs/ImageDisplay" (once per engine life).
    static void RegisterTemplate();

    void Awake() override;
    void OnGUI() override;
};
