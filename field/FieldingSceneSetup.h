#pragma once

// Completes a freshly built match scene for the fielding side and the camera
// director: each fielder's ball trigger, hand ball, cut-off marker and line
// point; the keeper's stances, stumping and stump points, gloves, hand ball and
// the layer-9 zones his ray reads; the director's clips, poses and named
// cameras, with the ground fly-overs. Runs inside the scene's build batch,
// after the builder and the delivery's own set-up made their objects.
class FieldingSceneSetup {
public:
    static void dress();
};
