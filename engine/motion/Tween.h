// Tweens: a property of a target object driven from where it is to an end value
// over a duration, with an ease, a delay, loops and callbacks. Tween creates them
// (ready-made for transforms, Tween::To for any property); the TweenSystem owns
// them and advances them; a TweenHandle controls one while it runs.
//
// Rules every tween follows:
//   - It starts playing after its delay; its start value is read then, on that first step.
//   - Tweens advance in creation order, so of two tweens on one property the newer one wins.
//     A tween created during the animate phase (in a callback) takes its first step next frame.
//   - It keeps running while its target is inactive. When its target is destroyed it is
//     dropped at its next step, silently: no value is written and no callback runs.
//   - On completing it writes its final value, runs OnUpdate for that value, ends, then runs
//     OnComplete once. Killed, it ends where it is without callbacks (unless killed with complete).
//   - PlayBackwards turns it round from where it is; it runs OnUpdate on the way back and
//     ends on reaching its start, without OnComplete (it did not complete).
//   - A TweenHandle reads as empty from the moment its tween ends or is killed.
#pragma once
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/motion/Ease.h"

namespace engine {

class Transform;
class TweenSystem;

// How a tween with several loops starts each loop: from its start again, or back and forth.
enum class LoopType { Restart, Yoyo };

// How a rotation tween reaches its end angles (Euler degrees, as Transform uses them).
enum class RotateMode {
  Fast,           // the shortest way to the end rotation; never more than half a turn
  FastBeyond360,  // the Euler angles themselves go from their current values to the end ones
  LocalAxisAdd,   // the end angles are added about the target's own axes (a turn of 720 turns twice)
};

// A tween while it runs. Copies refer to the same tween. Every call on an empty
// handle does nothing (and the settings return the empty handle).
class TweenHandle {
 public:
  TweenHandle() = default;

  // True until the tween completes, is killed, or is dropped with its target.
  bool IsActive() const;
  explicit operator bool() const { return IsActive(); }
  // Forgets the tween (it keeps running).
  void Reset() { *this = TweenHandle(); }

  // Settings; each returns this handle so that they chain.
  TweenHandle SetEase(Ease ease) const;
  // Seconds before the tween starts; only counts while it has not started.
  TweenHandle SetDelay(float delaySec) const;
  // Number of plays (1 = once, -1 = forever), restarting or going back and forth.
  TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
  // Runs after every step that wrote a value.
  TweenHandle OnUpdate(std::function<void()> callback) const;
  // Runs once when the tween completes (not when it is killed or ends backwards).
  TweenHandle OnComplete(std::function<void()> callback) const;

  // Ends the tween where it is; with complete, it jumps to its final value and completes first.
  void Kill(bool complete = false) const;
  // Plays back from where it is to its start; a tween still in its delay just ends.
  void PlayBackwards() const;
  bool IsBackwards() const;

  bool operator==(const TweenHandle&) const = default;

