/*
 * Checks the text format of input scripts and the per-frame input they produce. A script is parsed
 * into a list of events, and frame(n) then tells what touch, keys and text belong to frame n. A
 * touch command covers several frames, so the tests also fix how long each one holds the finger
 * down. The expected durations work out at 60 frames per second.
 */
#include "app/InputScript.h"

#include <gtest/gtest.h>

namespace mvz {
namespace {

using Touch = ScriptFrame::Touch;

TEST(InputScript, ParsesEveryCommand) {
    InputScript s;
    // Besides the commands, the text mixes in comments, a blank line, leading spaces, a Windows
    // line ending and a last line without a line break.
    auto r = s.parse(
        "# start\n"
        "\n"
        "  10 tap 480 320   # middle\n"
        "20 drag 100 100 200 100 0.05\r\n"
        "30 swipe 0 640 960 0 0.1\n"
        "40 back\n"
        "40 return\n"
        "41 type Master's Challenge & #1 \n"
        "42 backspace\n"
        "42 backspace 3\n"
        "50 screenshot");
    ASSERT_TRUE(r.ok) << r.error;
    const auto& e = s.events();
    ASSERT_EQ(e.size(), 9u);
    EXPECT_EQ(e[0].kind, ScriptEvent::Kind::Tap);
    // The comment and the blank line produce no event but still count as lines.
    EXPECT_EQ(e[0].line, 3);
    EXPECT_EQ(e[0].from, glm::vec2(480, 320));
    EXPECT_EQ(e[1].kind, ScriptEvent::Kind::Drag);
    // 0.05 s x 60 = 3 frames; the swipe's 0.1 s gives 6.
    EXPECT_EQ(e[1].moveFrames, 3);
    EXPECT_EQ(e[2].kind, ScriptEvent::Kind::Swipe);
    EXPECT_EQ(e[2].moveFrames, 6);
    // After type, the rest of the line is taken literally: the # starts no comment and the
    // trailing space is kept.
    EXPECT_EQ(e[5].text, "Master's Challenge & #1 ");
    EXPECT_EQ(e[7].count, 3);
    EXPECT_EQ(e[8].kind, ScriptEvent::Kind::Screenshot);
    EXPECT_EQ(s.lastFrame(), 50);
}

TEST(InputScript, MalformedLinesAreRefusedWithTheirLineNumber) {
    struct Case {
        const char* text;
        int line;
        const char* says;
    };
    // The last two cases are overlapping touches. The one-second drag from frame 10 moves for 60
    // frames, rests on 71 and lifts on 72, so a tap on 20 is too early. A tap on 10 lifts on 11,
    // so the next cannot start there.
    const Case cases[] = {
        {"tap 1 2", 1, "frame number"},
        {"# c\n5", 2, "command"},
        {"0 tap 1 2", 1, "between 1"},
        {"5 poke 1 2", 1, "unknown command 'poke'"},
        {"5 tap 1", 1, "tap <x> <y>"},
        {"5 tap 1 2 3", 1, "tap <x> <y>"},
        {"5 tap x 2", 1, "not a number"},
        {"5 tap 961 2", 1, "outside 0..960"},
        {"5 tap 10 -1", 1, "outside 0..640"},
        {"5 tap nan 1", 1, "not a number"},
        {"5 drag 1 2 3 4", 1, "drag <x1>"},
        {"5 swipe 1 2 3 4 0", 1, "more than 0"},
        {"5 swipe 1 2 3 4 soon", 1, "seconds"},
        {"5 back now", 1, "no arguments"},
        {"5 type", 1, "needs the text"},
        {"5 type ", 1, "needs the text"},
        {"5 backspace 0", 1, "between 1 and 1000"},
        {"10 back\n\n9 back", 3, "never go backwards"},
        {"10 drag 1 1 5 5 1\n20 tap 3 3", 2, "line 1 has released"},
        {"10 tap 1 1\n11 tap 3 3", 2, "released (frame 11)"},
    };
    for (const Case& c : cases) {
        InputScript s;
        auto r = s.parse(c.text);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_EQ(r.errorLine, c.line) << c.text;
        // Searching backwards from position 0 can only match at the start, so this tests the
        // prefix.
        EXPECT_EQ(r.error.rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find(c.says), std::string::npos) << c.text << " -> " << r.error;
        // A refused script leaves no events, even when the lines before the bad one were good.
        EXPECT_TRUE(s.events().empty());
    }
}

TEST(InputScript, TapPressesThenReleasesNextFrame) {
    InputScript s;
    ASSERT_TRUE(s.parse("5 tap 100 200\n7 tap 300 400").ok);
    EXPECT_EQ(s.frame(4).touch, Touch::None);
    EXPECT_EQ(s.frame(5).touch, Touch::Down);
    EXPECT_EQ(s.frame(5).position, glm::vec2(100, 200));
    EXPECT_EQ(s.frame(6).touch, Touch::Up);
    EXPECT_EQ(s.frame(6).position, glm::vec2(100, 200));
    EXPECT_EQ(s.frame(7).touch, Touch::Down);
    EXPECT_EQ(s.frame(7).position, glm::vec2(300, 400));
    // The second tap lifted on frame 8, so nothing is left for frame 9.
    EXPECT_EQ(s.frame(9).touch, Touch::None);
}

TEST(InputScript, DragRestsBeforeReleaseAndSwipeReleasesMoving) {
    InputScript s;
    // 0.05 s = 3 frames of movement.
    ASSERT_TRUE(s.parse("1 drag 0 0 30 0 0.05\n10 swipe 0 0 0 60 0.05").ok);
    // After the last move the finger rests for one frame in place, so the drag ends without
    // motion. Each move covers 30 / 3 = 10 units.
    const Touch drag[] = {Touch::Down, Touch::Move, Touch::Move, Touch::Move, Touch::None, Touch::Up};
    const float dragX[] = {0, 10, 20, 30, 30, 30};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(s.frame(1 + i).touch, drag[i]) << i;
        EXPECT_FLOAT_EQ(s.frame(1 + i).position.x, dragX[i]) << i;
    }
    EXPECT_EQ(s.frame(7).touch, Touch::None);
    // The swipe has no rest: its third step is the release itself, which reaches y = 60 while
    // still moving.
    const Touch swipe[] = {Touch::Down, Touch::Move, Touch::Move, Touch::Up};
    const float swipeY[] = {0, 20, 40, 60};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.frame(10 + i).touch, swipe[i]) << i;
        EXPECT_FLOAT_EQ(s.frame(10 + i).position.y, swipeY[i]) << i;
    }
    // The swipe begins on 10 and lifts three frames later, and the last frame counts that release.
    EXPECT_EQ(s.lastFrame(), 13);
}

