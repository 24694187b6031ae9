/*
 * Runs a state machine whose parameter values are all kept as floats and whose current state is an
 * index into the controller's states, -1 meaning none. AnimatorSystem calls Advance, which binds
 * nodes, enters the default state, tries one transition and moves the clock; Play and Sample reach
 * the same steps from outside. Hooks, events and track writes can call back in mid-step, so state
 * changes and resets raise stateSerial_, and code that finds it changed after such a call stops.
 * Setters and getters meet in Parameter, which checks index and type.
 */
#include "engine/motion/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine {
namespace {

// currentStateName returns a reference, so the empty name needs an object that outlives the call.
const std::string kNoState;

const char* TypeWord(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Trigger: return "a trigger";
    case AnimatorParameterType::Bool: return "a bool";
    case AnimatorParameterType::Int: return "an int";
    case AnimatorParameterType::Float: return "a float";
  }
  return "?";
}

}  // namespace

Animator::Animator() = default;

Animator::Animator(std::shared_ptr<const AnimatorController> controller) : Animator() {
  SetController(std::move(controller));
}

// Values are laid out in the controller's parameter order, so one index serves both lists. Raising
// the serial tells a step that is running now, if a hook made this call, that its state is gone.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  values_.clear();
  if (controller_)
    for (const AnimatorParameter& p : controller_->parameters()) values_.push_back(p.defaultValue);
  bindings_.clear();
  bound_ = false;
  state_ = -1;
  entryPending_ = true;
  ++stateSerial_;
  stateTimeSec_ = previousTimeSec_ = 0.0f;
}

void Animator::OnEnabled() {
  // Joining happens once, and the animator stays in the system's list while it is off. If the
  // engine has no AnimatorSystem yet, joined_ stays false and the next enable tries again.
  if (!joined_)
    if (AnimatorSystem* system = engine().Get<AnimatorSystem>()) {
      system->Join(*this);
      joined_ = true;
    }
  // Back to the default state, without the triggers set while it was off.
  state_ = -1;
  entryPending_ = true;
  ++stateSerial_;
  stateTimeSec_ = previousTimeSec_ = 0.0f;
  ResetAllTriggers();
}

// Only marks the bindings as stale; the look-up itself waits for the next Advance or Play.
void Animator::Rebind() { bound_ = false; }

// bindings_ runs parallel to the controller's bindingPaths, and tracks refer to it by index. A
// node that is not found therefore still gets an empty entry, which WriteTracks skips; leaving it
// out would shift every later binding. An empty path means the animator's own node.
void Animator::Bind() {
  bindings_.clear();
  for (const std::string& path : controller_->bindingPaths()) {
    Node* found = path.empty() ? &node() : node().Find(path);
    if (!found)
      LogWarning("MOTION: the animator on '" + node().Path() + "' has no node '" + path + "' that '" +
                 controller_->source() + "' animates");
    bindings_.emplace_back(found);
  }
  bound_ = true;
}

bool Animator::Alive() const { return controller_ && isActiveAndEnabled(); }

// The frame (see the header).

void Animator::Advance(float dtSec) {
  if (!controller_) return;
  // Hooks may swap or drop the controller; this keeps the one being stepped alive.
  const std::shared_ptr<const AnimatorController> controller = controller_;
  if (!bound_) Bind();
  if (entryPending_) {
    entryPending_ = false;
    ChangeState(controller->defaultState());
    if (!Alive()) return;
  }
  // The entry hook may have swapped the controller, which leaves no state to index. The new
  // controller's default state is then entered on the next Advance.
  if (state_ < 0) return;
  // This also runs on the frame of entry, so a trigger set beforehand can take the animator out of
  // its default state before the clock has moved.
  TryTransitions();
  if (!Alive() || state_ < 0) return;  // a hook switched it off or dropped its state
  AdvanceTime(dtSec);
}

void Animator::Sample() {
  // A step of 0 seconds still sends events at time 0 after an entry. That clears justEntered_, so
  // the next frame does not send them again.
  if (Alive()) Advance(0.0f);
}

void Animator::ChangeState(int to) {
  // Play can call this outside Advance, so it holds its own reference: the hook names passed to
  // listeners live in the controller, which a listener may replace.
  const std::shared_ptr<const AnimatorController> controller = controller_;
  const uint32_t serial = ++stateSerial_;
  // There is no current state while the exit hook runs. A listener that calls Play from it thus
  // does not set off the same exit hook again.
  const int from = std::exchange(state_, -1);
  if (from >= 0) {
    SendHook(controller->states()[from].exitHook, false);
    if (serial != stateSerial_ || !Alive()) return;  // the hook moved the animator on itself
  }
  state_ = to;
  stateTimeSec_ = previousTimeSec_ = 0.0f;
  justEntered_ = true;
  SendHook(controller->states()[to].enterHook, true);
}

