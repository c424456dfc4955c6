#pragma once
// Feeds SDL's window events into the input model: the left mouse button is
// finger 0 (y flipped to count up from the bottom edge), Escape is the back
// key, Return, the arrow keys and Space are keys, typed text and Backspace go
// to the focused text field. Mouse positions arrive in canvas coordinates,
// because the window renderer has the canvas as its logical size.

namespace mvz {

class Input;

class SdlInput {
public:
    // Drains SDL's event queue. With `pointerAndKeys` off (a scripted run) only
    // the quit request is taken, so stray mouse moves cannot change a replay.
    // Returns false once the window was closed or the process asked to quit.
    bool pump(Input& input, bool pointerAndKeys);

    bool quitRequested() const { return quit_; }
    // True after the window lost focus or was minimised, until it comes back.
    bool paused() const { return paused_; }

private:
    bool quit_ = false;
    bool paused_ = false;
    bool buttonHeld_ = false;
};

}  // namespace mvz
