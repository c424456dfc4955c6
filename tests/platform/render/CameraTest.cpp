/*
 * Checks how a camera maps world points to the 960 by 640 screen and back, how viewports are cut
 * at its edges, how scene triangles are built and ordered, and how materials and the sky get their
 * colours. Objects are made through the shared engine, which the fixture resets before and after
 * each test, so cameras and renderers from one test cannot show up in the next. Most expected
 * values come from simple geometry on the screen size set in SetUp, so changing that size changes
 * them too.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Scene3D.h"
#include "platform/resources/Resources.h"

using namespace mvz;

namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine().reset();
        // The screen size is static state shared by every camera, so it is set again for each
        // test; the centre 480, 320 expected below is half of it.
        Camera::setScreenSize(960, 640);
    }
    void TearDown() override { engine().reset(); }

    // The position must be set before lookAt, because the rotation is worked out from where the
    // object stands. The engine owns the object, so the returned pointer is good until the reset
    // in TearDown.
    Camera* camera(const char* tag, Vec3 pos, Vec3 lookAt) {
        GameObject* o = engine().createObject("Cam");
        o->setTag(tag);
        o->transform().setPosition(pos);
        o->transform().lookAt(lookAt);
        return o->addComponent<Camera>();
    }
};

}  // namespace

TEST_F(CameraTest, ProjectionRoundTripsAndCentresTheViewAxis) {
    Camera* cam = camera("MainCamera", {0, 10, -10}, {0, 0, 0});
    Vec3 s = cam->worldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(s.x, 480.0f, 1e-3f);
    EXPECT_NEAR(s.y, 320.0f, 1e-3f);
    // The z of a screen point is its distance in front of the camera: from (0, 10, -10) to the
    // origin that is sqrt(100 + 100), about 14.14.
    EXPECT_NEAR(s.z, std::sqrt(200.0f), 1e-4f);
    for (Vec3 p : {Vec3(3, 1, 2), Vec3(-5, 0, 20), Vec3(0.5f, 4, -2)}) {
        Vec3 sp = cam->worldToScreenPoint(p);
        // Feeding the whole screen point back, z included, is what makes the inverse possible,
        // since x and y alone name a ray and not a point.
        Vec3 back = cam->screenToWorldPoint(sp);
        EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f);
    }
    // y grows upwards on the screen: a point above the target projects higher.
    EXPECT_GT(cam->worldToScreenPoint({0, 2, 0}).y, 320.0f);
    EXPECT_GT(cam->worldToScreenPoint({2, 0, 0}).x, 480.0f);
    Ray r = cam->screenPointToRay({480, 320});
    // Both vectors have length one, so a dot product of 1 means the centre ray runs exactly from
    // the camera towards the origin.
    EXPECT_NEAR(glm::dot(r.direction, glm::normalize(Vec3(0, -10, 10))), 1.0f, 1e-5f);
}

TEST_F(CameraTest, ViewportIsClippedToTheScreenAndCamerasSortByDepth) {
    Camera* main = camera("MainCamera", {0, 5, -20}, {0, 0, 0});
    // Looking exactly straight down would leave the roll about the view axis undefined; the 0.01
    // step in z settles which way is up.
    Camera* inset = camera("Untagged", {0, 30, 0}, {0, 0, 0.01f});
    // The rectangle is in fractions of the screen and ends at 0.79 + 0.3 = 1.09. It starts at
    // 758.4 pixels and is cut at 960, which leaves 201.6 of its 288 pixels.
    inset->setRect(Rect(0.79f, 0.1f, 0.3f, 0.3f));
    inset->setDepth(1);
    main->setDepth(-1);
    Rect px = inset->pixelRect();
    EXPECT_NEAR(px.x, 758.4f, 1e-3f);
    EXPECT_NEAR(px.width, 960.0f - 758.4f, 1e-3f);
    EXPECT_NEAR(px.y, 64.0f, 1e-3f);
    EXPECT_NEAR(px.height, 192.0f, 1e-3f);
    EXPECT_EQ(Camera::main(), main);
    auto all = Camera::allCameras();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], main);
    main->setEnabled(false);
    // The inset is still enabled but is not tagged as the main camera, so it does not step in.
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}

// A viewport that runs past the screen's edge is cut there, not squeezed: the
// picture keeps the whole rectangle's aspect and centre.
TEST_F(CameraTest, AViewportPastTheScreenEdgeIsCutOffNotSqueezed) {
    Camera* inset = camera("Untagged", {0, 30, 0}, {0, 0, 0.01f});
    inset->setRect(Rect(0.79f, 0.1f, 0.3f, 0.3f));
    const Rect whole = inset->viewPixelRect();
    EXPECT_NEAR(whole.x, 758.4f, 1e-3f);
    EXPECT_NEAR(whole.width, 288.0f, 1e-3f);
    EXPECT_NEAR(inset->aspect(), 288.0f / 192.0f, 1e-4f);
    // The point straight below lands in the middle of the whole rectangle,
    // which is still on screen; a point to its right lands past the edge.
    const Vec3 below = inset->worldToScreenPoint({0, 0, 0});
    // The tolerance is wider here because the camera aims at z 0.01, which puts the origin
    // slightly off the view axis.
    EXPECT_NEAR(below.x, 758.4f + 144.0f, 0.2f);
    EXPECT_NEAR(below.y, 64.0f + 96.0f, 0.2f);
    EXPECT_GT(inset->worldToScreenPoint({20, 0, 0}).x, 960.0f);
    const Vec3 back = inset->screenToWorldPoint(below);
    EXPECT_NEAR(glm::distance(back, Vec3(0, 0, 0)), 0.0f, 1e-3f);
}

TEST_F(CameraTest, SceneTrianglesAreClippedAtTheNearPlaneAndSortedFarToNear) {
    Camera* cam = camera("MainCamera", {0, 2, -10}, {0, 0, 0});
    GameObject* ground = engine().createObject("Ground");
    // At this scale the plane reaches far past the camera at z -10, so some of its triangles cross
    // the near plane and must be cut before the perspective divide.
    ground->transform().setLocalScale({100, 1, 100});
    ground->addComponent<MeshRenderer>(PrimitiveType::Plane);
    GameObject* ball = engine().createObject("Ball");
    ball->transform().setPosition({0, 0.5f, 0});
    auto* r = ball->addComponent<MeshRenderer>(PrimitiveType::Sphere);
    r->material().setColor(Color(1, 0, 0, 1));
    std::vector<ScreenTriangle> tris;
    Scene3D::build(*cam, tris);
    ASSERT_FALSE(tris.empty());
    // The ground passes behind the camera: every vertex still lands on a
    // finite position, and flat ground comes first.
    for (const auto& t : tris)
        for (const auto& v : t.v) {
            EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
        }
    EXPECT_EQ(tris.front().layer, 0);
    EXPECT_EQ(tris.back().layer, 1);
    // Depth order is checked between neighbours of layer 1; the flat ground in layer 0 is left out
    // of it.
    for (std::size_t i = 1; i < tris.size(); ++i)
        if (tris[i].layer == 1 && tris[i - 1].layer == 1) {
            EXPECT_GE(tris[i - 1].depth, tris[i].depth);
        }
    // The ball is drawn red around its projected centre.
    Vec3 c = cam->worldToScreenPoint({0, 0.5f, 0});
    bool red = false;
    for (const auto& t : tris)
        if (t.layer == 1 && t.v[0].r > 100 && t.v[0].g == 0) {
            for (const auto& v : t.v)
                if (std::fabs(v.x - c.x) < 40 && std::fabs(v.y - (640 - c.y)) < 40) red = true;
        }
    EXPECT_TRUE(red);
    r->setEnabled(false);
    // The count is saved first because the next build refills the same vector.
    std::size_t before = tris.size();
    Scene3D::build(*cam, tris);
    EXPECT_LT(tris.size(), before);
}

TEST_F(CameraTest, MaterialsAreSharedUntilARendererAsksForItsOwn) {
    GameObject* a = engine().createObject("A");
    GameObject* b = engine().createObject("B");
    auto shared = std::make_shared<Material>(Color(0, 0, 1, 1));
    auto* ra = a->addComponent<MeshRenderer>(PrimitiveType::Box);
    auto* rb = b->addComponent<MeshRenderer>(PrimitiveType::Box);
    ra->setSharedMaterial(shared);
    rb->setSharedMaterial(shared);
    // The change is made after both renderers took the material, so seeing it through rb proves
    // they hold the same object and not copies.
    shared->setTextureOffset("_MainTex", {0.5f, 0.25f});
    EXPECT_EQ(rb->sharedMaterial()->mainTextureOffset(), Vec2(0.5f, 0.25f));
    // Asking for material() gives ra its own copy, and from then on its sharedMaterial() answers
    // that copy while rb keeps the blue one.
    ra->material().setColor(Color(1, 0, 0, 0.5f));
    EXPECT_EQ(rb->sharedMaterial()->color(), Color(0, 0, 1, 1));
    EXPECT_EQ(ra->sharedMaterial()->color(), Color(1, 0, 0, 0.5f));
    renderSettings().setSkyColor(Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(renderSettings().skyColor(), Color(0.1f, 0.2f, 0.3f, 1));

    // A kit texture gives the flat view its colour; clearing it restores the colour.
    resources().registerTexturePath("Kits/Blue");
    Material kit(Color(1, 1, 0.5f, 1));
    kit.setMainTexture("Kits/Blue");
    ASSERT_TRUE(kit.mainTexture());
    Rgba8 p = Resources::placeholderColour("Kits/Blue");
    // The material's colour multiplies the texture's colour: a texture blue of 128 would give 0.5
    // * 128 / 255, about 0.251.
    EXPECT_NEAR(kit.flatColor().b, 0.5f * p.b / 255.0f, 1e-4f);
    kit.setMainTexture("");
    EXPECT_EQ(kit.flatColor(), Color(1, 1, 0.5f, 1));
    EXPECT_EQ(kit.mainTexturePath(), "");
}

TEST_F(CameraTest, SkyMaterialFromAPathTakesItsTextureColourUntilTheSceneGoes) {
    resources().registerTexturePath("SkyBox/Test Sky");
    renderSettings().setSkyMaterialPath("SkyBox/Test Sky");
    Rgba8 p = Resources::placeholderColour("SkyBox/Test Sky");
    Color c = renderSettings().skyColor();
    EXPECT_NEAR(c.r, p.r / 255.0f, 1e-4f);
    EXPECT_NEAR(c.g, p.g / 255.0f, 1e-4f);
    EXPECT_NEAR(c.b, p.b / 255.0f, 1e-4f);
    // Unloading the scene drops the sky material, so the next scene starts from the default
    // colour.
    renderSettings().beforeSceneUnload();
    EXPECT_EQ(renderSettings().skyColor(), RenderSettings::kDefaultSky);
}
