#include "shell/TextureRelease.h"

// Place-holder until the texture cache lands: there is nothing cached to drop yet.
void releaseAllCachedTextures() {}
