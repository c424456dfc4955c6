#pragma once
// Scripted input: a text file of lines keyed by frame number that drives the
// game as a person would. The format (also in README.md):
//
//   # a comment; blank lines are allowed
//   <frame> tap <x> <y>                       press, release one frame later
//   <frame> drag <x1> <y1> <x2> <y2> <sec>    press, move over <sec>, rest one frame, release
//   <frame> swipe <x1> <y1> <x2> <y2> <sec>   press, move over <sec>, release while moving
//   <frame> back                              the back key (Escape)
//   <frame> return                            the Return key
//   <frame> type <text>                       text for the focused field (rest of the line)
//   <frame> backspace [<count>]               delete characters in the focused field
//   <frame> screenshot                        save a PNG named by the frame
//
// Frames count from 1 (the first frame run) and never go backwards. Coordinates
// are in the 960x640 design space, x from the left, y from the top. Durations are
// seconds at the fixed 60 frames a second of scripted runs. One finger only: a
// gesture may not start before the previous one has released.

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mvz {

struct ScriptEvent {
    enum class Kind { Tap, Drag, Swipe, Back, Return, Type, Backspace, Screenshot };
    Kind kind = Kind::Tap;
    int64_t frame = 0;
    int line = 0;
    glm::vec2 from{0.0f};  // design coordinates
    glm::vec2 to{0.0f};
    int64_t moveFrames = 0;  // frames of movement for drag and swipe
    std::string text;        // type
    int count = 1;           // backspace
};

// One frame's worth of input, expanded from the script.
struct ScriptFrame {
    enum class Touch { None, Down, Move, Up };
    Touch touch = Touch::None;
    glm::vec2 position{0.0f};  // design coordinates, y down
    bool back = false;
    bool returnKey = false;
    std::string text;
    int backspaces = 0;
    bool screenshot = false;
};

struct ScriptParseResult {
    bool ok = false;
    int errorLine = 0;  // 1-based; 0 when the file could not be read
    std::string error;  // "line N: ..." or the read failure
};

class InputScript {
public:
    static constexpr double kFrameRate = 60.0;
    static constexpr float kDesignWidth = 960.0f;
    static constexpr float kDesignHeight = 640.0f;

    // Parses a whole script. On failure the script stays empty.
    ScriptParseResult parse(std::string_view text);
    ScriptParseResult load(const std::string& path);

    const std::vector<ScriptEvent>& events() const { return events_; }
    // The input of one frame (frames count from 1).
    ScriptFrame frame(int64_t frame) const;
    // The last frame on which the script still does something.
    int64_t lastFrame() const;

private:
    std::vector<ScriptEvent> events_;
};

}  // namespace mvz
