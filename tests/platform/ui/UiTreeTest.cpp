// The retained-mode UI driven as a player drives it: taps and typing go
// through the input model into the canvas, and what is checked is what the
// operations received and what the GUI pass drew.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gui/TextEditing.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiNode.h"
#include "platform/ui/UiOperationTarget.h"
#include "platform/ui/UiText.h"
#include "tests/support/GameHarness.h"
#include "tests/support/UiDriver.h"

using namespace mvz;

namespace {

// Records every operation that reaches it.
class Recorder : public Component, public UiOperationTarget {
public:
    // Not owned: it points at the fixture's list and must be set before an operation arrives.
    // Clones copy the pointer, so a copied component writes to the same list.
    std::vector<std::string>* calls = nullptr;
    // Put in front of each logged name to show which recorder answered, as in "row:OnInner".
    std::string tag;
    std::unique_ptr<Component> clone() const override { return std::make_unique<Recorder>(*this); }
    // Returning false for "Unknown" stands for a target that lacks the operation, so the search
    // goes on further up the tree. An argument is logged in brackets, so OnPick with 7 becomes
    // "OnPick(7)".
    bool runUiOperation(std::string_view name, std::optional<int> argument) override {
        if (name == "Unknown") return false;
        calls->push_back(tag + std::string(name) + (argument ? "(" + std::to_string(*argument) + ")" : ""));
        return true;
    }
};

// Counts its per-frame hook.
class Ticker : public Component {
public:
    int* ticks = nullptr;
    void Update() override { ++*ticks; }
};

// Shared setup for the canvas tests. Members are built in the order declared, so the harness has
// to stand before the driver that is constructed from it.
struct UiFixture : ::testing::Test {
    GameHarness h;
    UiDriver ui{h};
    std::vector<std::string> calls;
    UiCanvas* canvas = nullptr;
    GameObject* root = nullptr;

