// Every screen, opened as `mvz --screen NAME` opens it (the normal start, the
// main menu, then the switch): it draws something, and the player can leave
// it by the back key (Escape) and by its own Back, Close or No, to a screen
// that draws something too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameScenes.h"
#include "app/StartScreen.h"
#include "match/InGamecontroller.h"
#include "platform/core/Engine.h"
#include "platform/gui/Gui.h"
#include "platform/gui/TextLayout.h"
#include "shell/GAME_STATE.h"
#include "shell/GameStates.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TextOverlap.h"

namespace mvz {
namespace {

// The buttons a player takes for "back", by picture or caption.
const char* const kWayOut[] = {
    "BTN_BACK_NORMAL",       "BTN_BACK_HELP_NORMAL",          "BTN_BACK_RIGHT_NORMAL",     "BTN_CLOSE_NORMAL",
    "BTN_HELP_CLOSE_NORMAL", "BTN_NORMAL_HITPLAY_CLOSE_SYMBOL", "BTN_SCOREBOARD_BACK_NORMAL", "BTN_SETTINGS_CANCEL_NORMAL",
    "BTN_NO_NORMAL",         "BACK",                          "CLOSE",                     "Back",
    "Close",
};

// The screens that rightly do not take the plain check, and why.
enum class Listed {
    No,
    // No way in the game leads to it (no handler, or drawn only inside
    // another screen): only the developer option opens it, and the back
    // key's return-to-menu confirmation still leads out of it.
    Unreached,
    // Only inside a match (the match tests leave them): opened from the
    // menu without one they have nothing to draw.
    MatchOnly,
    // A start-up screen: the back key waits, the screen moves on by itself.
    MovesOn,
    // Only the developer option opens it, and nothing leads out of it:
    // a fault left for now, the reason beside it.
    Stuck,
    // A mode's entry: it sets the mode up and loads the match at once,
    // which must come up and draw.
    StartsAMatch,
    // A notice that must be answered: the back key does nothing, its one
    // answer (`answer`) leads out.
    MustAnswer,
};

struct ListedScreen {
    GAME_STATE screen;
    Listed why;
    const char* answer = nullptr;
};

const ListedScreen kListed[] = {
    {GAME_STATE::SPLASH_SCREEN, Listed::Unreached},
    {GAME_STATE::QUICK_MATCH, Listed::Unreached},
    {GAME_STATE::TOURNAMENT, Listed::Unreached},
    {GAME_STATE::CREDITS, Listed::Unreached},
    {GAME_STATE::GAME_WIN, Listed::Unreached},
    {GAME_STATE::GAME_LOSE, Listed::Unreached},
    {GAME_STATE::WRN_LOGO, Listed::Unreached},
    {GAME_STATE::VEXOR_LOGO, Listed::Unreached},
    {GAME_STATE::X_LOGO, Listed::Unreached},
    {GAME_STATE::SURE_QUIT_POPUP, Listed::Unreached},
    {GAME_STATE::LOGIN_TYPEPOPUP, Listed::Unreached},
    {GAME_STATE::RESERVED_60, Listed::Unreached},
    {GAME_STATE::SUB_CHALLANGES_THREE, Listed::Unreached},
    {GAME_STATE::SUB_CHALLANGES_FOUR, Listed::Unreached},
    {GAME_STATE::SUB_CHALLANGES_FIVE, Listed::Unreached},
    {GAME_STATE::RESERVED_70, Listed::Unreached},
    {GAME_STATE::TERMS_QUICK_CHALLANGES, Listed::Unreached},
    // Under the loading picture of the mini game's scene load.
    {GAME_STATE::NONE, Listed::Unreached},
    {GAME_STATE::INGAME, Listed::MatchOnly},
    {GAME_STATE::START_BATSMAN_SELECT_SCREEN, Listed::MatchOnly},
    {GAME_STATE::BATSMAN_SELECT_SCREEN, Listed::MatchOnly},
    {GAME_STATE::BOWLER_SELECT_SCREEN, Listed::MatchOnly},
    {GAME_STATE::LOADING, Listed::MovesOn},
    {GAME_STATE::TRIBUTE_SCREEN, Listed::MovesOn},
    {GAME_STATE::LOGO_SCREEN, Listed::MovesOn},
    {GAME_STATE::WEEKLY_TOURNAMENT, Listed::StartsAMatch},
    {GAME_STATE::ZCT, Listed::StartsAMatch},
    {GAME_STATE::QUICK_CHALLANGES_LOAD, Listed::StartsAMatch},
    // Opened without a round: "Insufficient coins", whose OK goes to the store.
    {GAME_STATE::COMPLETE_PREVIOUS_QUICK_CHALLANGES, Listed::MustAnswer, "BTN_OK_NORMAL"},
    // The result, three seconds after the match: the back key is dropped,
    // its OK leads on (to the main menu when no match was played).
    {GAME_STATE::GAME_DECISION, Listed::MustAnswer, "BTN_OK_NORMAL"},
};

const ListedScreen* listed(GAME_STATE s) {
    for (const ListedScreen& l : kListed)
        if (l.screen == s) return &l;
    return nullptr;
}

GAME_STATE screen() { return GameStates::currentState; }

// The texts of the pass that the real font wraps onto more lines than their
// box holds, or, unwrapped, draws wider than their box: captions that spill
// over what lies around them.
std::vector<std::string> spilledTexts(const DrawList& list) {
    const TextMeasurer& m = gui().textMeasurer();
    std::vector<std::string> out;
    for (const DrawCommand& c : list.commands) {
        if (c.kind != DrawCommand::Kind::Text || c.text.empty() || c.rect.width <= 0) continue;
        const size_t hard = TextLayout::hardLines(c.text).size();
        const glm::vec2 size = TextLayout::measure(c.text, c.font, c.fontSize, c.wordWrap ? c.rect.width : 0, m);
        const float lineHeight = m.lineHeight(c.font, c.fontSize);
        const size_t lines = lineHeight > 0 ? static_cast<size_t>(size.y / lineHeight + 0.5f) : hard;
        // Half a line over its box still reads; a whole line lands on what lies below.
        const bool wrapsOut = c.wordWrap && lines > hard && size.y > c.rect.height + lineHeight / 2;
        const bool runsOver = !c.wordWrap && size.x > c.rect.width + 2;
        if (wrapsOut || runsOver) out.push_back("\"" + c.text + "\" at " + std::to_string(static_cast<int>(c.rect.x)) + "," +
                                               std::to_string(static_cast<int>(c.rect.y)));
    }
    return out;
}

std::string nameOf(GAME_STATE s) { return GAME_STATE_Name(s); }

// The start of `mvz --screen NAME`: the main menu comes up, then the switch.
struct Opened {
    GameHarness h;
    StartScreen jump;
    bool ok = false;

