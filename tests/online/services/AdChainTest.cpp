// The three ad wrappers with fake network clients: the fallback order of a
// request, the credits of a rewarded video, the reloads after every close
// and failed load, and the client events handed to the main thread.
#include <gtest/gtest.h>

#include <thread>

#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"
#include "tests/online/services/ServicesRun.h"

namespace {

using servicestest::ServicesRun;
using ShowResult = mvz::ads::LastResortAdClient::ShowResult;

TEST(AdChain, StartingLoadsOneOfEachAndHidesTheBanner) {
    ServicesRun run;
    run.startAds();
    EXPECT_EQ(run.primaryClient.initialized, std::vector<std::string>{"primary-app"});
    ASSERT_NE(run.primaryClient.banner, nullptr);
    EXPECT_EQ(run.primaryClient.banner->adUnitId, "primary-banner");
    EXPECT_EQ(run.primaryClient.banner->loads, 1);
    // The banner is loaded at the start but hidden at once, so it is ready without covering the
    // game.
    EXPECT_EQ(run.primaryClient.banner->hides, 1);
    ASSERT_NE(run.primaryClient.interstitial, nullptr);
    EXPECT_EQ(run.primaryClient.interstitial->adUnitId, "primary-inter");
    EXPECT_EQ(run.primaryClient.interstitial->loads, 1);
    EXPECT_EQ(run.primaryClient.rewarded.loads, std::vector<std::string>{"primary-rewarded"});
    EXPECT_EQ(run.fallbackClient.initialized, std::vector<std::string>{"0123456789abcdef01234567"});
    EXPECT_TRUE(run.fallback->adInited);
    EXPECT_TRUE(mvz::logger().hasCaptured("SDK initialized"));
    // The second network is asked for both placements, the interstitial first; the order is part
    // of the check.
    EXPECT_EQ(run.fallbackClient.loads, (std::vector<std::string>{"fallback-inter", "fallback-rewarded"}));
    EXPECT_EQ(run.lastResortClient.initialized, (std::vector<std::pair<std::string, bool>>{{"1234567", true}}));
}

// Where a request goes: primary loaded; primary not loaded and the second
// network playable; neither.
TEST(AdChain, ARequestFallsBackInOrder) {
    enum class Served { Primary, Fallback, LastResort };
    struct Case {
        bool rewarded;
        bool primaryLoaded;
        bool fallbackPlayable;
        Served served;
    };
    // The first row has both networks ready, which shows that the primary one wins. The rows with
    // neither ready are the ones that reach the last resort.
    const Case cases[] = {
        {true, true, true, Served::Primary},     {true, false, true, Served::Fallback},
        {true, false, false, Served::LastResort}, {false, true, false, Served::Primary},
        {false, false, true, Served::Fallback},  {false, false, false, Served::LastResort},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rewarded ? "rewarded" : "interstitial") + (c.primaryLoaded ? " primary" : "") +
                     (c.fallbackPlayable ? " playable" : ""));
        ServicesRun run;
        run.startAds();
        if (c.fallbackPlayable) {
            // Any change of playable state counts, even to "not playable".
            run.fallbackClient.listener.playableChanged("fallback-rewarded", false);
            run.h.runFrames(1);
            // There is one playable flag for the whole second network. The event names the
            // rewarded placement, yet the interstitial row relies on the same flag.
            ASSERT_TRUE(run.fallback->isAdPlayable);
        }
        // Both formats are set alike, so it does not matter to the case which of them is
        // requested.
        run.primaryClient.rewarded.loaded = c.primaryLoaded;
        run.primaryClient.interstitial->loaded = c.primaryLoaded;
        // Starting has already loaded both placements; they are dropped so that the list holds
        // only what the request itself causes.
        run.fallbackClient.loads.clear();
        const std::string placement = c.rewarded ? "fallback-rewarded" : "fallback-inter";
        const int interstitialsBefore = run.primaryClient.interstitialsMade;
        const std::size_t rewardedLoadsBefore = run.primaryClient.rewarded.loads.size();
        // The third network is ready for both formats in every case, so when it shows nothing, it
        // was not asked.
        run.lastResortClient.ready = {{"Interstitial", true}, {"rewardedVideo", true}};

        if (c.rewarded)
            run.primary->ShowRewarded();
        else
            run.primary->ShowInterstitial();
        // Half a second is enough for the last resort's interstitial, which looks for a ready ad
        // every quarter second.
        run.h.runSeconds(0.5);

