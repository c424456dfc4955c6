#include "app/ScriptFeeder.h"

#include "app/InputScript.h"
#include "platform/input/Input.h"

namespace mvz {

void feedScriptFrame(const ScriptFrame& f, Input& input) {
    const glm::vec2 p{f.position.x, InputScript::kDesignHeight - f.position.y};
    switch (f.touch) {
        case ScriptFrame::Touch::Down: input.pushPointerDown(0, p); break;
        case ScriptFrame::Touch::Move: input.pushPointerMove(0, p); break;
        case ScriptFrame::Touch::Up:
            input.pushPointerMove(0, p);
            input.pushPointerUp(0, p);
            break;
        case ScriptFrame::Touch::None: break;
    }
    // A press and its release never share a frame: the input model holds the
    // release for the next snapshot.
    if (f.back) {
        input.pushKeyDown(Key::Escape);
        input.pushKeyUp(Key::Escape);
    }
    if (f.returnKey) {
        input.pushKeyDown(Key::Return);
        input.pushKeyUp(Key::Return);
    }
    if (!f.text.empty()) input.pushText(f.text);
    for (int i = 0; i < f.backspaces; ++i) input.pushBackspace();
}

}  // namespace mvz
