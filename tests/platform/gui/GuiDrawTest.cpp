/*
 * Checks the draw list that a GUI pass leaves behind, the behaviour of scroll views, windows and
 * text fields, and the text layout and measuring beneath them. Most tests run a drawing body
 * through the fixture's frame call, then look commands up by text or texture and compare their
 * rects, clips and colours. Values such as scroll positions and field texts live in the test and
 * are fed back on each pass, because the calls return the new value. The layout tests need no
 * frame and call the layout functions directly with a measurer of known widths.
 */
#include "GuiFixture.h"

#include "platform/gui/TextLayout.h"

using namespace mvz;

namespace {

using GuiDraw = GuiFixture;

// The first component changes colour, matrix, enabled state and depth and restores none of them.
// The second checks from inside its own callback that it starts from the defaults, so one
// component cannot disturb the next.
TEST_F(GuiDraw, StateResetsAtEachComponent) {
    std::vector<Drawer> drawers = {
        {&ownerA, 0,
         [] {
             gui().setColor({1, 0, 0, 0.5f});
             gui().setMatrix(glm::scale(glm::mat4(1.0f), glm::vec3(2, 2, 1)));
             gui().setEnabled(false);
             gui().setDepth(7);
             gui().drawTexture({0, 0, 10, 10}, "A");
         }},
        {&ownerB, 0,
         [] {
             EXPECT_EQ(gui().color(), glm::vec4(1.0f));
             EXPECT_EQ(gui().matrix(), glm::mat4(1.0f));
             EXPECT_TRUE(gui().enabled());
             EXPECT_EQ(gui().depth(), 0);
             gui().drawTexture({0, 0, 10, 10}, "B");
         }},
    };
    const DrawList& list = frame(drawers);
    const DrawCommand* a = list.findTexture("A");
    const DrawCommand* b = list.findTexture("B");
    // Both lookups return null when nothing matches, so this stops the test before the pointers
    // are used.
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->depth, 7);
    EXPECT_EQ(a->color, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_TRUE(a->disabled);
    // The matrix in force at the call is kept with the command: 10 by 10 at scale 2 covers 20 by
    // 20.
    EXPECT_EQ(a->screenRect(), (Rect{0, 0, 20, 20}));
    EXPECT_EQ(b->color, glm::vec4(1.0f));
    EXPECT_EQ(b->depth, 0);
    EXPECT_EQ(b->owner, &ownerB);
}

// Each channel is clamped to 0..1 by itself, so (255, 68, 26) becomes white instead of keeping its
// hue, and a style colour of (0.5, 2, -1) becomes (0.5, 1, 0).
TEST_F(GuiDraw, ColourValuesAboveOneAreClamped) {
    const DrawList& list = frame([] {
        gui().setColor({255, 68, 26, 1});
        gui().drawTexture({0, 0, 1, 1}, "T");
        GuiStyle s = GuiStyle::empty();
        s.textColor = {0.5f, 2.0f, -1.0f, 1.0f};
        // Back to white, so that the label's colour comes from its style alone.
        gui().setColor({1, 1, 1, 1});
        gui().label({0, 0, 10, 10}, "x", s);
    });
    EXPECT_EQ(list.findTexture("T")->color, glm::vec4(1.0f));
    EXPECT_EQ(list.findText("x")->color, glm::vec4(0.5f, 1.0f, 0.0f, 1.0f));
}

TEST_F(GuiDraw, LabelRunCarriesStyleSizeColourAndAlignment) {
    GuiStyle s = GuiStyle::empty("labelstyle");
    s.fontSize = 30;
    s.textColor = {0, 0.8f, 1, 1};
    s.alignment = TextAnchor::MiddleCenter;
    const std::string text = "  Do you want to exit \n\n   from the game ? ";
    // The returned list is a reference, and the pointers found in it are used before another frame
    // runs.
    const DrawList& list = frame([&] { gui().label({350, 225, 500, 250}, text, s); });
    const DrawCommand* run = list.findText(text);
    ASSERT_NE(run, nullptr);  // kept verbatim: blanks, breaks, no markup
    EXPECT_EQ(run->kind, DrawCommand::Kind::Text);
    EXPECT_EQ(run->rect, (Rect{350, 225, 500, 250}));
    EXPECT_EQ(run->fontSize, 30);
    EXPECT_EQ(run->style, "labelstyle");
    EXPECT_EQ(run->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(run->color, glm::vec4(0, 0.8f, 1, 1));
    // The text stays one command in spite of its line breaks, so a search for a part finds the
    // same run.
    EXPECT_EQ(list.findTextContaining("from the game"), run);
}

// The tags are part of the text and are found as typed.
TEST_F(GuiDraw, MarkupIsDrawnPlain) {
    const DrawList& list = frame([] { gui().label({0, 0, 100, 20}, "<b>Ravi</b>"); });
    EXPECT_NE(list.findText("<b>Ravi</b>"), nullptr);
}

TEST_F(GuiDraw, DrawTextureEmptyNameDrawsNothing) {
    const DrawList& list = frame([] {
        gui().drawTexture({0, 0, 10, 10}, "");
        gui().drawTexture({0, 0, 10, 10}, "TEX_X", ScaleMode::ScaleToFit);
    });
    // One command for two calls: the empty name added none.
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].scaleMode, ScaleMode::ScaleToFit);
}

