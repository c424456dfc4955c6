#pragma once

#include "platform/core/Math.h"

// Every position and size of the match scenes, in world units (about 3 units
// to the metre). The pitch runs along z with its middle at z 0; +z is towards
// the striker, +x to the right seen from the bowler, y up. Each value says what
// it must satisfy; the actors and the camera director rely on these.
namespace MatchSceneLayout {

// --- pitch and wickets ------------------------------------------------------
// Stumps lines at z = +-kStumpsZ. Must lie beyond the accuracy marker's clamp,
// so that every pitch point is in front of the striker's stumps.
inline constexpr float kStumpsZ = 30.0f;
// The accuracy marker is clamped to z in [kMarkerMinZ, kMarkerMaxZ]; the pitch
// marker (where the ball lands) is at z >= kPitchMarkerMinZ (the striker's half).
inline constexpr float kMarkerMinZ = -29.46f;
inline constexpr float kMarkerMaxZ = 29.46f;
inline constexpr float kPitchMarkerMinZ = 3.0f;
// The pitch's surface, and the pitch marker's disc just above it.
inline constexpr float kPitchTop = 0.04f;
inline constexpr float kMarkerLift = kPitchTop + 0.02f;
inline constexpr float kMarkerDiameter = 2.5f;
// Popping creases this far in front of each stumps line (1.22 m).
inline constexpr float kCreaseOffset = 3.6f;
inline constexpr float kStrikerCreaseZ = kStumpsZ - kCreaseOffset;
inline constexpr float kBowlerCreaseZ = -(kStumpsZ - kCreaseOffset);
// Crease lines: wide and thick enough to cover several pixels from the pitch camera.
inline constexpr float kCreaseLineLength = 9.0f;
inline constexpr float kCreaseLineThickness = 0.6f;
// The pitch strip: wider than the striker's side steps.
inline constexpr float kPitchHalfWidth = 5.5f;
inline constexpr float kPitchHalfLength = kStumpsZ + 6.0f;
// The striker steps sideways within x in [-kSideStepX, kSideStepX] (inside the strip).
inline constexpr float kSideStepX = 5.0f;
// A delivery passing at |x| >= kWideX at the striker is a wide.
inline constexpr float kWideX = 1.0f;
// Three stumps: height, spacing and thickness (thick enough to be seen from the pitch camera).
inline constexpr float kStumpHeight = 2.2f;
inline constexpr float kStumpSpacing = 0.34f;
inline constexpr float kStumpRadius = 0.16f;

// --- players ----------------------------------------------------------------
inline constexpr mvz::Vec3 kStrikerPos{0.6f, 0.0f, kStrikerCreaseZ + 0.6f};
inline constexpr mvz::Vec3 kNonStrikerPos{-2.2f, 0.0f, kBowlerCreaseZ - 0.8f};
inline constexpr mvz::Vec3 kKeeperPos{0.8f, 0.0f, kStumpsZ + 6.0f};
inline constexpr mvz::Vec3 kBowlerMarkPos{0.0f, 0.0f, -kStumpsZ - 14.0f};
inline constexpr mvz::Vec3 kUmpirePos{-1.5f, 0.0f, -kStumpsZ - 3.0f};
inline constexpr mvz::Vec3 kBatsmanEnterPos{-60.0f, 0.0f, 80.0f};
inline constexpr mvz::Vec3 kRunnerEnterPos{-64.0f, 0.0f, 80.0f};
inline constexpr mvz::Vec3 kExitPos{-62.0f, 0.0f, 90.0f};
inline constexpr float kPlayerHeight = 5.4f;
inline constexpr float kPlayerRadius = 0.9f;
// The bat meets the ball this far in front of the striker (towards the
// bowler), at this height above the ground: the bat point, where a hit ball
// is placed and where every shot's volume stands.
inline constexpr float kBatReach = 1.5f;
inline constexpr float kBatHeight = 1.5f;
// Running between the popping creases (kStrikerCreaseZ - kBowlerCreaseZ units):
// a run must take longer than the keeper's gather and shorter than a throw from
// the boundary, so about four seconds.
inline constexpr float kRunSpeed = 13.0f;
inline constexpr float kRunnerBackUpSpeed = 4.0f;

// --- the field --------------------------------------------------------------
// Boundary rope radius about the pitch's middle: every fielding spot lies
// inside it and the far rope lies inside the pitch camera's view.
inline constexpr float kBoundaryRadius = 120.0f;
inline constexpr int kBoundarySegments = 96;
inline constexpr float kRopeHeight = 0.8f;
inline constexpr float kRopeThickness = 1.2f;
// Ground beyond the rope, to the stands.
inline constexpr float kGroundHalfSize = 170.0f;
// The stands around the ground, far enough out to fill the field view's picture.
inline constexpr float kStandsHalfSize = 600.0f;
// Outfielders placed by each field setting (the bowler's double is extra).
inline constexpr int kOutfielders = 9;

// --- trigger volumes --------------------------------------------------------
// The fastest ball (a hit) moves kMaxBallSpeed units per second; one physics
// step is 0.02 s. Every trigger the ball must not skip is deeper than one
// step's travel along the ball's path.
inline constexpr float kMaxBallSpeed = 160.0f;
inline constexpr float kStepTravel = kMaxBallSpeed * 0.02f;
inline constexpr float kMinTriggerDepth = kStepTravel + 1.0f;
// Accuracy zone: the ball enters it before it pitches, so its near edge lies
// before kPitchMarkerMinZ; it ends at the bat point, so that a shot started
// once the ball has reached the bat is too late.
inline constexpr float kAccuracyZoneNearZ = kPitchMarkerMinZ - kMinTriggerDepth;
inline constexpr float kAccuracyZoneFarZ = kStrikerPos.z - kBatReach;
// A shot's volume stands at the bat point, unscaled: across the striker's
// reach, from the ground to a bouncer above his head (a hook or an upper cut
// reaches it), and thin along the ball's path,
// so that the ball reaches it as the clip, moved with the ball towards the
// bat point, reaches its contact pose. The ball's path is swept through
// trigger volumes, so a thin one is not skipped.
inline constexpr mvz::Vec3 kShotVolumeSize{6.0f, 8.0f, 0.5f};
inline constexpr float kBoundaryTriggerDepth = 10.0f;
// From 10 below the ground to far above any hit: a high six crosses the rope inside it.
inline constexpr float kBoundaryTriggerHeight = 500.0f;
// Inside this radius about the striker no fielder chases the ball.
inline constexpr float kFielderDeadZoneRadius = 14.0f;

// --- cameras ----------------------------------------------------------------
// The fixed front pose of the pitch view and its field of view.
inline constexpr mvz::Vec3 kPitchCameraPos{-2.357762e-05f, 42.53251f, -126.2274f};
inline constexpr mvz::Vec3 kPitchCameraAngles{18.09499f, 0.0f, 0.0f};
inline constexpr float kPitchCameraFov = 18.0f;
// The back view behind the striker, for the player batting.
inline constexpr mvz::Vec3 kBackViewCameraPos{0.0f, 9.0f, kStumpsZ + 22.0f};
inline constexpr mvz::Vec3 kBackViewCameraAngles{8.0f, 180.0f, 0.0f};
// The two small views over the field hang off one unrotated holder at the
// pitch's middle. The field view is put beside the ground by the pitch view
// (front: local (256.4, y, -95.7), turned for the back view: (-258.9, y,
// 95.3)) and looks straight down; from this height its wide lens shows the
// whole ground in the part of its picture left of the screen's edge.
inline constexpr float kFieldViewHeight = 250.0f;
inline constexpr float kFieldViewFov = 90.0f;
// The running batsmen's view: straight down on the whole pitch, shown in
// the top-left corner (normalised x, y from the bottom-left, width, height),
// clear of the field view and of the batting controls.
inline constexpr mvz::Vec3 kRunningViewPos{-0.8f, 110.0f, 0.0f};
inline constexpr float kRunningViewFov = 40.0f;
inline constexpr mvz::Rect kRunningViewRect{0.01f, 0.55f, 0.21f, 0.3f};

// --- colours ----------------------------------------------------------------
inline constexpr mvz::Color kGrassColor{0.18f, 0.52f, 0.2f, 1.0f};
inline constexpr mvz::Color kPitchColor{0.78f, 0.68f, 0.46f, 1.0f};
inline constexpr mvz::Color kCreaseColor{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr mvz::Color kStumpsColor{0.98f, 0.86f, 0.25f, 1.0f};
inline constexpr mvz::Color kRopeColor{0.85f, 0.1f, 0.12f, 1.0f};
inline constexpr mvz::Color kStandsColor{0.42f, 0.44f, 0.5f, 1.0f};

}  // namespace MatchSceneLayout
