// The field map in the corner of the pitch view, in a quick match played by
// the scripted player: a round field with the players on it, where there was
// a grey block of the stands seen from above.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "field/CameraManager.h"
#include "field/Fielder.h"
#include "match/FieldMap.h"
#include "match/InGamecontroller.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "tests/support/AutoMatch.h"
#include "tests/support/FramePixels.h"

namespace {

using automatch::AutoMatch;

// The part of the screen the field view shows, in design pixels from the top.
constexpr int kMapX = 758, kMapY = 384, kMapW = 960 - kMapX, kMapH = 192;

bool grey(const std::uint8_t* p) {
    const int lo = std::min({p[0], p[1], p[2]}), hi = std::max({p[0], p[1], p[2]});
    return lo > 85 && hi < 150 && hi - lo < 30;
}
bool grass(const std::uint8_t* p) { return p[1] > 100 && p[1] > p[0] + 40 && p[1] > p[2] + 40; }

mvz::Camera* fieldView() {
    CameraManager* cm = CameraManager::SharedInstance();
    return cm != nullptr ? cm->FieldViewCamera.get() : nullptr;
}

TEST(FieldMap, ThePitchViewShowsARoundFieldWithThePlayersOnIt) {
    AutoMatch run(1);
    ASSERT_TRUE(run.h.bootScene("MainMenu"));
    // Into the match, until the player has faced the pitch view a moment.
    int shown = 0;
    for (int frame = 0; frame < 60 * 120 && shown < 60 && !run.player.finished(); ++frame) {
        run.player.beforeFrame();
        run.h.runFrames(1);
        const bool batting = !run.player.screens().empty() && run.player.screens().back() == "BATTING";
        mvz::Camera* cam = fieldView();
        shown = batting && cam != nullptr && cam->isActiveAndEnabled() ? shown + 1 : 0;
    }
    ASSERT_EQ(shown, 60) << "the pitch view with its field view never came";

    const int greyPixels = framepixels::count(run.h, kMapX, kMapY, kMapW, kMapH, grey);
    const int grassPixels = framepixels::count(run.h, kMapX, kMapY, kMapW, kMapH, grass);
    EXPECT_LT(greyPixels, 60) << "no block of grey where the map is";
    EXPECT_GT(grassPixels, kMapW * kMapH / 3) << "the field fills the map";

    // Every fielder's dot stands on the map's field, where he stands on his.
    mvz::Camera* cam = fieldView();
    ASSERT_NE(cam, nullptr);
    mvz::GameObject* mapObject = mvz::engine().find("FieldMap");
    ASSERT_NE(mapObject, nullptr);
    auto* map = mapObject->getComponent<FieldMap>();
    ASSERT_NE(map, nullptr);
    const mvz::Vec3 middle = cam->worldToScreenPoint(map->centre());
    InGamecontroller* match = InGamecontroller::SharedInstance();
    ASSERT_NE(match, nullptr);
    int onField = 0, inPlay = 0;
    for (Fielder* f : match->Fielders) {
        if (f == nullptr) continue;
        mvz::GameObject* dot = mapObject->findChild("FieldMapPictures")->findChild("Dot_" + f->gameObject().name());
        ASSERT_NE(dot, nullptr) << f->gameObject().name();
        // A player out of play (the bowler's double while he bowls) has no dot.
        EXPECT_EQ(dot->activeInHierarchy(), f->gameObject().activeInHierarchy()) << f->gameObject().name();
        if (!dot->activeInHierarchy()) continue;
        ++inPlay;
        const mvz::Vec3 at = cam->worldToScreenPoint(dot->transform().position());
        const mvz::Vec3 expected = cam->worldToScreenPoint(map->onMap(f->transform().position()));
        EXPECT_NEAR(at.x, expected.x, 1.0f);
        EXPECT_NEAR(at.y, expected.y, 1.0f);
        const float fromMiddle = std::hypot(at.x - middle.x, at.y - middle.y);
        if (fromMiddle < 0.46f * kMapH) ++onField;
    }
    EXPECT_GE(inPlay, 9);
    EXPECT_EQ(onField, inPlay);
}

}  // namespace
