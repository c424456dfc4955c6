// The service settings file, the analytics and push wrappers and the request
// callback: what each passes on, what each logs, and what never reaches the log.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "online/EventCallback.h"
#include "online/ServiceSettings.h"
#include "platform/core/Log.h"
#include "tests/online/services/ServicesRun.h"

namespace {

using servicestest::ServicesRun;

TEST(ServiceSettings, TheShippedFileHoldsTheTestModeAndPlacementsAndNoAccounts) {
    // The plain harness supplies no settings text of its own, so what is read here is the file
    // that ships with the game.
    mvz::GameHarness h;
    const ServiceSettings& s = ServiceSettings::current();
    EXPECT_TRUE(s.lastResortAds.testMode);
    EXPECT_EQ(s.lastResortAds.bannerPlacement, "Banner");
    EXPECT_EQ(s.lastResortAds.interstitialPlacement, "Interstitial");
    EXPECT_EQ(s.lastResortAds.rewardedPlacement, "rewardedVideo");
    EXPECT_EQ(s.fallbackAds.iosAppId, "ios_app_id");
    EXPECT_EQ(s.fallbackAds.windowsAppId, "windows_app_id");
    EXPECT_TRUE(s.primaryAds.appId.empty());
    EXPECT_TRUE(s.analytics.apiKey.empty());
    EXPECT_FALSE(s.analytics.verboseLogging);
    EXPECT_FALSE(s.analytics.crashReporting);
    // A missing file would leave the accounts empty as well. Without this line in the log, the
    // empty values are known to come from the file itself.
    EXPECT_FALSE(mvz::logger().hasCaptured(
        "service settings: the resource ServiceSettings is missing; no ad network or analytics service has an account"));
}

TEST(ServiceSettings, WithoutAnAccountNoWrapperStarts) {
    // The text sets the test mode and nothing else, so each wrapper finds its application id or
    // key empty and must leave its client untouched.
    ServicesRun run(R"({"lastResortAds": {"testMode": false}})");
    run.primary->StartAds();
    run.fallback->StartSdk();
    run.lastResort->StartSdk();
    run.analytics->StartAnalytics();
    EXPECT_TRUE(run.primaryClient.initialized.empty());
    EXPECT_TRUE(run.fallbackClient.initialized.empty());
    EXPECT_TRUE(run.lastResortClient.initialized.empty());
    EXPECT_TRUE(run.analyticsClient.startedWith.empty());
    // The setting is taken over even though the network was never started.
    EXPECT_FALSE(run.lastResort->testMode);
    EXPECT_TRUE(mvz::logger().hasCaptured(
        "primary ads: not started (no network client or no application id in the settings)"));
    EXPECT_TRUE(mvz::logger().hasCaptured("analytics: not started (no client or no key in the settings)"));
}

TEST(ServiceSettings, AMalformedFileIsReportedAndGivesNoAccounts) {
    // An object that is cut off, valid JSON of another kind, and no text at all. The first one
    // does contain an application id, which must not be taken from a text that is broken further
    // on.
    for (const char* text : {"{\"primaryAds\": {\"appId\": \"x\"", "[1, 2]", ""}) {
        SCOPED_TRACE(text);
        ServicesRun run(text);
        EXPECT_TRUE(run.primary->Ads_AppID.empty());
        // The default is test mode, so settings that cannot be read never lead to live ads.
        EXPECT_TRUE(run.lastResort->testMode) << "test ads only";
        EXPECT_TRUE(mvz::logger().hasCaptured(
            "service settings: ServiceSettings is not usable (not a JSON object); no ad network or analytics "
            "service has an account"));
    }
    // A member of the wrong type keeps its default; the rest are read.
    ServiceSettings s;
    std::string error;
    // A number where a text belongs does not make the parse fail: appId stays empty and bannerId,
    // which follows it, is still read.
    ASSERT_TRUE(ServiceSettings::parse(R"({"primaryAds": {"appId": 7, "bannerId": "b"}})", s, error));
    EXPECT_EQ(s.primaryAds.appId, "");
    EXPECT_EQ(s.primaryAds.bannerId, "b");
}

TEST(ServiceSettings, TheFacadeKeepsItsFiveValues) {
    ServicesRun run;
    PluginManager* facade = PluginManager::SharedInstance();
    ASSERT_NE(facade, nullptr);
    // The facade holds the primary network's four ids and the analytics key, the same values the
    // wrappers receive from the settings of this run.
    EXPECT_EQ(facade->Ads_AppID, "primary-app");
    EXPECT_EQ(facade->Ads_BannerID, "primary-banner");
    EXPECT_EQ(facade->Ads_InterstitialID, "primary-inter");
    EXPECT_EQ(facade->Ads_RewardedID, "primary-rewarded");
    EXPECT_EQ(facade->Analytics_API_KEY, "ABCDEFGHIJ0123456789");
}

TEST(Analytics, StartsWithTheKeyAndQuietUnlessTheSettingsSayOtherwise) {
    {
        // The block ends this run before the second one is built, so the two never exist side by
        // side with different settings.
        ServicesRun run;
        // An event sent before the start is dropped, not kept for later: the list checked below
        // begins with the first event sent after it.
        run.analytics->LogEvent("before start");
        run.analytics->StartAnalytics();
        EXPECT_EQ(run.analyticsClient.startedWith, std::vector<std::string>{"ABCDEFGHIJ0123456789"});
        EXPECT_FALSE(run.analyticsClient.options.crashReporting);
        EXPECT_FALSE(run.analyticsClient.options.verboseLogging);
        EXPECT_FALSE(run.analyticsClient.options.logging);
        EXPECT_TRUE(mvz::logger().hasCaptured("AgentVersion: 1203"));
        EXPECT_TRUE(mvz::logger().hasCaptured("ReleaseVersion: 12.3.0"));
        run.analytics->LogEvent("Start App");
        run.analytics->LogEvent("Match", {{"overs", "3"}});
        EXPECT_EQ(run.analyticsClient.events, (std::vector<std::string>{"Start App", "Match"}));
        // Index 1 belongs to the second event, so an event without parameters still takes a place
        // of its own in the list.
        EXPECT_EQ(run.analyticsClient.parameters[1].at("overs"), "3");
        // Every captured line is searched, not just the version lines, because the key was handed
        // to the client during the start.
        for (const std::string& line : mvz::logger().capturedTexts())
            EXPECT_EQ(line.find("ABCDEFGHIJ0123456789"), std::string::npos) << "the key is never logged: " << line;
    }
    // All three switches are turned on here, so that the quiet run above is known to follow the
    // settings and not a fixed value.
    ServicesRun run(R"({"analytics": {"apiKey": "K0K1K2K3K4K5K6K7K8K9", "logging": true, "verboseLogging": true,
                                      "crashReporting": true}})");
    run.analytics->StartAnalytics();
    EXPECT_TRUE(run.analyticsClient.options.crashReporting);
    EXPECT_TRUE(run.analyticsClient.options.verboseLogging);
    EXPECT_TRUE(run.analyticsClient.options.logging);
}

