/*
 * Boots a front end with five service managers on it and hands each manager a fake client, so a
 * test can drive the services without a real network. Construction follows a fixed order: the
 * settings go into a temporary folder, the resources are pointed at that folder, the front end is
 * built, the managers are created while the harness boots, and last the clients are attached.
 * ServicesRun owns the clients and the folder but keeps only plain pointers to the managers.
 * startAds is a separate step, so a test can look at the managers before the ads start.
 */
#pragma once
// The ad wrappers, the analytics and push wrappers and the service facade in
// a front end, with fake clients attached and the service settings read from
// a settings file of the test's own (as the game reads the shipped one).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "online/AnalyticsManager.h"
#include "online/FallbackAdsManager.h"
#include "online/LastResortAdsManager.h"
#include "online/PrimaryAdsManager.h"
#include "online/PushMessagingManager.h"
#include "platform/core/Engine.h"
#include "platform/resources/Resources.h"
#include "tests/shell/gui/GuiTestSupport.h"
#include "tests/support/FakeServiceClients.h"

namespace servicestest {

// Used when a test passes no settings of its own to ServicesRun.
inline const char* kTestSettings = R"({
  "primaryAds": {"appId": "primary-app", "bannerId": "primary-banner", "interstitialId": "primary-inter",
                 "rewardedId": "primary-rewarded"},
  "fallbackAds": {"androidAppId": "0123456789abcdef01234567", "iosAppId": "ios_app_id",
                  "windowsAppId": "windows_app_id", "interstitialPlacement": "fallback-inter",
                  "rewardedPlacement": "fallback-rewarded"},
  "lastResortAds": {"gameId": "1234567", "testMode": true, "bannerPlacement": "Banner",
                    "interstitialPlacement": "Interstitial", "rewardedPlacement": "rewardedVideo"},
  "analytics": {"apiKey": "ABCDEFGHIJ0123456789"}
})";

// An asset folder holding only a settings file.
class SettingsFolder {
public:
    // The process id and the test name keep test processes that run side by side out of each
    // other's folder. current_test_info() is null outside a running test, so build this inside a
    // test, not as a global.
    explicit SettingsFolder(const std::string& settings) {
        dir_ = std::filesystem::temp_directory_path() /
               ("mvz-services-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_ / "TEXT");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything reads it.
        std::ofstream(dir_ / "TEXT" / "ServiceSettings.txt") << settings;
    }
    ~SettingsFolder() { std::filesystem::remove_all(dir_); }
    std::string path() const { return dir_.string(); }

private:
    std::filesystem::path dir_;
};

struct ServicesRun {
    mvz::GameHarness h;
    SettingsFolder folder;
    shelltest::FrontEnd* fe = nullptr;
    GameManager* gm = nullptr;
    PrimaryAdsManager* primary = nullptr;
    FallbackAdsManager* fallback = nullptr;
    LastResortAdsManager* lastResort = nullptr;
    AnalyticsManager* analytics = nullptr;
    PushMessagingManager* push = nullptr;
    mvz::fakes::FakePrimaryClient primaryClient;
    mvz::fakes::FakeFallbackClient fallbackClient;
    mvz::fakes::FakeLastResortClient lastResortClient;
    mvz::fakes::FakeAnalyticsClient analyticsClient;
    mvz::fakes::FakePushClient pushClient;

    explicit ServicesRun(const std::string& settings = kTestSettings) : folder(settings) {
        // Comes before the front end and the managers are made, so that settings read from here on
        // come from the test's folder.
        mvz::resources().setAssetDir(folder.path());
        frontEnd_ = std::make_unique<shelltest::FrontEnd>(h);
        fe = frontEnd_.get();
        gm = fe->gm;
        h.boot([&] {
            auto& engine = mvz::engine();
            primary = engine.createObject("PrimaryAdsManager")->addComponent<PrimaryAdsManager>();
            fallback = engine.createObject("FallbackAdsManager")->addComponent<FallbackAdsManager>();
            lastResort = engine.createObject("LastResortAdsManager")->addComponent<LastResortAdsManager>();
            analytics = engine.createObject("AnalyticsManager")->addComponent<AnalyticsManager>();
            push = engine.createObject("PushMessagingManager")->addComponent<PushMessagingManager>();
        });
        // The manager pointers are null until boot has run the callback above, so the clients can
        // only be attached after it.
        primary->setClient(&primaryClient);
        fallback->setClient(&fallbackClient);
        lastResort->setClient(&lastResortClient);
        analytics->setClient(&analyticsClient);
        push->setClient(&pushClient);
    }

    // Starts the three networks as a game that used them would at launch;
    // the second reports its initialisation.
    void startAds() {
        primary->StartAds();
        fallback->StartSdk();
        lastResort->StartSdk();
        // Fired by hand in place of the network's answer, after StartSdk; the frame that follows
        // gives the engine one update after the report.
        fallbackClient.listener.initialized();
        h.runFrames(1);
    }

private:
    // Declared last so that it is destroyed first, while the harness, the folder and the fake
    // clients still exist.
    std::unique_ptr<shelltest::FrontEnd> frontEnd_;
};

}  // namespace servicestest