TEST(InputScript, KeysTextAndScreenshotsLandOnTheirFrame) {
    InputScript s;
    ASSERT_TRUE(s.parse("3 type ab\n3 type c\n3 backspace 2\n4 back\n4 screenshot\n5 return").ok);
    // Text typed on the same frame is joined in script order, while backspaces are only counted
    // beside it.
    ScriptFrame f3 = s.frame(3);
    EXPECT_EQ(f3.text, "abc");
    EXPECT_EQ(f3.backspaces, 2);
    EXPECT_FALSE(f3.back || f3.screenshot || f3.returnKey);
    ScriptFrame f4 = s.frame(4);
    EXPECT_TRUE(f4.back && f4.screenshot);
    EXPECT_TRUE(f4.text.empty());
    EXPECT_TRUE(s.frame(5).returnKey);
}

TEST(InputScript, ByteOrderMarkAndEmptyScriptsAreFine) {
    InputScript s;
    // The literal is split in two because the 5 would otherwise be read as another digit of the
    // hex escape.
    ASSERT_TRUE(s.parse("\xEF\xBB\xBF" "5 back\n").ok);
    EXPECT_TRUE(s.frame(5).back);
    ASSERT_TRUE(s.parse("").ok);
    // Parsing again replaces the earlier script: frame 5 of the first one no longer counts.
    EXPECT_EQ(s.lastFrame(), 0);
}

TEST(InputScript, MissingFileIsReported) {
    InputScript s;
    auto r = s.load("/no/such/file.txt");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("cannot read"), std::string::npos);
}

}  // namespace
}  // namespace mvz