TEST(PushMessaging, LogsThatATokenArrivedButNeverTheToken) {
    ServicesRun run;
    // Debug lines are captured too, so a token written at that level would also be found.
    mvz::logger().setDebugEnabled(true);
    run.push->StartPushMessaging();
    const std::string token = "fcm-token-0123456789-secret";
    // The token and the message arrive on a thread of the service, as they may in the real
    // library, and wait there for the main thread.
    std::thread service([&] {
        run.pushClient.listener.tokenReceived(token);
        run.pushClient.listener.messageReceived({"sender-42", {{"title", "hi"}}});
    });
    service.join();
    // The thread has finished, yet nothing is logged until a frame runs on the main thread.
    EXPECT_FALSE(mvz::logger().hasCaptured("Received Registration Token (not logged)"));
    run.h.runFrames(1);
    EXPECT_TRUE(mvz::logger().hasCaptured("Received Registration Token (not logged)"));
    EXPECT_TRUE(mvz::logger().hasCaptured("Received a new message from : sender-42"));
    for (const std::string& line : mvz::logger().capturedTexts())
        EXPECT_EQ(line.find(token), std::string::npos) << line;
}

TEST(EventCallback, LogsTheOutcomeOfARequest) {
    struct Case {
        std::string body;
        std::string line;
    };
    // The body is logged as Base64, in which three bytes become four characters. "abc" fills them
    // exactly as YWJj, "ab" needs one = at the end and "a" needs two. The last body gives its
    // length of 3 because a zero byte inside would otherwise end the text after one byte.
    const Case cases[] = {
        {"abc", "the result sucessful event trackYWJj"},
        {"", "the result sucessful event track"},
        {"a", "the result sucessful event trackYQ=="},
        {"ab", "the result sucessful event trackYWI="},
        {std::string("\xff\x00\xfe", 3), "the result sucessful event track/wD+"},
    };
    EventCallback callback;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The whole log is compared below, so a line from the case before would make this one
        // fail.
        mvz::logger().clearCapture();
        callback.OnSucess(std::vector<std::uint8_t>(c.body.begin(), c.body.end()));
        EXPECT_EQ(mvz::logger().capturedTexts(), std::vector<std::string>{c.line});
    }
    callback.OnException(std::runtime_error("connection reset"));
    EXPECT_TRUE(mvz::logger().hasCaptured("Exception in trackEvent connection reset"));
    // Reading the state and setting it are both refused with an exception, so a caller cannot wait
    // for the request through isDone.
    EXPECT_THROW((void)callback.isDone(), NotImplementedError);
    EXPECT_THROW(callback.isDone(true), NotImplementedError);
}

}  // namespace
