#include "online/ServiceSettings.h"

#include <optional>

#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/json/Json.h"
#include "platform/resources/Resources.h"

namespace {

std::optional<ServiceSettings>& loaded() {
    static std::optional<ServiceSettings> settings;
    return settings;
}

// Tests may change the assets between resets.
const mvz::OnReset forgetSettings([] { loaded().reset(); });

const mvz::json::Object* member(const mvz::json::Object& object, const char* name) {
    const auto found = object.find(name);
    return found != object.end() && found->is_object() ? &*found : nullptr;
}

}  // namespace

bool ServiceSettings::parse(std::string_view text, ServiceSettings& out, std::string& error) {
    const std::optional<mvz::json::Object> root = mvz::json::parseObject(text);
    if (!root) {
        error = "not a JSON object";
        return false;
    }
    using mvz::json::read;
    if (const auto* p = member(*root, "primaryAds")) {
        read(*p, "appId", out.primaryAds.appId);
        read(*p, "bannerId", out.primaryAds.bannerId);
        read(*p, "interstitialId", out.primaryAds.interstitialId);
        read(*p, "rewardedId", out.primaryAds.rewardedId);
    }
    if (const auto* f = member(*root, "fallbackAds")) {
        read(*f, "androidAppId", out.fallbackAds.androidAppId);
        read(*f, "iosAppId", out.fallbackAds.iosAppId);
        read(*f, "windowsAppId", out.fallbackAds.windowsAppId);
        read(*f, "interstitialPlacement", out.fallbackAds.interstitialPlacement);
        read(*f, "rewardedPlacement", out.fallbackAds.rewardedPlacement);
    }
    if (const auto* l = member(*root, "lastResortAds")) {
        read(*l, "gameId", out.lastResortAds.gameId);
        read(*l, "testMode", out.lastResortAds.testMode);
        read(*l, "bannerPlacement", out.lastResortAds.bannerPlacement);
        read(*l, "interstitialPlacement", out.lastResortAds.interstitialPlacement);
        read(*l, "rewardedPlacement", out.lastResortAds.rewardedPlacement);
    }
    if (const auto* a = member(*root, "analytics")) {
        read(*a, "apiKey", out.analytics.apiKey);
        read(*a, "logging", out.analytics.logging);
        read(*a, "verboseLogging", out.analytics.verboseLogging);
        read(*a, "crashReporting", out.analytics.crashReporting);
    }
    return true;
}

const ServiceSettings& ServiceSettings::current() {
    if (loaded()) return *loaded();
    ServiceSettings settings;
    const auto text = mvz::resources().text(kResource);
    std::string error;
    if (!text) {
        mvz::logger().warning("service settings: the resource ServiceSettings is missing; no ad network or "
                              "analytics service has an account");
    } else if (!parse(text->text, settings, error)) {
        mvz::logger().warning("service settings: ServiceSettings is not usable (" + error +
                              "); no ad network or analytics service has an account");
        settings = ServiceSettings{};
    }
    loaded() = settings;
    return *loaded();
}
