/*
 * Keeps the list of live renderers through Registry, and copies a shared material when material()
 * is first called, so edits made through it leave other renderers alone.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/Registry.h"

namespace mvz {

MeshRenderer::MeshRenderer(PrimitiveType mesh)
    : mesh_(mesh), material_(std::make_shared<Material>()) {}

MeshRenderer::~MeshRenderer() { OnDestroy(); }

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> m) {
    // Null becomes a fresh default material, since material() dereferences material_ unchecked.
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

const std::vector<MeshRenderer*>& MeshRenderer::all() { return Registry<MeshRenderer>::all(); }

void MeshRenderer::Awake() { Registry<MeshRenderer>::add(this); }

void MeshRenderer::OnDestroy() { Registry<MeshRenderer>::remove(this); }

}  // namespace mvz
