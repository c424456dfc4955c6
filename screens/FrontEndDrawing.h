#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "platform/core/Math.h"
#include "shell/IMAGE_TYPE.h"

class GameManager;
namespace mvz {
class GameObject;
}

// Small drawing pieces shared by the menu and set-up screens.
namespace frontend {

inline const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// A colour of the game-wide object as a label colour.
inline glm::vec4 toVec4(const mvz::Color& c) { return {c.r, c.g, c.b, c.a}; }

// The wallet in the top right corner: a shadow plate, the coin and the count.
void drawCoinStrip(int coins);

// One cell of a strip texture: the strip drawn inside a clipping group of one
// cell's size, shifted by (offsetX, offsetY) so that the wanted cell shows.
void drawStripCell(float x, float y, float cellWidth, float cellHeight, IMAGE_TYPE strip, float stripWidth,
                   float stripHeight, float offsetX, float offsetY);

// A bottom-edge notice plate at x, risen by plateOffset, with an optional text.
void drawNoticePlate(float x, float plateOffset, const std::string& text);

// The 3D carousels of the menus ("BatBowlSelection", "InAppSelection"): the
// first child of the named scene object holds the item models in option order.
mvz::GameObject* carouselModels(const char* carousel);
void showCarousel(const char* carousel, bool on);
// The chosen item in its own colours, the others shaded.
void tintCarousel(const char* carousel, int selected);
// The three page dots under a carousel at height y, the chosen one lit;
// returns the x of the lit dot (460, 475 or 490).
int drawPageDots(float y, int option);

// Back to the main menu, which then opens under its "Play Live" popup.
void returnToMainMenu(GameManager& gm);

}  // namespace frontend
