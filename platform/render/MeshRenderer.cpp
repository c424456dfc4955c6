#include "platform/render/MeshRenderer.h"

#include <algorithm>

namespace mvz {
namespace {
std::vector<MeshRenderer*>& registry() {
    static std::vector<MeshRenderer*> r;
    return r;
}
}  // namespace

MeshRenderer::MeshRenderer(PrimitiveType mesh)
    : mesh_(mesh), material_(std::make_shared<Material>()) {}

MeshRenderer::~MeshRenderer() { OnDestroy(); }

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> m) {
    material_ = m ? std::move(m) : std::make_shared<Material>();
    ownMaterial_ = false;
}

Material& MeshRenderer::material() {
    if (!ownMaterial_) {
        material_ = std::make_shared<Material>(*material_);
        ownMaterial_ = true;
    }
    return *material_;
}

const std::vector<MeshRenderer*>& MeshRenderer::all() { return registry(); }

void MeshRenderer::Awake() {
    auto& r = registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void MeshRenderer::OnDestroy() {
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

}  // namespace mvz