 private:
  friend class TweenSystem;
  friend class Tween;
  uint32_t system_ = 0;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

namespace detail {

// How a tween turns its start and end into the value of a step.
enum class TweenInterp : uint8_t { Lerp, Round, Slerp };

// The value types Tween::To accepts, each carried in a vec4.
template <class T>
struct TweenValue;
template <>
struct TweenValue<float> {
  static constexpr TweenInterp interp = TweenInterp::Lerp;
  static glm::vec4 Pack(float v) { return {v, 0, 0, 0}; }
  static float Unpack(const glm::vec4& v) { return v.x; }
};
template <>
struct TweenValue<int> {
  static constexpr TweenInterp interp = TweenInterp::Round;
  static glm::vec4 Pack(int v) { return {static_cast<float>(v), 0, 0, 0}; }
  static int Unpack(const glm::vec4& v) { return static_cast<int>(v.x); }
};
template <>
struct TweenValue<glm::vec2> {
  static constexpr TweenInterp interp = TweenInterp::Lerp;
  static glm::vec4 Pack(const glm::vec2& v) { return {v, 0, 0}; }
  static glm::vec2 Unpack(const glm::vec4& v) { return {v.x, v.y}; }
};
template <>
struct TweenValue<glm::vec3> {
  static constexpr TweenInterp interp = TweenInterp::Lerp;
  static glm::vec4 Pack(const glm::vec3& v) { return {v, 0}; }
  static glm::vec3 Unpack(const glm::vec4& v) { return {v.x, v.y, v.z}; }
};
template <>
struct TweenValue<glm::vec4> {
  static constexpr TweenInterp interp = TweenInterp::Lerp;
  static glm::vec4 Pack(const glm::vec4& v) { return v; }
  static glm::vec4 Unpack(const glm::vec4& v) { return v; }
};
template <>
struct TweenValue<glm::quat> {
  static constexpr TweenInterp interp = TweenInterp::Slerp;
  static glm::vec4 Pack(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
  static glm::quat Unpack(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }
};

template <class Getter>
using TweenValueOf = std::decay_t<std::invoke_result_t<Getter&>>;

TweenHandle StartCustomTween(Object* target, TweenInterp interp, std::function<glm::vec4()> get,
                             std::function<void(const glm::vec4&)> set, const glm::vec4& end, float durationSec);

}  // namespace detail

// Creating tweens. Each returns the new tween's handle, or an empty handle and one
// log line when no TweenSystem exists. Durations are seconds of game time.
class Tween {
 public:
  // Transform targets; the tween's target (for Kill) is the transform's node.
  static TweenHandle Move(Transform& transform, const glm::vec3& end, float durationSec);
  static TweenHandle MoveX(Transform& transform, float end, float durationSec);
  static TweenHandle MoveY(Transform& transform, float end, float durationSec);
  static TweenHandle MoveZ(Transform& transform, float end, float durationSec);
  static TweenHandle LocalMove(Transform& transform, const glm::vec3& end, float durationSec);
  static TweenHandle LocalMoveX(Transform& transform, float end, float durationSec);
  static TweenHandle LocalMoveY(Transform& transform, float end, float durationSec);
  static TweenHandle LocalMoveZ(Transform& transform, float end, float durationSec);
  // Rotations in Euler degrees (world, or relative to the parent).
  static TweenHandle Rotate(Transform& transform, const glm::vec3& endDegrees, float durationSec,
                            RotateMode mode = RotateMode::Fast);
  static TweenHandle LocalRotate(Transform& transform, const glm::vec3& endDegrees, float durationSec,
                                 RotateMode mode = RotateMode::Fast);
  static TweenHandle Scale(Transform& transform, const glm::vec3& end, float durationSec);
  static TweenHandle Scale(Transform& transform, float uniformEnd, float durationSec);
  // World position to end, hopping numJumps times up to jumpPower above the straight path.
  static TweenHandle Jump(Transform& transform, const glm::vec3& end, float jumpPower, int numJumps, float durationSec);
  // Shakes the local position around where it is and comes back to it. Each axis moves at
  // most its strength; vibrato is shakes per second; randomness (degrees, 0 to 180) is how
  // far each shake's direction strays from the opposite of the last; fadeOut shrinks the
  // shakes to nothing by the end. Directions come from TweenSystem::random(). Linear ease.
  static TweenHandle ShakePosition(Transform& transform, float durationSec, const glm::vec3& strength,
                                   int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);

  // Any property: getter returns the value (float, int, glm::vec2/3/4 or glm::quat), setter
  // takes it. target is the object the property belongs to: the tween is dropped once it is
  // destroyed, and Kill(target) finds it. With a null target the tween is bound to nothing,
  // so the callables must stay valid on their own. Ints are rounded to the nearest value.
  template <class Getter, class Setter>
  static TweenHandle To(Object* target, Getter getter, Setter setter,
                        const std::type_identity_t<detail::TweenValueOf<Getter>>& end, float durationSec) {
    using T = detail::TweenValueOf<Getter>;
    using Traits = detail::TweenValue<T>;
    return detail::StartCustomTween(
        target, Traits::interp, [get = std::move(getter)]() mutable { return Traits::Pack(get()); },
        [set = std::move(setter)](const glm::vec4& v) mutable { set(Traits::Unpack(v)); }, Traits::Pack(end),
        durationSec);
  }

  // Kills every running tween of target, in creation order; with complete each one jumps
  // to its final value and completes first. Returns how many were killed.
  static int Kill(Object* target, bool complete = false);
  static int Kill(Transform& transform, bool complete = false);
};

}  // namespace engine
