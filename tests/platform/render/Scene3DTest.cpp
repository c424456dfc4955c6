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

// The plain drawing order: a stable sort of layer, then a flat triangle's
// height, then depth far to near.
std::vector<std::uint32_t> stableOrder(const std::vector<ScreenTriangle>& tris) {
    std::vector<std::uint32_t> order(tris.size());
    std::iota(order.begin(), order.end(), std::uint32_t(0));
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const ScreenTriangle &x = tris[a], &y = tris[b];
        if (x.layer != y.layer) return x.layer < y.layer;
        if (x.layer == 0 && x.height != y.height) return x.height < y.height;
        return x.depth > y.depth;
    });
    return order;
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
        expected = stableOrder(tris);
        Scene3D::drawOrder(tris, order);
        ASSERT_EQ(order, expected);
    }
}

// With a guess at the order, the drawing order is still the stable one,
// whatever the guess: none, the order itself, the order of the list a step
// before (depths nudged, as a moving camera's), a few places swapped, its
// two halves swapped, the order turned round, any order, or one with places repeated, out of range
// or left out. Lists at random, nearly in order and in reverse, with equal
// places, equal heights in the flat layer, both zeros and infinities; now
// and then values not a number and another layer.
TEST(Scene3DOrderTest, AGuessedOrderGivesTheStableOrder) {
    std::mt19937 rng(1228);
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    const float odd[] = {0.0f, -0.0f, 1.0f / 0.0f, -1.0f / 0.0f, 1e-42f, -1e-42f, 2.0f, -2.0f};
    struct Guess {
        const char* what;
        std::function<std::vector<std::uint32_t>(const std::vector<std::uint32_t>& now,
                                                 const std::vector<std::uint32_t>& before)>
            make;
    };
    const std::vector<Guess> guesses = {
        {"the order itself", [](const auto& now, const auto&) { return now; }},
        {"the order a step before", [](const auto&, const auto& before) { return before; }},
        {"a few places swapped",
         [&](const auto& now, const auto&) {
             auto g = now;
             for (size_t k = 0; k < g.size() / 20 + 1 && g.size() > 1; ++k) {
                 const size_t i = size_t(pick(int(g.size()))), j = std::min(g.size() - 1, i + size_t(pick(4)));
                 std::swap(g[i], g[j]);
             }
             return g;
         }},
        {"its two halves swapped",  // each place near, the whole far
         [](const auto& now, const auto&) {
             auto g = now;
             std::rotate(g.begin(), g.begin() + std::ptrdiff_t(g.size() / 2), g.end());
             return g;
         }},
        {"the order turned round", [](const auto& now, const auto&) { return std::vector(now.rbegin(), now.rend()); }},
        {"any order",
         [&](const auto& now, const auto&) {
             auto g = now;
             std::shuffle(g.begin(), g.end(), rng);
             return g;
         }},
        {"places repeated, out of range, left out",
         [&](const auto& now, const auto&) {
             std::vector<std::uint32_t> g;
             for (const std::uint32_t i : now) {
                 if (pick(8) == 0) continue;
                 g.push_back(i);
                 if (pick(8) == 0) g.push_back(i);
                 if (pick(16) == 0) g.push_back(std::uint32_t(now.size() + size_t(pick(3))));
                 if (pick(64) == 0) g.push_back(0x80000000u + i);
             }
             return g;
         }},
    };
    std::vector<ScreenTriangle> tris, before;
    std::vector<std::uint32_t> order;
    for (int i = 0; i < 1500; ++i) {
        SCOPED_TRACE(i);
        const bool odder = i % 10 == 9;  // values not a number, another layer
        const int heights = 1 + pick(6);  // the flat layer's few heights
        const size_t n = size_t(pick(i % 4 == 0 ? 10 : 1500));
        before.resize(n);
        for (ScreenTriangle& t : before) {
            t.layer = odder && pick(40) == 0 ? 2 : pick(4) == 0 ? 0 : 1;
            t.height = pick(10) == 0 ? odd[pick(int(std::size(odd)))] : float(pick(heights)) * 0.25f;
            switch (pick(5)) {
                case 0: t.depth = odd[pick(int(std::size(odd)))]; break;
                case 1: t.depth = float(pick(8)); break;  // many equal
                default: t.depth = float(pick(2000000)) / 1000.0f;
            }
            if (odder && pick(30) == 0) (pick(2) ? t.depth : t.height) = std::nanf("");
        }
        // The list nearly in the drawing order, or in reverse.
        if (i % 3 != 0) {
            const std::vector<std::uint32_t> sorted = stableOrder(before);
            std::vector<ScreenTriangle> put;
            for (const std::uint32_t k : sorted) put.push_back(before[k]);
            if (i % 3 == 2) std::reverse(put.begin(), put.end());
            for (size_t k = 0; k < n / 50 && n > 1; ++k) std::swap(put[size_t(pick(int(n)))], put[size_t(pick(int(n)))]);
            before = put;
        }
        // A step on: the depths nudged.
        tris = before;
        for (ScreenTriangle& t : tris)
            if (pick(3) == 0 && std::isfinite(t.depth)) t.depth += float(pick(5) - 2) * 0.001f;
        const std::vector<std::uint32_t> expected = stableOrder(tris), then = stableOrder(before);
        Scene3D::drawOrder(tris, order);
        ASSERT_EQ(order, expected) << "no guess";
        for (const Guess& g : guesses) {
            const std::vector<std::uint32_t> guess = g.make(expected, then);
            Scene3D::drawOrder(tris, order, &guess);
            ASSERT_EQ(order, expected) << g.what;
        }
    }
}

}  // namespace
}  // namespace mvz