    // Makes the canvas and a root recorder without a tag, then calls the test's own code, which
    // may therefore use root. The single frame afterwards lets the tree be drawn, so text can be
    // looked up at once.
    void build(const std::function<void()>& more) {
        h.boot([&] {
            canvas = ui::canvas("Screen");
            root = &canvas->gameObject();
            auto* r = root->addComponent<Recorder>();
            r->calls = &calls;
            more();
        });
        h.runFrames(1);
    }
};

TEST_F(UiFixture, ATapRunsTheButtonsOperationWithItsArgument) {
    build([&] {
        ui::button(root, "Plain", {10, 10, 100, 40}, "Plain", "OnPlain");
        ui::button(root, "WithArg", {10, 60, 100, 40}, "Arg", "OnPick", 7);
    });
    ASSERT_TRUE(ui.press("Plain")) << ui.why();
    ASSERT_TRUE(ui.press("WithArg")) << ui.why();
    EXPECT_EQ(calls, (std::vector<std::string>{"OnPlain", "OnPick(7)"}));
    EXPECT_NE(h.findText("Plain"), nullptr);
}

TEST_F(UiFixture, OnlyAShownInteractableUncoveredButtonTakesATap) {
    GameObject* panel = nullptr;
    UiButton* greyed = nullptr;
    build([&] {
        // A bare node as large as the screen has no image, and it does not keep taps from the
        // buttons elsewhere on the canvas.
        panel = ui::node(root, "Panel", {0, 0, 960, 640});
        ui::button(panel, "InPanel", {10, 10, 100, 40}, "A", "OnA");
        greyed = ui::button(root, "Greyed", {200, 10, 100, 40}, "B", "OnB");
        greyed->interactable = false;
        ui::button(root, "Under", {400, 10, 100, 40}, "C", "OnC");
        ui::panel(root, "Cover", {380, 0, 200, 100}, {0, 0, 0, 1});  // drawn later: in front
        ui::button(root, "UnderGlass", {620, 10, 100, 40}, "D", "OnD");
        // Glass lies in front of UnderGlass just as Cover does over Under. What lets the tap
        // through is that its image is no raycast target, not that it is nearly transparent.
        ui::panel(root, "Glass", {600, 0, 200, 100}, {0, 0, 0, 0.2f})->getComponent<UiImage>()->raycastTarget =
            false;
    });
    EXPECT_FALSE(ui.press("Greyed"));
    EXPECT_EQ(ui.why(), "Greyed is not interactable");
    EXPECT_FALSE(ui.press("Under"));
    EXPECT_EQ(ui.why(), "Under is covered by Cover");
    EXPECT_TRUE(ui.press("UnderGlass")) << ui.why();

    // Taps at the points themselves, past the driver's checks.
    h.tap(250, 30);  // the greyed button
    h.tap(450, 30);  // the covered one
    // Hiding the parent is enough: the button inside is no longer shown and takes no tap.
    panel->setActive(false);
    h.runFrames(1);
    EXPECT_FALSE(ui.shown("InPanel"));
    h.tap(60, 30);   // where the hidden button was
    // The one entry comes from the driver's press on UnderGlass. The three direct taps added
    // nothing.
    EXPECT_EQ(calls, (std::vector<std::string>{"OnD"}));

    // A button that is not interactable is still drawn, with its command marked disabled, whereas
    // the hidden one leaves no text at all.
    const DrawCommand* grey = h.findText("B");
    ASSERT_NE(grey, nullptr);
    EXPECT_TRUE(grey->disabled);
    EXPECT_EQ(h.findText("A"), nullptr);
}

TEST_F(UiFixture, APressClicksOnlyWhenReleasedOverTheSameShownButton) {
    GameObject* b = nullptr;
    build([&] {
        b = &ui::button(root, "B", {100, 100, 100, 50}, "B", "OnB")->gameObject();
        ui::button(root, "Other", {300, 100, 100, 50}, "O", "OnOther");
    });
    // The press starts inside B, which spans x 100 to 200 and y 100 to 150, and ends inside Other.
    // Neither operation may run, as a click needs both ends on one button.
    h.press(150, 125);
    h.moveTo(350, 125);
    h.release(350, 125);  // released over another button: nothing
    h.press(150, 125);
    b->setActive(false);  // hidden while held
    h.release(150, 125);
    EXPECT_TRUE(calls.empty());
    b->setActive(true);
    // Moving by 10 and 5 stays inside B, so this counts as a click. It also shows that the two
    // abandoned presses left nothing behind that blocks a new one.
    h.press(150, 125);
    h.moveTo(160, 130);
    h.release(160, 130);
    EXPECT_EQ(calls, (std::vector<std::string>{"OnB"}));
}

TEST_F(UiFixture, AnOperationGoesToTheNearestTargetUpTheTreeOrTheNamedOne) {
    GameObject* row = nullptr;
    UiButton* named = nullptr;
    build([&] {
        row = ui::node(root, "Row", {0, 0, 960, 100});
        auto* own = row->addComponent<Recorder>();
        own->calls = &calls;
        own->tag = "row:";
        ui::button(row, "Inner", {0, 0, 100, 50}, "I", "OnInner");
        ui::button(row, "Falls", {200, 0, 100, 50}, "F", "Unknown");
        named = ui::button(root, "Named", {400, 0, 100, 50}, "N", "OnNamed");
    });
    // Without this the button, a child of root, would reach root's recorder and log a plain
    // "OnNamed".
    named->target = row->getComponent<Recorder>();
    ASSERT_TRUE(ui.press("Inner"));
    // press reports that the tap reached the button, so it is true even though no target accepts
    // the operation.
    ASSERT_TRUE(ui.press("Falls"));  // the row does not know it, nor the root: a warning
    ASSERT_TRUE(ui.press("Named"));
    EXPECT_EQ(calls, (std::vector<std::string>{"row:OnInner", "row:OnNamed"}));
}

TEST_F(UiFixture, RowsAndColumnsPlaceShownChildrenInOrder) {
    GameObject* row = nullptr;
    build([&] {
        row = ui::node(root, "Row", {100, 50, 600, 40});
        row->getComponent<UiNode>()->layout = UiLayout::Row;
        row->getComponent<UiNode>()->spacing = 10;
        // In a row the x of 999 is ignored while the y of 5 still counts, giving 50 + 5 = 55. C is
        // third, so its x is 100 + 2 x (50 + 10) = 220.
        for (const char* n : {"A", "B", "C"}) ui::node(row, n, {999, 5, 50, 30});
    });
    auto at = [&](const char* n) { return UiNode::of(ui.find(n))->screenRect(); };
    EXPECT_EQ(at("A"), (Rect{100, 55, 50, 30}));
    EXPECT_EQ(at("C"), (Rect{220, 55, 50, 30}));
    ui.find("B")->setActive(false);
    // A hidden child takes no room, so C moves up to the second place, 100 + 60. No frame is run
    // in between: the rectangle follows the tree at once.
    EXPECT_EQ(at("C"), (Rect{160, 55, 50, 30}));

    // A copy goes after the last child; a destroyed node leaves at once.
    GameObject* copy = UiNode::instantiate(ui.find("A"), row);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "A(Clone)");
    // Child indices count hidden nodes too, so the copy is number 3 behind A, B and C, although it
    // is placed as the third one shown.
    EXPECT_EQ(row->child(3), copy);
    EXPECT_EQ(UiNode::of(copy)->screenRect(), (Rect{220, 55, 50, 30}));
    engine().destroy(ui.find("A"));
    EXPECT_EQ(row->childCount(), 3);
    EXPECT_EQ(row->child(0)->name(), "B");
    // With A gone and B hidden, C comes first at 100 and the copy second at 160.
    EXPECT_EQ(UiNode::of(copy)->screenRect(), (Rect{160, 55, 50, 30}));

