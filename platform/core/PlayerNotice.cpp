/*
 * Keeps one message with its start tick and checks its age whenever it is read, so no timer has to
 * expire it.
 */
#include "platform/core/PlayerNotice.h"

#include "platform/core/ResetRegistry.h"
#include "platform/core/Time.h"

namespace mvz {

namespace {

struct State {
    std::string text;
    Time::Ticks from = 0;
    int shown = 0;
};

State& state() {
    static State s;
    return s;
}

OnReset clearNotice([] { state() = State{}; });

}  // namespace

void PlayerNotice::show(std::string text) {
    State& s = state();
    s.text = std::move(text);
    s.from = time().unscaledTicks();
    ++s.shown;
}

std::string PlayerNotice::current() {
    const State& s = state();
    // At exactly kSeconds the line is already gone; an empty text shows nothing, though show()
    // still counts it.
    if (s.text.empty() || time().unscaledTicks() - s.from >= Time::toTicks(kSeconds)) return {};
    return s.text;
}

int PlayerNotice::shownCount() { return state().shown; }

}  // namespace mvz
