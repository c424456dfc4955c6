/*
 * Turns a text script into timed input events and plays them back one frame at a time. parse()
 * checks each line through parseLine(), which reports a fault by throwing Fail, and moves the
 * finished list into events_ only when the whole script is good. frame() expands that list into
 * the touch, keys and text of one frame. Both lean on touchEnd(), which says when a gesture lets
 * go, and frame() depends on the frame order and the one-finger rule that parse() enforces.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace mvz {

namespace {

constexpr int64_t kMaxFrame = 1'000'000'000;
constexpr double kMaxSeconds = 600.0;

// Thrown by the parsing helpers with the bare reason; parse() catches it and puts the line number
// in front, so it does not leave parse().
struct Fail {
    std::string message;
};

std::vector<std::string_view> splitWords(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        if (i >= s.size()) break;
        size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
        out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

// The whole word must be the number: "12a" fails because the scan stops before its end, and so
// does a value too large for int64_t.
bool toInt(std::string_view w, int64_t& v) {
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    return ec == std::errc() && p == w.data() + w.size();
}

// from_chars also reads "inf" and "nan"; a NaN would slip through range tests such as x < 0, hence
// isfinite().
bool toDouble(std::string_view w, double& v) {
    if (!w.empty() && w.front() == '+') return false;
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    return ec == std::errc() && p == w.data() + w.size() && std::isfinite(v);
}

std::string quoted(std::string_view w) { return "'" + std::string(w) + "'"; }

// The edges count as inside: (960, 640) is accepted, 960.5 is not. The test runs on the double,
// before the narrowing to float.
glm::vec2 point(std::string_view xs, std::string_view ys) {
    double x = 0, y = 0;
    if (!toDouble(xs, x)) throw Fail{"x coordinate " + quoted(xs) + " is not a number"};
    if (!toDouble(ys, y)) throw Fail{"y coordinate " + quoted(ys) + " is not a number"};
    if (x < 0 || x > InputScript::kDesignWidth)
        throw Fail{"x coordinate " + quoted(xs) + " is outside 0..960"};
    if (y < 0 || y > InputScript::kDesignHeight)
        throw Fail{"y coordinate " + quoted(ys) + " is outside 0..640"};
    return {static_cast<float>(x), static_cast<float>(y)};
}

int64_t durationFrames(std::string_view w) {
    double s = 0;
    if (!toDouble(w, s)) throw Fail{"duration " + quoted(w) + " is not a number of seconds"};
    if (s <= 0 || s > kMaxSeconds)
        throw Fail{"duration " + quoted(w) + " must be more than 0 and at most 600 seconds"};
    // At least 1 frame, since frame() divides by this: 0.001 seconds rounds to 0 and becomes 1,
    // while 0.5 seconds gives 30.
    return std::max<int64_t>(1, std::llround(s * InputScript::kFrameRate));
}

void expectArgs(const std::vector<std::string_view>& w, size_t n, const char* usage) {
    if (w.size() != n + 2) throw Fail{std::string("expected: <frame> ") + usage};
}

// The frames a touch gesture holds the finger: [first, last].
int64_t touchEnd(const ScriptEvent& e) {
    // From a press at frame 10, a tap releases at 11; with 30 frames of movement a swipe releases
    // at 40 and a drag at 42, its extra 2 being the rest frame and the release. The default gives
    // an empty range.
    switch (e.kind) {
        case ScriptEvent::Kind::Tap: return e.frame + 1;
        case ScriptEvent::Kind::Drag: return e.frame + e.moveFrames + 2;
        case ScriptEvent::Kind::Swipe: return e.frame + e.moveFrames;
        default: return e.frame - 1;
    }
}

bool isTouch(const ScriptEvent& e) {
    return e.kind == ScriptEvent::Kind::Tap || e.kind == ScriptEvent::Kind::Drag ||
           e.kind == ScriptEvent::Kind::Swipe;
}

// `trimmed` must be a part of `line` with at least one word in it: w[0] is read unchecked, and the
// `type` branch finds its place in `line` by pointer.
ScriptEvent parseLine(std::string_view line, std::string_view trimmed) {
    auto w = splitWords(trimmed);
    ScriptEvent e;
    if (!toInt(w[0], e.frame))
        throw Fail{"a line starts with a frame number, not " + quoted(w[0])};
    if (e.frame < 1 || e.frame > kMaxFrame)
        throw Fail{"frame " + quoted(w[0]) + " must be between 1 and 1000000000"};
    if (w.size() < 2) throw Fail{"a command must follow the frame number"};
    const std::string_view cmd = w[1];
    // Anything after a word starting with '#' is a comment (except in `type`).
    if (cmd != "type") {
        auto c = std::find_if(w.begin(), w.end(), [](std::string_view s) { return s[0] == '#'; });
        w.erase(c, w.end());
    }
    if (cmd == "tap") {
        expectArgs(w, 2, "tap <x> <y>");
        e.kind = ScriptEvent::Kind::Tap;
        e.from = e.to = point(w[2], w[3]);
    } else if (cmd == "drag" || cmd == "swipe") {
        expectArgs(w, 5, cmd == "drag" ? "drag <x1> <y1> <x2> <y2> <seconds>"
                                       : "swipe <x1> <y1> <x2> <y2> <seconds>");
        e.kind = cmd == "drag" ? ScriptEvent::Kind::Drag : ScriptEvent::Kind::Swipe;
        e.from = point(w[2], w[3]);
        e.to = point(w[4], w[5]);
        e.moveFrames = durationFrames(w[6]);
    } else if (cmd == "back" || cmd == "return" || cmd == "screenshot") {
        if (w.size() != 2) throw Fail{quoted(cmd) + " takes no arguments"};
        e.kind = cmd == "back"     ? ScriptEvent::Kind::Back
                 : cmd == "return" ? ScriptEvent::Kind::Return
                                   : ScriptEvent::Kind::Screenshot;
    } else if (cmd == "backspace") {
        e.kind = ScriptEvent::Kind::Backspace;
        if (w.size() > 3) throw Fail{"expected: <frame> backspace [<count>]"};
        if (w.size() == 3) {
            int64_t n = 0;
            if (!toInt(w[2], n) || n < 1 || n > 1000)
                throw Fail{"backspace count " + quoted(w[2]) + " must be between 1 and 1000"};
            e.count = static_cast<int>(n);
        }
    } else if (cmd == "type") {
        e.kind = ScriptEvent::Kind::Type;
        // The text is the rest of the line after one blank following "type".
        const size_t at = static_cast<size_t>(cmd.data() - line.data()) + cmd.size();
        // Only one blank is dropped, so "5 type  hi" yields " hi" with its leading space; min()
        // keeps the offset legal when the line ends right after "type".
        std::string_view rest = line.substr(std::min(at + 1, line.size()));
        if (at >= line.size() || rest.empty()) throw Fail{"'type' needs the text to type"};
        e.text = std::string(rest);
    } else {
        throw Fail{"unknown command " + quoted(cmd) +
                   " (tap, drag, swipe, back, return, type, backspace, screenshot)"};
    }
    return e;
}

}  // namespace

ScriptParseResult InputScript::parse(std::string_view text) {
    events_.clear();
    // Editors on some systems start UTF-8 files with a byte-order mark.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<ScriptEvent> events;
    int lineNo = 0;
    int64_t lastFrame = 0;
    std::optional<size_t> lastTouch;  // index into events
    size_t pos = 0;
    // The <= lets an empty text, or the empty rest after a final newline, pass once as a blank
    // line, which leaves by the break below.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        std::string_view line = text.substr(pos, nl - pos);
        pos = nl + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#') {
            if (nl == text.size()) break;
            continue;
        }
        try {
            ScriptEvent e = parseLine(line, line.substr(first));
            e.line = lineNo;
            if (e.frame < lastFrame)
                throw Fail{"frame " + std::to_string(e.frame) + " comes after frame " +
                           std::to_string(lastFrame) + "; frames never go backwards"};
            // Looks at the last touch rather than the previous event, because keys may lie between
            // two gestures. After a tap at frame 10, which releases at 11, the next touch can
            // start at 12 at the earliest.
            if (isTouch(e) && lastTouch) {
                const ScriptEvent& prev = events[*lastTouch];
                if (e.frame <= touchEnd(prev))
                    throw Fail{"the touch at frame " + std::to_string(e.frame) +
                               " starts before the gesture of line " + std::to_string(prev.line) +
                               " has released (frame " + std::to_string(touchEnd(prev)) + ")"};
            }
            lastFrame = e.frame;
            if (isTouch(e)) lastTouch = events.size();
            events.push_back(std::move(e));
        } catch (const Fail& f) {
            return {false, lineNo, "line " + std::to_string(lineNo) + ": " + f.message};
        }
        if (nl == text.size()) break;
    }
    events_ = std::move(events);
    return {true, 0, {}};
}

ScriptParseResult InputScript::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        events_.clear();
        return {false, 0, "cannot read " + path};
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return parse(ss.str());
}

// Keeps no state: it scans from the first event on each call, so frames may be asked for in any
// order. Keys of the same frame add up, with typed text joined in script order.
ScriptFrame InputScript::frame(int64_t f) const {
    ScriptFrame out;
    for (const ScriptEvent& e : events_) {
        // Events are in frame order, so none after this one can matter yet.
        if (e.frame > f) break;
        if (!isTouch(e)) {
            if (e.frame != f) continue;
            switch (e.kind) {
                case ScriptEvent::Kind::Back: out.back = true; break;
                case ScriptEvent::Kind::Return: out.returnKey = true; break;
                case ScriptEvent::Kind::Type: out.text += e.text; break;
                case ScriptEvent::Kind::Backspace: out.backspaces += e.count; break;
                case ScriptEvent::Kind::Screenshot: out.screenshot = true; break;
                default: break;
            }
            continue;
        }
        if (f > touchEnd(e)) continue;
        const int64_t k = f - e.frame;  // frames since the press
        if (k == 0) {
            out.touch = ScriptFrame::Touch::Down;
            out.position = e.from;
        } else if (f == touchEnd(e)) {
            out.touch = ScriptFrame::Touch::Up;
            out.position = e.to;
        } else {
            // With 30 movement frames, k = 15 gives t = 0.5; at k = 31, a drag's rest frame, min()
            // holds t at 1 so the finger does not overshoot.
            const float t = std::min(1.0f, static_cast<float>(k) / static_cast<float>(e.moveFrames));
            out.position = e.from + (e.to - e.from) * t;
            // A drag rests at its end for one frame: no movement is reported.
            out.touch = k > e.moveFrames ? ScriptFrame::Touch::None : ScriptFrame::Touch::Move;
        }
    }
    return out;
}

// The last event need not end last: a drag at frame 10 over 2 seconds releases at 132, after a
// `back` at frame 20. An empty script gives 0.
int64_t InputScript::lastFrame() const {
    int64_t last = 0;
    for (const ScriptEvent& e : events_) last = std::max(last, isTouch(e) ? touchEnd(e) : e.frame);
    return last;
}

}  // namespace mvz