// Group offsets add up: 100.5 + 10 = 110.5, and the strip at -150 lands at x = -39.5. The rect
// keeps its full size and the clip is stored beside it, so the renderer can cut out the visible
// cell.
TEST_F(GuiDraw, NestedGroupsOffsetAndClipWithFractionsAndNegativeOffsets) {
    const DrawList& list = frame([] {
        gui().beginGroup({100.5f, 50.25f, 200, 100});
        gui().beginGroup({10, 10, 50, 40});
        // A sprite strip: the cell shows through the group, the strip is shifted left.
        gui().drawTexture({-150, 0, 400, 40}, "STRIP");
        // It starts at x = 60 in a group 50 wide, so no command is made.
        gui().drawTexture({60, 0, 10, 10}, "OUTSIDE");  // wholly clipped away
        gui().endGroup();
        // endGroup() brings back the outer group's offset and clip, so this one is placed from
        // (100.5, 50.25).
        gui().drawTexture({0, 0, 10, 10}, "INNER");
        gui().endGroup();
        gui().drawTexture({0, 0, 10, 10}, "TOP");
    });
    const DrawCommand* strip = list.findTexture("STRIP");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->rect, (Rect{-39.5f, 60.25f, 400, 40}));
    EXPECT_TRUE(strip->hasClip);
    EXPECT_EQ(strip->clip, (Rect{110.5f, 60.25f, 50, 40}));
    EXPECT_EQ(list.findTexture("OUTSIDE"), nullptr);
    EXPECT_EQ(list.findTexture("INNER")->rect, (Rect{100.5f, 50.25f, 10, 10}));
    EXPECT_EQ(list.findTexture("INNER")->clip, (Rect{100.5f, 50.25f, 200, 100}));
    EXPECT_FALSE(list.findTexture("TOP")->hasClip);
}

// The limit is content less view on each axis: 200 - 100 = 100 and 300 - 100 = 200. Positions
// within it come back unchanged.
TEST_F(GuiDraw, ScrollPositionIsClampedToContentLessView) {
    struct Case {
        glm::vec2 in, out;
    };
    const Case cases[] = {
        {{-10, -5}, {0, 0}},
        {{30, 50}, {30, 50}},
        {{500, 900}, {100, 200}},
    };
    for (const auto& c : cases) {
        glm::vec2 got;
        frame([&] {
            got = gui().beginScrollView({0, 0, 100, 100}, c.in, {0, 0, 200, 300});
            gui().endScrollView();
        });
        EXPECT_EQ(got, c.out);
    }
    glm::vec2 small;
    frame([&] {
        // Content smaller than the view would give a negative limit, 50 - 100; the position is
        // then held at 0.
        small = gui().beginScrollView({0, 0, 100, 100}, {20, 20}, {0, 0, 50, 50});
        gui().endScrollView();
    });
    EXPECT_EQ(small, glm::vec2(0, 0));
}

