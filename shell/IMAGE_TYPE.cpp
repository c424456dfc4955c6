/*
 * Builds a table of names from the same list that makes the enum, so an id indexes its own entry.
 */
#include "shell/IMAGE_TYPE.h"

#include <array>

namespace {

struct ImageEntry {
    const char* name;
    bool reserved;
};

constexpr std::array kImages = {
#define MVZ_IMAGE(name) ImageEntry{#name, false},
#define MVZ_IMAGE_RESERVED(name) ImageEntry{#name, true},
#include "shell/ImageTypeList.inc"
#undef MVZ_IMAGE
#undef MVZ_IMAGE_RESERVED
};

static_assert(kImages.size() == IMAGE_TYPE_COUNT, "the texture list must hold 660 ids");

// Ids made by adding an index can leave the list: 659 is the last one accepted, 660 is refused.
bool inRange(IMAGE_TYPE id) {
    const int v = static_cast<int>(id);
    return v >= 0 && v < IMAGE_TYPE_COUNT;
}

}  // namespace

const char* imageTypeName(IMAGE_TYPE id) {
    return inRange(id) ? kImages[static_cast<int>(id)].name : "";
}

std::string imageResourcePath(IMAGE_TYPE id) {
    return std::string("TEXTURES/") + imageTypeName(id);
}

bool isReservedImage(IMAGE_TYPE id) {
    return inRange(id) && kImages[static_cast<int>(id)].reserved;
}
