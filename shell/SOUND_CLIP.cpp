/*
 * Maps sound ids to names and resource paths. One list yields enum and names, so an id indexes its
 * own name; other values give just "SOUNDS/".
 */
#include "shell/SOUND_CLIP.h"

#include <array>

namespace {

constexpr std::array kSoundNames = {
#define MVZ_SOUND(name) #name,
#include "shell/SoundClipList.inc"
#undef MVZ_SOUND
};

static_assert(kSoundNames.size() == SOUND_CLIP_COUNT, "the sound list must hold 38 ids");

}  // namespace

const char* soundClipName(SOUND_CLIP clip) {
    const int v = static_cast<int>(clip);
    return v >= 0 && v < SOUND_CLIP_COUNT ? kSoundNames[v] : "";
}

std::string soundResourcePath(SOUND_CLIP clip) {
    return std::string("SOUNDS/") + soundClipName(clip);
}
