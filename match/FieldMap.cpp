/*
 * Draws the small map from flat boxes and discs held in map units, under one parent object whose
 * position and scale carry them into the world. build() has to run first, because track() hangs
 * its dots on the parent made there. LateUpdate() then fits that parent to the visible part of the
 * camera's picture and places the dots through onMap(), which reads the position and scale just
 * set.
 */
#include "match/FieldMap.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "match/MatchSceneLayout.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace {

namespace L = MatchSceneLayout;
using mvz::Color;
using mvz::GameObject;
using mvz::PrimitiveType;
using mvz::Vec3;

// The map's layers, in map units (the field's radius is 1), bottom first.
constexpr float kPlateY = -0.03f, kRopeY = 0.0f, kFieldY = 0.01f, kPitchY = 0.02f, kDotY = 0.03f;
constexpr float kThin = 0.004f;
const Color kPlateColour{0.06f, 0.1f, 0.24f};
const Color kRopeColour{0.95f, 0.95f, 0.95f};
const Color kFieldColour{0.22f, 0.58f, 0.26f};
const Color kPitchColour{0.86f, 0.76f, 0.52f};

GameObject* layer(const char* name, GameObject* parent, PrimitiveType type, Vec3 at, Vec3 size, Color colour) {
    GameObject* o = mvz::engine().createObject(name, parent);
    o->transform().setLocalPosition(at);
    o->transform().setLocalScale(size);
    o->addComponent<mvz::MeshRenderer>(type)->setSharedMaterial(std::make_shared<mvz::Material>(colour));
    return o;
}

}  // namespace

void FieldMap::build(float boundaryRadius) {
    // A boundary radius of 70 gives 1/70, so a player 35 from the middle lies at 0.5 on the map. A
    // radius of zero or less gives 0, which avoids the division and gathers the dots on the
    // middle.
    scale_ = boundaryRadius > 0.0f ? 1.0f / boundaryRadius : 0.0f;
    GameObject* pictures = mvz::engine().createObject("FieldMapPictures", &gameObject());
    pictures_ = pictures;
    layer("Plate", pictures, PrimitiveType::Box, Vec3(0, kPlateY, 0), Vec3(2.4f, kThin, 2.4f), kPlateColour);
    // The rope is a disc a little wider than the field and just below it, so only a rim of 0.03
    // map units shows.
    layer("Rope", pictures, PrimitiveType::Cylinder, Vec3(0, kRopeY, 0), Vec3(2.06f, kThin, 2.06f), kRopeColour);
    layer("Field", pictures, PrimitiveType::Cylinder, Vec3(0, kFieldY, 0), Vec3(2.0f, kThin, 2.0f), kFieldColour);
    layer("Pitch", pictures, PrimitiveType::Box, Vec3(0, kPitchY, 0),
          Vec3(std::max(0.04f, 2 * L::kPitchHalfWidth * scale_), kThin, 2 * L::kPitchHalfLength * scale_), kPitchColour);
    pictures->setActive(false);
}

void FieldMap::track(GameObject* who, Color colour, float size) {
    GameObject* pictures = pictures_.get();
    // Before build() there is no parent for the dot, so the call adds nothing.
    if (who == nullptr || pictures == nullptr) return;
    const float d = size * 0.1f;
    GameObject* dot = layer(("Dot_" + who->name()).c_str(), pictures, PrimitiveType::Cylinder, Vec3(0, kDotY, 0),
                            Vec3(d, kThin, d), colour);
    dots_.push_back({who, dot});
}

Vec3 FieldMap::centre() const {
    const mvz::Camera* cam = view.get();
    if (cam == nullptr) return transform().position();
    const mvz::Rect whole = cam->viewPixelRect(), shown = cam->pixelRect();
    // World units per pixel at the map's depth.
    const float perPixel =
        whole.height > 0.0f ? 2.0f * kDepth * std::tan(cam->fieldOfView() * 0.5f * mvz::math::kDeg2Rad) / whole.height
                            : 0.0f;
    // Offset in pixels from the middle of the whole picture to the middle of the part that shows.
    // With the whole 400 wide and only its left 300 showing, dx is 150 - 200 = -50, and the map
    // moves 50 pixels left.
    const float dx = (shown.x + shown.width / 2) - (whole.x + whole.width / 2);
    const float dy = (shown.y + shown.height / 2) - (whole.y + whole.height / 2);
    const mvz::Transform& t = cam->transform();
    return t.position() + t.forward() * kDepth + t.right() * (dx * perPixel) + t.up() * (dy * perPixel);
}

Vec3 FieldMap::onMap(Vec3 ground) const {
    const GameObject* pictures = pictures_.get();
    if (pictures == nullptr) return ground;
    // The local scale serves as the world radius, so the map's parents must be unscaled. With
    // radius 9, a map offset of 0.5 becomes 4.5 world units.
    const float r = pictures->transform().localScale().x;
    const Vec3 c = pictures->transform().position();
    return Vec3(c.x + ground.x * scale_ * r, c.y + kDotY * r, c.z + ground.z * scale_ * r);
}

void FieldMap::LateUpdate() {
    GameObject* pictures = pictures_.get();
    const mvz::Camera* cam = view.get();
    if (pictures == nullptr) return;
    const bool on = cam != nullptr && cam->isActiveAndEnabled();
    if (pictures->activeSelf() != on) pictures->setActive(on);
    if (!on) return;

    // The field fills the part of the picture that shows, the plate all of it.
    const mvz::Rect whole = cam->viewPixelRect(), shown = cam->pixelRect();
    // An empty picture keeps the last layout, and the divisions by the height and the radius below
    // never meet zero.
    if (whole.height <= 0.0f || shown.width <= 0.0f || shown.height <= 0.0f) return;
    const float perPixel = 2.0f * kDepth * std::tan(cam->fieldOfView() * 0.5f * mvz::math::kDeg2Rad) / whole.height;
    const float radius = 0.46f * std::min(shown.width, shown.height) * perPixel;
    pictures->transform().setPosition(centre());
    pictures->transform().setLocalScale(Vec3(radius));
    if (GameObject* plate = pictures->findChild("Plate")) {
        // The plate is a child of the scaled parent, so its world size is divided by the radius to
        // cancel that scale.
        plate->transform().setLocalScale(
            Vec3(1.1f * shown.width * perPixel / radius, kThin, 1.1f * shown.height * perPixel / radius));
    }
    for (const Dot& d : dots_) {
        GameObject* who = d.who.get();
        GameObject* dot = d.dot.get();
        if (dot == nullptr) continue;
        // The dot of a player who is gone or inactive is hidden but stays in the list, so it comes
        // back when he does.
        const bool inPlay = who != nullptr && who->activeInHierarchy();
        if (dot->activeSelf() != inPlay) dot->setActive(inPlay);
        if (inPlay) dot->transform().setPosition(onMap(who->transform().position()));
    }
}
