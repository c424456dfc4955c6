// The scripted input of `mvz --input`: any text is parsed or refused at a
// line, and a parsed script expands into frames that keep its rules.
#include <algorithm>
#include <cmath>

#include "app/InputScript.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using mvz::InputScript;
    using mvz::ScriptFrame;
    InputScript script;
    const mvz::ScriptParseResult r = script.parse(fuzz::text(data, size));
    if (!r.ok) {
        FUZZ_CHECK(script.events().empty(), "a refused script stays empty");
        FUZZ_CHECK(r.errorLine >= 1, "a refusal names its line");
        FUZZ_CHECK(r.error.rfind("line " + std::to_string(r.errorLine) + ": ", 0) == 0, "the message starts with it");
        return 0;
    }
    int64_t previous = 1;
    for (const mvz::ScriptEvent& e : script.events()) {
        FUZZ_CHECK(e.frame >= previous, "frames never go back");
        previous = e.frame;
    }
    FUZZ_CHECK(script.lastFrame() >= (script.events().empty() ? 0 : previous), "the last frame is the last event's");
    // The frames around each event (a bounded number of them): one finger in
    // the design space, pressed before it moves or lifts.
    int checked = 0;
    for (const mvz::ScriptEvent& e : script.events()) {
        const int64_t end = e.frame + std::min<int64_t>(e.moveFrames, 90) + 2;
        for (int64_t f = std::max<int64_t>(1, e.frame - 1); f <= end && checked < 4000; ++f, ++checked) {
            const ScriptFrame frame = script.frame(f);
            if (frame.touch == ScriptFrame::Touch::None) continue;
            FUZZ_CHECK(std::isfinite(frame.position.x) && std::isfinite(frame.position.y), "a finite position");
            FUZZ_CHECK(frame.position.x >= 0.0f && frame.position.x <= InputScript::kDesignWidth &&
                           frame.position.y >= 0.0f && frame.position.y <= InputScript::kDesignHeight,
                       "the finger stays in the design space");
        }
    }
    return 0;
}
