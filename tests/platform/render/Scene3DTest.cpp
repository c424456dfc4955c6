// A camera's build keeps the triangles of the renderers that did not change
// since its last build, the camera still: after each change the triangles
// are those a new camera of the same settings builds.

#include "platform/render/Scene3D.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PlatformDemo.h"

#include <gtest/gtest.h>

#include "tests/support/PlatformDemoScene.h"

#include <functional>
#include <memory>
#include <vector>

namespace mvz {
namespace {

class Scene3DTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(loadPlatformDemo());
        Camera::setScreenSize(960, 640);
        engine().runFrames(20);  // the ball in flight
    }
    void TearDown() override { engine().reset(); }

    // The camera's triangles as a camera of the same settings, new (each
    // stays till the end, so none takes the address of another), builds
    // them with nothing kept.
    std::vector<ScreenTriangle> fresh(const Camera& cam) {
        GameObject* o = engine().createObject("Fresh");
        o->transform().setPosition(cam.transform().position());
        o->transform().setRotation(cam.transform().rotation());
        auto* c = o->addComponent<Camera>();
        c->setFieldOfView(cam.fieldOfView());
        c->setNearClipPlane(cam.nearClipPlane());
        c->setFarClipPlane(cam.farClipPlane());
        c->setRect(cam.rect());
        std::vector<ScreenTriangle> tris;
        Scene3D::build(*c, tris);
        return tris;
    }
};

TEST_F(Scene3DTest, KeptTrianglesAreThoseOfAFreshBuild) {
    GameObject* camObject = engine().findWithTag("MainCamera");
    ASSERT_NE(camObject, nullptr);
    Camera& cam = *camObject->getComponent<Camera>();
    GameObject* ball = engine().find("Ball");
    GameObject* striker = engine().find("Striker");
    ASSERT_NE(ball, nullptr);
    ASSERT_NE(striker, nullptr);
    auto* ballRenderer = ball->getComponent<MeshRenderer>();
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Step> steps = {
        {"nothing", [] {}},
        {"the ball moved", [&] { ball->transform().setPosition(ball->transform().position() + Vec3(0.2f, 0.1f, 0.5f)); }},
        {"the ball recoloured", [&] { ballRenderer->sharedMaterial()->setColor(Color(0.1f, 0.9f, 0.2f, 1.0f)); }},
        {"the ball see-through", [&] { ballRenderer->sharedMaterial()->setColor(Color(0.1f, 0.9f, 0.2f, 0.5f)); }},
        {"the ball bigger", [&] { ball->transform().setLocalScale(ball->transform().localScale() * 3.0f); }},
        {"the ball a box", [&] { ballRenderer->setMesh(PrimitiveType::Box); }},
        {"the striker turned", [&] { striker->transform().setEulerAngles(Vec3(0.0f, 40.0f, 0.0f)); }},
        {"the striker hidden", [&] { striker->setActive(false); }},
        {"a box added", [&] {
             GameObject* o = engine().createObject("Added");
             o->transform().setPosition(Vec3(1.0f, 1.0f, -5.0f));
             o->addComponent<MeshRenderer>(PrimitiveType::Box)->setSharedMaterial(
                 std::make_shared<Material>(Color(0.9f, 0.1f, 0.1f, 1.0f)));
         }},
        {"the striker back", [&] { striker->setActive(true); }},
        {"the camera turned", [&] { cam.transform().setEulerAngles(cam.transform().eulerAngles() + Vec3(0.0f, 3.0f, 0.0f)); }},
        {"the camera zoomed", [&] { cam.setFieldOfView(cam.fieldOfView() * 0.8f); }},
    };
    std::vector<ScreenTriangle> kept;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        Scene3D::build(cam, kept);
        s.change();
        Scene3D::build(cam, kept);
        ASSERT_FALSE(kept.empty());
        EXPECT_TRUE(kept == fresh(cam));
    }
}

}  // namespace
}  // namespace mvz
