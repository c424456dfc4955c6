#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"

// A test button (not placed in the game's scenes): "SHOP" in the top-left
// corner fetches the page at `URL` and writes it to the log. The address is
// the setting "ShopURL"; while it is empty (the default) a press does nothing.
class Shop : public mvz::Component {
public:
    static constexpr const char* kUrlSetting = "ShopURL";

    // A download in progress: `done` turns true when it ended.
    struct PageDownload {
        bool done = false;
        std::string text;
    };
    // Starts a download; installed by the host (none by default).
    using PageFetcher = std::function<std::shared_ptr<PageDownload>(const std::string& url)>;
    static inline PageFetcher fetchPage;

    std::string URL;

    void Awake() override;
    void OnGUI() override;

private:
    mvz::Task CallShop();
};
