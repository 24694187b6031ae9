/*
 * Maps linear progress to eased progress. EaseValue clamps, replaces Unset, then uses a sine
 * formula or a power helper; Out is In mirrored, and InOut joins a half-size copy of each at t =
 * 0.5.
 */
#include "engine/motion/Ease.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

// Raises t to the given power by repeated multiplication.
float In(float t, int power) {
  float r = t;
  for (int i = 1; i < power; ++i) r *= t;
  return r;
}
float Out(float t, int power) { return 1.0f - In(1.0f - t, power); }
// For power 2, t = 0.25 gives 0.5 * 0.25 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
float InOut(float t, int power) {
  return t < 0.5f ? 0.5f * In(2.0f * t, power) : 1.0f - 0.5f * In(2.0f - 2.0f * t, power);
}

}  // namespace

float EaseValue(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  if (ease == Ease::Unset) ease = kDefaultEase;
  switch (ease) {
    case Ease::Unset:
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * glm::half_pi<float>());
    case Ease::OutSine: return std::sin(t * glm::half_pi<float>());
    case Ease::InOutSine: return 0.5f * (1.0f - std::cos(t * glm::pi<float>()));
    case Ease::InQuad: return In(t, 2);
    case Ease::OutQuad: return Out(t, 2);
    case Ease::InOutQuad: return InOut(t, 2);
    case Ease::InCubic: return In(t, 3);
    case Ease::OutCubic: return Out(t, 3);
    case Ease::InOutCubic: return InOut(t, 3);
    case Ease::InQuart: return In(t, 4);
    case Ease::OutQuart: return Out(t, 4);
    case Ease::InOutQuart: return InOut(t, 4);
    case Ease::InQuint: return In(t, 5);
    case Ease::OutQuint: return Out(t, 5);
    case Ease::InOutQuint: return InOut(t, 5);
  }
  return t;
}

}  // namespace engine
