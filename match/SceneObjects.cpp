/*
 * Builds scene objects in layers: a shape is a placed object that is then given a scale and a mesh
 * renderer.
 */
#include "match/SceneObjects.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"

namespace sceneobjects {

mvz::GameObject* object(const std::string& name, mvz::Vec3 pos, mvz::GameObject* parent) {
    mvz::GameObject* o = mvz::engine().createObject(name, parent);
    o->transform().setPosition(pos);
    return o;
}

mvz::GameObject* shape(const std::string& name, mvz::PrimitiveType type, mvz::Vec3 pos, mvz::Vec3 scale, mvz::Color c,
                       mvz::GameObject* parent) {
    mvz::GameObject* o = object(name, pos, parent);
    o->transform().setLocalScale(scale);
    // Each shape gets a material of its own, so changing the colour of one leaves the others as
    // they are.
    o->addComponent<mvz::MeshRenderer>(type)->setSharedMaterial(std::make_shared<mvz::Material>(c));
    return o;
}

mvz::GameObject* find(const char* name) { return mvz::engine().findIncludingInactive(name); }

}  // namespace sceneobjects
