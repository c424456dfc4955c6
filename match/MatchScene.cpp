#include "match/MatchScene.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "field/Banners.h"
#include "field/CameraManager.h"
#include "field/CheerGirls.h"
#include "field/EffectHandler.h"
#include "field/Effects.h"
#include "field/Fielder.h"
#include "field/FieldingSceneSetup.h"
#include "field/Umpire.h"
#include "field/WicketKeeper.h"
#include "match/FieldMap.h"
#include "match/InGamecontroller.h"
#include "match/MatchSceneLayout.h"
#include "match/SceneObjects.h"
#include "match/Toss_Coin.h"
#include "online/PluginManager.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "play/BATSMAN_STATES.h"
#include "play/BallIndicatorScript.h"
#include "play/BallScript.h"
#include "play/DeliverySceneSetup.h"
#include "play/BatsmanScript.h"
#include "play/BatsmanShots.h"
#include "play/BattingJoystick.h"
#include "play/BowlerScript.h"
#include "play/Runner.h"
#include "play/Stumps.h"
#include "progression/Achievement.h"
#include "progression/QuickChallengeTargets.h"
#include "progression/SubChallenges_Unlock.h"
#include "progression/Store.h"
#include "shell/DisplayScene.h"
#include "shell/GameManager.h"
#include "shell/MySound.h"

namespace L = MatchSceneLayout;
using mvz::Color;
using mvz::GameObject;
using mvz::PrimitiveType;
using mvz::Vec3;
using sceneobjects::object;
using sceneobjects::shape;