    // `realFont`: texts laid out with the game's font, as on screen.
    explicit Opened(GAME_STATE target, bool realFont = false) : jump(target) {
        if (realFont && !h.useRealFont()) return;
        registerGameScenes();
        if (!h.bootScene("MainMenu")) return;
        for (int frame = 0; frame < 600 && !jump.switched(); ++frame) frames(1);
        ok = jump.switched();
        frames(5);  // the screen's first passes
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            jump.beforeFrame();
            h.runFrames(1);
        }
    }

    // Pixels of the whole frame (scene and GUI) in more than one colour, and
    // at least one picture or text in the GUI pass.
    std::string blankness() {
        const DrawList& list = h.drawList();
        const bool drewSomething = std::any_of(list.commands.begin(), list.commands.end(), [](const DrawCommand& c) {
            return c.kind != DrawCommand::Kind::Text || !c.text.empty();
        });
        if (!drewSomething) return "the GUI pass drew nothing";
        const std::vector<uint8_t> px = h.renderPixels();
        if (px.size() < 4) return "no pixels";
        for (size_t i = 4; i < px.size(); i += 4)
            if (!std::equal(px.begin(), px.begin() + 4, px.begin() + static_cast<std::ptrdiff_t>(i))) return "";
        return "the frame is one colour";
    }

    // Runs until a match is up and its scene drawn, at most ten seconds.
    bool untilMatch() {
        for (int i = 0; i < 600 && InGamecontroller::SharedInstance() == nullptr; ++i) frames(1);
        frames(30);
        return InGamecontroller::SharedInstance() != nullptr;
    }

    // Runs up to `limit` frames until the screen is no longer `from`.
    bool leftWithin(GAME_STATE from, int limit) {
        for (int i = 0; i < limit && screen() == from; ++i) frames(1);
        return screen() != from || engine().quitRequested();
    }

    const ControlRecord* wayOutButton() const {
        for (const char* name : kWayOut)
            if (const ControlRecord* c = frontControl(name)) return c;
        return nullptr;
    }

    // The enabled control of that picture or caption a tap would reach first.
    const ControlRecord* frontControl(std::string_view name) const {
        const ControlRecord* best = nullptr;
        for (const ControlRecord& c : h.drawList().controls) {
            if (!c.enabled || h.drawList().controlAt(c.screenRect().center()) != &c) continue;
            if (c.text == name || c.texture == name || c.texture.ends_with("/" + std::string(name))) best = &c;
        }
        return best;
    }

    void tap(const ControlRecord& c) {
        const glm::vec2 p = c.screenRect().center();
        h.tap(p.x, p.y);
    }

