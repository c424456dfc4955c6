#pragma once

// Drops every texture the texture cache holds; each screen loads what it draws again.
void releaseAllCachedTextures();
