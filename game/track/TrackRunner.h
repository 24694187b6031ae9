// What the track reads from the runner, its camera and its hero, and asks of them,
// in one place: each call has a plain answer when the run has no runner (menus, tests).
#pragma once
#include <glm/glm.hpp>

namespace engine {
class Curve;
}

namespace game::TrackRunner {

// The camera rig's z; far behind everything without a camera.
float CameraPosZ();
// Where pickups fly to; the origin without a runner.
glm::vec3 CoinPoint();
// The jump height, the pogostick's flight (height factor over normalised time, full
// height, seconds) and the seconds before a jetpack flight lays its coins.
float JumpPower();
float PogostickCurve(float t);
float PogostickHeight();
float PogostickStartTime();
float JetpackStartTime();
// Whether the hero flies on the jetpack.
bool HasJetpack();
// The forward sweep over one frame's advance (the advance allowed), and the slope
// landing after the world moved.
glm::vec3 SafeChecked(const glm::vec3& addPos);
void EndChecked();
// Where the runner stands; the origin without a runner.
glm::vec3 PlayerPosition();

}  // namespace game::TrackRunner
