#pragma once

#include <string>

// Every sound of the game; the member's name is the clip's resource name
// under "SOUNDS/". Scoped, because MAIN_MENU is also a screen.
enum class SOUND_CLIP : int {
#define MVZ_SOUND(name) name,
#include "shell/SoundClipList.inc"
#undef MVZ_SOUND
};

inline constexpr int SOUND_CLIP_COUNT = 38;

// The member's name exactly as declared, or "" outside the list.
const char* soundClipName(SOUND_CLIP clip);

// "SOUNDS/" + name.
std::string soundResourcePath(SOUND_CLIP clip);
