/*
 * Starts the whole program twice and checks that stored preferences carry over from one run to the
 * next. The first run must log 5000 coins and leave its defaults in the store file, the test then
 * changes the wallet in that file, and the second run must log the changed amount.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/App.h"
#include "app/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/DataDir.h"
#include "platform/store/SqlitePrefStore.h"

namespace {

// The whole program, headless, twice on one data folder.
TEST(Launch, FirstRunWritesTheDefaultsAndTheNextRunReadsTheWalletBack) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("mvz-launch-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    mvz::AppOptions options;
    options.headless = true;
    options.frames = 5;
    options.seed = 1;
    options.dataDir = dir.string();

    mvz::engine().reset();
    ASSERT_EQ(mvz::runApp(options), 0);
    EXPECT_TRUE(mvz::logger().hasCaptured("screen MAIN_MENU"));
    EXPECT_TRUE(mvz::logger().hasCaptured("wallet 5000 coins"));
    {
        // The store lives only in this block, so it is gone before the second run opens the same
        // file.
        auto store = mvz::SqlitePrefStore::open(dir / mvz::kPrefsFileName);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->getInt("FirstTime"), 1);
        EXPECT_EQ(store->getInt("Initial_coin"), 5000);
        EXPECT_EQ(store->getString("Bat0"), "true");
        EXPECT_EQ(store->getString("Bat1"), "false");
        EXPECT_EQ(store->getInt("CoinToWinnerSupporter"), 500);
        store->setInt("Initial_coin", 1234);
    }

    mvz::engine().reset();
    ASSERT_EQ(mvz::runApp(options), 0);
    // 1234 differs from the default 5000, so a run that wrote its defaults again would fail here.
    EXPECT_TRUE(mvz::logger().hasCaptured("wallet 1234 coins"));
    EXPECT_TRUE(mvz::logger().hasCaptured("screen MAIN_MENU"));
    mvz::engine().reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
