#pragma once

#include <functional>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/gui/Gui.h"
#include "platform/input/Input.h"

// Drives input snapshots and GUI passes the way the engine's frame does.
class GuiFixture : public ::testing::Test {
protected:
    struct Drawer {
        const void* owner;
        int depth;
        std::function<void()> onGui;
    };

    void SetUp() override {
        mvz::input().reset();
        mvz::gui().reset();
    }
    void TearDown() override {
        mvz::input().reset();
        mvz::gui().reset();
    }

    // One frame: input snapshot, then one GUI pass over the drawers.
    const mvz::DrawList& frame(const std::vector<Drawer>& drawers) {
        now += 1.0 / 60.0;
        mvz::input().snapshot(now);
        mvz::gui().beginPass();
        for (const auto& d : drawers) {
            mvz::gui().beginComponent(d.owner, d.depth);
            d.onGui();
            mvz::gui().endComponent();
        }
        return mvz::gui().endPass();
    }
    const mvz::DrawList& frame(const std::function<void()>& onGui) { return frame({{&ownerA, 0, onGui}}); }

    // Screen points in GUI orientation (y down); input wants y up.
    static glm::vec2 up(glm::vec2 p) { return {p.x, 640.0f - p.y}; }
    void press(glm::vec2 p) { mvz::input().pushPointerDown(0, up(p)); }
    void move(glm::vec2 p) { mvz::input().pushPointerMove(0, up(p)); }
    void release(glm::vec2 p) { mvz::input().pushPointerUp(0, up(p)); }

    // Taps at p and counts the clicks `onGui` reports over the frames.
    int tapAndCount(glm::vec2 p, const std::function<bool()>& onGui, int extraFrames = 2) {
        int clicks = 0;
        auto body = [&] { clicks += onGui() ? 1 : 0; };
        frame(body);  // the control exists before the tap
        press(p);
        frame(body);
        release(p);
        for (int i = 0; i < 1 + extraFrames; ++i) frame(body);
        return clicks;
    }

    double now = 0.0;
    int ownerA = 0, ownerB = 0;
};
