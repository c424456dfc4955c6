/*
 * Turns game time into a sheet cell and writes its offset and scale to the object's material.
 * Without a renderer, Step still updates currentframe.
 */
#include "shell/SpriteSheetAnimator.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"

bool SpriteSheetAnimator::CellAt(float t, Cell& cell) const {
    // A sheet with no frames, columns or rows has no cell to show.
    if (numberOfFrames <= 0 || !(numberOfColumns > 0.0f) || !(numberOfRows > 0.0f)) return false;
    // The wrap comes before StartFrame is added, so StartFrame 4 with 3 frames loops through 4, 5
    // and 6.
    cell.frame = StartFrame + mvz::math::truncToInt(std::fmod(t * framesPerSecond, static_cast<float>(numberOfFrames)));
    cell.scale = {1.0f / numberOfColumns, 1.0f / numberOfRows};
    const float frame = static_cast<float>(cell.frame);
    const float column = static_cast<float>(mvz::math::truncToInt(std::fmod(frame, numberOfColumns)));
    const float row = static_cast<float>(mvz::math::truncToInt(frame / numberOfColumns));
    // Texture v grows upward: in 4 columns by 2 rows, frame 5 is column 1, row 1, at offset (0.25,
    // 0).
    cell.offset = {column * cell.scale.x, 1.0f - cell.scale.y - cell.scale.y * row};
    return true;
}

void SpriteSheetAnimator::Step() {
    Cell cell;
    if (!CellAt(mvz::time().time(), cell)) return;
    currentframe = cell.frame;
    auto* renderer = getComponent<mvz::MeshRenderer>();
    if (!renderer) return;
    renderer->material().setTextureOffset("_MainTex", cell.offset);
    renderer->material().setTextureScale("_MainTex", cell.scale);
}