// Expects a current state, since it indexes the state list with state_. Order decides between
// transitions that pass together, and those from any state come before the state's own.
bool Animator::TryTransitions() {
  const AnimatorController& c = *controller_;
  const AnimatorTransition* chosen = nullptr;
  for (const AnimatorTransition& t : c.anyStateTransitions()) {
    if (t.to == state_ && !t.canTransitionToSelf) continue;
    if (Passes(t)) {
      chosen = &t;
      break;
    }
  }
  if (!chosen)
    for (const AnimatorTransition& t : c.states()[state_].transitions)
      if (Passes(t)) {
        chosen = &t;
        break;
      }
  if (!chosen) return false;
  // Triggers are used up before the hooks run, so one that a hook sets again survives for a later
  // frame. Only those named by the chosen transition are cleared.
  for (const AnimatorCondition& cond : chosen->conditions)
    if (c.parameters()[cond.parameter].type == AnimatorParameterType::Trigger) values_[cond.parameter] = 0.0f;
  ChangeState(chosen->to);
  return true;
}

// All conditions must hold together. A transition without conditions passes as soon as its exit
// time is reached, or at once if it has none.
bool Animator::Passes(const AnimatorTransition& t) const {
  if (!ExitTimeReached(t)) return false;
  for (const AnimatorCondition& c : t.conditions) {
    const float v = values_[c.parameter];
    bool holds = false;
    switch (c.op) {
      case AnimatorConditionOp::Equals: holds = v == c.value; break;
      case AnimatorConditionOp::NotEquals: holds = v != c.value; break;
      case AnimatorConditionOp::Greater: holds = v > c.value; break;
      case AnimatorConditionOp::Less: holds = v < c.value; break;
    }
    if (!holds) return false;
  }
  return true;
}

bool Animator::ExitTimeReached(const AnimatorTransition& t) const {
  if (!t.hasExitTime) return true;
  const AnimatorState& s = controller_->states()[state_];
  const float now = normalizedTime();
  // Example with a length of 2 s and an exit time of 0.9: a frame going from 1.7 s to 2.1 s moves
  // from 0.85 to 1.05. The fraction 0.05 is below 0.9, but the whole part rose from 0 to 1, so the
  // exit point was passed and the transition may fire.
  if (s.loop && t.exitTime < 1.0f) {
    const float previous = previousTimeSec_ / s.lengthSec;
    return now - std::floor(now) >= t.exitTime || std::floor(now) > std::floor(previous);
  }
  // Exit times of 1 or more in a looping state count total loops, so 2.5 is reached halfway
  // through the third.
  return now >= t.exitTime;
}

void Animator::AdvanceTime(float dtSec) {
  const AnimatorState& s = controller_->states()[state_];
  float rate = speed * s.speed * (s.speedParameter >= 0 ? values_[s.speedParameter] : 1.0f);
  // Written as a negated test so that NaN becomes 0 as well as negative rates.
  if (!(rate > 0.0f)) rate = 0.0f;
  const float from = stateTimeSec_;
  previousTimeSec_ = from;
  // The clock is never wrapped here. With dt 0.02, speed 2, state speed 0.5 and a speed parameter
  // of 3, the rate is 3 and the clock gains 0.06 s.
  stateTimeSec_ = from + dtSec * rate;
  const bool includeStart = std::exchange(justEntered_, false);
  const uint32_t serial = stateSerial_;
  // Tracks come before events, so listeners see the node in its new pose. An Active track can
  // switch nodes and thereby stop or restart this animator, hence the check that follows.
  WriteTracks(s);
  if (serial != stateSerial_ || !Alive()) return;
  SendEvents(s, from, stateTimeSec_, includeStart);
}

// At 5 s in a clip of 2 s, a looping state reads its tracks at 1 s, and one that does not loop
// holds its last pose at 2 s.
float Animator::ClipTime(const AnimatorState& state, float timeSec) const {
  if (state.loop) return std::fmod(timeSec, state.lengthSec);
  return std::min(timeSec, state.lengthSec);
}