        // The two formats keep their own counters, so the one that belongs to the request is read.
        const int primaryShows =
            c.rewarded ? run.primaryClient.rewarded.shows : run.primaryClient.interstitial->shows;
        EXPECT_EQ(primaryShows, c.served == Served::Primary ? 1 : 0);
        EXPECT_EQ(run.fallbackClient.plays,
                  c.served == Served::Fallback ? std::vector<std::string>{placement} : std::vector<std::string>{});
        EXPECT_EQ(run.lastResortClient.shown.size(), c.served == Served::LastResort ? 1u : 0u);
        if (c.served == Served::LastResort) {
            EXPECT_EQ(run.lastResortClient.shown[0].placementId, c.rewarded ? "rewardedVideo" : "Interstitial");
            EXPECT_EQ(static_cast<bool>(run.lastResortClient.shown[0].onFinish), c.rewarded)
                << "the interstitial is shown without a finish handler";
            EXPECT_EQ(run.fallbackClient.loads, std::vector<std::string>{placement}) << "the second network loads it";
        }
        // Past the first network, it starts loading its next ad at once.
        if (c.served != Served::Primary) {
            // The rewarded video is one object that is loaded again, so its loads are counted. An
            // interstitial is made new for each load, so there the objects made are counted.
            if (c.rewarded)
                EXPECT_EQ(run.primaryClient.rewarded.loads.size(), rewardedLoadsBefore + 1);
            else
                EXPECT_EQ(run.primaryClient.interstitialsMade, interstitialsBefore + 1);
        }
    }
}

TEST(AdChain, TheLastResortWaitsWithoutLimitAndEachRequestShowsOnce) {
    ServicesRun run;
    run.startAds();
    // Nothing is loaded or playable, so both requests go through to the last resort and each
    // begins a wait of its own.
    run.primary->ShowRewarded();
    run.primary->ShowRewarded();
    run.h.runSeconds(120);
    EXPECT_TRUE(run.lastResortClient.shown.empty());
    // 7000 checks in 120 seconds is about 58 a second, far more than the four a second at which
    // the interstitial looks.
    EXPECT_GT(run.lastResortClient.readinessChecks, 7000) << "it keeps looking, every frame";
    run.lastResortClient.ready["rewardedVideo"] = true;
    run.h.runFrames(2);
    ASSERT_EQ(run.lastResortClient.shown.size(), 2u) << "two requests, two shows";

    // The interstitial looks every quarter second.
    run.lastResortClient.readinessChecks = 0;
    run.primary->ShowInterstitial();
    run.h.runSeconds(1.0);
    // Looks a quarter second apart give about five in one second, counting one at the start and
    // one at the end. One more or less leaves room for where the frames fall.
    EXPECT_GE(run.lastResortClient.readinessChecks, 4);
    EXPECT_LE(run.lastResortClient.readinessChecks, 6);
}

TEST(AdChain, RewardedVideosCreditTheWalletInMemory) {
    struct Case {
        const char* network;
        bool fromPlayLive;
        int credit;
        bool playLiveAfter;
    };
    // A video asked for from Play Live credits 500, any other 200. The networks differ in what
    // they leave behind: the primary one keeps the Play Live flag set, the other two clear it.
    const Case cases[] = {
        {"primary", false, 200, false},   {"primary", true, 500, true},   {"fallback", false, 200, false},
        {"fallback", true, 500, false},   {"lastResort", false, 200, false}, {"lastResort", true, 500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.network) + (c.fromPlayLive ? " from Play Live" : ""));
        ServicesRun run;
        run.startAds();
        run.gm->isPlayingLive = c.fromPlayLive;
        const int before = run.gm->Total_Coins;
        const std::string network = c.network;
        if (network == "primary") {
            // The network reports 10 coins, but the wallet grows by 200 or 500; the reported
            // amount does not enter the credit.
            run.primaryClient.rewarded.listener.rewarded(10, "coins");
        } else if (network == "fallback") {
            // Skipped (not a completed view): it still credits.
            run.fallbackClient.listener.finished("fallback-rewarded", false, false);
        } else {
            // The first two networks report through a listener that can be raised directly. The
            // third reports through the handler handed over with a show, so a request has to go
            // down the whole chain first.
            run.lastResortClient.ready["rewardedVideo"] = true;
            run.primary->ShowRewarded();
            run.h.runFrames(2);
            ASSERT_EQ(run.lastResortClient.shown.size(), 1u);
            run.lastResortClient.shown[0].onFinish(ShowResult::Finished);
        }
        // Events from the networks take effect on the next frame, not while they are raised.
        run.h.runFrames(1);
        EXPECT_EQ(run.gm->Total_Coins, before + c.credit);
        EXPECT_EQ(run.gm->isPlayingLive, c.playLiveAfter);
        // The credit lives in memory here, so the stored amount still has to be the one from
        // before.
        EXPECT_EQ(mvz::prefs().getInt("Initial_coin"), before) << "the stored wallet is not written here";

        // The next one: 500 again only where the flag stayed.
        if (network == "primary") {
            // With Play Live set, the primary network credits 500 twice, 1000 in all. The second
            // network has cleared the flag after the first video, so it ends at 500 + 200 = 700.
            run.primaryClient.rewarded.listener.rewarded(10, "coins");
            run.h.runFrames(1);
            EXPECT_EQ(run.gm->Total_Coins, before + c.credit + (c.playLiveAfter ? 500 : 200));
        } else if (network == "fallback") {
            run.fallbackClient.listener.finished("fallback-rewarded", false, true);
            run.h.runFrames(1);
            EXPECT_EQ(run.gm->Total_Coins, before + c.credit + 200);
        }
    }
}

