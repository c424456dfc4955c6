/*
 * Reads the account ids and switches of the ad and analytics services from a JSON resource and
 * keeps them for the rest of the run. The first call of current() loads and parses the text; later
 * calls return the stored copy until a reset drops it. A missing or unusable resource leads to
 * default settings and a warning, never to an error for the caller.
 */
#include "online/ServiceSettings.h"

#include <initializer_list>
#include <optional>
#include <variant>

#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/json/Json.h"
#include "platform/resources/Resources.h"

namespace {

// The static sits inside a function so that it is built on first use, whatever the order in which
// the globals of other files are set up.
std::optional<ServiceSettings>& loaded() {
    static std::optional<ServiceSettings> settings;
    return settings;
}

// Tests may change the assets between resets.
const mvz::OnReset forgetSettings([] { loaded().reset(); });

// Gives null both for a missing member and for one that is not an object, so a malformed section
// is treated like an absent one.
const mvz::json::Object* member(const mvz::json::Object& object, const char* name) {
    const auto found = object.find(name);
    return found != object.end() && found->is_object() ? &*found : nullptr;
}

// One member of a section and the setting it fills.
struct Field {
    const char* name;
    // Points into the settings being filled, so those must outlive the readSection call. The type
    // held here selects whether a string or a bool is read.
    std::variant<std::string*, bool*> to;
};

// Reads the named members of the section `name` when it is there.
void readSection(const mvz::json::Object& root, const char* name, std::initializer_list<Field> fields) {
    const mvz::json::Object* section = member(root, name);
    if (section == nullptr) return;
    for (const Field& f : fields) std::visit([&](auto* to) { mvz::json::read(*section, f.name, *to); }, f.to);
}

}  // namespace

// Fails only when the text as a whole is not a JSON object. A section that is absent leaves its
// settings as they were in `out`, so the caller should pass in a fresh object to get the defaults.
bool ServiceSettings::parse(std::string_view text, ServiceSettings& out, std::string& error) {
    const std::optional<mvz::json::Object> root = mvz::json::parseObject(text);
    if (!root) {
        error = "not a JSON object";
        return false;
    }
    auto& pa = out.primaryAds;
    readSection(*root, "primaryAds",
                {{"appId", &pa.appId}, {"bannerId", &pa.bannerId}, {"interstitialId", &pa.interstitialId},
                 {"rewardedId", &pa.rewardedId}});
    auto& fa = out.fallbackAds;
    readSection(*root, "fallbackAds",
                {{"androidAppId", &fa.androidAppId}, {"iosAppId", &fa.iosAppId}, {"windowsAppId", &fa.windowsAppId},
                 {"interstitialPlacement", &fa.interstitialPlacement}, {"rewardedPlacement", &fa.rewardedPlacement}});
    auto& la = out.lastResortAds;
    readSection(*root, "lastResortAds",
                {{"gameId", &la.gameId}, {"testMode", &la.testMode}, {"bannerPlacement", &la.bannerPlacement},
                 {"interstitialPlacement", &la.interstitialPlacement}, {"rewardedPlacement", &la.rewardedPlacement}});
    auto& an = out.analytics;
    readSection(*root, "analytics",
                {{"apiKey", &an.apiKey}, {"logging", &an.logging}, {"verboseLogging", &an.verboseLogging},
                 {"crashReporting", &an.crashReporting}});
    return true;
}

// The result is stored even when loading failed, so the warning appears once and not on every
// call. The returned reference is valid only until the next reset, so callers should copy what
// they want to keep.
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
