#pragma once

#include <string>

#include <glm/vec2.hpp>

namespace mvz {

// The keys the game reads. Escape doubles as the Android back key.
enum class Key { Escape, Return, Left, Right, Up, Down, Space, Count };

// One raw event as a backend (SDL, scripted input, a test) delivers it.
// Pointer positions are logical screen pixels, y up from the bottom edge.
struct InputEvent {
    enum class Type {
        PointerDown,    // finger (or mouse button 0) pressed
        PointerMove,    // finger moved while down
        PointerUp,      // finger lifted
        PointerCancel,  // the system took the finger away
        Hover,          // mouse moved with no button held (pointer position only)
        KeyDown,
        KeyUp,
        Text,           // UTF-8 characters typed
        Backspace,
    };

    Type type = Type::PointerMove;
    int finger = 0;
    glm::vec2 position{0.0f};
    Key key = Key::Escape;
    std::string text;
};

}  // namespace mvz
