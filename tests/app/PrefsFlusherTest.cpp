/*
 * Checks, by reading the backing store directly, that a changed preference gets there on pause and
 * on quit, not through running frames or resuming.
 */
#include "app/PrefsFlusher.h"

#include "platform/core/Engine.h"
#include "platform/store/MemoryPrefStore.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace mvz {
namespace {

TEST(PrefsFlusher, WritesAtPauseAndAtQuitOnly) {
    GameHarness h;
    PrefsFlusher flusher;
    engine().addModule(&flusher);
    h.boot([] { engine().createObject("empty"); });

    prefs().setInt("coins", 10);
    h.runFrames(2);
    EXPECT_FALSE(h.store().stored().count("coins")) << "no flush without pause or quit";
    engine().pause(false);
    EXPECT_FALSE(h.store().stored().count("coins")) << "resuming writes nothing";
    engine().pause(true);
    EXPECT_EQ(h.store().stored().count("coins"), 1u);

    // The pause already stored 10, so only a second write can make 20 appear.
    prefs().setInt("coins", 20);
    engine().quit();
    h.runFrames(1);
    EXPECT_EQ(std::get<int>(h.store().stored().at("coins")), 20);
    // The engine holds a pointer to this local, which is destroyed before the harness.
    engine().removeModule(&flusher);
}

}  // namespace
}  // namespace mvz