void Animator::WriteTracks(const AnimatorState& state) {
  if (state.tracks.empty()) return;
  const float t = ClipTime(state, stateTimeSec_);
  for (const AnimatorTrack& track : state.tracks) {
    Node* target = bindings_[track.binding].get();
    if (!target) continue;
    Transform& transform = target->transform();
    switch (track.property) {
      case AnimatorTrackProperty::Position:
        transform.SetLocalPosition({track.x.Evaluate(t), track.y.Evaluate(t), track.z.Evaluate(t)});
        break;
      case AnimatorTrackProperty::Rotation:
        transform.SetLocalEulerAngles({track.x.Evaluate(t), track.y.Evaluate(t), track.z.Evaluate(t)});
        break;
      case AnimatorTrackProperty::Scale:
        transform.SetLocalScale({track.x.Evaluate(t), track.y.Evaluate(t), track.z.Evaluate(t)});
        break;
      case AnimatorTrackProperty::Active: {
        // Finds the first key later than t, so the one before it is in force. With keys at 0 and
        // 0.5, t = 0.5 already takes the second key.
        const auto after = std::upper_bound(track.activeKeys.begin(), track.activeKeys.end(), t,
                                            [](float x, const std::pair<float, bool>& k) { return x < k.first; });
        if (after == track.activeKeys.begin()) break;  // before its first key the flag is left alone
        const bool active = (after - 1)->second;
        // SetActive is called only on a real change, so a steady flag does not switch the node
        // again each frame.
        if (target->activeSelf() != active) {
          target->SetActive(active);
          if (!Alive()) return;  // it switched off its own node (or a parent of it)
        }
        break;
      }
    }
  }
}

void Animator::SendEvents(const AnimatorState& state, float fromSec, float toSec, bool includeStart) {
  if (state.events.empty()) return;
  const uint32_t serial = stateSerial_;
  // The span leaves out its start and includes its end, so an event exactly on a frame boundary is
  // sent by one frame only. On the first step of a state the start counts too, or events at time 0
  // would be lost.
  auto due = [&](float at) { return (at > fromSec || (includeStart && at >= fromSec)) && at <= toSec; };
  // A looping clip's events recur every length; a clip that does not loop stops at its end.
  const float length = state.lengthSec;
  const int64_t firstLoop = state.loop ? static_cast<int64_t>(std::floor(fromSec / length)) : 0;
  const int64_t lastLoop = state.loop ? static_cast<int64_t>(std::floor(toSec / length)) : 0;
  // With length 1, an event at 0.25 and a step from 0.9 to 1.3, loops 0 and 1 are tried: 0.25 is
  // already past, 1.25 is due. A long step that spans several loops sends the event once for each.
  for (int64_t loop = firstLoop; loop <= lastLoop; ++loop) {
    const float base = static_cast<float>(loop) * length;
    for (const AnimatorEvent& event : state.events) {
      if (!due(base + event.timeSec)) continue;
      Node& n = node();
      // Goes by index and reads the size anew each time, because a handler may add components to
      // the node while the loop runs.
      for (size_t i = 0; i < n.components().size(); ++i) {
        Component* c = n.components()[i].get();
        if (c->IsDestroyed()) continue;
        Engine::Guard(*c, "OnAnimationEvent", [&] { c->OnAnimationEvent(event.name); });
        if (IsDestroyed()) return;
      }
      if (serial != stateSerial_ || !Alive()) return;
    }
  }
}

// Listeners after one that changes the state are not told, since the hook would describe a state
// already left. Merely disabling the animator does not cut the round short.
void Animator::SendHook(const std::string& name, bool enter) {
  if (name.empty()) return;
  const uint32_t serial = stateSerial_;
  Node& n = node();
  for (size_t i = 0; i < n.components().size(); ++i) {
    Component* c = n.components()[i].get();
    if (c->IsDestroyed()) continue;
    auto* listener = dynamic_cast<AnimatorStateListener*>(c);
    if (!listener) continue;
    if (enter)
      Engine::Guard(*c, "OnStateEnter", [&] { listener->OnStateEnter(name); });
    else
      Engine::Guard(*c, "OnStateExit", [&] { listener->OnStateExit(name); });
    if (IsDestroyed() || serial != stateSerial_) return;  // a listener moved the animator on
  }
}

// State queries and Play.

const std::string& Animator::currentStateName() const {
  return controller_ && state_ >= 0 ? controller_->states()[state_].name : kNoState;
}

float Animator::normalizedTime() const {
  if (!controller_ || state_ < 0) return 0.0f;
  const float length = controller_->states()[state_].lengthSec;
  // A length of 0 gives 1, which avoids the division and satisfies any exit time up to 1.
  return length > 0.0f ? stateTimeSec_ / length : 1.0f;
}

void Animator::Play(std::string_view stateName) {
  if (!controller_) {
    LogWarning("MOTION: the animator on '" + node().Path() + "' has no controller to play '" + std::string(stateName) + "'");
    return;
  }
  const int index = controller_->StateIndex(stateName);
  if (index < 0) {
    LogWarning("MOTION: the animator on '" + node().Path() + "' has no state '" + std::string(stateName) + "' in '" +
               controller_->source() + "'");
    return;
  }
  // A hook can set a new controller and call Play within one step. That step then goes on to write
  // tracks without passing the Bind in Advance, so the bindings must be ready here.
  if (!bound_) Bind();
  // Without this the next frame would enter the default state over the one just chosen.
  entryPending_ = false;
  ChangeState(index);
}

