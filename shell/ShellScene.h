#pragma once

// Adds the front end's own objects to the main-menu scene being built: the
// sound manager and the loading overlay (hidden until a screen shows it), and
// registers the splash-sound template the logo screen creates.
void buildShellSceneObjects();