    row->getComponent<UiNode>()->layout = UiLayout::Column;
    // A column swaps the roles of the axes: x is now 100 + 999 from the child's own rectangle, and
    // y is 50 + 30 + 10, one place below C.
    EXPECT_EQ(UiNode::of(copy)->screenRect(), (Rect{1099, 90, 50, 30}));
}

TEST_F(UiFixture, ACopiedButtonCallsItsOwnCopyOfTheComponent) {
    GameObject* cell = nullptr;
    build([&] {
        cell = ui::panel(root, "Cell", {0, 0, 80, 40}, {1, 1, 1, 1});
        // The recorder sits on the same node as the button, so the nearest target is found before
        // the search reaches root.
        auto* r = cell->addComponent<Recorder>();
        r->calls = &calls;
        r->tag = "original:";
        auto* b = cell->addComponent<UiButton>();
        b->operation = "OnMyClick";
    });
    GameObject* holder = ui::node(root, "Holder", {0, 100, 960, 40});
    GameObject* copy = UiNode::instantiate(cell, holder);
    ASSERT_NE(copy, nullptr);
    // Only the copy's tag changes. A copied button still tied to the source cell's recorder would
    // log "original:" instead.
    copy->getComponent<Recorder>()->tag = "copy:";
    h.runFrames(1);
    ASSERT_TRUE(ui.press("Screen/Holder/Cell(Clone)")) << ui.why();
    EXPECT_EQ(calls, (std::vector<std::string>{"copy:OnMyClick"}));
}