// The thumb can travel 100 - 25 = 75 px for 400 - 100 = 300 of scroll, so one pixel moves the
// content by 4. A pointer at y = 50 puts the thumb's top at 37.5, and 37.5 * 4 = 150.
TEST_F(GuiDraw, DraggingTheScrollBarMovesThePosition) {
    // View 100 tall over 400 of content: the thumb is 25 long, the bar 10 wide.
    glm::vec2 pos{0, 0};
    auto body = [&] {
        pos = gui().beginScrollView({0, 0, 100, 100}, pos, {0, 0, 100, 400});
        gui().endScrollView();
    };
    frame(body);
    press({95, 50});
    frame(body);
    EXPECT_FLOAT_EQ(pos.y, 150.0f);  // thumb centred on the pointer
    move({95, 99});
    frame(body);
    // At y = 99 the thumb's top would be 86.5, past its 75 px of travel, so the position stops at
    // the limit of 300.
    EXPECT_FLOAT_EQ(pos.y, 300.0f);
    release({95, 99});
    frame(body);
    move({95, 10});
    frame(body);
    EXPECT_FLOAT_EQ(pos.y, 300.0f);  // released: the position stays
    EXPECT_EQ(pos.x, 0.0f);
}

TEST_F(GuiDraw, ScrollViewOffsetsAndClipsChildrenAndClicksFollow) {
    int clicks = 0;
    auto body = [&] {
        // The position is a constant here and the returned one is ignored, so the view stays
        // scrolled by 100 on each pass.
        gui().beginScrollView({50, 50, 100, 100}, {0, 100}, {0, 0, 100, 400});
        gui().drawTexture({0, 150, 100, 20}, "ROW");
        gui().drawTexture({0, 0, 100, 20}, "HIDDEN");
        clicks += gui().button({0, 120, 100, 20}, "row") ? 1 : 0;
        gui().endScrollView();
    };
    const DrawList& list = frame(body);
    // The view's origin is added and the scroll taken off: 50 + 150 - 100 = 100. "HIDDEN" ends at
    // y = -30, above the view, and is left out.
    EXPECT_EQ(list.findTexture("ROW")->rect, (Rect{50, 100, 100, 20}));
    EXPECT_EQ(list.findTexture("HIDDEN"), nullptr);
    EXPECT_EQ(list.commands.back().kind, DrawCommand::Kind::Fill);  // the scroll bar is on top
    // The button at y = 120 is on screen at 50 + 120 - 100 = 70, down to 90, so y = 75 hits it. x
    // = 60 keeps clear of the scroll bar at the right edge.
    press({60, 75});
    frame(body);
    release({60, 75});
    frame(body);
    EXPECT_EQ(clicks, 1);
}

TEST_F(GuiDraw, WindowDrawsCaptionAndRunsItsBodyInside) {
    // -1 is not the id passed in, so a 7 afterwards shows that the body ran and was given the
    // window's id.
    int seenId = -1;
    const DrawList& list = frame([&] {
        gui().window(
            7, {100, 100, 300, 200},
            [&](int id) {
                seenId = id;
                gui().drawTexture({10, 10, 20, 20}, "IN_WINDOW");
            },
            "Settings");
    });
    EXPECT_EQ(seenId, 7);
    EXPECT_NE(list.findText("Settings"), nullptr);
    // The body draws relative to the window's corner: 100 + 10 on both axes.
    EXPECT_EQ(list.findTexture("IN_WINDOW")->rect, (Rect{110, 110, 20, 20}));
}

TEST_F(GuiDraw, BoxDrawsBackgroundAndText) {
    GuiStyle s = GuiStyle::empty("boxstyle");
    s.normalBackground = "TEX_BOX";
    const DrawList& list = frame([&] { gui().box({1, 2, 3, 4}, "Over", s); });
    // The order matters, as later commands of the same depth lie on top: background first, then
    // text.
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].texture, "TEX_BOX");
    EXPECT_EQ(list.commands[1].text, "Over");
}

// --- text fields --------------------------------------------------------------------

