#include "game/track/TrackRunner.h"

namespace game::TrackRunner {

float CameraPosZ() { return -1.0e9f; }
glm::vec3 CoinPoint() { return glm::vec3(0.0f); }
float JumpPower() { return 2.0f; }
float PogostickCurve(float) { return 1.0f; }
float PogostickHeight() { return 1.0f; }
float PogostickStartTime() { return 0.0f; }
float JetpackStartTime() { return 0.0f; }
bool HasJetpack() { return false; }
glm::vec3 SafeChecked(const glm::vec3& addPos) { return addPos; }
void EndChecked() {}
glm::vec3 PlayerPosition() { return glm::vec3(0.0f); }

}  // namespace game::TrackRunner
