// A camera's build keeps the triangles of the renderers that did not change
// since its last build, the camera still: after each change the triangles
// are those a new camera of the same settings builds. A moving camera keeps
// each unchanged renderer's shape in the world: its triangles are those of a
// build from nothing.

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

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numeric>
#include <random>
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


// Every step the camera moves (now and then it stays, or zooms) while one
// renderer moves, turns, grows, is recoloured, changes its mesh, hides or
// shows, appears or goes: the kept build equals one from nothing.
TEST_F(Scene3DTest, AMovingCameraBuildsWhatABuildFromNothingDoes) {
    GameObject* camObject = engine().findWithTag("MainCamera");
    ASSERT_NE(camObject, nullptr);
    Camera& cam = *camObject->getComponent<Camera>();
    std::vector<GameObject*> objects;
    for (MeshRenderer* r : MeshRenderer::all()) objects.push_back(&r->gameObject());
    ASSERT_GT(objects.size(), 10u);
    std::mt19937 rng(20261228);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto any = [&](size_t n) { return size_t(rng() % n); };
    const Vec3 home = cam.transform().position();
    const Vec3 facing = cam.transform().eulerAngles();
    const float fov = cam.fieldOfView();
    const PrimitiveType meshes[] = {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder,
                                    PrimitiveType::Box, PrimitiveType::Plane};
    std::vector<ScreenTriangle> kept, afresh;
    int added = 0;
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE(step);
        if (step % 7 != 6) {
            // Near and far, so the round shapes change their detail too.
            cam.transform().setPosition(home + Vec3(uniform(-3.0f, 3.0f), uniform(-1.0f, 3.0f), uniform(-4.0f, 16.0f)));
            cam.transform().setEulerAngles(facing + Vec3(uniform(-8.0f, 8.0f), uniform(-25.0f, 25.0f), 0.0f));
        }
        if (step % 23 == 22) cam.setFieldOfView(fov * uniform(0.5f, 1.2f));
        GameObject* o = objects[any(objects.size())];
        MeshRenderer* r = o->getComponent<MeshRenderer>();
        switch (step % 2 ? rng() % 9 : 9) {
            case 0: o->transform().setPosition(o->transform().position() + Vec3(uniform(-1, 1), uniform(-0.5f, 0.5f), uniform(-1, 1))); break;
            case 1: o->transform().setEulerAngles(Vec3(uniform(-30, 30), uniform(0, 360), 0.0f)); break;
            case 2: o->transform().setLocalScale(o->transform().localScale() * uniform(0.6f, 1.6f)); break;
            case 3: r->sharedMaterial()->setColor(Color(uniform(0, 1), uniform(0, 1), uniform(0, 1), uniform(0.3f, 1))); break;
            case 4: r->setMesh(meshes[any(5)]); break;
            case 5: o->setActive(!o->activeSelf()); break;
            case 6: r->setEnabled(!r->enabled()); break;
            case 7: {
                GameObject* n = engine().createObject("Added");
                n->transform().setPosition(Vec3(uniform(-5, 5), uniform(0, 2), uniform(-10, 10)));
                n->transform().setLocalScale(Vec3(uniform(0.2f, 3), uniform(0.2f, 3), uniform(0.2f, 3)));
                n->addComponent<MeshRenderer>(meshes[any(5)])->setSharedMaterial(
                    std::make_shared<Material>(Color(uniform(0, 1), uniform(0, 1), uniform(0, 1), 1.0f)));
                objects.push_back(n);
                ++added;
                break;
            }
            case 8:
                if (objects.size() > 10) {
                    engine().destroy(o);
                    std::erase(objects, o);
                }
                break;
            default: break;  // only the camera
        }
        Scene3D::build(cam, kept);
        Scene3D::buildAfresh(cam, afresh);
        ASSERT_FALSE(afresh.empty());
        ASSERT_TRUE(kept == afresh);
    }
    EXPECT_GT(added, 5);
}

// The drawing order is the stable order of layer, then a flat triangle's
// height, then depth far to near, whatever the values: lists at random with
// many equal places, both zeros, infinities, values not a number and other
// layers.
TEST(Scene3DOrderTest, DrawOrderIsTheStableOrderOfLayerHeightAndDepth) {
    std::mt19937 rng(23);
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    const float odd[] = {0.0f, -0.0f, 1.0f / 0.0f, -1.0f / 0.0f, 1e-42f, -1e-42f, 3.5f, -3.5f, 1e30f};
    auto value = [&](bool nan) {
        switch (pick(4)) {
            case 0: return odd[pick(int(std::size(odd)))];
            case 1: return nan && pick(20) == 0 ? std::nanf("") : float(pick(5));
            default: return float(pick(2000000) - 1000000) / 1000.0f;
        }
    };
    std::vector<ScreenTriangle> tris;
    std::vector<std::uint32_t> order, expected;
    for (int i = 0; i < 3000; ++i) {
        SCOPED_TRACE(i);
        const bool odder = i % 10 == 9;  // values not a number, another layer
        tris.resize(size_t(pick(i % 3 == 0 ? 8 : 700)));
        for (ScreenTriangle& t : tris) {
            t.layer = odder && pick(50) == 0 ? 2 : pick(3) == 0 ? 0 : 1;
            t.height = value(odder);
            t.depth = value(odder);
        }
        expected.resize(tris.size());
        std::iota(expected.begin(), expected.end(), std::uint32_t(0));
        std::stable_sort(expected.begin(), expected.end(), [&](std::uint32_t a, std::uint32_t b) {
            const ScreenTriangle &x = tris[a], &y = tris[b];
            if (x.layer != y.layer) return x.layer < y.layer;
            if (x.layer == 0 && x.height != y.height) return x.height < y.height;
            return x.depth > y.depth;
        });
        Scene3D::drawOrder(tris, order);
        ASSERT_EQ(order, expected);
    }
}

}  // namespace
}  // namespace mvz
