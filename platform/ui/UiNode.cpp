/*
 * Works out where nodes sit on screen and copies them. The layout rule lives in Placer alone,
 * which both screenRect and the canvas use, so their results agree. A Placer keeps a running
 * offset: use a new one for each pass over a parent's children.
 */
#include "platform/ui/UiNode.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace mvz {

UiNode* UiNode::of(const GameObject* object) { return object ? object->getComponent<UiNode>() : nullptr; }

Rect UiNode::screenRect() const {
    GameObject* parentObject = gameObject().parent();
    const UiNode* parent = of(parentObject);
    if (!parent) return rect;
    // Recurses up to the topmost node, then replays the earlier siblings, since in a row or column
    // their sizes decide this node's position.
    Placer placer(*parent, parent->screenRect());
    for (int i = 0; i < parentObject->childCount(); ++i) {
        const GameObject* sibling = parentObject->child(i);
        const Rect r = placer.place(*sibling);
        if (sibling == &gameObject()) return r;
    }
    return rect;  // not reached: the node is one of its parent's children
}

GameObject* UiNode::instantiate(GameObject* original, GameObject* parent) {
    GameObject* copy = engine().instantiate(original);
    if (copy && parent) copy->setParent(parent, false);
    return copy;
}

UiNode::Placer::Placer(const UiNode& parent, const Rect& parentScreen)
    : parent_(parentScreen), layout_(parent.layout), spacing_(parent.spacing) {}

Rect UiNode::Placer::place(const GameObject& child) {
    const UiNode* node = of(&child);
    // A child without a UiNode fills its parent.
    const Rect own = node ? node->rect : Rect{0.0f, 0.0f, parent_.width, parent_.height};
    Rect r = own.translated(parent_.position());
    if (layout_ == UiLayout::Free) return r;
    if (layout_ == UiLayout::Row) {
        // Only x is replaced; the child's own y still shifts it. With the parent at x 100 and
        // spacing 10, children 50 and 30 wide land at 100 and 160.
        r.x = parent_.x + cursor_;
        if (child.activeSelf()) cursor_ += own.width + spacing_;
    } else {
        r.y = parent_.y + cursor_;
        if (child.activeSelf()) cursor_ += own.height + spacing_;
    }
    return r;
}

}  // namespace mvz
