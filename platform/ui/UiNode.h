#pragma once
// The retained-mode UI: panels, texts, pictures, input fields and buttons
// kept as a tree of scene objects and drawn by a UiCanvas at the tree's root.
//
//  - A node is a scene object with a UiNode: its rectangle, relative to the
//    parent node's corner, in design pixels (x right, y down).
//  - The object's active flag shows or hides the node with its whole subtree;
//    children are ordered (GameObject::child(i)) and later children draw on
//    top of earlier ones.
//  - A node may place its children itself: in a row (left to right) or a
//    column (top to bottom), in child order, skipping hidden children, with a
//    fixed gap; a placed child's own x and y are then ignored.
//  - A copy of a node (UiNode::instantiate) is made under a given parent,
//    after its last child; destroying a node (engine().destroy) removes it
//    from its parent at once.
//  - Components on nodes get the engine's per-frame Update while shown.
// The UI knows no window: it reads mvz::input() and draws through the one GUI
// pass (mvz::gui()); the SDL GUI renderer puts it on screen.

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace mvz {

class GameObject;

enum class UiLayout { Free, Row, Column };

class UiNode : public Component {
public:
    Rect rect;                        // offset from the parent node's corner, and size
    UiLayout layout = UiLayout::Free;  // how this node places its children
    float spacing = 0.0f;             // gap between placed children

    std::unique_ptr<Component> clone() const override { return std::make_unique<UiNode>(*this); }

    // Where the node sits on screen, in GUI coordinates.
    Rect screenRect() const;
    // The node of an object (nullptr when it has none).
    static UiNode* of(const GameObject* object);
    // A copy of `original` (named "<name>(Clone)") as the last child of `parent`.
    static GameObject* instantiate(GameObject* original, GameObject* parent);

    // Places the children of one node in turn.
    class Placer {
    public:
        Placer(const UiNode& parent, const Rect& parentScreen);
        // The screen rectangle of the next child; hidden children take no room.
        Rect place(const GameObject& child);

    private:
        Rect parent_;
        UiLayout layout_;
        float spacing_;
        float cursor_ = 0.0f;
    };
};

}  // namespace mvz
