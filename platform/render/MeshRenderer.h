#pragma once
// Draws one primitive shape with a material. Unit sizes before scaling:
// Plane 1 x 1 in local x/z facing +y, Box a unit cube, Sphere diameter 1,
// Capsule and Cylinder height 2 and diameter 1 along local y. Drawn while the
// component is enabled and its object active.

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace mvz {

enum class PrimitiveType { Plane, Box, Sphere, Capsule, Cylinder };

class MeshRenderer : public Component {
public:
    explicit MeshRenderer(PrimitiveType mesh = PrimitiveType::Box);
    ~MeshRenderer() override;

    PrimitiveType mesh() const { return mesh_; }
    void setMesh(PrimitiveType m) { mesh_ = m; }

    // The shared material (may be used by several renderers).
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void setSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own material: copied from the shared one on first use.
    Material& material();

    static const std::vector<MeshRenderer*>& all();

    void Awake() override;
    void OnDestroy() override;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<MeshRenderer>(*this);
    }
    // A copy shares the shared material, and gets its own copy of an own one.
    MeshRenderer(const MeshRenderer& o)
        : Component(o), mesh_(o.mesh_),
          material_(o.ownMaterial_ ? std::make_shared<Material>(*o.material_) : o.material_),
          ownMaterial_(o.ownMaterial_) {}

private:
    PrimitiveType mesh_;
    std::shared_ptr<Material> material_;
    bool ownMaterial_ = false;
};

}  // namespace mvz
