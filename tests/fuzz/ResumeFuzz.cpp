// The resume of a saved match from a damaged store. The store is that of a
// real quick match left in its third over (made once, on the first input),
// changed by the input's lines, each one of:
//   <key>=i:<int>   <key>=f:<float>   <key>=s:<text>   -<key>
// where <key> is a key's name, or #<n> for the n-th key of the saved store
// (counted round). The game then starts on that store (a start clears the
// saved normal matches, so nothing is offered yet); the store comes back to
// the changed save, as the match left in this run would have written it; the
// player asks for the quick match from the menu, takes the offer when there is
// one, the match scene resumes it or starts afresh, and half a second of it is
// played. Lines that are none of the above are skipped. The game plays on the catalogue's stand-ins
// for pictures and sounds: the fuzz build makes none.
#include <charconv>
#include <map>
#include <string>
#include <vector>

#include "match/InGamecontroller.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/MemoryPrefStore.h"
#include "platform/store/PrefStore.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/support/GameHarness.h"
#include "tests/support/MatchBoot.h"

namespace {

using Store = std::map<std::string, mvz::PrefValue>;

// The store after a batting-only quick match was left in its third over.
mvz::GameHarness::Options standIns() {
    mvz::GameHarness::Options o;
    o.builtAssets = false;
    return o;
}

Store savedMatch() {
    mvz::GameHarness h(standIns());
    mvz::logger().setStderrEnabled(false);
    InGamecontroller* match = matchboot::battingAtThePitch(&h, 5);
    FUZZ_CHECK(match != nullptr, "the quick match reaches the pitch");
    matchboot::bindChosenPlayers();
    match->TargetRuns = 44;
    match->CurrentMatchRuns = 23;
    match->WicketCount = 2;
    match->NoOfOversDone = 2;
    match->TotalGameExtras = 3;
    match->BallsTypeList = {BALL_TYPE::GOOD_BALL, BALL_TYPE::NO_BALL, BALL_TYPE::GOOD_BALL};
    match->NoOfBallsThrown = 3;
    // Left as the player leaves it: the return-to-menu confirmation's Yes,
    // which saves both halves of the match (records and counters).
    GameManager* gm = GameManager::SharedInstance();
    FUZZ_CHECK(gm != nullptr, "the match has its game-wide object");
    gm->GoTOMainMenu();
    h.runFrames(3);
    FUZZ_CHECK(mvz::engine().activeSceneName() == "MainMenu", "leaving the match");
    Store out;
    for (const std::string& key : h.store().keys()) out[key] = *h.store().find(key);
    FUZZ_CHECK(out.count("QisShowGameSaveDataPopup") && std::get<int>(out["QisShowGameSaveDataPopup"]) == 1,
               "the left match is offered");
    return out;
}

void apply(Store& store, const std::vector<std::string>& keys, std::string_view line) {
    if (line.empty()) return;
    const bool erase = line.front() == '-';
    if (erase) line.remove_prefix(1);
    const size_t eq = line.find('=');
    std::string_view name = erase ? line : line.substr(0, eq);
    std::string key(name);
    if (name.size() > 1 && name.front() == '#') {
        unsigned n = 0;
        std::from_chars(name.data() + 1, name.data() + name.size(), n);
        key = keys[n % keys.size()];
    }
    if (erase) {
        store.erase(key);
        return;
    }
    if (eq == std::string_view::npos || line.size() < eq + 3 || line[eq + 2] != ':') return;
    const char type = line[eq + 1];
    const std::string_view value = line.substr(eq + 3);
    if (type == 's') {
        store[key] = std::string(value);
    } else if (type == 'i') {
        int v = 0;
        std::from_chars(value.data(), value.data() + value.size(), v);
        store[key] = v;
    } else if (type == 'f') {
        float v = 0;
        std::from_chars(value.data(), value.data() + value.size(), v);
        store[key] = v;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Store saved = savedMatch();
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (const auto& [key, value] : saved) k.push_back(key);
        return k;
    }();

    Store store = saved;
    const std::string_view text = fuzz::text(data, size);
    for (size_t at = 0; at <= text.size();) {
        const size_t nl = std::min(text.find('\n', at), text.size());
        apply(store, keys, text.substr(at, nl - at));
        at = nl + 1;
    }

    mvz::GameHarness h(standIns());
    mvz::logger().setStderrEnabled(false);
    const auto layOver = [&h, &store] {
        for (const auto& [key, value] : store) {
            if (const int* i = std::get_if<int>(&value)) h.store().setInt(key, *i);
            else if (const float* f = std::get_if<float>(&value)) h.store().setFloat(key, *f);
            else h.store().setString(key, std::get<std::string>(value));
        }
    };
    layOver();
    GameManager* gm = matchboot::bootMainMenu(&h);
    FUZZ_CHECK(gm != nullptr, "the game starts on any store");
    FUZZ_CHECK(h.store().getInt("QisShowGameSaveDataPopup") == 0, "a start offers no saved quick match");
    layOver();
    // The quick match from the menu: the resume offer when the store makes
    // one, and its Yes, which resumes the match or refuses a damaged one.
    h.pressReturn();
    h.runFrames(2);
    const bool offered = GameStates::currentState == GAME_STATE::GAMEDATASAVE_POPUP;
    if (offered) {
        FUZZ_CHECK(h.clickControl("BTN_YES_NORMAL"), "the offer's Yes");
        for (int i = 0; i < 120 && (mvz::engine().isLoading() || InGamecontroller::SharedInstance() == nullptr); ++i) {
            h.runFrames(1);
        }
    }
    InGamecontroller* match = InGamecontroller::SharedInstance();
    if (match != nullptr) {
        h.runFrames(1);
        matchboot::skipGroundView(&h);
    } else {
        match = matchboot::startMatch(&h);
    }
    FUZZ_CHECK(match != nullptr, "the match scene comes up, resumed or afresh");
    if (size == 0) FUZZ_CHECK(offered && match->CurrentMatchRuns == 23, "the save as it was left resumes");
    h.runSeconds(0.5);
    match = InGamecontroller::SharedInstance();
    if (match != nullptr) {
        FUZZ_CHECK(match->WicketCount >= 0 && match->WicketCount <= 11, "a wicket count a match can have");
        FUZZ_CHECK(match->NoOfOversDone >= 0, "no negative overs");
    }
    return 0;
}
