#pragma once
// Small steps the match scene's builders share: an object at a place, a
// coloured primitive, and a lookup that finds switched-off objects too.

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/render/MeshRenderer.h"

namespace sceneobjects {

// A new empty object at world position `pos`, under `parent` when given.
mvz::GameObject* object(const std::string& name, mvz::Vec3 pos = mvz::Vec3(0.0f), mvz::GameObject* parent = nullptr);
// An object drawn as a primitive of `scale` in one flat colour.
mvz::GameObject* shape(const std::string& name, mvz::PrimitiveType type, mvz::Vec3 pos, mvz::Vec3 scale, mvz::Color c,
                       mvz::GameObject* parent = nullptr);
// The scene object called `name`, active or not; null when there is none.
mvz::GameObject* find(const char* name);

}  // namespace sceneobjects