TEST_F(GuiDraw, TextFieldEditsWhileFocused) {
    // Both strings live in the test, and each pass stores what the fields return. The limit of 6
    // for the name counts characters, not bytes.
    std::string name = "Ra";
    std::string pass;
    auto body = [&] {
        name = gui().textField({0, 0, 200, 30}, name, 6);
        pass = gui().passwordField({0, 50, 200, 30}, pass, '*');
    };
    frame(body);
    // Typed text lasts one frame. With no field focused it is lost, and it does not turn up later
    // when the name field gets the focus.
    input().pushText("vi");  // nothing focused yet
    frame(body);
    EXPECT_EQ(name, "Ra");

    press({10, 10});
    frame(body);
    EXPECT_TRUE(gui().isEditingText());
    release({10, 10});
    input().pushText("j\xC3\xA9");  // two characters, one of them two bytes
    frame(body);
    EXPECT_EQ(name, "Raj\xC3\xA9");
    // One backspace removes the whole last character, both of its UTF-8 bytes; removing one byte
    // would leave a broken string.
    input().pushBackspace();
    frame(body);
    EXPECT_EQ(name, "Raj");
    // "Raj" has three characters, so three of the six letters still fit.
    input().pushText("abcdef\n");  // limit of 6 characters; line breaks ignored
    frame(body);
    EXPECT_EQ(name, "Rajabc");

    // A press on the password field moves the focus there.
    press({10, 60});
    frame(body);
    release({10, 60});
    input().pushText("s3cr");
    frame(body);
    EXPECT_EQ(name, "Rajabc");
    EXPECT_EQ(pass, "s3cr");
    const DrawList& list = gui().drawList();
    // One mask character is drawn for each character typed, and the real text must not appear in
    // the list.
    EXPECT_NE(list.findText("****"), nullptr);
    EXPECT_EQ(list.findText("s3cr"), nullptr);

    // A press on nothing drops the focus.
    press({500, 500});
    frame(body);
    release({500, 500});
    input().pushText("x");
    frame(body);
    EXPECT_FALSE(gui().isEditingText());
    EXPECT_EQ(pass, "s3cr");
}

// The field gains the focus while enabled and is disabled just for the pass that brings the text,
// so having had the focus is not enough to accept typing.
TEST_F(GuiDraw, DisabledTextFieldIgnoresTyping) {
    std::string s = "a";
    auto body = [&] { s = gui().textField({0, 0, 100, 30}, s); };
    frame(body);
    press({5, 5});
    frame(body);
    release({5, 5});
    frame(body);
    input().pushText("b");
    frame([&] {
        gui().setEnabled(false);
        body();
    });
    EXPECT_EQ(s, "a");
}

// --- text layout ----------------------------------------------------------------------

