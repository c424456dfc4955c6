// The host's frames: what did not change since the last frame is not drawn
// again (a still frame, the 3D view under a new draw list, the commands before
// the first that changed, the 3D view drawn again only where it changed under
// a still camera), and every frame still shows what a frame drawn whole shows.

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gui/Gui.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PlatformDemo.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ScreenText.h"
#include "platform/resources/Resources.h"
#include "platform/sdl/SdlHost.h"
#include "platform/sdl/SdlScene3D.h"
#include "platform/sdl/SdlWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace mvz {
namespace {

// A small picture of one colour, with a serial of its own.
std::shared_ptr<const Texture> picture(uint8_t r, uint8_t g, uint8_t b, uint8_t a, uint64_t serial) {
    // The size matches the rect that Overlay draws it into, so the picture is shown unscaled.
    // Callers choose the serial and use a new one for new pixels.
    auto t = std::make_shared<Texture>();
    t->path = "TEST/PICTURE";
    t->width = 40;
    t->height = 30;
    t->serial = serial;
    std::vector<uint8_t> pixels;
    for (int i = 0; i < t->width * t->height; ++i) pixels.insert(pixels.end(), {r, g, b, a});
    t->setPixels(std::move(pixels));
    return t;
}

// The HUD over the demo: a tinted box, a line of text and a picture.
struct Overlay : Component {
    glm::vec4 tint{0.2f, 0.4f, 0.9f, 0.6f};
    std::string text = "Overs 1.2";
    std::shared_ptr<const Texture> pic;
    // The order box, text, picture matters to the tests: a new text leaves the box before it
    // unchanged, while a new tint changes the very first command. The colour goes back to white in
    // between so that the tint stays on the box.
    void OnGUI() override {
        gui().setColor(tint);
        gui().box({100, 400, 300, 120}, "");
        gui().setColor({1, 1, 1, 1});
        gui().label({110, 410, 280, 40}, text);
        if (pic) gui().drawTexture({500, 420, 40, 30}, pic);
    }
};

// Two hosts show the same engine. host_ is an engine module and draws as frames run, reusing what
// it can; whole_ is not a module and draws only when drawnWhole() asks, as the reference to
// compare with.
class SdlHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine().reset();
        resources().reset();
        physics();
        registerPlatformDemoScene();
        engine().setFixedFrameTime(1.0 / 60.0);
        ASSERT_TRUE(engine().loadSceneImmediate(kPlatformDemoScene));
        // A ball still rolling would change the view in every frame, and the steps that expect an
        // unchanged picture would fail.
        engine().runSeconds(20.0);  // the ball comes to rest
        SdlHostOptions o;
        o.headless = true;
        std::string error;
        ASSERT_TRUE(host_.open(o, error)) << error;
        ASSERT_TRUE(whole_.open(o, error)) << error;
        host_.setSceneDrawer(renderScene3D, prepareScene3D);
        gui().setTextMeasurer(host_.textMeasurer());
        overlay_ = engine().createObject("Overlay")->addComponent<Overlay>();
        overlay_->pic = picture(250, 200, 20, 255, 900001);
        engine().addModule(&host_);
        // These frames give the first test a finished picture to compare its first step with.
        engine().runFrames(2);
    }
    void TearDown() override {
        // The host leaves the engine, and the GUI lets go of its text measurer, before the host
        // that supplies both is closed.
        engine().removeModule(&host_);
        gui().setTextMeasurer(nullptr);
        host_.close();
        whole_.close();
        engine().reset();
        resources().reset();
    }

    // The same moment drawn whole by a second host: a new drawer remembers
    // no earlier frame.
    std::vector<uint8_t> drawnWhole() {
        whole_.setSceneDrawer(renderScene3D, prepareScene3D);
        // Draws the state left by the last engine frame without running another, so call it after
        // runFrame() and before anything else is changed.
        whole_.render();
        return whole_.window().pixels();
    }

    SdlHost host_, whole_;
    // Set in SetUp() from the object created in the engine; the fixture does not own it.
    Overlay* overlay_ = nullptr;
};