namespace {

// The length of the toss acted by the umpire and the captains.
constexpr float kTossClipSeconds = 4.5f;

const std::vector<std::string> kDefaultGrounds = {"BRIT OVAL", "EDGBASTON", "SWALEC"};

// A trigger volume: a box of `size` centred at `pos`.
GameObject* trigger(const std::string& name, const std::string& tag, Vec3 pos, Vec3 size, GameObject* parent = nullptr) {
    GameObject* o = object(name, pos, parent);
    o->setTag(tag);
    auto* box = o->addComponent<mvz::BoxCollider>();
    box->setSize(size);
    box->setTrigger(true);
    return o;
}

GameObject* person(const std::string& name, Vec3 at, Color kit, GameObject* parent = nullptr) {
    GameObject* p = shape(name, PrimitiveType::Capsule, Vec3(at.x, L::kPlayerHeight / 2, at.z),
                          Vec3(2 * L::kPlayerRadius, L::kPlayerHeight / 2, 2 * L::kPlayerRadius), kit, parent);
    p->addComponent<mvz::Animation>();
    return p;
}

// What a player holds or wears, as a plain shape of world size `size` placed
// `offset` from his feet (y from the ground); it moves with him.
GameObject* equipment(GameObject* player, const std::string& name, PrimitiveType type, Vec3 offset, Vec3 size,
                      Color c) {
    const Vec3 body = player->transform().localScale();
    const Vec3 feet = player->transform().position();
    return shape(name, type, Vec3(feet.x + offset.x, offset.y, feet.z + offset.z), size / body, c, player);
}

// The player's renderer draws with a shared material (his side's kit).
void wear(GameObject* player, const std::shared_ptr<mvz::Material>& kit) {
    if (auto* r = player->getComponent<mvz::MeshRenderer>()) r->setSharedMaterial(kit);
}

std::shared_ptr<mvz::Material> material(const std::string& name, Color c = Color::white()) {
    auto m = std::make_shared<mvz::Material>(c);
    m->setName(name);
    return m;
}

// The three stumps and bails of one wicket, centred on x = 0 at `z`.
void wicket(GameObject* root, float z) {
    for (int i = -1; i <= 1; ++i) {
        shape("Stump", PrimitiveType::Cylinder, Vec3(i * L::kStumpSpacing, L::kStumpHeight / 2, z),
              Vec3(2 * L::kStumpRadius, L::kStumpHeight / 2, 2 * L::kStumpRadius), L::kStumpsColor, root);
    }
    shape("Bails", PrimitiveType::Box, Vec3(0, L::kStumpHeight + 0.05f, z),
          Vec3(2 * L::kStumpSpacing + 2 * L::kStumpRadius, 0.1f, 0.12f), L::kStumpsColor, root);
}

// One ground: grass to the stands, the stands and the boundary rope, tagged "Stadium".
GameObject* buildGround(const std::string& name) {
    GameObject* root = object(name);
    root->setTag("Stadium");
    GameObject* grass = shape("Grass", PrimitiveType::Plane, Vec3(0, 0, 0),
                              Vec3(2 * L::kGroundHalfSize, 1, 2 * L::kGroundHalfSize), L::kGrassColor, root);
    grass->setTag("Ground");
    shape("Stands", PrimitiveType::Plane, Vec3(0, -0.05f, 0), Vec3(2 * L::kStandsHalfSize, 1, 2 * L::kStandsHalfSize),
          L::kStandsColor, root);
    GameObject* rope = object("BoundaryRope", Vec3(0.0f), root);
    const float step = 2.0f * 3.14159265f / L::kBoundarySegments;
    const float segment = 2.0f * L::kBoundaryRadius * std::tan(step / 2) + 0.2f;
    for (int i = 0; i < L::kBoundarySegments; ++i) {
        const float a = step * i;
        const Vec3 at{L::kBoundaryRadius * std::sin(a), L::kRopeHeight / 2, L::kBoundaryRadius * std::cos(a)};
        GameObject* piece = shape("Rope", PrimitiveType::Box, at, Vec3(segment, L::kRopeHeight, L::kRopeThickness),
                                  L::kRopeColor, rope);
        piece->transform().setEulerAngles(Vec3(0, a * 180.0f / 3.14159265f, 0));
        const Vec3 out = at + Vec3(std::sin(a), 0, std::cos(a)) * (L::kBoundaryTriggerDepth / 2);
        GameObject* t = trigger("StadiumBoundary", "StadiumBoundary", Vec3(out.x, L::kBoundaryTriggerHeight / 2 - 10.0f, out.z),
                                Vec3(segment, L::kBoundaryTriggerHeight, L::kBoundaryTriggerDepth), rope);
        t->transform().setEulerAngles(Vec3(0, a * 180.0f / 3.14159265f, 0));
    }
    return root;
}

// The field-setting spots: ring index r, angle in degrees from +z (fine leg
// side positive x for a right-handed striker).
struct Spot {
    float radius;
    float angle;
};
constexpr Spot kSettings[10][L::kOutfielders] = {
    // Normal 1..3
    {{60, 150}, {85, 110}, {95, 60}, {60, 20}, {90, -30}, {95, -80}, {70, -120}, {45, -160}, {100, 175}},
    {{55, 140}, {80, 100}, {100, 50}, {65, 10}, {95, -20}, {90, -70}, {65, -110}, {40, -150}, {100, -175}},
    {{65, 160}, {90, 120}, {90, 70}, {55, 30}, {85, -40}, {100, -90}, {75, -130}, {50, -165}, {105, 170}},
    // Open 1..4
    {{100, 150}, {105, 110}, {108, 60}, {100, 20}, {105, -30}, {108, -80}, {100, -120}, {90, -160}, {110, 178}},
    {{95, 140}, {108, 95}, {100, 45}, {105, 5}, {100, -35}, {108, -75}, {95, -115}, {85, -150}, {110, -178}},
    {{105, 160}, {100, 120}, {108, 75}, {95, 35}, {108, -20}, {100, -60}, {105, -100}, {90, -140}, {110, 175}},
    {{98, 145}, {104, 105}, {104, 55}, {98, 15}, {104, -25}, {104, -65}, {98, -105}, {88, -145}, {108, -172}},
    // Defend 1..3
    {{30, 150}, {35, 110}, {35, 60}, {30, 20}, {35, -30}, {35, -80}, {30, -120}, {25, -160}, {40, 178}},
    {{28, 140}, {32, 95}, {38, 45}, {32, 5}, {38, -35}, {32, -75}, {28, -115}, {24, -150}, {40, -178}},
    {{34, 160}, {30, 120}, {36, 75}, {28, 35}, {36, -20}, {30, -60}, {34, -100}, {26, -140}, {42, 175}},
};

// "Fielding - Type1".."Type20": groups 1-10 for a left-handed striker (the
// settings mirrored in x), 11-20 for a right-handed one.
void buildFieldingPositions() {
    for (int g = 0; g < 20; ++g) {
        GameObject* group = object("Fielding - Type" + std::to_string(g + 1));
        const bool leftHanded = g < 10;
        for (int k = 0; k < L::kOutfielders; ++k) {
            const Spot s = kSettings[g % 10][k];
            const float a = s.angle * 3.14159265f / 180.0f;
            const float x = s.radius * std::sin(a) * (leftHanded ? -1.0f : 1.0f);
            object("Spot" + std::to_string(k + 1), Vec3(x, 0, s.radius * std::cos(a)), group);
        }
    }
}

void registerResources(GameManager* gm) {
    mvz::Resources& res = mvz::resources();
    const std::vector<std::string> teams =
        gm != nullptr && !gm->TEAMS.empty() ? gm->TEAMS : std::vector<std::string>{"TESSORA VORNIX", "FENWARD TEAM"};
    for (const std::string& team : teams) {
        res.registerTexturePath("TEXTURES/CricketTeamTextures/Team/" + team, 64, 64);
        res.registerTexturePath("TEXTURES/CricketTeamTextures/Props/" + team, 64, 64);
    }
    for (const char* path : {"TEXTURES/CricketTeamTextures/Team/TESSORA VORNIX", "TEXTURES/CricketTeamTextures/Props/TESSORA VORNIX",
                             "TEXTURES/CricketTeamTextures/Team/FENWARD TEAM", "TEXTURES/CricketTeamTextures/Props/FENWARD TEAM",
                             "TEXTURES/CricketTeamTextures/WeeklyTourTex/WeeklyCricket_Yellow",
                             "TEXTURES/CricketTeamTextures/WeeklyTourTex/weekly_Props_yellow",
                             "TEXTURES/CricketTeamTextures/WeeklyTourTex/WeeklyCricket_Red",
                             "TEXTURES/CricketTeamTextures/WeeklyTourTex/weekly_Props_red",
                             "TEXTURES/CricketTeamTextures/Umpire/Cricket_Umpire",
                             "TEXTURES/CricketTeamTextures/Umpire/Cricket_Umpire_Weekly"}) {
        res.registerTexturePath(path, 64, 64);
    }
    // The round objectives of the five quick-challenge ladders, 15 each.
    for (int ladder = 1; ladder <= 5; ++ladder) {
        res.registerText("SubChallenges_" + std::to_string(ladder), quickChallengeTargetTexts(ladder));
    }
    // The batsman's clips, one per state, named after it.
    BatsmanShots::registerClips();
}

void registerTemplates(const std::vector<std::string>& grounds) {
    mvz::Engine& e = mvz::engine();
    for (const std::string& ground : grounds) {
        const std::string path = "Prefabs/Stadium/" + ground;
        if (!e.hasTemplate(path)) e.registerTemplate(path, [ground] { return buildGround(ground); });
    }
    const auto tossFigure = [](const std::string& name, float x, Color c) {
        return [name, x, c] { return person(name, Vec3(x, 0.0f, 0.0f), c); };
    };
    if (!e.hasTemplate("Toss/Toss - Umpire")) {
        // The umpire's toss plays once and stops by itself; the coin flies
        // above his hand for the middle of it.
        e.registerTemplate("Toss/Toss - Umpire", [] {
            GameObject* umpire = person("Toss - Umpire", Vec3(0.0f), Color::white());
            auto* anim = umpire->getComponent<mvz::Animation>();
            anim->addClip(mvz::makeClip("Toss", kTossClipSeconds), "Toss");
            anim->setClip("Toss");
            anim->setPlayAutomatically(true);
            GameObject* coin = shape("Toss_Coin", PrimitiveType::Cylinder, Vec3(0.0f, 3.2f, -0.6f),
                                     Vec3(0.35f, 0.03f, 0.35f), Color(1.0f, 0.8f, 0.2f), umpire);
            auto* coinAnim = coin->addComponent<mvz::Animation>();
            coinAnim->addClip(mvz::makeClip("Toss_Coin", kTossClipSeconds), "Toss_Coin");
            coinAnim->setClip("Toss_Coin");
            coinAnim->setPlayAutomatically(true);
            coin->addComponent<Toss_Coin>();
            return umpire;
        });
    }
    if (!e.hasTemplate("Toss/Toss - Player_Captain")) {
        e.registerTemplate("Toss/Toss - Player_Captain",
                           tossFigure("Toss - Player_Captain", -1.6f, Color(0.1f, 0.3f, 0.9f)));
    }
    if (!e.hasTemplate("Toss/Toss -Opponent_Captain")) {
        e.registerTemplate("Toss/Toss -Opponent_Captain",
                           tossFigure("Toss -Opponent_Captain", 1.6f, Color(0.9f, 0.5f, 0.1f)));
    }
}

// The opening fly-over of each ground ("<ground>_GroundView"): the ground-view
// camera circles half the ground high above the stands, looking at the pitch,
// then comes down behind the bowler's end.
void addGroundFlights(const std::vector<std::string>& grounds) {
    GameObject* main = mvz::engine().find("Main Camera");
    CameraManager* cm = main != nullptr ? main->getComponent<CameraManager>() : nullptr;
    mvz::Camera* camera = cm != nullptr ? cm->EntireGroundViewCamera.get() : nullptr;
    auto* anim = camera != nullptr ? camera->gameObject().getComponent<mvz::Animation>() : nullptr;
    if (anim == nullptr) return;
    const Vec3 pitch(0.0f);
    const auto key = [&pitch](float t, Vec3 at) { return mvz::TransformKey{t, at, mvz::math::lookRotation(pitch - at)}; };
    const float s = kGroundFlightSeconds;
    for (const std::string& ground : grounds) {
        auto clip = mvz::makeClip(ground + "_GroundView", s);
        clip->curve = {key(0.0f, Vec3(0, 90, -160)), key(0.25f * s, Vec3(-150, 80, -60)),
                       key(0.5f * s, Vec3(-150, 70, 80)), key(0.75f * s, Vec3(-40, 50, 150)),
                       key(s, Vec3(0, 30, -110))};
        anim->addClip(clip);
    }
}

// A small view over the field, looking straight down, drawn over the main
// view in its own rectangle; switched off until the director wants it.
mvz::Camera* insetCamera(const char* name, Vec3 localPos, float fov, mvz::Rect rect, GameObject* holder) {
    GameObject* o = object(name, localPos, holder);
    o->transform().setEulerAngles(Vec3(90, 0, 0));
    auto* cam = o->addComponent<mvz::Camera>();
    cam->setFieldOfView(fov);
    cam->setRect(rect);
    cam->setDepth(1);
    cam->setEnabled(false);
    return cam;
}

GameObject* batsmanModel(const std::string& name, Color kit) {
    GameObject* model = person(name, L::kStrikerPos, kit);
    // The bat, grounded at his side.
    equipment(model, name + "_Bat", PrimitiveType::Box, Vec3(-1.1f, L::kBatHeight, -0.3f), Vec3(0.35f, 2.4f, 0.12f),
              Color(0.93f, 0.82f, 0.58f));
    model->addComponent<BatsmanScript>();
    return model;
}

// One shot volume per shot state, named after it and tagged "Bat". They hang
// off no player (so no body's scale or mirror changes them); the striker keeps
// them at his bat point.
void shotVolumes() {
    const Vec3 batPoint(L::kStrikerPos.x, L::kBatHeight, L::kStrikerPos.z - L::kBatReach);
    for (int i = 0; i < 53; ++i) {
        const auto state = static_cast<BATSMAN_STATES>(i);
        if (!(i <= 13 || (i >= 41 && i % 2 == 1))) continue;
        GameObject* shot = trigger(std::string("Collider - ") + BATSMAN_STATES_Name(state), "Bat", batPoint, L::kShotVolumeSize);
        shot->getComponent<mvz::BoxCollider>()->setCenter(Vec3(0, L::kShotVolumeSize.y / 2 - L::kBatHeight, 0));
        shot->setActive(false);
    }
}

}  // namespace

