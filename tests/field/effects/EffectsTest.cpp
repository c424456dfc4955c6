/*
 * Drives the match's effect display through a headless harness and checks what reaches the screen:
 * banners across the top, delayed banners, the hit-and-score timeouts, the duck sprite and the
 * glowing effect plane. A test asks for an effect with DisplayEffect, DisplayEffectAfter or
 * StartEffect, steps the harness by frames or seconds, then reads the last draw list, the
 * renderers or the match state. The fixtures build on FieldFixture: one adds the object that runs
 * the GUI pass, another puts a game manager in fun mode on top of that, and a third wires scene
 * objects into the effect handler. Drawing is seen only after a frame has run, so each check of
 * the draw list follows a step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field/EffectHandler.h"
#include "platform/anim/Animation.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "shell/GameManager.h"
#include "shell/IMAGE_TYPE.h"
#include "tests/field/umpire/FieldFixture.h"
#include "tests/field/umpire/GuiPassDriver.h"

namespace {

// Adds a GuiPassDriver to the booted scene and runs one frame, so a test starts with a GUI pass
// already behind it. The driver belongs to the engine object it was added to; the pointer here is
// just a handle.
struct EffectsFixture : FieldFixture {
    GuiPassDriver* driver = nullptr;
    EffectsFixture() {
        h.boot([&] { driver = mvz::engine().createObject("Pass")->addComponent<GuiPassDriver>(); });
        h.runFrames(1);
    }
    // The banner textures drawn in the last GUI pass.
    std::vector<const mvz::DrawCommand*> effectBanners() const {
        // The pointers lead into the harness's own draw list, so read them before running more
        // frames.
        std::vector<const mvz::DrawCommand*> out;
        for (const auto& c : h.drawList().commands) {
            // Draw commands carry a path such as TEXTURES/TEX_EFFECT_WIDE, hence the search for
            // the name inside the string. The duck sprite and the menu character do not match it.
            if (c.kind == mvz::DrawCommand::Kind::Texture && c.texture.find("TEX_EFFECT_") != std::string::npos) {
                out.push_back(&c);
            }
        }
        return out;
    }
};

TEST(EffectBanners, EachBannerIsDrawnFullWidthAcrossTheTop) {
    EffectsFixture f;
    // Counts on EFFECTS running from 0 to EFFECT_WIDE in the same order as the IMAGE_TYPE values
    // from TEX_EFFECT_1_RUN. Value 0 must give TEX_EFFECT_1_RUN, value 1 the next image, and so
    // on; a value put into one enum alone would shift the names.
    for (int v = 0; v <= static_cast<int>(EFFECTS::EFFECT_WIDE); ++v) {
        const auto effect = static_cast<EFFECTS>(v);
        const std::string name = imageTypeName(IMAGE_TYPE::TEX_EFFECT_1_RUN + v);
        SCOPED_TRACE(name);
        // The previous banner is not cleared first, so the count of one below also proves that a
        // new effect replaces the old one.
        f.effects->DisplayEffect(effect);
        f.h.runFrames(1);
        const auto drawn = f.effectBanners();
        // Has to be fatal, because the lines after it index the first element.
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0]->texture, "TEXTURES/" + name);
        EXPECT_FLOAT_EQ(drawn[0]->rect.x, 0.0f);
        EXPECT_FLOAT_EQ(drawn[0]->rect.y, 0.0f);
        EXPECT_FLOAT_EQ(drawn[0]->rect.width, 960.0f);
        EXPECT_FLOAT_EQ(drawn[0]->rect.height, 90.0f);
        // It stays up pass after pass until cleared.
        f.h.runSeconds(2.0);
        EXPECT_EQ(f.effectBanners().size(), 1u);
    }
    // The loop ended on the wide banner, so that one is still drawn and the six shown earlier is
    // gone.
    EXPECT_NE(f.h.findTexture("TEX_EFFECT_WIDE"), nullptr);
    EXPECT_EQ(f.h.findTexture("TEX_EFFECT_6_RUNS"), nullptr);
}

TEST(EffectBanners, ClearingHidesTheBannerAndTheEffectPlane) {
    EffectsFixture f;
    f.effects->DisplayEffect(EFFECTS::EFFECT_6_RUNS);
    // Set by hand, as DisplayEffect alone is not relied on to start the plane. The last check then
    // shows that NONE also reaches over to the handler and puts its flag down.
    f.handler->showEffect = true;
    f.h.runFrames(1);
    ASSERT_EQ(f.effectBanners().size(), 1u);
    f.effects->DisplayEffect(EFFECTS::NONE);
    f.h.runFrames(1);
    EXPECT_FALSE(f.effects->showEffect);
    EXPECT_TRUE(f.effectBanners().empty());
    EXPECT_FALSE(f.handler->showEffect);
}

TEST(EffectBanners, TheMenuCharacterIsUpButDrawsNothing) {
    EffectsFixture f;
    f.effects->DisplayEffect(EFFECTS::MAIN_MENU_CHARACTER);
    f.h.runFrames(1);
    EXPECT_TRUE(f.effects->showEffect);
    // The whole draw list must be empty, not just free of banners, while showEffect stays true.
    EXPECT_TRUE(f.h.drawList().commands.empty());
}

TEST(EffectBanners, ClearingWithoutAnEffectPlaneInTheScene) {
    EffectsFixture f;
    mvz::engine().destroy(&f.handler->gameObject());
    f.h.runFrames(1);
    // Makes sure the handler is really gone, so that the NONE below runs its clearing path with no
    // plane to reset.
    ASSERT_EQ(EffectHandler::SharedInstance(), nullptr);
    f.effects->DisplayEffect(EFFECTS::EFFECT_4_RUNS);
    f.effects->DisplayEffect(EFFECTS::NONE);
    EXPECT_FALSE(f.effects->showEffect);
}

TEST(DelayedEffects, ShowAfterTheirDelayUnlessClearedFirst) {
    EffectsFixture f;
    // The delay is bracketed: at 0.35 s nothing shows yet, and at 0.45 s the 0.4 s banner is up.
    f.effects->DisplayEffectAfter(EFFECTS::EFFECT_4_RUNS, 0.4f);
    f.h.runSeconds(0.35);
    EXPECT_FALSE(f.effects->showEffect);
    f.h.runSeconds(0.1);
    EXPECT_EQ(f.effects->currentEffect, EFFECTS::EFFECT_4_RUNS);
    EXPECT_TRUE(f.effects->showEffect);

    f.effects->DisplayEffect(EFFECTS::NONE);
    f.effects->DisplayEffectAfter(EFFECTS::EFFECT_4_RUNS, 0.4f);
    f.h.runSeconds(0.2);
    // Nothing is showing at 0.2 s, so this NONE has just the pending banner to drop. The extra
    // second runs to 1.2 s, well past the 0.4 s at which it would have appeared.
    f.effects->DisplayEffect(EFFECTS::NONE);
    f.h.runSeconds(1.0);
    EXPECT_FALSE(f.effects->showEffect);
    EXPECT_EQ(f.effects->currentEffect, EFFECTS::NONE);
}

TEST(DelayedEffects, TwoPendingEffectsEachFireAtTheirTime) {
    EffectsFixture f;
    // The timeline is six at 0.2 s, wide by hand at 0.3 s and out at 0.6 s. The last look is at
    // 0.7 s, when out must have replaced wide. NONE cancels what is pending; another effect does
    // not.
    f.effects->DisplayEffectAfter(EFFECTS::EFFECT_6_RUNS, 0.2f);
    f.effects->DisplayEffectAfter(EFFECTS::EFFECT_OUT, 0.6f);
    f.h.runSeconds(0.3);
    EXPECT_EQ(f.effects->currentEffect, EFFECTS::EFFECT_6_RUNS);
    // A newly shown effect does not stop the other pending one.
    f.effects->DisplayEffect(EFFECTS::EFFECT_WIDE);
    f.h.runSeconds(0.4);
    EXPECT_EQ(f.effects->currentEffect, EFFECTS::EFFECT_OUT);
}

// ---- hit-and-score run banners ----------------------------------------------------

struct FunModeFixture : EffectsFixture {
    GameManager* gm = nullptr;
    FunModeFixture() {
        // A second boot on top of the base fixture's, adding the game manager to the scene.
        h.boot([&] { gm = mvz::engine().createObject("GameManager")->addComponent<GameManager>(); });
        h.runFrames(1);
        // Taken again from the shared instance, so the flag is set on the one other code will
        // find. A constructor cannot use the fatal ASSERT macros, so a null is skipped here and
        // left for a test to assert.
        gm = GameManager::SharedInstance();
        if (gm != nullptr) gm->isFunMode = true;
        driver->funMode = true;
        // A known state other than SHOW_PITCH, so a move to the next ball can be told from no move
        // at all.
        match->currentState = INGAME_STATES::READY_TO_PLAY;
    }
};

TEST(FunModeRunBanners, SmallRunBannersClearThemselvesAndLeadToTheNextBall) {
    for (EFFECTS e : {EFFECTS::EFFECT_1_RUN, EFFECTS::EFFECT_2_RUNS, EFFECTS::EFFECT_3_RUNS}) {
        SCOPED_TRACE(static_cast<int>(e));
        // A fresh match for each banner, because the one before ends in SHOW_PITCH.
        FunModeFixture f;
        ASSERT_NE(f.gm, nullptr);
        f.effects->DisplayEffect(e);
        // Together with the 0.2 s step below this brackets the timeout: the banner is still up at
        // 1.4 s and gone by 1.6 s.
        f.h.runSeconds(1.4);
        EXPECT_TRUE(f.effects->showEffect);
        EXPECT_EQ(f.state(), INGAME_STATES::READY_TO_PLAY);
        f.h.runSeconds(0.2);
        EXPECT_FALSE(f.effects->showEffect);
        EXPECT_EQ(f.effects->currentEffect, EFFECTS::NONE);
        EXPECT_EQ(f.state(), INGAME_STATES::SHOW_PITCH);
    }
}

TEST(FunModeRunBanners, BoundaryBannersStayUntilCleared) {
    for (EFFECTS e : {EFFECTS::EFFECT_4_RUNS, EFFECTS::EFFECT_6_RUNS}) {
        FunModeFixture f;
        f.effects->DisplayEffect(e);
        // About twice as long as a small run banner lasts, so a timeout of that kind would have
        // fired.
        f.h.runSeconds(3.0);
        EXPECT_TRUE(f.effects->showEffect);
        EXPECT_EQ(f.state(), INGAME_STATES::READY_TO_PLAY);
    }
}

TEST(FunModeRunBanners, AClearedRunBannerDropsItsTimeout) {
    FunModeFixture f;
    f.effects->DisplayEffect(EFFECTS::EFFECT_2_RUNS);
    f.h.runSeconds(0.5);
    f.effects->DisplayEffect(EFFECTS::NONE);
    // Runs to 2.5 s after the banner went up. A timeout left behind would have fired before 1.6 s
    // and moved the match to SHOW_PITCH.
    f.h.runSeconds(2.0);
    EXPECT_EQ(f.state(), INGAME_STATES::READY_TO_PLAY);
}

// ---- the duck ---------------------------------------------------------------------

TEST(DuckAnimation, AdvancesPerPassAndEndsAtTheScreenEdge) {
    EffectsFixture f;
    // The duck runs in this state; in another it is cleared on its first pass, as the last duck
    // test shows.
    f.match->currentState = INGAME_STATES::BATSMAN_EXIT_GROUND;
    f.effects->DisplayEffect(EFFECTS::DUCK_ANIMATION);
    ASSERT_GT(f.effects->size.x, 0.0f);
    f.h.runFrames(1);
    const mvz::DrawCommand* duck = f.h.findTexture("TEX_DUCK_SPRITE");
    ASSERT_NE(duck, nullptr);
    EXPECT_FLOAT_EQ(duck->rect.width, 465.0f);
    EXPECT_FLOAT_EQ(duck->rect.height, 345.0f);
    ASSERT_TRUE(duck->hasClip);
    EXPECT_FLOAT_EQ(duck->clip.x, 733.0f);
    EXPECT_FLOAT_EQ(duck->clip.y, 450.0f);
    // One pass moves the duck 5 units, which is where the divisor 5 in the pass counts comes from.
    EXPECT_FLOAT_EQ(f.effects->duck_X, 5.0f);
    // 0.65 cells a pass: the third pass shows cell 1.
    f.h.runFrames(2);
    EXPECT_EQ(f.effects->index, 1);
    const int passes = mvz::input().screenWidth() / 5;
    // Three passes have run already, so this stops one short of the edge. On a 960 wide screen
    // passes is 192: 3 + 188 = 191 with the duck still up, and the next pass ends it.
    f.h.runFrames(passes - 4);
    EXPECT_TRUE(f.effects->showEffect);
    f.h.runFrames(1);
    EXPECT_FALSE(f.effects->showEffect);
}

TEST(DuckAnimation, AtTheEdgeTheInningsGoesOnOrItsEndIsChecked) {
    // One match situation at the moment the duck leaves the screen. statusChecked says whether the
    // end of the innings is expected to be looked at.
    struct Row {
        const char* name;
        bool secondInnings;
        int runs, overs, wickets;
        bool statusChecked;
    };
    // The target is 100 in every row. Fifty runs, 3 overs and 4 wickets leave the innings open; 20
    // overs, 10 wickets or 120 runs in the chase each bring on the check.
    for (const Row& r : {Row{"first innings under way", false, 50, 3, 4, false},
                         Row{"chase short of the target", true, 50, 3, 4, false},
                         Row{"overs done", false, 50, 20, 4, true},
                         Row{"all out", false, 50, 3, 10, true},
                         Row{"target reached", true, 120, 3, 4, true}}) {
        SCOPED_TRACE(r.name);
        EffectsFixture f;
        f.match->isBattingBowling = true;
        f.match->inningChange = r.secondInnings;
        f.match->TargetRuns = 100;
        f.match->CurrentMatchRuns = r.runs;
        f.match->NoOfOversDone = r.overs;
        f.match->WicketCount = r.wickets;
        // A decided match is decided again once the duck has gone.
        f.match->MatchEnd = r.secondInnings && r.runs >= 100;
        f.match->currentState = INGAME_STATES::BATSMAN_EXIT_GROUND;
        f.effects->DisplayEffect(EFFECTS::DUCK_ANIMATION);
        // The full crossing at 5 units a pass, 192 passes for a width of 960.
        f.h.runFrames(mvz::input().screenWidth() / 5);
        EXPECT_FALSE(f.effects->showEffect);
        // The check is seen through its result: it moves the match out of BATSMAN_EXIT_GROUND,
        // while an innings that goes on leaves the state alone.
        const bool checked = f.match->currentState != INGAME_STATES::BATSMAN_EXIT_GROUND;
        EXPECT_EQ(checked, r.statusChecked);
    }
}

TEST(DuckAnimation, ClearsOutsideTheExitFromTheGround) {
    EffectsFixture f;
    // The match state is left as the fixture made it, so the duck ends after one pass instead of
    // crossing the screen.
    f.effects->DisplayEffect(EFFECTS::DUCK_ANIMATION);
    f.h.runFrames(1);
    EXPECT_FALSE(f.effects->showEffect);
}

// ---- the effect plane -------------------------------------------------------------

struct PlaneFixture : FieldFixture {
    mvz::GameObject *right = nullptr, *left = nullptr, *plane = nullptr, *patch = nullptr, *blur = nullptr;
    mvz::Camera* cam = nullptr;
    PlaneFixture() {
        h.boot([&] {
            auto make = [](const char* name) {
                mvz::GameObject* o = mvz::engine().createObject(name);
                // Renderers start switched off, so one found on later was turned on by the
                // handler.
                o->addComponent<mvz::MeshRenderer>(mvz::PrimitiveType::Plane)->setEnabled(false);
                return o;
            };
            right = make("glowRight");
            left = make("glowLeft");
            plane = make("EffectType");
            plane->addComponent<mvz::Animation>()->setPlayAutomatically(false);
            patch = make("Yellow_Patch");
            blur = make("BlurEffect");
            cam = mvz::engine().createObject("EffectCamera")->addComponent<mvz::Camera>();
            cam->setEnabled(false);
        });
        // The pointers are filled inside the boot callback, so the wiring has to wait until boot
        // returns, and it is done before the next frame runs.
        handler->glowRight = right;
        handler->glowLeft = left;
        handler->EffectType = plane;
        handler->Yellow_Patch = patch;
        handler->BlurEffect = blur;
        handler->effectCamera = cam;
        h.runFrames(1);
    }
    // Needs an object that has a MeshRenderer, as those built by make do; there is no null check.
    static bool on(mvz::GameObject* o) { return o->getComponent<mvz::MeshRenderer>()->enabled(); }
};

TEST(EffectPlane, ShowsTheEffectForAFixedTimeThenHides) {
    PlaneFixture f;
    f.handler->StartEffect(EFFECTS::EFFECT_6_RUNS);
    // Looked at before any frame runs, so StartEffect itself must have switched these on. The blur
    // plane and the spin of the glow are checked after some frames.
    EXPECT_TRUE(f.on(f.right) && f.on(f.left) && f.on(f.plane) && f.on(f.patch));
    EXPECT_TRUE(f.cam->enabled());
    EXPECT_EQ(f.plane->getComponent<mvz::MeshRenderer>()->material().mainTexturePath(), "TEXTURES/TEX_EFFECT_6_RUNS");
    EXPECT_EQ(f.right->getComponent<mvz::MeshRenderer>()->material().mainTexturePath(), "TEXTURES/TEX_ROUND_GLOW_PATCH");
    f.h.runFrames(10);
    EXPECT_TRUE(f.on(f.blur));
    EXPECT_NE(f.right->transform().rotation(), mvz::Quat(1, 0, 0, 0));
    f.h.runSeconds(1.4);
    EXPECT_FALSE(f.on(f.right) || f.on(f.left) || f.on(f.plane) || f.on(f.patch) || f.on(f.blur));
    EXPECT_FALSE(f.cam->enabled());
    EXPECT_EQ(f.handler->curentEffet, EFFECTS::NONE);
    // Hiding also takes the texture off the plane, so the old picture is not left on its material.
    EXPECT_TRUE(f.plane->getComponent<mvz::MeshRenderer>()->material().mainTexturePath().empty());
    EXPECT_EQ(f.state(), INGAME_STATES::READY_TO_PLAY);  // not a 1, 2 or 3 run effect
}

TEST(EffectPlane, ARunEffectSendsTheMatchBackToThePitchView) {
    PlaneFixture f;
    f.handler->StartEffect(EFFECTS::EFFECT_2_RUNS);
    // Long enough for the plane to hide itself, which is when a 1, 2 or 3 run effect moves the
    // match on.
    f.h.runSeconds(1.5);
    EXPECT_EQ(f.state(), INGAME_STATES::SHOW_PITCH);
}

TEST(EffectPlane, BlurSheetStartedAtCellSixShowsOneCellAndStops) {
    PlaneFixture f;
    // The sheet's cell comes from the game clock at 3 cells a second: 2.1 s is cell 6.
    f.h.runSeconds(2.1 - mvz::time().time());
    f.handler->StartEffect(EFFECTS::EFFECT_OUT);
    f.h.runFrames(1);
    // Cell 6 is 2.1 x 3 = 6.3 rounded down. On the 3 by 3 sheet that is column 6 % 3 = 0 and row 6
    // / 3 = 2, the last row, and the blur is already over after this frame.
    EXPECT_FALSE(f.handler->startBlurEffect);
    const mvz::Material& m = f.blur->getComponent<mvz::MeshRenderer>()->material();
    EXPECT_FLOAT_EQ(m.mainTextureScale().x, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(m.mainTextureScale().y, 1.0f / 3.0f);
    EXPECT_NEAR(m.mainTextureOffset().x, 0.0f, 1e-6);  // column 0
    EXPECT_NEAR(m.mainTextureOffset().y, 0.0f, 1e-6);  // the bottom row
}

TEST(EffectPlane, BlurSheetRunsFromTheClocksCell) {
    PlaneFixture f;
    // The fixture has used up some clock time, so only the rest is run to land on 0.7 s. 0.7 x 3 =
    // 2.1 gives cell 2: column 2, row 0. Texture offsets count from the bottom, so the top row is
    // at 2/3.
    f.h.runSeconds(0.7 - mvz::time().time());  // cell 2
    f.handler->StartEffect(EFFECTS::EFFECT_OUT);
    f.h.runFrames(1);
    EXPECT_TRUE(f.handler->startBlurEffect);
    const mvz::Material& m = f.blur->getComponent<mvz::MeshRenderer>()->material();
    EXPECT_NEAR(m.mainTextureOffset().x, 2.0f / 3.0f, 1e-6);
    EXPECT_NEAR(m.mainTextureOffset().y, 2.0f / 3.0f, 1e-6);  // the top row
}

TEST(EffectPlane, WorksWithoutItsSceneObjects) {
    // The base fixture does none of PlaneFixture's wiring. Two seconds cover the start, the frames
    // in between and the hiding, and the reset is then called once more by hand.
    FieldFixture f;
    f.handler->StartEffect(EFFECTS::EFFECT_WIDE);
    f.h.runSeconds(2.0);
    f.handler->resetEffectVariables();
    EXPECT_FALSE(f.handler->showEffect);
}

}  // namespace