TEST_F(UiFixture, AFieldTakesTypingWhileFocusedUpToItsLengthAndMasksWhenAsked) {
    UiInputField* name = nullptr;
    UiInputField* pin = nullptr;
    build([&] {
        // The name field is limited to 5 characters. The PIN field's -1 sets no such limit, and
        // its last argument is the character drawn in place of each typed one.
        name = ui::inputField(root, "Name", {10, 10, 300, 40}, "Your name", 5);
        pin = ui::inputField(root, "Pin", {10, 60, 300, 40}, "PIN", -1, '*');
        ui::panel(root, "Elsewhere", {500, 500, 100, 100}, {0, 0, 0, 1});
    });
    EXPECT_NE(h.findText("Your name"), nullptr);
    h.type("lost");  // nothing focused yet
    // The line break is dropped and does not count towards the limit: A, b, c, d and e fill the
    // five places, and f and g are refused.
    ASSERT_TRUE(ui.typeInto("Name", "Ab\ncdefg"));
    EXPECT_EQ(name->text, "Abcde");
    h.backspace(2);
    EXPECT_EQ(name->text, "Abc");
    ASSERT_TRUE(ui.typeInto("Pin", "98ü1"));
    EXPECT_EQ(pin->text, "98ü1");
    // Four characters give four stars although the ü takes two bytes, so the mask counts
    // characters. The stored text stays unmasked.
    EXPECT_NE(h.findText("****"), nullptr);
    EXPECT_EQ(h.findTextContaining("98"), nullptr);
    EXPECT_EQ(name->text, "Abc");  // the focus moved
    // A tap on something that is not a field takes the focus away, so the x typed next goes
    // nowhere.
    h.tap(550, 550);
    h.type("x");
    EXPECT_EQ(pin->text, "98ü1");
    ASSERT_TRUE(ui.clear("Name"));
    EXPECT_EQ(name->text, "");
}

TEST_F(UiFixture, TheBackKeyPressesTheFrontMostBackButtonShown) {
    GameObject* dialog = nullptr;
    build([&] {
        ui::button(root, "Close", {0, 0, 50, 50}, "X", "OnClose")->backKey = true;
        dialog = ui::panel(root, "Dialog", {200, 200, 400, 200}, {0, 0, 0, 1});
        // The dialog is added after Close and so lies in front. The first back key must reach
        // Cancel alone, and Close gets its turn once the dialog is hidden.
        ui::button(dialog, "Cancel", {10, 10, 100, 40}, "Cancel", "OnCancel")->backKey = true;
    });
    h.back();
    dialog->setActive(false);
    h.runFrames(1);  // the key comes up
    h.back();
    EXPECT_EQ(calls, (std::vector<std::string>{"OnCancel", "OnClose"}));
}

TEST_F(UiFixture, ComponentsOnNodesGetTheirPerFrameHookWhileShown) {
    int ticks = 0;
    GameObject* n = nullptr;
    build([&] {
        n = ui::node(root, "N", {0, 0, 10, 10});
        n->addComponent<Ticker>()->ticks = &ticks;
    });
    h.runFrames(3);
    const int shownTicks = ticks;
    // A lower bound rather than an exact count, because build has already run a frame of its own
    // before these three.
    EXPECT_GE(shownTicks, 3);
    // Hiding the root also stops the hooks of nodes below it, though the node itself was never
    // switched off.
    root->setActive(false);
    h.runFrames(3);
    EXPECT_EQ(ticks, shownTicks);
}

TEST(UiPlainText, OutsideTextIsOneSafeLineCutToItsLength) {
    struct Case {
        std::string in;
        int max;
        std::string out;
    };
    // The limit counts characters, not bytes: "ünïc" is 4 characters in 6 bytes. Line breaks and
    // tabs become single spaces, each invalid byte becomes a question mark, and markup stays as
    // literal characters that count like the rest.
    const Case cases[] = {
        {"Asha", 20, "Asha"},
        {"line\nbreak\ttab", 20, "line break tab"},
        {"<color=red>x</color>", 8, "<color=r"},
        {"ünïcödé", 4, "ünïc"},
        {std::string("bad\xFF\xC0z"), 10, "bad??z"},
        {std::string("\xC2\x85next"), 10, " next"},  // a C1 line break
        {"abc", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        UiText t;
        t.setPlainText(c.in, c.max);
        EXPECT_EQ(t.text, c.out);
    }
    // A negative limit means no cut, whereas a limit of 0 in the table gives an empty text.
    EXPECT_EQ(utf8Prefix("abc", -1), "abc");
}

}  // namespace