// Parameters.

int Animator::ParameterIndex(std::string_view name) const { return controller_ ? controller_->ParameterIndex(name) : -1; }

// The pointer leads into values_, so it is good only until the next SetController. On a bad index
// or type it logs and returns null, which callers turn into no change or a zero result.
float* Animator::Parameter(int index, AnimatorParameterType type, const char* action) {
  if (!controller_ || index < 0 || index >= static_cast<int>(values_.size())) {
    LogWarning("MOTION: the animator on '" + node().Path() + "' cannot " + action + " parameter number " +
               std::to_string(index));
    return nullptr;
  }
  const AnimatorParameter& p = controller_->parameters()[index];
  if (p.type != type) {
    LogWarning("MOTION: the animator on '" + node().Path() + "' cannot " + action + " '" + p.name + "', which is " +
               TypeWord(p.type) + ", not " + TypeWord(type));
    return nullptr;
  }
  return &values_[index];
}

float* Animator::Parameter(std::string_view name, AnimatorParameterType type, const char* action) {
  if (!controller_) {
    LogWarning("MOTION: the animator on '" + node().Path() + "' has no controller; cannot " + action + " '" +
               std::string(name) + "'");
    return nullptr;
  }
  const int index = controller_->ParameterIndex(name);
  if (index < 0) {
    LogWarning("MOTION: the animator on '" + node().Path() + "' has no parameter '" + std::string(name) + "' in '" +
               controller_->source() + "'");
    return nullptr;
  }
  return Parameter(index, type, action);
}

const float* Animator::Parameter(std::string_view name, AnimatorParameterType type, const char* action) const {
  // The cast lets the getters share the checks; the look-up changes no member, and the result is
  // const again.
  return const_cast<Animator*>(this)->Parameter(name, type, action);
}

void Animator::SetTrigger(std::string_view name) {
  if (float* v = Parameter(name, AnimatorParameterType::Trigger, "set")) *v = 1.0f;
}
void Animator::ResetTrigger(std::string_view name) {
  if (float* v = Parameter(name, AnimatorParameterType::Trigger, "reset")) *v = 0.0f;
}
void Animator::ResetAllTriggers() {
  if (!controller_) return;
  for (size_t i = 0; i < values_.size(); ++i)
    if (controller_->parameters()[i].type == AnimatorParameterType::Trigger) values_[i] = 0.0f;
}
bool Animator::IsTriggerSet(std::string_view name) const {
  const float* v = Parameter(name, AnimatorParameterType::Trigger, "read");
  return v && *v != 0.0f;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (float* v = Parameter(name, AnimatorParameterType::Bool, "set")) *v = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
  const float* v = Parameter(name, AnimatorParameterType::Bool, "read");
  return v && *v != 0.0f;
}
void Animator::SetInt(std::string_view name, int value) {
  // A float holds whole numbers exactly up to 16,777,216 in size; larger ones may be rounded.
  if (float* v = Parameter(name, AnimatorParameterType::Int, "set")) *v = static_cast<float>(value);
}
int Animator::GetInt(std::string_view name) const {
  const float* v = Parameter(name, AnimatorParameterType::Int, "read");
  return v ? static_cast<int>(std::lround(*v)) : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (float* v = Parameter(name, AnimatorParameterType::Float, "set")) *v = value;
}
float Animator::GetFloat(std::string_view name) const {
  const float* v = Parameter(name, AnimatorParameterType::Float, "read");
  return v ? *v : 0.0f;
}
void Animator::SetTrigger(int index) {
  if (float* v = Parameter(index, AnimatorParameterType::Trigger, "set")) *v = 1.0f;
}
void Animator::SetBool(int index, bool value) {
  if (float* v = Parameter(index, AnimatorParameterType::Bool, "set")) *v = value ? 1.0f : 0.0f;
}
void Animator::SetInt(int index, int value) {
  if (float* v = Parameter(index, AnimatorParameterType::Int, "set")) *v = static_cast<float>(value);
}
void Animator::SetFloat(int index, float value) {
  if (float* v = Parameter(index, AnimatorParameterType::Float, "set")) *v = value;
}

// The system.

void AnimatorSystem::Animate(float dtSec) {
  // Walks by index because a hook may enable a new animator, and Join then grows the vector during
  // the loop.
  const size_t count = animators_.size();  // animators enabled during the pass start next frame
  for (size_t i = 0; i < count; ++i)
    if (Animator* a = animators_[i].get())
      if (a->isActiveAndEnabled()) a->Advance(dtSec);
  // Entries whose animator is gone are removed after the loop, so that no index shifts during it.
  // Disabled animators keep their place in the order.
  std::erase_if(animators_, [](const Handle<Animator>& h) { return !h; });
}

}  // namespace engine
