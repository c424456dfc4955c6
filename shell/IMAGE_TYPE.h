#pragma once

#include <string>

// Every picture of the front end and the HUD. The member's name is also the
// texture's resource name under "TEXTURES/". Scoped, because several member
// names are shared with other game enumerations.
enum class IMAGE_TYPE : int {
#define MVZ_IMAGE(name) name,
#define MVZ_IMAGE_RESERVED(name) name,
#include "shell/ImageTypeList.inc"
#undef MVZ_IMAGE
#undef MVZ_IMAGE_RESERVED
};

inline constexpr int IMAGE_TYPE_COUNT = 660;

// Runs of ids are addressed as first member + index (effect banners, guide
// pages, grounds, HUD player pictures).
constexpr IMAGE_TYPE operator+(IMAGE_TYPE first, int index) {
    return static_cast<IMAGE_TYPE>(static_cast<int>(first) + index);
}

// The member's name exactly as declared, or "" for a value outside the list.
const char* imageTypeName(IMAGE_TYPE id);

// The resource path of the member's texture: "TEXTURES/" + name.
std::string imageResourcePath(IMAGE_TYPE id);

// True for the slots that only keep the numbering of later members.
bool isReservedImage(IMAGE_TYPE id);
