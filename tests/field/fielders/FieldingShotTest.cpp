// Pictures of a fielder chasing a ground hit and throwing it in, from the
// camera director's view.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/Camera.h"
#include "tests/field/fielders/FieldingMatch.h"

using mvz::Vec3;
using F = FIELDER_STATES;

// Plays one ground hit from the bat to the keeper and saves a picture at four stages: chase,
// gather, throw and arrival. Each wait starts from the frame where the last one ended, so the
// blocks must stay in the order of play. Along the way it checks that the camera goes from looking
// at the ball to following it.
TEST(FieldingShot, ChaseGatherAndThrowFromTheDirectorsCamera) {
    FieldingMatch m;
    ASSERT_TRUE(m.toPitchView());
    ASSERT_TRUE(m.bowl());
    const std::filesystem::path dir = std::filesystem::path(MVZ_BINARY_DIR) / "screenshots" / "fielding";
    std::filesystem::create_directories(dir);
    Fielder* f = m.fielderNear(Vec3(40, 0, -40));
    Vec3 d = f->transform().position() - FieldingMatch::batPoint();
    d.y = 0;
    m.strike(mvz::math::normalizeSafe(d) * 45.0f + Vec3(0, -2, 0));
    CameraManager* cm = CameraManager::SharedInstance();
    ASSERT_TRUE(m.runUntil([&] { return cm->cameraType == CAMERA_TYPES::SMOOTH_LOOK_AT_BALL; }, 2));
    // Any fielder on the move will do, since the one aimed at need not be the one who gives chase.
    ASSERT_TRUE(m.runUntil([&] {
        for (Fielder* x : m.match->Fielders) {
            if (x != nullptr && x->currentState == F::MOVE_TOWARDS_BALL) return true;
        }
        return false;
    }, 4));
    m.h.runFrames(20);
    EXPECT_TRUE(m.h.saveScreenshot((dir / "1_chase.png").string()));
    ASSERT_TRUE(m.runUntil([&] { return m.ball()->isBallInFielderHand; }, 8));
    EXPECT_TRUE(m.h.saveScreenshot((dir / "2_gather.png").string()));
    ASSERT_TRUE(m.runUntil([&] { return m.ball()->isBallThrownAtWeeketKeeper; }, 3));
    EXPECT_EQ(cm->cameraType, CAMERA_TYPES::SMOOTH_FOLLOW_BALL);
    m.h.runFrames(20);
    EXPECT_TRUE(m.h.saveScreenshot((dir / "3_throw.png").string()));
    // The director follows the lob from its own height, looking at the ball.
    EXPECT_NEAR(cm->transform().position().y, cm->height, 1e-3f);
    const Vec3 look = mvz::math::normalizeSafe(m.ball()->transform().position() - cm->transform().position());
    // Five degrees of slack allow the view to trail the moving ball slightly.
    EXPECT_LT(mvz::math::angle(cm->transform().forward(), look), 5.0f);
    ASSERT_TRUE(m.runUntil([&] { return m.ball()->isBallAtWicketKeeper; }, 6));
    EXPECT_TRUE(m.h.saveScreenshot((dir / "4_keeper.png").string()));
    for (const char* name : {"1_chase.png", "2_gather.png", "3_throw.png", "4_keeper.png"}) {
        // The size floor catches a picture that was created but holds next to nothing.
        EXPECT_GT(std::filesystem::file_size(dir / name), 1000u) << name;
    }
}
