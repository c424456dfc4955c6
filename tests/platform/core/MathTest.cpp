// The maths conventions, helpers and the transform.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "tests/platform/core/CoreFixture.h"

using namespace mvz;
using coretest::CoreTest;

namespace {

// Pins down the maths conventions with worked numbers, then checks that transforms in a running
// engine obey them. Angles are given in degrees, turned into quaternions or matrices, applied to
// vectors and compared one component at a time within a small tolerance. The MathTest cases call
// free functions and need no engine. The CoreTest cases build objects through the fixture's
// engine, change them step by step and read the world pose back, so their statements depend on the
// order they stand in.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// The product is y * x * z, so the z turn acts on a vector first. For pitch 90 and heading 180
// that is (0, 1, 0, w 0) * (0.7071, 0, 0, w 0.7071), giving y = 0.7071 and z = -0.7071. The
// opposite order would flip the sign of z.
TEST(MathTest, EulerToQuaternionFollowsZThenXThenY) {
  Quat q = math::euler(90, 180, 0);
  EXPECT_NEAR(q.x, 0.0f, 1e-5f);
  EXPECT_NEAR(q.y, 0.7071068f, 1e-5f);
  EXPECT_NEAR(q.z, -0.7071068f, 1e-5f);
  EXPECT_NEAR(q.w, 0.0f, 1e-5f);
  // A positive turn about +y takes +z towards +x.
  expectNear(math::euler(0, 90, 0) * Vec3(0, 0, 1), {1, 0, 0});
  // Positive pitch looks down.
  expectNear(math::euler(90, 0, 0) * Vec3(0, 0, 1), {0, -1, 0});
}

TEST(MathTest, ForwardFormulaAndEulerRoundTrip) {
  for (Vec3 e : {Vec3(0, 0, 0), Vec3(30, 45, 0), Vec3(10, 200, 35), Vec3(350, 90, 10),
                 Vec3(60, 300, 250)}) {
    Quat q = math::euler(e);
    // Roll turns about z before the other two, so it leaves +z where it is. That is why forward()
    // needs just pitch and heading.
    expectNear(q * Vec3(0, 0, 1), math::forward(e.x, e.y));
    float p = e.x * math::kDeg2Rad, h = e.y * math::kDeg2Rad;
    // For pitch 30 and heading 45 this gives about (0.612, -0.5, 0.612).
    expectNear(math::forward(e.x, e.y),
               {std::cos(p) * std::sin(h), -std::sin(p), std::cos(p) * std::cos(h)});
    Vec3 back = math::eulerAngles(q);
    // Compares rotations, not angle triples, because different triples can name one rotation: a
    // pitch of 350 equals one of -10.
    EXPECT_LT(math::angle(math::euler(back), q), 0.05f) << e.x << "," << e.y << "," << e.z;
    EXPECT_GE(back.y, 0.0f);
    EXPECT_LT(back.y, 360.0f);
  }
  expectNear(math::eulerAngles(math::euler(30, 45, 20)), {30, 45, 20}, 1e-3f);
}

TEST(MathTest, ScalarHelpers) {
  EXPECT_EQ(math::moveTowards(0.0f, 1.0f, 0.3f), 0.3f);
  EXPECT_EQ(math::moveTowards(0.9f, 1.0f, 0.3f), 1.0f);  // lands exactly
  // The step of 5 exceeds the distance of 1, so the result stops at the target.
  EXPECT_EQ(math::moveTowards(Vec3(0), Vec3(0, 0, 1), 5.0f), Vec3(0, 0, 1));
  // The factor is clamped to 0..1; unclamped, 1.5 would give 15.
  EXPECT_EQ(math::lerp(0.0f, 10.0f, 1.5f), 10.0f);
  EXPECT_EQ(math::lerp(0.0f, 10.0f, -1.0f), 0.0f);
  // Takes the short way round: 350 to 10 is +20, half of that is 10, and the sum stays 360 instead
  // of wrapping to 0.
  EXPECT_NEAR(math::lerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
  EXPECT_NEAR(math::deltaAngle(10.0f, 350.0f), -20.0f, 1e-4f);
  EXPECT_NEAR(math::angle(Vec3(1, 0, 0), Vec3(0, 0, 1)), 90.0f, 1e-4f);
  // A zero vector has no direction; the answer is 0, not NaN.
  EXPECT_EQ(math::angle(Vec3(0), Vec3(0, 0, 1)), 0.0f);
  EXPECT_TRUE(math::approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(math::approximately(1.0f, 1.001f));
  // Plain std::ceil gives -0 here. EXPECT_EQ treats -0 and 0 as equal, so the sign bit is tested
  // directly.
  EXPECT_FALSE(std::signbit(math::ceil(-0.5f)));
  EXPECT_EQ(math::ceil(1.2f), 2.0f);
  struct Round {
    float in, out;
  };
  // Exact halves go to the even neighbour, so 1.5 and 2.5 both become 2; other values go to the
  // nearest integer.
  for (Round r : {Round{0.5f, 0}, Round{1.5f, 2}, Round{2.5f, 2}, Round{-2.5f, -2},
                  Round{2.6f, 3}, Round{-0.4f, 0}})
    EXPECT_EQ(math::roundHalfEven(r.in), r.out) << r.in;
  EXPECT_FALSE(std::signbit(math::roundHalfEven(-0.4f)));
  EXPECT_EQ(math::roundToInt(3.5f), 4);
  EXPECT_EQ(math::truncToInt(-2.7f), -2);
  EXPECT_EQ(math::truncToInt(2.7f), 2);
  // Casting NaN or an out-of-range float to int is undefined in C++, so the helper has to define
  // both: NaN becomes 0 and 1e20 stops at the largest int.
  EXPECT_EQ(math::truncToInt(NAN), 0);
  EXPECT_EQ(math::truncToInt(1e20f), INT32_MAX);
  // The result lies in 0..3 even for negative input: -1 + 3 = 2, where std::fmod would return -1.
  EXPECT_NEAR(math::repeat(-1.0f, 3.0f), 2.0f, 1e-6f);
  EXPECT_NEAR(math::repeat(7.5f, 3.0f), 1.5f, 1e-6f);
}

TEST(MathTest, RectContainsIsInclusiveAtMinExclusiveAtMax) {
  // The arguments are x, y, width and height, so the rectangle spans x 10 to 40 and y 20 to 60.
  Rect r(10, 20, 30, 40);
  EXPECT_TRUE(r.contains({10, 20}));
  EXPECT_TRUE(r.contains({39.99f, 59.99f}));
  EXPECT_FALSE(r.contains({40, 30}));
  EXPECT_FALSE(r.contains({20, 60}));
  EXPECT_FALSE(r.contains({9.99f, 30}));
}

TEST(MathTest, TrsAndInverse) {
  Mat4 m = math::trs({1, 2, 3}, math::euler(0, 90, 0), {2, 2, 2});
  // Scale acts first, then rotation, then translation: (0, 0, 1) becomes (0, 0, 2), then (2, 0,
  // 0), then (3, 2, 3).
  expectNear(math::transformPoint(m, {0, 0, 1}), {3, 2, 3});
  expectNear(math::transformPoint(math::inverse(m), {3, 2, 3}), {0, 0, 1});
}

TEST_F(CoreTest, ReparentKeepsTheWorldPose) {
  GameObject* parent = eng().createObject("parent");
  parent->transform().setPosition({5, 0, 0});
  parent->transform().setEulerAngles({0, 90, 0});
  parent->transform().setLocalScale({2, 2, 2});
  GameObject* obj = eng().createObject("obj");
  obj->transform().setPosition({1, 2, 3});
  obj->transform().setEulerAngles({10, 20, 0});
  Vec3 fwd = obj->transform().forward();

  EXPECT_TRUE(obj->transform().setParent(&parent->transform()));
  expectNear(obj->transform().position(), {1, 2, 3});
  expectNear(obj->transform().forward(), fwd);
  expectNear(obj->transform().lossyScale(), {1, 1, 1});
  // The parent scales by 2, so a local scale of 0.5 is what keeps the world scale at 1.
  expectNear(obj->transform().localScale(), {0.5f, 0.5f, 0.5f});

  EXPECT_FALSE(parent->transform().setParent(&obj->transform()));  // no cycles
  obj->transform().setParent(nullptr);
  expectNear(obj->transform().position(), {1, 2, 3});

  obj->transform().setParent(&parent->transform(), false);  // keeps the local pose
  expectNear(obj->transform().localPosition(), {1, 2, 3});
  // The local (1, 2, 3) is scaled to (2, 4, 6), turned to (6, 4, -2) and moved to (11, 4, -2).
  expectNear(obj->transform().position(), parent->transform().transformPoint({1, 2, 3}));
  expectNear(obj->transform().inverseTransformPoint(obj->transform().transformPoint({4, 5, 6})),
             {4, 5, 6});
}

// A world pose read once is kept; each change above it, or of it, shows at
// the next read exactly as a pose worked out afresh would.
TEST_F(CoreTest, WorldPosesFollowEveryChangeAboveThem) {
  GameObject* root = eng().createObject("root");
  GameObject* mid = eng().createObject("mid", root);
  GameObject* leaf = eng().createObject("leaf", mid);
  GameObject* other = eng().createObject("other");
  leaf->transform().setLocalPosition({1, 0, 0});
  other->transform().setPosition({0, 10, 0});
  Transform& t = leaf->transform();
  // The pose of the leaf as worked out from its chain of local poses.
  auto fresh = [&] {
    Mat4 m(1.0f);
    std::vector<const Transform*> chain;
    // Inserting at the front puts the root first, so the product below applies the leaf's own pose
    // first and the root's last.
    for (const Transform* x = &t; x; x = x->parent()) chain.insert(chain.begin(), x);
    for (const Transform* x : chain) m = m * math::trs(x->localPosition(), x->localRotation(), x->localScale());
    return m;
  };
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  // The steps build on each other: each one changes the hierarchy left by those before it.
  const Step steps[] = {
      {"root moved", [&] { root->transform().setPosition({0, 0, 5}); }},
      {"root turned in its own frame", [&] { root->transform().rotate(Vec3(0, 90, 0)); }},
      {"root scaled", [&] { root->transform().setLocalScale({2, 2, 2}); }},
      {"mid turned", [&] { mid->transform().setLocalEulerAngles({0, 0, 45}); }},
      {"mid under another parent", [&] { mid->transform().setParent(&other->transform(), false); }},
      {"the new parent moved", [&] { other->transform().translate({3, 0, 0}, Space::World); }},
      {"mid made a root", [&] { mid->transform().setParent(nullptr, false); }},
      {"leaf moved itself", [&] { t.setLocalPosition({0, 2, 0}); }},
  };
  // The reads before each change fill the kept values. Without them a stale pose could go
  // unnoticed, as the first read would work it out anyway.
  for (const Step& s : steps) {
    (void)t.position(), (void)t.rotation(), (void)t.lossyScale(), (void)t.worldToLocalMatrix();
    s.change();
    const Mat4 want = fresh();
    // Exact equality, with no tolerance: the kept matrix must come from the same products in the
    // same order.
    EXPECT_EQ(t.localToWorldMatrix(), want) << s.what;
    EXPECT_EQ(t.worldToLocalMatrix(), glm::inverse(want)) << s.what;
    expectNear(t.position(), Vec3(want[3]));
    // With w = 0 the translation drops out, and normalizing removes the scale.
    expectNear(t.forward(), glm::normalize(Vec3(want * glm::vec4(0, 0, 1, 0))));
    Vec3 scale(1.0f);
    for (const Transform* x = &t; x; x = x->parent()) scale *= x->localScale();
    expectNear(t.lossyScale(), scale);
  }
}

TEST_F(CoreTest, TransformMovesInItsOwnFrameAndLooksAt) {
  GameObject* o = eng().createObject("cam");
  o->transform().setEulerAngles({0, 90, 0});
  o->transform().translate({0, 0, 2});  // along its own forward, +x
  expectNear(o->transform().position(), {2, 0, 0});
  o->transform().translate({0, 1, 0}, Space::World);
  expectNear(o->transform().position(), {2, 1, 0});
  o->transform().lookAt(Vec3(2, 1, 10));
  expectNear(o->transform().forward(), {0, 0, 1});
  // The target is straight below, so the view direction is parallel to the y axis and gives no
  // heading; the pitch must still come out as 90.
  o->transform().lookAt(Vec3(2, -9, 0));
  expectNear(o->transform().forward(), {0, -1, 0});
  EXPECT_NEAR(o->transform().eulerAngles().x, 90.0f, 1e-3f);
}

TEST_F(CoreTest, DeactivatingAParentHidesTheSubtreeAndReparentingFollows) {
  auto* p = eng().createObject("p");
  auto* c = recorder("c");
  p->setActive(false);
  c->transform().setParent(&p->transform());
  EXPECT_FALSE(c->gameObject().activeInHierarchy());
  c->transform().setParent(nullptr);
  EXPECT_TRUE(c->gameObject().activeInHierarchy());
  // Awake appears once, while OnDisable and OnEnable follow the parent's state although the
  // child's own flag was not touched.
  EXPECT_EQ(coretest::events(), (std::vector<std::string>{"c:Awake", "c:OnEnable", "c:OnDisable",
                                                          "c:OnEnable"}));
}

}  // namespace
