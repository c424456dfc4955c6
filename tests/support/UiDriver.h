#pragma once
// Drives a retained-mode UI the way a player does, for tests:
//
//   mvz::UiDriver ui(h);
//   ASSERT_TRUE(ui.typeInto("NameField", "Asha")) << ui.why();
//   ASSERT_TRUE(ui.press("LoginButton")) << ui.why();
//   EXPECT_EQ(ui.text("Warning"), "");
//
// Nodes are named by object name or by a path from a root object
// ("Contest/Login/NameField"); a plain name finds the first created. A press
// is a tap at the centre of the node as drawn, through the harness's input;
// it fails, and runs nothing, when the node is hidden, not interactable or
// covered there by another node (why() says which).

#include <string>
#include <string_view>

namespace mvz {

class GameHarness;
class GameObject;
class UiCanvas;

class UiDriver {
public:
    explicit UiDriver(GameHarness& harness) : h_(harness) {}

    // Taps the button (two frames).
    bool press(std::string_view name);
    // Taps the field to focus it, then types (three frames).
    bool typeInto(std::string_view field, std::string_view text);
    // Taps the field, then deletes everything in it (three frames).
    bool clear(std::string_view field);

    // The text of a text node or an input field, shown or not ("" when there is no such node).
    std::string text(std::string_view name) const;
    // True when the node exists and it and its ancestors are active.
    bool shown(std::string_view name) const;
    // True when the node is a shown, interactable button.
    bool canPress(std::string_view name) const;
    GameObject* find(std::string_view name) const;

    const std::string& why() const { return why_; }

private:
    bool tapNode(std::string_view name, bool wantField);
    bool fail(std::string why);
    UiCanvas* canvasOf(const GameObject* node) const;

    GameHarness& h_;
    std::string why_;
};

}  // namespace mvz