TEST(AdChain, OnlyAThirdNetworkVideoWatchedToTheEndCredits) {
    // Both outcomes other than Finished are reported after a real show, so the handler runs and
    // must leave the wallet as it was.
    for (ShowResult result : {ShowResult::Skipped, ShowResult::Failed}) {
        ServicesRun run;
        run.startAds();
        run.lastResortClient.ready["rewardedVideo"] = true;
        run.primary->ShowRewarded();
        run.h.runFrames(2);
        ASSERT_EQ(run.lastResortClient.shown.size(), 1u);
        const int before = run.gm->Total_Coins;
        run.lastResortClient.shown[0].onFinish(result);
        run.h.runFrames(1);
        EXPECT_EQ(run.gm->Total_Coins, before);
    }
    // Nor does a second-network placement other than the rewarded one.
    ServicesRun run;
    run.startAds();
    const int before = run.gm->Total_Coins;
    // Both flags are true, so it is the placement name alone that withholds the credit.
    run.fallbackClient.listener.finished("fallback-inter", true, true);
    run.h.runFrames(1);
    EXPECT_EQ(run.gm->Total_Coins, before);
}

TEST(AdChain, EveryCloseAndFailedLoadLoadsTheNextAd) {
    ServicesRun run;
    run.startAds();
    auto& client = run.primaryClient;
    struct Step {
        const char* what;
        // Each function looks up the interstitial when it is run, not when the table is built. The
        // first step replaces that object, so the second has to reach the new one.
        std::function<void()> raise;
        bool interstitial;
        const char* line;
    };
    const Step steps[] = {
        {"interstitial closed", [&] { client.interstitial->listener.closed(); }, true, "HandleAdClosed event received"},
        {"interstitial failed", [&] { client.interstitial->listener.failedToLoad("no fill"); }, true,
         "HandleFailedToReceiveAd event received with message: no fill"},
        {"rewarded closed", [&] { client.rewarded.listener.closed(); }, false,
         "HandleRewardBasedVideoClosed event received"},
        {"rewarded failed", [&] { client.rewarded.listener.failedToLoad("timeout"); }, false,
         "HandleRewardBasedVideoFailedToLoad event received with message: timeout"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // The counts are taken afresh for each step, because the steps before it have already
        // caused loads.
        const int interstitials = client.interstitialsMade;
        const std::size_t rewardedLoads = client.rewarded.loads.size();
        s.raise();
        run.h.runFrames(1);
        EXPECT_TRUE(mvz::logger().hasCaptured(s.line));
        // Closing or failing in one format reloads that format and leaves the other alone.
        EXPECT_EQ(client.interstitialsMade, interstitials + (s.interstitial ? 1 : 0));
        if (s.interstitial) {
            // The interstitial now in place is a new object with a single load of its own, not the
            // old one loaded a second time.
            EXPECT_EQ(client.interstitial->loads, 1);
        }
        EXPECT_EQ(client.rewarded.loads.size(), rewardedLoads + (s.interstitial ? 0 : 1));
    }
    // The banner is loaded once and never again.
    client.banner->listener.failedToLoad("no fill");
    run.h.runFrames(1);
    EXPECT_TRUE(mvz::logger().hasCaptured("Banner_HandleOnAdFailedToLoad event received with message: no fill"));
    // A failed banner is only logged; neither a new banner nor a second load follows.
    EXPECT_EQ(client.bannersMade, 1);
    EXPECT_EQ(client.banner->loads, 1);
    // The second network loads both its placements again after each finished ad.
    run.fallbackClient.loads.clear();
    run.fallbackClient.listener.finished("fallback-inter", false, true);
    run.h.runFrames(1);
    EXPECT_EQ(run.fallbackClient.loads, (std::vector<std::string>{"fallback-inter", "fallback-rewarded"}));
}

TEST(AdChain, EventsFromAnotherThreadReachTheGameOnTheMainThread) {
    ServicesRun run;
    run.startAds();
    const int before = run.gm->Total_Coins;
    // Both events are raised from a thread of their own, as a network library may do. The wrappers
    // have to queue them and not touch the game there.
    std::thread sdk([&] {
        run.primaryClient.rewarded.listener.rewarded(1, "coins");
        run.fallbackClient.listener.playableChanged("fallback-rewarded", true);
    });
    // Joining first makes sure that both events have been raised, so the unchanged wallet below
    // means that they are waiting and not that they are late.
    sdk.join();
    EXPECT_EQ(run.gm->Total_Coins, before) << "nothing happens outside the main thread";
    EXPECT_FALSE(run.fallback->isAdPlayable);
    // One frame delivers both events, whichever wrapper they belong to.
    run.h.runFrames(1);
    EXPECT_EQ(run.gm->Total_Coins, before + 200);
    EXPECT_TRUE(run.fallback->isAdPlayable);
    EXPECT_TRUE(mvz::logger().hasCaptured("HandleRewardBasedVideoRewarded event received for 1 coins"));
    EXPECT_TRUE(mvz::logger().hasCaptured(
        "Ad's playable state has been changed! placementID fallback-rewarded. Now: True"));
}

TEST(AdChain, AnEventForAWrapperThatIsGoneIsDropped) {
    ServicesRun run;
    run.startAds();
    const int before = run.gm->Total_Coins;
    // The handler is copied out while the wrapper still exists, the way a network library may hold
    // on to it. Called after the wrapper is destroyed, it must find that out for itself instead of
    // using the dead object.
    auto rewarded = run.primaryClient.rewarded.listener.rewarded;
    mvz::destroy(&run.primary->gameObject());
    rewarded(1, "coins");
    run.h.runFrames(1);
    EXPECT_EQ(run.gm->Total_Coins, before);
}

TEST(AdChain, PauseAndResumeReachTheSecondNetwork) {
    ServicesRun run;
    run.startAds();
    // No frame is run between the two calls or after them, so the pause and the resume are passed
    // on at once and in order.
    mvz::engine().pause(true);
    mvz::engine().pause(false);
    EXPECT_EQ(run.fallbackClient.pauses, (std::vector<bool>{true, false}));
}

TEST(AdChain, TheFacadesTimedRequestAsksTheSecondNetworkOnceItIsUp) {
    ServicesRun run;
    PluginManager* facade = PluginManager::SharedInstance();
    ASSERT_NE(facade, nullptr);
    facade->DelayCall(1.0f);
    // 2.5 seconds covers both of the request's steps, at one and at two seconds, so neither of
    // them asks a network that is not up.
    run.h.runSeconds(2.5);
    EXPECT_TRUE(run.fallbackClient.loads.empty()) << "not initialised: nothing asked";

    run.startAds();
    // Starting loads both placements by itself; without this the timed request could not be told
    // from the start.
    run.fallbackClient.loads.clear();
    facade->DelayCall(1.0f);
    // 1.1 seconds is just past the first step, which asks for the interstitial. One more second,
    // 2.1 in all, brings the rewarded video.
    run.h.runSeconds(1.1);
    EXPECT_EQ(run.fallbackClient.loads, std::vector<std::string>{"fallback-inter"});
    run.h.runSeconds(1.0);
    EXPECT_EQ(run.fallbackClient.loads, (std::vector<std::string>{"fallback-inter", "fallback-rewarded"}));
}

}  // namespace
