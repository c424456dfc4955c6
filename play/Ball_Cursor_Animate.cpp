/*
 * Picks a sprite-sheet cell from the real time since startup and writes its offset and scale to
 * the renderer's material, so no frame counter is kept here. Update redraws during
 * SET_BALL_CURSOR; in other match states the last cell stays.
 */
#include "play/Ball_Cursor_Animate.h"

#include "match/InGamecontroller.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "play/DeliveryMaths.h"

// Sets a cell whatever the match state is, as Update may return early for some time after
// enabling.
void Ball_Cursor_Animate::OnEnable() { SetSpriteAnimation(colCount, rowCount, rowNumber, colNumber, totalCells, fps); }

void Ball_Cursor_Animate::Update() {
    InGamecontroller* match = InGamecontroller::SharedInstance();
    if (match == nullptr || match->currentState != INGAME_STATES::SET_BALL_CURSOR) return;
    SetSpriteAnimation(colCount, rowCount, rowNumber, colNumber, totalCells, fps);
}

void Ball_Cursor_Animate::SetSpriteAnimation(int cols, int rows, int row, int col, int cells, int rate) {
    const auto cell =
        DeliveryMaths::spriteCell(cols, rows, row, col, cells, rate, mvz::time().realtimeSinceStartup());
    mvz::MeshRenderer* r = gameObject().getComponentInChildren<mvz::MeshRenderer>(true);
    if (r == nullptr) return;
    mvz::Material& m = r->material();
    m.setTextureOffset("_MainTex", cell.offset);
    m.setTextureScale("_MainTex", cell.scale);
}