void buildMatchSceneObjects(bool funGame) {
    GameManager* gm = GameManager::SharedInstance();
    const std::vector<std::string>& grounds = gm != nullptr && !gm->GROUND.empty() ? gm->GROUND : kDefaultGrounds;
    registerResources(gm);
    registerTemplates(grounds);
    mvz::Engine& e = mvz::engine();

    // The pitch and its markings.
    GameObject* pitch = shape("Pitch", PrimitiveType::Box, Vec3(0, L::kPitchTop / 2, 0),
                              Vec3(2 * L::kPitchHalfWidth, L::kPitchTop, 2 * L::kPitchHalfLength), L::kPitchColor);
    pitch->setTag("Ground");
    for (float z : {L::kStrikerCreaseZ, L::kBowlerCreaseZ, L::kStumpsZ, -L::kStumpsZ}) {
        shape("CreaseLine", PrimitiveType::Box, Vec3(0, 0.05f, z),
              Vec3(L::kCreaseLineLength, 0.02f, L::kCreaseLineThickness), L::kCreaseColor);
    }
    trigger("CreaseLine_WK", "CreaseLine_WK", Vec3(0, 2, L::kStrikerCreaseZ), Vec3(L::kCreaseLineLength, 4, 0.6f));
    trigger("CreaseLine_Umpire", "CreaseLine_Umpire", Vec3(0, 2, L::kBowlerCreaseZ), Vec3(L::kCreaseLineLength, 4, 0.6f));
    for (float z : {L::kStrikerCreaseZ, L::kBowlerCreaseZ}) {
        // Across both running lanes (x = kStrikerPos.x and kNonStrikerPos.x).
        trigger("CreasePoint", "CreasePoint", Vec3(-0.8f, 2, z), Vec3(4.5f, 4, 1.5f));
        trigger("CreaseEnd", "CreaseEnd", Vec3(-0.8f, 2, z + (z > 0 ? 2.5f : -2.5f)), Vec3(4.5f, 4, 1.5f));
    }

    // Delivery volumes the ball reports to.
    const float zoneDepth = L::kAccuracyZoneFarZ - L::kAccuracyZoneNearZ;
    trigger("AccuracyZone", "AccuracyZone", Vec3(0, 5, L::kAccuracyZoneNearZ + zoneDepth / 2), Vec3(2 * L::kSideStepX + 2, 10, zoneDepth));
    for (int side : {-1, 1}) {
        trigger(side < 0 ? "Wide_Left" : "Wide_Right", "Wide", Vec3(side * (L::kWideX + 3.0f), 4, L::kStrikerCreaseZ + 2),
                Vec3(6.0f, 8, L::kMinTriggerDepth));
    }
    trigger("Fielder_DeadZone", "Fielder_DeadZone", Vec3(0, 10, L::kStrikerCreaseZ), Vec3(2 * L::kFielderDeadZoneRadius, 20, 2 * L::kFielderDeadZoneRadius));
    trigger("NearPointToBall", "NearPointToBall", Vec3(0, 3, L::kStumpsZ - 1.0f), Vec3(4, 6, L::kMinTriggerDepth));

    // The stumps: a template kept switched off and its live copy at the striker's end.
    GameObject* stumpsTemplate = object("Stumps_Batsman", Vec3(0, 0, 0));
    stumpsTemplate->setTag("Stumps");
    stumpsTemplate->addComponent<Stumps>();
    wicket(stumpsTemplate, L::kStumpsZ);
    GameObject* bowlerStumps = object("Stumps_Bowler");
    wicket(bowlerStumps, -L::kStumpsZ);

    // The ball, its pitch marker (first child: the visible marker) and trail.
    GameObject* ball = shape("Ball", PrimitiveType::Sphere, L::kBowlerMarkPos + Vec3(0.6f, 4.0f, 0), Vec3(0.5f), Color(0.8f, 0.05f, 0.05f));
    ball->setTag("Ball");
    ball->addComponent<mvz::SphereCollider>()->setRadius(0.25f);
    // The marker object stays on the ground plane (y 0) wherever it is put; its
    // visible disc rides just above the pitch's surface, wide enough to be
    // seen from the pitch view's distance.
    GameObject* cursor = object("BallCursor", Vec3(0, 0, 10.0f));
    cursor->setTag("Ball_Cursor");
    GameObject* marker = shape("Marker", PrimitiveType::Cylinder, Vec3(0, L::kMarkerLift, 10.0f),
                               Vec3(L::kMarkerDiameter, 0.01f, L::kMarkerDiameter), Color(1, 1, 0), cursor);
    marker->getComponent<mvz::MeshRenderer>()->setEnabled(false);
    auto* ballScript = ball->addComponent<BallScript>();
    ballScript->BallCursor = cursor;
    GameObject* trail = object("Ball_Trail", Vec3(0.0f), ball);
    object("FireBallHitPoint", Vec3(0, 1.5f, L::kStrikerCreaseZ - 1.0f));
    object("BallIndicator")->addComponent<BallIndicatorScript>();

    // Players and officials.
    GameObject* keeper = person("WicketKeeper", L::kKeeperPos, Color(0.9f, 0.5f, 0.1f));
    keeper->addComponent<WicketKeeper>();
    trigger("Wk_Body", "Wk_Body", L::kKeeperPos + Vec3(0, 2.5f, 0), Vec3(2, 5, L::kMinTriggerDepth), keeper);
    trigger("WK_catchPos", "WK_catchPos", L::kKeeperPos + Vec3(0, 2.5f, -2), Vec3(6, 5, L::kMinTriggerDepth), keeper);
    trigger("WK_RightSide", "WK_RightSide", L::kKeeperPos + Vec3(4, 2.5f, 0), Vec3(6, 5, L::kMinTriggerDepth), keeper);
    trigger("WK_LeftSide", "WK_LeftSide", L::kKeeperPos + Vec3(-4, 2.5f, 0), Vec3(6, 5, L::kMinTriggerDepth), keeper);
    trigger("BackSide", "BackSide", L::kKeeperPos + Vec3(0, 5, 8), Vec3(40, 10, L::kMinTriggerDepth));

    GameObject* bowler = person("Bowler", L::kBowlerMarkPos, Color(0.9f, 0.5f, 0.1f));
    bowler->addComponent<BowlerScript>();
    GameObject* umpire = person("Umpire", L::kUmpirePos, Color::white());
    umpire->addComponent<Umpire>();

    GameObject* playerModel = batsmanModel("PlayerBatsMan_RH", Color(0.1f, 0.3f, 0.9f));
    GameObject* opponentModel = batsmanModel("OpponentBatsMan_RH", Color(0.1f, 0.6f, 0.9f));
    shotVolumes();
    opponentModel->setActive(false);
    object("RH_BatsMan_idle_Pos", L::kStrikerPos)->setTag("RH_BatsMan_idle_Pos");
    object("LH_BatsMan_idle_Pos", Vec3(-L::kStrikerPos.x, 0, L::kStrikerPos.z))->setTag("LH_BatsMan_idle_Pos");
    // The hit direction indicator and the batting stick of the joystick mode.
    object("Swipe_Direction_Indicator", L::kStrikerPos);
    object("Shotjoystick")->addComponent<BattingJoystick>()->setEnabled(false);
    GameObject* runner = person("Runner", L::kNonStrikerPos, Color(0.1f, 0.3f, 0.9f));
    runner->addComponent<Runner>();

    buildFieldingPositions();
    const Spot* firstSetting = kSettings[0];
    std::vector<GameObject*> fieldingSide = {keeper, bowler};
    for (int k = 0; k < L::kOutfielders; ++k) {
        const float a = firstSetting[k].angle * 3.14159265f / 180.0f;
        GameObject* f = person("Fielder_" + std::to_string(k + 1),
                               Vec3(firstSetting[k].radius * std::sin(a), 0, firstSetting[k].radius * std::cos(a)),
                               Color(0.9f, 0.5f, 0.1f));
        f->setTag("Fielder_Body");
        f->addComponent<Fielder>();
        fieldingSide.push_back(f);
    }
    GameObject* double_ = person("Bowler_Fielder", L::kBowlerMarkPos, Color(0.9f, 0.5f, 0.1f));
    double_->setTag("Fielder_Body");
    double_->addComponent<Fielder>()->Bowler = &bowler->transform();
    fieldingSide.push_back(double_);

    for (int side : {-1, 1}) {
        GameObject* girl = person(side < 0 ? "CheerGirls_Left" : "CheerGirls_Right",
                                  Vec3(side * 90.0f, 0, 95.0f), Color(1.0f, 0.4f, 0.7f));
        girl->setTag("CheerGirls");
    }

    // Cameras: the main camera at the pitch view's front pose, the director,
    // the small field view and the running-batsman view.
    GameObject* mainCamera = object("Main Camera", L::kPitchCameraPos);
    mainCamera->setTag("MainCamera");
    mainCamera->transform().setEulerAngles(L::kPitchCameraAngles);
    auto* cam = mainCamera->addComponent<mvz::Camera>();
    cam->setFieldOfView(L::kPitchCameraFov);
    cam->setFarClipPlane(1000.0f);
    mainCamera->addComponent<mvz::Animation>()->setPlayAutomatically(false);
    auto* cameraManager = mainCamera->addComponent<CameraManager>();
    GameObject* insets = object("InsetCameras");
    cameraManager->BatsManRunningCamera =
        insetCamera("BatsManRunningCamera", L::kRunningViewPos, L::kRunningViewFov, L::kRunningViewRect, insets);
    // Off until the pitch view puts it beside the ground, where it shows the
    // field map laid under it.
    mvz::Camera* fieldView = insetCamera("FieldViewCamera", Vec3(0, L::kFieldViewHeight, 0), L::kFieldViewFov,
                                         CameraManager::kFieldViewRect, insets);
    fieldView->setFarClipPlane(FieldMap::kFarPlane);
    auto* fieldMap = object("FieldMap")->addComponent<FieldMap>();
    fieldMap->view = fieldView;
    fieldMap->build(L::kBoundaryRadius);
    for (GameObject* f : fieldingSide) fieldMap->track(f, Color(0.98f, 0.6f, 0.12f));
    for (GameObject* b : {playerModel, opponentModel, runner}) fieldMap->track(b, Color(0.35f, 0.7f, 1.0f));
    fieldMap->track(ball, Color::white(), 0.5f);
    object("StadiumCamera_1", Vec3(-110, 25, 0))->setTag("StadiumCamera");
    object("StadiumCamera_2", Vec3(110, 25, 0))->setTag("StadiumCamera");
    object("StadiumCamera_3", Vec3(0, 25, 130))->setTag("StadiumCamera");
    object("SideCamera_Left", Vec3(-60, 12, L::kStrikerCreaseZ))->setTag("sideCamera");
    object("SideCamera_Right", Vec3(60, 12, L::kStrikerCreaseZ))->setTag("sideCamera");
    object("ExitCamera", L::kExitPos + Vec3(0, 8, -20));

    // Managers; the sound manager plays every sound of the match.
    object("SoundManager")->addComponent<MySound>();
    object("Banners")->addComponent<Banners>();
    object("Effects")->addComponent<Effects>();
    object("EffectHandler")->addComponent<EffectHandler>();
    object("CheerGirls")->addComponent<CheerGirls>();
    object("Achievement")->addComponent<Achievement>();
    object("SubChallenges_Unlock")->addComponent<SubChallenges_Unlock>();
    // The power-ups the player owns, for the HUD, and the store's carousel
    // and the achievements' list for the pause menu's store and achievements.
    object("Store")->addComponent<Store>();
    buildStoreCarousel();
    buildAchievementList();

    // The controller, last, with every reference the scene gives it.
    GameObject* controllerObject = object("InGamecontroller");
    auto* match = controllerObject->addComponent<InGamecontroller>();
    // A speaker on the controller and on every actor that plays a sound.
    for (GameObject* speaker : {controllerObject, ball, sceneobjects::find("BallIndicator"), bowler, umpire, keeper, playerModel,
                                opponentModel, sceneobjects::find("CheerGirls"), mainCamera}) {
        if (speaker != nullptr && speaker->getComponent<mvz::AudioSource>() == nullptr) speaker->addComponent<mvz::AudioSource>();
    }
    match->playerBatsMan_RH = playerModel;
    match->OpponentBatsMan_RH = opponentModel;
    match->stumps = stumpsTemplate;
    match->Ball_Trail = trail;
    match->ExitPosition = &object("ExitPosition", L::kExitPos)->transform();
    match->BatsManEnterPosition = &object("BatsManEnterPosition", L::kBatsmanEnterPos)->transform();
    match->RunnerEnterPosition = &object("RunnerEnterPosition", L::kRunnerEnterPos)->transform();
    for (float z : {L::kStrikerCreaseZ, L::kBowlerCreaseZ}) {
        for (float x : {L::kStrikerPos.x, L::kNonStrikerPos.x}) {
            match->RunPositons.push_back(&object("RunPosition", Vec3(x, 0, z))->transform());
        }
    }
    match->playerMaterial = material("playerMaterial");
    match->playerPropsMaterial = material("playerPropsMaterial");
    match->PlayerhelmetPropsMaterial = material("PlayerhelmetPropsMaterial");
    match->OpponenthelmatePropsmaterial = material("OpponenthelmatePropsmaterial");
    match->WicketkeeperHelmateMaterial = material("WicketkeeperHelmateMaterial");
    match->RunnerHelmateMaterial = material("RunnerHelmateMaterial");
    match->opponentMaterial = material("opponentMaterial");
    match->opponentPropsMaterial = material("opponentPropsMaterial");
    match->RunnerMaterial = material("RunnerMaterial");
    match->RunnerPropsMaterial = material("RunnerPropsMaterial");
    match->fielderMaterial = material("fielderMaterial");
    match->FielderPropsMaterial = material("FielderPropsMaterial");
    match->UmpireMaterial = material("UmpireMaterial");
    // Every player wears his side's kit: the match gives these materials the
    // teams' textures. The keeper's gloves are in his side's trim.
    wear(playerModel, match->playerMaterial);
    wear(opponentModel, match->opponentMaterial);
    wear(runner, match->RunnerMaterial);
    wear(umpire, match->UmpireMaterial);
    for (GameObject* f : fieldingSide) wear(f, match->fielderMaterial);
    for (float side : {-0.5f, 0.5f})
        wear(equipment(keeper, "WicketKeeper_Glove", PrimitiveType::Box, Vec3(side, 2.3f, -1.0f), Vec3(0.55f, 0.6f, 0.35f),
                       Color::white()),
             match->FielderPropsMaterial);
    match->TargetRuns_QC3 = {40, 45, 50, 55, 60, 60, 65, 65, 70, 70, 75, 75, 80, 80, 85};
    match->TargetRuns_QC4 = {45, 50, 55, 60, 65, 65, 70, 70, 75, 75, 80, 80, 85, 85, 90};
    match->TargetRuns_QC5 = {50, 55, 60, 65, 70, 70, 75, 75, 80, 80, 85, 85, 90, 90, 95};
    match->subChallenges_one_Target = "Reach the target";
    (void)funGame;

    // The live stumps, a copy of the template.
    GameObject* live = e.instantiate(stumpsTemplate);
    live->setActive(true);
    stumpsTemplate->setActive(false);

    // The service facade the umpire and the over's end ask for adverts.
    e.createObject("PluginManager")->addComponent<PluginManager>();

    // The delivery's own parts of the scene.
    DeliverySceneSetup::dress();
    // The fielders', keeper's and camera director's.
    FieldingSceneSetup::dress();
    addGroundFlights(grounds);
}

void registerMatchScenes() {
    mvz::engine().registerScene(kInGameScene, 1, [] { buildMatchSceneObjects(false); });
    mvz::engine().registerScene(kFunGameScene, 2, [] { buildMatchSceneObjects(true); });
}