TEST(TextLayoutTest, LineBreaksTabsAndBlanks) {
    // "\r\n" counts as one break; taken as two it would add an empty line between b and c.
    EXPECT_EQ(TextLayout::hardLines("a\nb\r\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    // Both tabs widen to three blanks here, and the blanks at the end of a line are kept.
    EXPECT_EQ(TextLayout::hardLines("x\ty\t"), (std::vector<std::string>{"x   y   "}));
    EXPECT_EQ(TextLayout::hardLines("  lead and trail  "), (std::vector<std::string>{"  lead and trail  "}));
    // A break at the very end opens an empty last line, while an empty text has no lines at all.
    EXPECT_EQ(TextLayout::hardLines("a\n"), (std::vector<std::string>{"a", ""}));
    EXPECT_TRUE(TextLayout::hardLines("").empty());
}

TEST(TextLayoutTest, AlignmentAndWrapWithTheFallbackMetric) {
    FallbackTextMeasurer m;  // size 10: 5.5 px a character, 12 px a line
    auto lines = TextLayout::layout("ab\ncdef", {0, 0, 100, 60}, "DejaVuSans", 10, TextAnchor::MiddleCenter,
                                    false, m);
    ASSERT_EQ(lines.size(), 2u);
    // "ab" is 2 * 5.5 = 11 px wide and centred by itself. Vertically the block of two lines, 24
    // px, is centred as a whole, so the lines start at 18 and 30.
    EXPECT_FLOAT_EQ(lines[0].position.x, (100 - 11) / 2.0f);
    EXPECT_FLOAT_EQ(lines[0].position.y, (60 - 24) / 2.0f);
    EXPECT_FLOAT_EQ(lines[1].position.y, (60 - 24) / 2.0f + 12);

    lines = TextLayout::layout("one two three", {0, 0, 30, 100}, "DejaVuSans", 10, TextAnchor::LowerRight, true, m);
    ASSERT_EQ(lines.size(), 3u);  // 30 px holds five characters
    // "one two" would need 38.5 px. The blank at the break stays with the line before it.
    EXPECT_EQ(lines[0].text, "one ");
    EXPECT_EQ(lines[2].text, "three");
    // The last line is 5 * 5.5 = 27.5 px wide and ends at the right edge, so it starts at 2.5.
    EXPECT_FLOAT_EQ(lines[2].position.x, 30 - 27.5f);
    EXPECT_FLOAT_EQ(lines[2].position.y, 100 - 12);

    // 22 px is exactly four characters, so a line that fits without a pixel to spare is not broken
    // early.
    lines = TextLayout::layout("abcdefghij", {0, 0, 22, 100}, "f", 10, TextAnchor::UpperLeft, true, m);
    EXPECT_EQ(lines.size(), 3u);  // a long word breaks between characters: 4 + 4 + 2
    EXPECT_EQ(lines[2].text, "ij");
}

TEST(TextLayoutTest, GuiMeasuresWithTheInstalledMeasurer) {
    // A measurer with round numbers unlike the fallback's, so the results show which one was
    // asked. It counts bytes, which equals characters for the plain letters used here.
    struct Wide : TextMeasurer {
        float lineWidth(std::string_view line, const std::string&, int) const override {
            return 10.0f * static_cast<float>(line.size());
        }
        float lineHeight(const std::string&, int) const override { return 7.0f; }
    };
    // This test has no fixture, so it resets the shared GUI itself.
    gui().reset();
    GuiStyle s = GuiStyle::empty();
    // Before the change the fallback answers: an empty style measures as size 16, at 0.55 of that
    // per character.
    EXPECT_FLOAT_EQ(gui().calcSize(s, "abc").x, 0.55f * 16 * 3);
    gui().setTextMeasurer(std::make_shared<Wide>());
    // The width is that of the longest line, 3 * 10, and the height is two lines of 7.
    EXPECT_EQ(gui().calcSize(s, "abc\nde"), glm::vec2(30, 14));
    s.wordWrap = true;
    // "aa bb" needs 50 px and 35 are given, so each word gets its own line: 3 * 7 = 21.
    EXPECT_FLOAT_EQ(gui().calcHeight(s, "aa bb cc", 35), 21.0f);
    // The GUI outlives the test, so the local measurer is not left installed for later ones.
    gui().setTextMeasurer(nullptr);
}

}  // namespace

namespace {

// The lookup matches the last part of the path as a whole. "OTHER_BTN_YES_NORMAL" ends in the same
// letters but must not be found.
TEST_F(GuiDraw, TextureByHandleCarriesItAndIsFoundByName) {
    auto tex = std::make_shared<Texture>();
    tex->path = "TEXTURES/BTN_YES_NORMAL";
    tex->width = 152;
    std::shared_ptr<const Texture> handle = tex;
    const DrawList& list = frame([&] {
        gui().drawTexture({420, 345, 152, 68}, handle);
        // A null handle draws nothing, like an empty name, which is why two commands remain from
        // three calls.
        gui().drawTexture({0, 0, 1, 1}, std::shared_ptr<const Texture>());
        gui().drawTexture({0, 0, 1, 1}, "TEXTURES/OTHER_BTN_YES_NORMAL");
    });
    ASSERT_EQ(list.texturesNamed("BTN_YES_NORMAL").size(), 1u);
    const DrawCommand* cmd = list.findTexture("BTN_YES_NORMAL");
    EXPECT_EQ(cmd->textureData, handle);
    EXPECT_EQ(cmd->rect, (Rect{420, 345, 152, 68}));
    EXPECT_EQ(list.commands.size(), 2u);
}

}  // namespace
