#pragma once

// The swipe picture viewer of the help guides, made from the scene template
// "Prefabs/ImageDisplay" and found again as "ImageDisplay(Clone)".

inline constexpr const char* kHelpViewerTemplate = "Prefabs/ImageDisplay";
inline constexpr const char* kHelpViewerName = "ImageDisplay(Clone)";

// Makes a viewer of `pages` pictures (nothing when the template is missing);
// `fromFirstPage` starts it on its first page.
void openHelpViewer(int pages, bool fromFirstPage);

// Destroys the viewer when one exists.
void destroyHelpViewer();
