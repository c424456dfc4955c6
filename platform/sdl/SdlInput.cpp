/*
 * Translates SDL events into calls on the Input model. Each event passes two stages: the first
 * updates the quit and pause flags, the second forwards pointer, key and text events when
 * pointerAndKeys is on. The flags outlive the call, so a press in one frame and its release in a
 * later one still pair up.
 */
#include "platform/sdl/SdlInput.h"

#include "platform/input/Input.h"
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

namespace mvz {

namespace {

// SDL counts y down from the top edge, so it is subtracted from the canvas height: with a height
// of 640, y 600 becomes 40.
glm::vec2 toInput(float x, float y) {
    return {x, static_cast<float>(SdlWindow::kHeight) - y};
}

// On false, key is left unset, so callers must test the result before reading it.
bool keyOf(SDL_Keycode code, Key& key) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: key = Key::Escape; return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: key = Key::Return; return true;
        case SDLK_LEFT: key = Key::Left; return true;
        case SDLK_RIGHT: key = Key::Right; return true;
        case SDLK_UP: key = Key::Up; return true;
        case SDLK_DOWN: key = Key::Down; return true;
        case SDLK_SPACE: key = Key::Space; return true;
        default: return false;
    }
}

}  // namespace

bool SdlInput::pump(Input& input, bool pointerAndKeys) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: quit_ = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) paused_ = true;
                if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                    e.window.event == SDL_WINDOWEVENT_SHOWN)
                    paused_ = false;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && buttonHeld_ && pointerAndKeys) {
                    // The button may be released elsewhere; never leave finger 0 stuck down.
                    input.pushPointerCancel(0);
                    // With the flag cleared, a release that still arrives is ignored and later
                    // motion counts as hover.
                    buttonHeld_ = false;
                }
                break;
            default: break;
        }
        // Events skipped here are already off the queue, so they are lost rather than delivered
        // later.
        if (!pointerAndKeys) continue;
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
                // A second press with no release or cancel between is dropped, so finger 0 cannot
                // go down twice in a row.
                if (e.button.button == SDL_BUTTON_LEFT && !buttonHeld_) {
                    buttonHeld_ = true;
                    input.pushPointerDown(0, toInput(static_cast<float>(e.button.x),
                                                     static_cast<float>(e.button.y)));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && buttonHeld_) {
                    buttonHeld_ = false;
                    input.pushPointerUp(0, toInput(static_cast<float>(e.button.x),
                                                   static_cast<float>(e.button.y)));
                }
                break;
            case SDL_MOUSEMOTION: {
                const glm::vec2 p = toInput(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                if (buttonHeld_)
                    input.pushPointerMove(0, p);
                else
                    input.pushHover(p);
                break;
            }
            case SDL_KEYDOWN: {
                if (e.key.keysym.sym == SDLK_BACKSPACE) {
                    input.pushBackspace();  // repeats delete more, as a keyboard does
                    break;
                }
                Key k;
                // Auto-repeats of a held key are dropped, so one press gives one key-down.
                if (!e.key.repeat && keyOf(e.key.keysym.sym, k)) input.pushKeyDown(k);
                break;
            }
            case SDL_KEYUP: {
                Key k;
                if (keyOf(e.key.keysym.sym, k)) input.pushKeyUp(k);
                break;
            }
            case SDL_TEXTINPUT: input.pushText(e.text.text); break;
            default: break;
        }
    }
    // quit_ is not cleared here, so after one false each later call returns false too.
    return !quit_;
}

}  // namespace mvz