TEST_F(SdlHostTest, EachFrameShowsWhatAWholeDrawShows) {
    GameObject* ball = engine().find("Ball");
    ASSERT_NE(ball, nullptr);
    // Holding on to the first picture lets a later step bring back the very same texture and
    // serial, not a lookalike.
    const std::shared_ptr<const Texture> first = overlay_->pic;
    struct Step {
        const char* what;
        std::function<void()> change;  // empty: nothing changes
    };
    // Steps build on each other, so their order counts: the ball is moved and recoloured while it
    // is still visible, and the HUD's changes come before the HUD is hidden. Otherwise a change
    // would not show and the check for a difference would fail.
    const std::vector<Step> steps = {
        {"nothing", {}},
        {"the box's tint", [&] { overlay_->tint.a = 0.8f; }},
        {"the text", [&] { overlay_->text = "Overs 1.3"; }},
        {"nothing again", {}},
        {"another picture of the same size", [&] { overlay_->pic = picture(20, 200, 250, 255, 900002); }},
        {"the picture back: the HUD changes after its text twice", [&] { overlay_->pic = first; }},
        {"a third picture", [&] { overlay_->pic = picture(20, 250, 20, 128, 900003); }},
        {"the text again, before the picture", [&] { overlay_->text = "Overs 1.4"; }},
        {"the ball moved", [&] { ball->transform().setPosition(ball->transform().position() + Vec3(0.3f, 0, 0)); }},
        {"the box's tint, the ball still", [&] { overlay_->tint.r = 0.9f; }},
        {"the ball's colour", [&] { ball->getComponent<MeshRenderer>()->sharedMaterial()->setColor(Color(0.1f, 0.2f, 0.9f)); }},
        {"the ball hidden", [&] { ball->setActive(false); }},
        {"the camera turned", [&] {
             Transform& t = Camera::main()->transform();
             // About one degree. Multiplying on the right turns the camera about its own upward
             // axis.
             t.setRotation(t.rotation() * glm::angleAxis(0.02f, Vec3(0, 1, 0)));
         }},
        {"the sky", [&] { renderSettings().setSkyColor(Color(0.9f, 0.3f, 0.3f, 1.0f)); }},
        {"a screen text", [&] { engine().createObject("Readout")->addComponent<ScreenText>()->setText("60 fps"); }},
        {"the HUD gone", [&] { overlay_->gameObject().setActive(false); }},
        {"nothing at the end", {}},
    };
    // Becomes the frame of the previous step in each pass, so every step is compared with its
    // direct predecessor.
    std::vector<uint8_t> before = host_.window().pixels();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.change) s.change();
        engine().runFrame();
        const std::vector<uint8_t> shown = host_.window().pixels();
        if (s.change) EXPECT_NE(shown, before) << "the change shows";
        else EXPECT_EQ(shown, before);
        EXPECT_TRUE(shown == drawnWhole()) << "a frame differs from the same frame drawn whole";
        before = shown;
    }
}

TEST_F(SdlHostTest, AViewChangedInPlacesUnderTheHudShowsWhatAWholeDrawShows) {
    // Texts of the view are drawn whole: off, so that it is drawn in places.
    engine().find("Title")->setActive(false);
    engine().find("StrikerLabel")->setActive(false);
    // The seed is fixed, but the standard leaves the distributions' algorithms open, so another
    // standard library may produce other steps.
    std::mt19937 random(1228);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    // Gives 0 to n - 1, so n must be at least 1.
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    std::vector<GameObject*> players;
    for (const char* name : {"Striker", "Bowler", "Keeper", "Umpire", "Ball"}) players.push_back(engine().find(name));
    struct Change {
        const char* what;
        // Called without a check, so even the change that does nothing needs a real function:
        // calling an empty std::function throws.
        std::function<void()> apply;
    };
    const std::vector<Change> changes = {
        {"a player moved", [&] {
             Transform& t = players[size_t(pick(int(players.size())))]->transform();
             t.setPosition(t.position() + Vec3(uniform(-0.4f, 0.4f), 0, uniform(-0.4f, 0.4f)));
         }},
        {"a player moved under the HUD's box", [&] {
             // The box is over the lower left of the view.
             players[0]->transform().setPosition(Vec3(uniform(-6, -2), 0.9f, uniform(-14, -8)));
         }},
        {"a player recoloured", [&] {
             // A new material instead of a new colour on the old one, so anything else sharing the
             // old material keeps its look. About half of them are translucent.
             players[size_t(pick(int(players.size())))]->getComponent<MeshRenderer>()->setSharedMaterial(
                 std::make_shared<Material>(Color(uniform(0, 1), uniform(0, 1), uniform(0, 1), pick(2) ? 1.0f : 0.5f)));
         }},
        {"the HUD's tint", [&] { overlay_->tint = {uniform(0, 1), uniform(0, 1), uniform(0, 1), uniform(0.2f, 1)}; }},
        {"the HUD's text", [&] { overlay_->text = "Overs " + std::to_string(pick(20)) + "." + std::to_string(pick(6)); }},
        {"the HUD's picture", [&] { overlay_->pic = pick(2) ? picture(20, 200, 250, 255, 900002) : nullptr; }},
        {"the HUD hidden or shown", [&] { overlay_->gameObject().setActive(!overlay_->gameObject().activeSelf()); }},
        {"nothing", [] {}},
    };
    for (int step = 0; step < 120; ++step) {
        std::string what;
        // One or two changes a frame. The same one may come up twice, and hiding and showing the
        // HUD then cancel out, so this test does not demand that a step shows.
        for (int k = 1 + pick(2); k-- > 0;) {
            const Change& c = changes[size_t(pick(int(changes.size())))];
            c.apply();
            what += std::string(c.what) + "; ";
        }
        SCOPED_TRACE("step " + std::to_string(step) + ": " + what);
        engine().runFrame();
        EXPECT_TRUE(host_.window().pixels() == drawnWhole()) << "a frame differs from the same frame drawn whole";
    }
    // Matching pixels alone would also pass if the view were always drawn whole; this makes sure
    // that more than a third of the 120 steps went through drawing in places.
    EXPECT_GT(host_.viewsDrawnInPlaces(), 40);
}

}  // namespace
}  // namespace mvz
