/*
 * Loads the real match scenes and checks that what the match code looks up by name, tag or path is
 * there and fits together. Most tests choose a quick match, call start() and then inspect the
 * engine's objects and the match's lists. They cover the animation clips, the field settings, the
 * fielders' controllers and the order of the layout constants. One test renders a frame from a
 * fixed camera pose, saves it and looks for the expected colours at projected world points. The
 * last suite runs with the user batting and bowling, and compares the kit colours of both sides.
 */
#include <cmath>
#include <string>
#include <vector>

#include <algorithm>

#include "field/Fielder.h"
#include "field/Umpire.h"
#include "field/WicketKeeper.h"
#include "match/MatchSceneLayout.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "platform/sdl/SdlPng.h"
#include "platform/sdl/SdlScene3D.h"
#include "platform/sdl/SdlWindow.h"
#include "play/BowlerScript.h"
#include "play/Stumps.h"
#include "tests/match/MatchFixture.h"

namespace {

namespace L = MatchSceneLayout;

// Adds nothing to the shared fixture; it gives these tests their own suite name and serves as a
// base for the kit tests.
class InGameSceneTest : public MatchTest {};

// Whether the pixel is the colour under the renderer's flat lighting: the
// colour scaled by one factor, channel by channel close to it.
bool litShadeOf(const uint8_t* p, mvz::Color c) {
    const float r = p[0], g = p[1], b = p[2];
    const float cr = c.r * 255, cg = c.g * 255, cb = c.b * 255;
    // The least-squares factor that brings the colour closest to the pixel. For a colour of (200,
    // 100, 50) and a pixel of (160, 80, 40) it is 42000 / 52500 = 0.8, and no difference remains.
    const float k = (r * cr + g * cg + b * cb) / (cr * cr + cg * cg + cb * cb);
    // Limits how dark or bright a shade may be. A black colour gives 0 / 0, which passes this test
    // as NaN but fails the comparisons below, so black matches nothing.
    if (k < 0.5f || k > 1.15f) return false;
    return std::abs(r - k * cr) < 25 && std::abs(g - k * cg) < 25 && std::abs(b - k * cb) < 25;
}

TEST_F(InGameSceneTest, EveryNameTagAndTemplateTheMatchLooksUpIsThere) {
    setQuickMatch(Kind::BattingOnly, true, 2);
    ASSERT_NE(start(), nullptr);
    mvz::Engine& e = mvz::engine();
    EXPECT_EQ(e.findGameObjectsWithTag("Stadium").size(), 1u);
    for (int g = 1; g <= 20; ++g) {
        mvz::GameObject* group = e.find("Fielding - Type" + std::to_string(g));
        // Fatal, because the next line dereferences the group.
        ASSERT_NE(group, nullptr) << g;
        EXPECT_EQ(group->childCount(), L::kOutfielders);
    }
    EXPECT_EQ(match->FieldingPositions.size(), 20u);
    int doubles = 0;
    for (Fielder* f : match->Fielders) {
        ASSERT_NE(f, nullptr);
        // A fielder with a Bowler set is the bowler's double. Each such fielder adds one, so the
        // list holds the outfielders and one double.
        doubles += f->Bowler != nullptr;
    }
    EXPECT_EQ(match->Fielders.size(), static_cast<size_t>(L::kOutfielders + 1));
    EXPECT_EQ(doubles, 1) << "exactly one bowler's double";
    EXPECT_NE(e.find("Stumps_Batsman(Clone)"), nullptr);
    // The match must hold the very object that the scene lookup finds, not a second copy of the
    // stumps.
    EXPECT_EQ(match->StumpsObject, e.find("Stumps_Batsman(Clone)"));
    mvz::GameObject* ball = e.findWithTag("Ball");
    ASSERT_NE(ball, nullptr);
    mvz::GameObject* cursor = e.findWithTag("Ball_Cursor");
    ASSERT_NE(cursor, nullptr);
    ASSERT_NE(cursor->firstChild(), nullptr);
    EXPECT_NE(cursor->firstChild()->getComponent<mvz::MeshRenderer>(), nullptr) << "the visible marker";
    EXPECT_NE(e.find("FireBallHitPoint"), nullptr);
    for (const char* actor : {"WicketKeeper", "Bowler", "Umpire", "PlayerBatsMan_RH", "Runner"}) {
        // The lookup includes inactive objects, since an actor may be switched off when the match
        // starts.
        EXPECT_NE(e.findIncludingInactive(actor), nullptr) << actor;
    }
    mvz::GameObject* cam = e.findWithTag("MainCamera");
    ASSERT_NE(cam, nullptr);
    EXPECT_NE(cam->getComponent<mvz::Animation>(), nullptr);
    for (const char* t : {"Toss/Toss - Umpire", "Toss/Toss - Player_Captain", "Toss/Toss -Opponent_Captain"}) {
        EXPECT_TRUE(e.hasTemplate(t)) << t;
    }
    for (int i = 1; i <= 5; ++i) {
        auto text = mvz::resources().text("SubChallenges_" + std::to_string(i));
        ASSERT_NE(text, nullptr);
        // Fourteen slashes divide the text into fifteen pieces; a missing or extra one would shift
        // what follows it.
        EXPECT_EQ(std::count(text->text.begin(), text->text.end(), '/'), 14);
    }
    EXPECT_NE(mvz::resources().texture("TEXTURES/CricketTeamTextures/Team/" + gm->TEAMS[0]), nullptr);
    EXPECT_EQ(match->playerMaterial->mainTexturePath(), "TEXTURES/CricketTeamTextures/Team/" + gm->TEAMS[0]);
    ASSERT_EQ(match->BatsmanAnimationClips.size(), 53u);
    for (const auto& clip : match->BatsmanAnimationClips) EXPECT_NE(clip, nullptr);
    // These tags need at least one object each; how many there are is left open.
    for (const char* tag : {"AccuracyZone", "Fielder_DeadZone", "StadiumBoundary", "Wide", "WK_RightSide",
                            "WK_LeftSide", "Wk_Body", "WK_catchPos", "BackSide", "CreasePoint", "CreaseEnd"}) {
        EXPECT_FALSE(e.findGameObjectsWithTag(tag).empty()) << tag;
    }
}

// Every actor has a clip, its own or its stand-in, for each of its states,
// and no two of its states share a name.
TEST_F(InGameSceneTest, EveryActorHasAClipForEachOfItsStates) {
    setQuickMatch(Kind::BattingOnly, true, 2);
    ASSERT_NE(start(), nullptr);
    using Clips = std::vector<std::shared_ptr<const mvz::AnimationClip>>;
    const auto played = [](const auto& given, const auto& standIns) {
        Clips out;
        for (size_t i = 0; i < standIns.size(); ++i) out.push_back(i < given.size() && given[i] ? given[i] : standIns[i]);
        return out;
    };
    WicketKeeper* keeper = WicketKeeper::SharedInstance();
    Umpire* umpire = Umpire::SharedInstance();
    BowlerScript* bowler = BowlerScript::SharedInstance();
    Stumps* stumps = Stumps::SharedInstance();
    ASSERT_TRUE(keeper != nullptr && umpire != nullptr && bowler != nullptr && stumps != nullptr);
    const struct {
        const char* actor;
        Clips clips;
        size_t count;
    } actors[] = {
        {"keeper", played(keeper->animationClip, WicketKeeper::defaultClips()), 13},
        {"fielder", played(match->FieldersAnimationClips, Fielder::defaultClips()), 13},
        {"umpire", Clips(umpire->animationClip.begin(), umpire->animationClip.end()), 12},
        {"bowler", bowler->animationClip, 18},
        {"stumps", stumps->animationClips, 11},
        {"batsman", match->BatsmanAnimationClips, 53},
    };
    for (const auto& a : actors) {
        SCOPED_TRACE(a.actor);
        ASSERT_EQ(a.clips.size(), a.count);
        std::vector<std::string> names;
        for (const auto& clip : a.clips) {
            ASSERT_NE(clip, nullptr);
            EXPECT_GT(clip->length, 0.0f) << clip->name;
            names.push_back(clip->name);
        }
        // Sorting puts equal names side by side, which is what adjacent_find needs to detect a
        // duplicate anywhere in the list.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    }
}

TEST_F(InGameSceneTest, TheHitAndScoreSceneStartsItsRound) {
    setQuickMatch(Kind::BattingOnly, true, 0);
    prefs().setString("DataPrefix", "H");
    // The fun mode and the stored prefix are set before the scene is loaded, so they are in place
    // when its objects start.
    gm->isFunMode = true;
    ASSERT_TRUE(mvz::engine().loadSceneImmediate(kFunGameScene));
    GameStates::SetCurrent_State_TO(GAME_STATE::INGAME);
    // One frame has to run before the match is inspected. This test loads its scene without
    // start(), so it also fetches the match instance itself.
    mvz::engine().runFrame();
    match = InGamecontroller::SharedInstance();
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->currentState, INGAME_STATES::SHOW_PITCH);
    EXPECT_EQ(mvz::engine().findGameObjectsWithTag("Stadium").size(), 1u);
}

TEST_F(InGameSceneTest, FieldSettingsServeTheStrikersHand) {
    setQuickMatch(Kind::BattingOnly, true, 2);
    ASSERT_NE(start(), nullptr);
    // With index 4 the left-hander is served by Type5, which is index + 1, and the right-hander by
    // Type15, ten groups further on.
    match->FieldingIndex = 4;
    // Skips the bowler's double, which may stand anywhere in the list, so that the result can be
    // compared with the first spot of a group. Without an outfielder it falls back to the origin.
    const auto firstOutfielderAt = [this] {
        for (Fielder* f : match->Fielders) {
            if (f->Bowler == nullptr) return f->IdlePosition;
        }
        return mvz::Vec3(0.0f);
    };
    // The hand must be set before spawnFielders(), as the positions are chosen during that call.
    batsman()->batsManType = BATSMAN_TYPE::RH_BATSMAN;
    match->spawnFielders();
    EXPECT_EQ(firstOutfielderAt(), mvz::engine().find("Fielding - Type15")->child(0)->transform().position());
    batsman()->batsManType = BATSMAN_TYPE::LH_BATSMAN;
    match->spawnFielders();
    EXPECT_EQ(firstOutfielderAt(), mvz::engine().find("Fielding - Type5")->child(0)->transform().position());
    // Every spot lies inside the rope.
    for (int g = 1; g <= 20; ++g) {
        mvz::GameObject* group = mvz::engine().find("Fielding - Type" + std::to_string(g));
        for (int k = 0; k < group->childCount(); ++k) {
            const mvz::Vec3 p = group->child(k)->transform().position();
            // The distance is measured on the ground from the centre of the field, ignoring
            // height. A spot exactly on the rope fails.
            EXPECT_LT(std::hypot(p.x, p.z), L::kBoundaryRadius);
        }
    }
}

// Switching the fielders' character controllers off reaches every fielder,
// the bowler's double too, and nothing else.
TEST_F(InGameSceneTest, TheFieldersCharacterControllersGoOffTogether) {
    setQuickMatch(Kind::BattingOnly, true, 2);
    ASSERT_NE(start(), nullptr);
    std::vector<mvz::CharacterController*> fielders;
    // Each fielder gets a controller here, and the test keeps the pointers to look at exactly
    // these afterwards.
    for (Fielder* f : match->Fielders) fielders.push_back(f->gameObject().addComponent<mvz::CharacterController>());
    // A control object that is not a fielder. Its controller staying on shows that the call goes
    // through the fielders and not through every controller in the scene.
    mvz::CharacterController* other = mvz::engine().createObject("Walker")->addComponent<mvz::CharacterController>();
    match->OffFielderCharacterController();
    for (mvz::CharacterController* c : fielders) EXPECT_FALSE(c->enabled());
    EXPECT_TRUE(other->enabled());
}

TEST_F(InGameSceneTest, TheGeometryTableHoldsTogether) {
    EXPECT_LT(L::kMarkerMaxZ, L::kStumpsZ);
    EXPECT_LT(L::kAccuracyZoneNearZ, L::kPitchMarkerMinZ) << "the ball enters the zone before it pitches";
    // A trigger deeper than the distance covered in one step cannot be jumped over between two
    // steps. The boundary's trigger must meet the same condition.
    EXPECT_GT(L::kMinTriggerDepth, L::kStepTravel);
    EXPECT_GT(L::kBoundaryTriggerDepth, L::kStepTravel);
    EXPECT_LT(L::kSideStepX, L::kPitchHalfWidth);
    // The camera's z is negative, so its sign is turned to compare its distance from the centre
    // with the radius.
    EXPECT_LT(L::kBoundaryRadius, -L::kPitchCameraPos.z) << "the pitch camera stands behind the rope";
}

// Renders "InGame" from the pitch camera's fixed pose and checks that the
// stumps, the crease lines and the boundary rope are where that pose puts them.
TEST_F(InGameSceneTest, ThePitchCameraSeesTheStumpsTheCreasesAndTheBoundary) {
    setQuickMatch(Kind::BattingOnly, true, 2);
    ASSERT_NE(start(), nullptr);
    mvz::Engine& e = mvz::engine();
    // Only the ground: the players stand between the camera and the wicket.
    for (const char* actor : {"Bowler", "Umpire", "Runner", "WicketKeeper", "PlayerBatsMan_RH", "OpponentBatsMan_RH",
                              "Bowler_Fielder", "Batsman_Slow_Animation", "Ball", "BallShadow", "BallCursor"}) {
        if (mvz::GameObject* o = e.findIncludingInactive(actor)) o->setActive(false);
    }
    mvz::GameObject* camObject = e.findWithTag("MainCamera");
    auto* cam = camObject->getComponent<mvz::Camera>();
    // The pose is written directly, so the picture does not depend on where the match had left the
    // camera.
    camObject->transform().setPosition(L::kPitchCameraPos);
    camObject->transform().setEulerAngles(L::kPitchCameraAngles);
    cam->setFieldOfView(L::kPitchCameraFov);
    // With the other cameras off, the frame shows this view alone, the same one that projects the
    // points below.
    for (mvz::Camera* other : mvz::Camera::allCameras()) {
        if (other != cam) other->setEnabled(false);
    }
    cam->setEnabled(true);

    mvz::SdlWindow window;
    std::string error;
    ASSERT_TRUE(window.open(true, "InGame", error)) << error;
    window.clear(0, 0, 0);
    mvz::renderScene3D(window.canvas(), mvz::SdlWindow::kWidth, mvz::SdlWindow::kHeight);
    // The picture is written to the build directory and read back, so the checks work on the saved
    // pixels and the image is there to look at after a failure.
    const std::string path = std::string(MVZ_BINARY_DIR) + "/ingame_pitch_camera.png";
    ASSERT_TRUE(window.saveScreenshot(path));
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    ASSERT_TRUE(mvz::readPng(path, w, h, px));
    // The pixel arithmetic below relies on the dimensions read from the file, so a wrong size
    // stops the test.
    ASSERT_EQ(w, 960);
    ASSERT_EQ(h, 640);

    // Whether a pixel within `r` of the point's projection has the colour.
    const auto seen = [&](mvz::Vec3 world, mvz::Color c, int r) {
        const mvz::Vec3 s = cam->worldToScreenPoint(world);
        // Screen y counts upwards from the bottom and image rows count down from the top. With a
        // height of 640, y = 100 is row 639 - 100 = 539.
        const int cx = static_cast<int>(s.x), cy = h - 1 - static_cast<int>(s.y);
        // A point outside the picture is reported as a failure of its own. Otherwise a check that
        // a colour is absent would pass without looking at a pixel.
        EXPECT_TRUE(cx >= 0 && cx < w && cy >= 0 && cy < h) << "off screen: " << cx << "," << cy;
        // Searches a square of 2r + 1 pixels a side, so r = 2 allows for small projection errors
        // with 25 pixels and r = 0 tests a single one.
        for (int y = cy - r; y <= cy + r; ++y) {
            for (int x = cx - r; x <= cx + r; ++x) {
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                // Pixels lie row by row with four bytes each. At a width of 960, the pixel at x =
                // 10, y = 2 starts at (2 * 960 + 10) * 4 = 7720.
                const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
                if (litShadeOf(p, c)) return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(seen({0, L::kStumpHeight * 0.6f, L::kStumpsZ}, L::kStumpsColor, 2)) << "striker's stumps";
    // The crease points lie off the middle line, at x = 2.5 and x = -2.5, where the stumps do not
    // cover them.
    EXPECT_TRUE(seen({2.5f, 0.06f, L::kStrikerCreaseZ}, L::kCreaseColor, 2)) << "striker's popping crease";
    EXPECT_TRUE(seen({-2.5f, 0.06f, L::kBowlerCreaseZ}, L::kCreaseColor, 2)) << "bowler's popping crease";
    EXPECT_TRUE(seen({0, L::kRopeHeight / 2, L::kBoundaryRadius}, L::kRopeColor, 2)) << "the far boundary rope";
    // Between the creases: the pitch's colour, not a line's.
    EXPECT_TRUE(seen({3.5f, 0.05f, 0.0f}, L::kPitchColor, 0));
    // The same pixel must match the pitch and not the crease, which shows that the tolerance can
    // tell the two colours apart.
    EXPECT_FALSE(seen({3.5f, 0.05f, 0.0f}, L::kCreaseColor, 0));
    // Grass beside the pitch.
    EXPECT_TRUE(seen({30.0f, 0.0f, 20.0f}, L::kGrassColor, 1));
}

}  // namespace

namespace {

// Black stands for a missing object or renderer, so a missing actor shows up as a failed colour
// comparison as long as the kit is not black itself.
mvz::Color kitOf(const char* object) {
    mvz::GameObject* o = mvz::engine().findIncludingInactive(object);
    if (!o || !o->getComponent<mvz::MeshRenderer>()) return mvz::Color::black();
    return o->getComponent<mvz::MeshRenderer>()->sharedMaterial()->flatColor();
}

// Compares red, green and blue with a tolerance of 0.02, about 5 steps of 255, which absorbs
// rounding.
bool sameColour(mvz::Color a, mvz::Color b) {
    return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
}

// Each side takes the field in its own team's kit: the player's batsman in
// the player's, the keeper, bowler and fielders in the bowling side's, and
// the batsman holds a bat and the keeper wears gloves.
class KitTest : public InGameSceneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(KitTest, EveryPlayerWearsHisSidesKit) {
    const bool playerBatting = GetParam();
    setQuickMatch(Kind::Full, playerBatting, 2);
    ASSERT_NE(start(), nullptr);
    const std::string kit = "TEXTURES/CricketTeamTextures/Team/";
    // Reference materials built from the team textures, so the expected colours come from the same
    // images as the kits and no colour is written down here.
    mvz::Material player, opponent;
    player.setMainTexture(kit + gm->TEAMS[static_cast<size_t>(gm->playerTeamIndex)]);
    opponent.setMainTexture(kit + gm->TEAMS[static_cast<size_t>(gm->opponentTeamIndex)]);
    // If both kits had one colour, the checks below could not tell the sides apart, so the test
    // stops here.
    ASSERT_FALSE(sameColour(player.flatColor(), opponent.flatColor())) << "the two teams' kits differ";
    // The batting side decides which kit the keeper, bowler and fielders wear, and the runner
    // wears the other one. The two batsman objects keep their own team's kit in both runs.
    const mvz::Color bowling = playerBatting ? opponent.flatColor() : player.flatColor();
    const mvz::Color batting = playerBatting ? player.flatColor() : opponent.flatColor();
    EXPECT_TRUE(sameColour(kitOf("PlayerBatsMan_RH"), player.flatColor()));
    EXPECT_TRUE(sameColour(kitOf("OpponentBatsMan_RH"), opponent.flatColor()));
    EXPECT_TRUE(sameColour(kitOf("Runner"), batting));
    for (const char* f : {"WicketKeeper", "Bowler", "Fielder_1", "Fielder_9", "Bowler_Fielder"})
        EXPECT_TRUE(sameColour(kitOf(f), bowling)) << f;
    EXPECT_NE(mvz::engine().findIncludingInactive("PlayerBatsMan_RH_Bat"), nullptr);
    EXPECT_NE(mvz::engine().findIncludingInactive("WicketKeeper_Glove"), nullptr);
}

// Bool() supplies false and true, so the test runs once for each side. The function gives each run
// a readable and unique name in place of a number.
INSTANTIATE_TEST_SUITE_P(BothSides, KitTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "PlayerBats" : "PlayerBowls"; });

}  // namespace
