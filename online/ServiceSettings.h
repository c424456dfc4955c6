#pragma once
// The game's account settings with its ad networks and its analytics
// service: application and ad-unit ids, placements, the test mode, the
// analytics key and its logging switches. They live in the text resource
// "ServiceSettings" (assets/TEXT/ServiceSettings.txt), a JSON object; no id
// or key is written in the code. An id left empty means that network has no
// account, and its wrapper does not start.

#include <string>
#include <string_view>

struct ServiceSettings {
    struct PrimaryAds {
        std::string appId;
        std::string bannerId;
        std::string interstitialId;
        std::string rewardedId;
    };
    struct FallbackAds {
        std::string androidAppId;
        std::string iosAppId;
        std::string windowsAppId;
        std::string interstitialPlacement;
        std::string rewardedPlacement;
    };
    struct LastResortAds {
        std::string gameId;
        // Without the settings the network is only ever asked for test ads.
        bool testMode = true;
        std::string bannerPlacement;
        std::string interstitialPlacement;
        std::string rewardedPlacement;
    };
    struct Analytics {
        std::string apiKey;
        bool logging = false;
        bool verboseLogging = false;
        bool crashReporting = false;
    };

    PrimaryAds primaryAds;
    FallbackAds fallbackAds;
    LastResortAds lastResortAds;
    Analytics analytics;

    static constexpr const char* kResource = "ServiceSettings";

    // The settings in a JSON text; a member that is missing or of another
    // type keeps its default. False, with `error` set, when the text is not
    // a JSON object.
    static bool parse(std::string_view text, ServiceSettings& out, std::string& error);
    // The settings of the text resource, read once and kept; a missing or
    // malformed resource is logged and leaves every id empty.
    static const ServiceSettings& current();
};
