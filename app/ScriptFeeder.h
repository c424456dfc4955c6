#pragma once
// Hands one frame of scripted input to the input model, as the SDL backend
// would for a person: finger 0 at design coordinates (y flipped to count up
// from the bottom edge), key presses released on the following frame.

namespace mvz {

class Input;
struct ScriptFrame;

void feedScriptFrame(const ScriptFrame& frame, Input& input);

}  // namespace mvz