    // The back key, as Escape sends it, and the frame of its release.
    void back() {
        h.back();
        frames(1);
    }
};

using textoverlap::overlappingTexts;

class EveryScreen : public ::testing::TestWithParam<int> {
protected:
    GAME_STATE target() const { return static_cast<GAME_STATE>(GetParam()); }
    Listed why() const {
        const ListedScreen* l = listed(target());
        return l ? l->why : Listed::No;
    }
    // A notice waits until its answer is drawn, at most five seconds.
    static void settle(Opened& o, GAME_STATE s) {
        const ListedScreen* l = listed(s);
        if (l == nullptr || l->why != Listed::MustAnswer) return;
        for (int i = 0; i < 300 && o.frontControl(l->answer) == nullptr; ++i) o.frames(1);
    }
};

TEST_P(EveryScreen, DrawsSomethingAndTheBackKeyLeadsOut) {
    if (why() == Listed::MatchOnly) GTEST_SKIP() << "only inside a match";
    if (why() == Listed::Stuck) GTEST_SKIP() << "no way out: a known fault";
    Opened o(target());
    ASSERT_TRUE(o.ok) << "the switch never came";
    if (why() == Listed::StartsAMatch) {
        ASSERT_TRUE(o.untilMatch()) << "no match came up; on " << nameOf(screen());
        EXPECT_EQ(o.blankness(), "") << "the match, on " << nameOf(screen());
        return;
    }
    ASSERT_EQ(screen(), target()) << "left by itself at once, to " << nameOf(screen());
    settle(o, target());
    if (why() == Listed::No || why() == Listed::MustAnswer) {
        EXPECT_EQ(o.blankness(), "");
    }

    o.back();
    if (why() == Listed::MovesOn) {
        EXPECT_TRUE(o.leftWithin(target(), 600)) << "still there after ten seconds";
    } else if (why() == Listed::MustAnswer) {
        o.frames(10);
        ASSERT_EQ(screen(), target());
        const ControlRecord* answer = o.frontControl(listed(target())->answer);
        ASSERT_NE(answer, nullptr) << listed(target())->answer << " is not drawn";
        o.tap(*answer);
        ASSERT_TRUE(o.leftWithin(target(), 120)) << listed(target())->answer << " did not leave";
    } else if (!o.leftWithin(target(), 10)) {
        // The return-to-menu confirmation: its Yes leads out.
        const ControlRecord* yes = o.frontControl("BTN_YES_NORMAL");
        ASSERT_NE(yes, nullptr) << "the back key neither left nor asked";
        o.tap(*yes);
        ASSERT_TRUE(o.leftWithin(target(), 120)) << "Yes did not leave";
    }
    if (engine().quitRequested()) return;
    o.frames(30);
    EXPECT_EQ(o.blankness(), "") << "landed on " << nameOf(screen());
}

TEST_P(EveryScreen, ItsOwnWayOutButtonLeadsOut) {
    if (why() == Listed::MatchOnly || why() == Listed::Unreached || why() == Listed::StartsAMatch ||
        why() == Listed::Stuck)
        GTEST_SKIP() << "not a screen a player stays on";
    Opened o(target());
    ASSERT_TRUE(o.ok) << "the switch never came";
    ASSERT_EQ(screen(), target()) << "left by itself at once, to " << nameOf(screen());
    const ControlRecord* button = o.wayOutButton();
    if (button == nullptr) GTEST_SKIP() << "no Back, Close or No";
    const std::string what = button->texture.empty() ? button->text : button->texture;
    o.tap(*button);
    ASSERT_TRUE(o.leftWithin(target(), 120)) << what << " did not leave";
    o.frames(30);
    EXPECT_EQ(o.blankness(), "") << "by " << what << " to " << nameOf(screen());
}

// With the game's own font: no caption spills out of its box, no words are
// drawn over other words.
TEST_P(EveryScreen, ItsCaptionsFitTheirBoxes) {
    if (why() != Listed::No && why() != Listed::MustAnswer) GTEST_SKIP() << "not a screen a player stays on";
    Opened o(target(), true);
    ASSERT_TRUE(o.ok) << "the switch never came";
    o.frames(25);
    settle(o, target());
    const std::vector<std::string> spilled = spilledTexts(o.h.drawList());
    EXPECT_TRUE(spilled.empty()) << ::testing::PrintToString(spilled);
    const std::vector<std::string> crossing = overlappingTexts(o.h.drawList());
    EXPECT_TRUE(crossing.empty()) << ::testing::PrintToString(crossing);
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryScreen, ::testing::Range(0, GAME_STATE_COUNT),
                         [](const auto& info) { return nameOf(static_cast<GAME_STATE>(info.param)); });

}  // namespace
}  // namespace mvz
