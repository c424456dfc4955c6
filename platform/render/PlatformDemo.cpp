/*
 * Lays out a cricket field as a scene and bowls one ball down it. The registration function hands
 * build to the engine, and build makes every object, mostly through shape, which player and stumps
 * also use. After that two small components act: one gives the ball its velocity at the start, the
 * other moves and resizes the shadow from the ball's position. The pitch runs along z, with the
 * bowler at the negative end and the striker at the positive one, and y = 0 is the ground.
 */
#include "platform/render/PlatformDemo.h"

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ScreenText.h"
#include "platform/render/TextMesh.h"

namespace mvz {
namespace {

namespace ps = physics_settings;

constexpr float kPitchHalf = 11.0f;
constexpr float kStumpsZ = 10.0f;
constexpr float kBoundary = 60.0f;
constexpr Color kBatting{0.15f, 0.3f, 0.85f, 1.0f};
constexpr Color kFielding{1.0f, 0.8f, 0.1f, 1.0f};

// Launches the ball from the bowler's hand on its first step.
class DemoBall : public Component {
public:
    void Start() override {
        // Mostly along +z: from the release at z = -9.5 to the far stumps at z = 10 is 19.5 units,
        // about a second at this speed before drag and bounce.
        if (auto* rb = getComponent<Rigidbody>()) rb->setVelocity(Vec3(0.15f, -2.0f, 19.0f));
    }
};

// Keeps a flat shadow under the ball, smaller as the ball rises.
class DemoShadow : public Component {
public:
    Handle<GameObject> ball;
    void LateUpdate() override {
        GameObject* b = ball.get();
        // Without a ball the shadow stays where it last was.
        if (!b) return;
        Vec3 p = b->transform().position();
        // Loses 0.05 of width for each unit of height: 0.445 at the release height of 2.1, and the
        // floor of 0.2 from height 7 upwards.
        float s = std::max(0.2f, 0.55f - 0.05f * p.y);
        // Flat shapes are drawn in order of their centre height, so 0.022 puts the shadow over the
        // pitch (0.01) and under the crease lines (0.024). Keep these heights in that order.
        transform().setPosition(Vec3(p.x, 0.022f, p.z));
        transform().setLocalScale(Vec3(s, 0.004f, s));
    }
};

GameObject* shape(const std::string& name, PrimitiveType type, Vec3 pos, Vec3 scale, Color c) {
    GameObject* o = engine().createObject(name);
    o->transform().setPosition(pos);
    o->transform().setLocalScale(scale);
    // Each object gets a Material of its own, so recolouring one leaves the rest as they are.
    o->addComponent<MeshRenderer>(type)->setSharedMaterial(std::make_shared<Material>(c));
    return o;
}

void player(const std::string& name, Vec3 at, Color team) {
    // The capsule mesh is 2 high, so a scale of 0.9 makes it 1.8 tall, and a centre at 0.9 puts
    // its feet on the ground. The y of the given position is ignored.
    GameObject* p = shape(name, PrimitiveType::Capsule, Vec3(at.x, 0.9f, at.z),
                          Vec3(0.6f, 0.9f, 0.6f), team);
    p->setTag("Player");
    auto* cap = p->addComponent<CapsuleCollider>();
    // Radius and height are those of the unscaled capsule mesh.
    cap->setRadius(0.5f);
    cap->setHeight(2.0f);
}

void stumps(float z) {
    auto cream = Color(0.95f, 0.9f, 0.72f, 1.0f);
    for (float x : {-0.12f, 0.0f, 0.12f})
        shape("Stump", PrimitiveType::Cylinder, Vec3(x, 0.36f, z), Vec3(0.07f, 0.36f, 0.07f),
              cream);
    // The three stumps are only drawn; this one trigger box stands for them all. Its width of 0.35
    // covers their outer edges at 0.155 either side of the middle.
    GameObject* zone = engine().createObject("Stumps");
    zone->setTag("Stumps");
    zone->transform().setPosition(Vec3(0, 0.36f, z));
    auto* box = zone->addComponent<BoxCollider>();
    box->setSize(Vec3(0.35f, 0.72f, 0.1f));
    box->setTrigger(true);
}

void build() {
    renderSettings().setSkyColor(Color(0.5f, 0.72f, 0.95f, 1.0f));

    // A square of 240 units, reaching 120 each way, twice the boundary's radius.
    GameObject* ground = shape("Ground", PrimitiveType::Plane, Vec3(0.0f),
                               Vec3(4.0f * kBoundary, 1.0f, 4.0f * kBoundary),
                               Color(0.22f, 0.55f, 0.2f, 1.0f));
    ground->setTag("Ground");
    ground->addComponent<PlaneCollider>()->setMaterial(ps::kGroundMaterial);

    // Centred at half its thickness, so it rests on the ground with its top at 0.02.
    GameObject* pitch = shape("Pitch", PrimitiveType::Box, Vec3(0, 0.01f, 0),
                              Vec3(3.0f, 0.02f, 2.0f * kPitchHalf), Color(0.8f, 0.7f, 0.45f, 1));
    pitch->setTag("Pitch");
    pitch->addComponent<BoxCollider>()->setMaterial(ps::kPitchMaterial);

    auto white = Color(0.97f, 0.97f, 0.97f, 1.0f);
    for (float z : {-kStumpsZ, kStumpsZ}) {
        shape("BowlingCrease", PrimitiveType::Box, Vec3(0, 0.024f, z), Vec3(2.64f, 0.004f, 0.07f),
              white);
        // Steps 1.22 from the stumps towards the middle of the pitch: -10 gives -8.78 and 10 gives
        // 8.78.
        float pop = z + (z < 0 ? 1.22f : -1.22f);
        shape("PoppingCrease", PrimitiveType::Box, Vec3(0, 0.024f, pop), Vec3(3.0f, 0.004f, 0.07f),
              white);
        // These meet the ends of the bowling crease, and half their length of 2.44 brings them up
        // to the popping crease.
        for (float x : {-1.32f, 1.32f})
            shape("ReturnCrease", PrimitiveType::Box, Vec3(x, 0.024f, z), Vec3(0.07f, 0.004f, 2.44f),
                  white);
        stumps(z);
    }

    // The boundary rope: short segments round the field.
    const int segments = 72;
    for (int i = 0; i < segments; ++i) {
        // Steps of 5 degrees. Each box is as long as its arc, about 5.24, slightly more than the
        // straight distance between neighbours, so the ring has no gaps.
        float a = 2.0f * math::kPi * float(i) / segments;
        GameObject* rope = shape("Boundary", PrimitiveType::Box,
                                 Vec3(kBoundary * std::sin(a), 0.12f, kBoundary * std::cos(a)),
                                 Vec3(0.25f, 0.25f, 2.0f * math::kPi * kBoundary / segments),
                                 Color(0.95f, 0.95f, 0.95f, 1.0f));
        // The box is long in z, and the extra 90 degrees turn it along the circle: at a = 0 it
        // sits at z = 60 and must lie along x.
        rope->transform().setRotation(math::euler(0.0f, a * math::kRad2Deg + 90.0f, 0.0f));
    }

    // Two batsmen, the bowler, the keeper and fielders.
    player("Striker", Vec3(0.7f, 0, kStumpsZ - 1.5f), kBatting);
    player("NonStriker", Vec3(-1.3f, 0, -kStumpsZ + 0.5f), kBatting);
    player("Bowler", Vec3(-1.2f, 0, -kStumpsZ - 2.5f), kFielding);
    player("Keeper", Vec3(0.0f, 0, kStumpsZ + 3.0f), kFielding);
    const Vec3 fielders[] = {{-3, 0, 14},  {-20, 0, 4}, {22, 0, 6},  {-14, 0, -18},
                             {15, 0, -20}, {-35, 0, 30}, {38, 0, 28}, {3, 0, 45}};
    int n = 0;
    for (Vec3 f : fielders) player("Fielder" + std::to_string(++n), f, kFielding);
    // Made with shape rather than player, so the umpire has no collider and gets a tag of its own.
    GameObject* umpire = shape("Umpire", PrimitiveType::Capsule, Vec3(0.9f, 0.9f, -kStumpsZ - 1.8f),
                               Vec3(0.6f, 0.9f, 0.6f), Color(0.12f, 0.12f, 0.12f, 1.0f));
    umpire->setTag("Umpire");

    // The ball, from the bowler's hand.
    GameObject* ball = shape("Ball", PrimitiveType::Sphere, Vec3(-0.4f, 2.1f, -kStumpsZ + 0.5f),
                             Vec3(2.0f * ps::kBallRadius), kDemoBallColour);
    ball->setTag("Ball");
    auto* sc = ball->addComponent<SphereCollider>();
    // Half the unit sphere's diameter; the object's scale carries the real ball size.
    sc->setRadius(0.5f);
    sc->setMaterial(ps::kBallMaterial);
    auto* rb = ball->addComponent<Rigidbody>();
    rb->setDrag(ps::kBallDrag);
    rb->setMass(ps::kBallMass);
    ball->addComponent<DemoBall>();

    GameObject* shadow = shape("BallShadow", PrimitiveType::Cylinder, Vec3(0, 0.022f, 0),
                               Vec3(0.5f, 0.004f, 0.5f), Color(0.08f, 0.16f, 0.07f, 1.0f));
    shadow->addComponent<DemoShadow>()->ball = ball;

    GameObject* title = engine().createObject("Title");
    auto* caption = title->addComponent<ScreenText>();
    caption->setText("PlatformDemo");
    caption->setPosition(Vec2(0.02f, 0.95f));
    caption->setAlignment(TextAlignment::Left);
    caption->setPixelSize(28);
    GameObject* label = engine().createObject("StrikerLabel");
    // Same x and z as the striker, above the capsule's top at 1.8; move both together.
    label->transform().setPosition(Vec3(0.7f, 2.3f, kStumpsZ - 1.5f));
    auto* name = label->addComponent<TextMesh>();
    name->setText("Striker");
    name->setCharacterSize(0.6f);
    name->setColor(Color(1.0f, 1.0f, 0.6f, 1.0f));

    // Broadcast view from behind the bowler, and an inset view from above.
    GameObject* cam = engine().createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition(Vec3(0, 8.0f, -kStumpsZ - 20.0f));
    cam->transform().lookAt(Vec3(0, 0, 3.0f));
    auto* main = cam->addComponent<Camera>();
    main->setFieldOfView(38.0f);
    main->setFarClipPlane(400.0f);

    GameObject* top = engine().createObject("Inset Camera");
    top->transform().setPosition(Vec3(0, 150.0f, 0));
    // Looking straight down, the view runs along y, so +z is given as up; the striker's end is
    // then at the top.
    top->transform().lookAt(Vec3(0, 0, 0), Vec3(0, 0, 1));
    auto* inset = top->addComponent<Camera>();
    // From 150 up, half of 50 degrees spans about 70 units, enough for the boundary at 60.
    inset->setFieldOfView(50.0f);
    inset->setFarClipPlane(400.0f);
    inset->setDepth(1.0f);
    inset->setRect(Rect(0.79f, 0.1f, 0.3f, 0.3f));
}

}  // namespace

void registerPlatformDemoScene(int buildIndex) {
    engine().registerScene(kPlatformDemoScene, buildIndex, build);
}

}  // namespace mvz
