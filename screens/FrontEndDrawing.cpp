/*
 * Draws small pieces used by the front-end screens and controls the models of their carousels. The
 * drawing helpers keep no state: position and content come from the arguments, and the order of
 * the calls decides what lies on top. The carousel helpers find their holder by name on each call
 * and do nothing when it or its first child is missing.
 */
#include "screens/FrontEndDrawing.h"

#include <string>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gui/TextAnchor.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "shell/SwipeScrollableObjects.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/gui.h"

namespace frontend {

void drawCoinStrip(int coins) {
    gui::DrawTexture(675, 8, 195, 50, IMAGE_TYPE::TEX_TOUR_OVERSSHADOW);
    gui::DrawTexture(720, 15, 64, 42, IMAGE_TYPE::TEX_GAMECOINS);
    gui::Label(685, 10, 250, 50, std::to_string(coins), 20, kWhite, mvz::TextAnchor::MiddleCenter);
}

void drawStripCell(float x, float y, float cellWidth, float cellHeight, IMAGE_TYPE strip, float stripWidth,
                   float stripHeight, float offsetX, float offsetY) {
    // Inside the group, coordinates start at the cell's corner, so a negative offset slides the
    // strip: with cells 100 wide, offsetX -200 brings the third one to the corner. Each BeginGroup
    // needs its EndGroup, or later drawing stays shifted.
    gui::BeginGroup(x, y, cellWidth, cellHeight);
    gui::DrawTexture(offsetX, offsetY, stripWidth, stripHeight, strip);
    gui::EndGroup();
}

void drawNoticePlate(float x, float plateOffset, const std::string& text) {
    // The offset lifts the plate from y 640: 0 puts its top at 640, 124 at 516.
    gui::BeginGroup(x, 640.0f - plateOffset, 530, 124);
    gui::DrawTexture(0, 0, 512, 64, IMAGE_TYPE::TEX_QUICKMATCH_POPUP);
    // The label is taller than the plate and starts above it, which centres the text at -46 + 80 =
    // 34, close to the plate's middle at 32.
    if (!text.empty()) gui::Label(15, -46, 500, 160, text, 22, kWhite, mvz::TextAnchor::MiddleCenter);
    gui::EndGroup();
}

mvz::GameObject* carouselModels(const char* carousel) {
    mvz::GameObject* root = mvz::engine().findIncludingInactive(carousel);
    return root ? root->firstChild() : nullptr;
}

// Switches the holder's first child and leaves the holder itself alone.
void showCarousel(const char* carousel, bool on) {
    if (mvz::GameObject* models = carouselModels(carousel)) models->setActive(on);
}

// The strip's models in its own order: the one of the chosen option stands in
// front. Without a strip component, the models are the holder's children.
void tintCarousel(const char* carousel, int selected) {
    mvz::GameObject* models = carouselModels(carousel);
    if (!models) return;
    std::vector<mvz::GameObject*> items;
    if (auto* strip = models->getComponent<SwipeScrollableObjects>()) {
        // The pointers are borrowed for this call only. Empty entries are kept, so that a position
        // in the list still equals the option number.
        for (const auto& item : strip->obj) items.push_back(item.get());
    } else {
        for (int i = 0; i < models->childCount() && i < 3; ++i) items.push_back(models->child(i));
    }
    for (std::size_t option = 0; option < items.size(); ++option) {
        if (items[option] == nullptr) continue;
        auto* renderer = items[option]->getComponentInChildren<mvz::MeshRenderer>(true);
        if (!renderer) continue;
        // A selection outside the list, such as -1, leaves every model grey.
        renderer->material().setColor(static_cast<int>(option) == selected
                                          ? mvz::Color{1.0f, 1.0f, 1.0f, 1.0f}
                                          : mvz::Color{0.4784f, 0.4352f, 0.4352f, 1.0f});
    }
}

// Returns the x position of the lit dot, not the option number.
int drawPageDots(float y, int option) {
    gui::DrawTexture(460, y, 10, 10, IMAGE_TYPE::TEX_HELP_DOTS_SPRITE);
    gui::DrawTexture(475, y, 10, 10, IMAGE_TYPE::TEX_HELP_DOTS_SPRITE);
    gui::DrawTexture(490, y, 10, 10, IMAGE_TYPE::TEX_HELP_DOTS_SPRITE);
    // Any option other than 0 or 1 lights the third dot, so 2 and 7 both give 490.
    const int dot = option == 0 ? 460 : option == 1 ? 475 : 490;
    // Drawn after the three plain dots so that it covers the one at its place.
    gui::DrawTexture(static_cast<float>(dot), y, 10, 10, IMAGE_TYPE::TEX_HELP_DOTS);
    return dot;
}

void returnToMainMenu(GameManager& gm) {
    // Set before the state changes, so that code run by the switch already sees it.
    gm.isShowPlayLive_PopUp = true;
    GameStates::SetCurrent_State_TO(GAME_STATE::MAIN_MENU);
}

}  // namespace frontend
