// The Animator component plays an AnimatorController on its node: it keeps the
// parameter values and the current state, takes transitions, sends clip events
// and state hooks to the node's components, and writes the states' keyframe
// tracks. The AnimatorSystem advances every animator once per frame, in creation
// order, in Engine::Step's animate phase (before the tweens).
//
// One frame of an active, enabled animator with a controller:
//   1. Entry: after the controller is set or the animator is enabled again, the default
//      state is entered (its enter hook runs).
//   2. Transitions: the "any state" transitions in authored order, then the current
//      state's; the first whose conditions hold (and whose exit time has come) is taken.
//      At most one per frame. Taking it resets the triggers its conditions name, runs
//      the old state's exit hook, then the new state's enter hook; the new state starts
//      at time 0. An "any state" transition to the current state is skipped unless it
//      has canTransitionToSelf.
//   3. Time: the state's clock advances by dt × speed × the state's speed (× its speed
//      parameter); a negative product counts as 0. Its tracks are written at the new
//      clip time, then the clip events passed since the last frame are sent, in time
//      order; a state's events at time 0 are sent on the frame it is entered.
// Exit times are in lengths of the clip (0.9 = 90 %), measured on the state's unwrapped
// clock: the transition may fire on any frame after the state has played that far. In
// a looping state an exit time below 1 applies to every loop: from that fraction to the
// loop's end (a frame that wraps into the next loop still counts as having reached it).
// A state of length 0 has played all of itself from its first frame on.
//
// Trigger lifetime: a trigger stays set from SetTrigger until a transition that names
// it in its conditions is taken, or until ResetTrigger or ResetAllTriggers, or until the
// animator is enabled again (a trigger set while it was off is dropped, so that a stale
// "Hide" cannot fire after the next "Show"). A trigger that no transition of the current
// state can use stays set and may fire a later state's transition.
//
// Clip events go to OnAnimationEvent(name) of every component of the node, in component
// order; state hooks to OnStateEnter/OnStateExit of every component of the node that is
// also an AnimatorStateListener. Exceptions they throw are logged and the frame goes on.
// A hook or event that changes the state (Play, a new controller) wins: the rest of the
// step is dropped. Disabling the animator or its node stops it where it is; it does not
// run the current state's exit hook, and nor does swapping the controller.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/motion/AnimatorController.h"

namespace engine {

class Node;

// Implemented by components (besides Component) that want the state hooks of the
// animator on their node; names are the states' "onEnter" and "onExit" values.
class AnimatorStateListener {
 public:
  virtual ~AnimatorStateListener() = default;
  virtual void OnStateEnter(const std::string& name) {}
  virtual void OnStateExit(const std::string& name) {}
};

class Animator final : public Component {
 public:
  Animator();
  explicit Animator(std::shared_ptr<const AnimatorController> controller);

  // Playback rate of every state; 0 holds the animator where it is.
  float speed = 1.0f;

  // Replaces the controller: parameters take its defaults and its default state is entered
  // on the next frame. nullptr stops the animator.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

  // Parameters by name. A name the controller lacks, or of another type, logs a warning and
  // changes nothing (getters then give 0 / false). The index forms skip the name look-up.
  int ParameterIndex(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void ResetAllTriggers();
  bool IsTriggerSet(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInt(std::string_view name, int value);
  int GetInt(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetTrigger(int index);
  void SetBool(int index, bool value);
  void SetInt(int index, int value);
  void SetFloat(int index, float value);

  // Switches to a state at once (exit hook of the old one, enter hook of the new one),
  // at time 0, without a transition. An unknown name logs a warning.
  void Play(std::string_view stateName);

  // Runs this frame's entry and transition now, without moving the clock, and writes the
  // pose: a state triggered after the animate phase shows its first pose on this frame.
  // The next frame goes on from there (time-0 events are sent once). Off or without a
  // controller, nothing happens.
  void Sample();

  // The current state's name ("" before the first frame), and its clock.
  const std::string& currentStateName() const;
  bool IsInState(std::string_view stateName) const { return currentStateName() == stateName; }
  float stateTimeSec() const { return stateTimeSec_; }
  // Time in state over the clip length, not wrapped (1 for a state of length 0).
  float normalizedTime() const;

  // Finds the tracks' nodes again (after the node's children changed).
  void Rebind();

  void OnEnabled() override;

 private:
  friend class AnimatorSystem;

  void Advance(float dtSec);
  bool Alive() const;
  void ChangeState(int to);
  bool TryTransitions();
  bool Passes(const AnimatorTransition& t) const;
  bool ExitTimeReached(const AnimatorTransition& t) const;
  void AdvanceTime(float dtSec);
  void WriteTracks(const AnimatorState& state);
  void SendEvents(const AnimatorState& state, float fromSec, float toSec, bool includeStart);
  void SendHook(const std::string& name, bool enter);
  void Bind();
  float* Parameter(std::string_view name, AnimatorParameterType type, const char* action);
  float* Parameter(int index, AnimatorParameterType type, const char* action);
  const float* Parameter(std::string_view name, AnimatorParameterType type, const char* action) const;
  float ClipTime(const AnimatorState& state, float timeSec) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<float> values_;  // by parameter index; bools and triggers 0 or 1
  std::vector<Handle<Node>> bindings_;
  bool bound_ = false;
  bool entryPending_ = true;
  bool justEntered_ = false;
  int state_ = -1;
  uint32_t stateSerial_ = 0;  // changes with every state change, so a step can tell
  float stateTimeSec_ = 0.0f;
  float previousTimeSec_ = 0.0f;
  bool joined_ = false;  // in its engine's AnimatorSystem, from its first enable on
};

// Advances the animators of its engine that are active and enabled, in the order
// they were first enabled. An animator joins on its first enable, so add the system
// before the content.
class AnimatorSystem final : public EngineSystem {
 public:
  void Animate(float dtSec) override;
  // Called by Animator on its first enable.
  void Join(Animator& animator) { animators_.emplace_back(&animator); }

 private:
  std::vector<Handle<Animator>> animators_;
};

}  // namespace engine
