#pragma once
// Draws one picture of the table with Cairo and Pango and encodes it as PNG.
// The look is shared by every family: one corner radius rule, one shadow, one
// condensed bold face, captions shrunk until they fit their picture.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/artgen/ArtTable.h"

namespace artgen {

// The face of every caption (and of the game's own text).
constexpr const char* kFontFamily = "DejaVu Sans Condensed";

// Paints the picture; the PNG bytes go to `png`. False with a reason in
// `error` for an unknown kind, icon or team.
bool paint(const Table& table, const Picture& picture, std::vector<std::uint8_t>& png, std::string& error);

// The picture kinds paint() knows.
const std::vector<std::string>& kinds();

}  // namespace artgen
