/*
 * Runs tweens out of a pool that grows in blocks. Creating one takes a slot from the free list and
 * appends its index to order_; Animate walks that list each frame, and Step takes a slot through
 * its delay, has Begin read the start value, then writes eased values until the tween completes or
 * ends. An ended slot keeps its place and its callables until Compact runs after the walk, so
 * callbacks may kill or create tweens in the middle of it. Handles name a system, a slot and a
 * generation, and Resolve compares all three before anything is touched.
 */
#include "engine/motion/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Starts at 1 because a default handle carries serial 0, which SystemOf takes as empty. Each
// system gets its own number, so a handle kept from an earlier system does not resolve in a later
// one.
uint32_t nextSerial = 1;

glm::vec4 Pack(const glm::vec3& v) { return {v, 0.0f}; }
// Stored as x, y, z, w, while glm's constructor takes w first; Quat below has to undo exactly this
// order.
glm::vec4 Pack(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::vec3 Vec3(const glm::vec4& v) { return {v.x, v.y, v.z}; }
glm::quat Quat(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }

}  // namespace

// Rounds the capacity up to whole blocks, with at least one. If a block held 100 slots, 250 would
// give three blocks and 0 would give one.
TweenSystem::TweenSystem(size_t capacity) : serial_(nextSerial++) {
  const size_t blocks = std::max<size_t>(1, (capacity + kBlockSize - 1) / kBlockSize);
  for (size_t i = 0; i < blocks; ++i) AddBlock();
}

TweenSystem::~TweenSystem() = default;

// Each block is its own allocation, so growing the pool moves no slot. Step, Complete and
// CallUpdate rely on this: they hold references across callbacks that may create tweens and land
// here. An index occurs at most once in order_ and in free_, so reserving the full capacity is
// enough for both.
void TweenSystem::AddBlock() {
  const uint32_t first = static_cast<uint32_t>(capacity());
  blocks_.push_back(std::make_unique<Block>());
  order_.reserve(capacity());
  free_.reserve(capacity());
  // Lowest indices on top, so a fresh pool fills in order.
  for (uint32_t i = static_cast<uint32_t>(kBlockSize); i-- > 0;) free_.push_back(first + i);
}

// Keeps an exception from a user's callable from leaving the frame loop and skipping the tweens
// after it. The callers also count on control coming back, as they restore runningCallback_
// afterwards. Only a failed getter ends its tween; after a failed setter or callback the tween
// carries on.
template <class Fn>
bool TweenSystem::Guarded(const char* what, Fn&& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    LogError(std::string("MOTION: a tween's ") + what + " threw: " + e.what());
  } catch (...) {
    LogError(std::string("MOTION: a tween's ") + what + " threw an unknown exception");
  }
  return false;
}

TweenSystem::Slot* TweenSystem::Resolve(const TweenHandle& handle) {
  // The index is checked before SlotAt uses it. A default handle already fails on the serial.
  if (handle.system_ != serial_ || handle.index_ >= capacity()) return nullptr;
  Slot& slot = SlotAt(handle.index_);
  if (slot.generation != handle.generation_ || slot.phase == Phase::Free || slot.phase == Phase::Ended) return nullptr;
  return &slot;
}

TweenHandle TweenSystem::HandleOf(uint32_t index) {
  TweenHandle handle;
  handle.system_ = serial_;
  handle.index_ = index;
  handle.generation_ = SlotAt(index).generation;
  return handle;
}

uint32_t TweenSystem::Create(Kind kind, Object* target, const glm::vec4& end, float durationSec) {
  if (free_.empty()) AddBlock();
  const uint32_t index = free_.back();
  free_.pop_back();
  Slot& slot = SlotAt(index);
  // Carried over the reset, since it is what tells old handles from new ones. A handle taken at
  // generation 4 goes stale when End raises it to 5; the slot's next tween keeps 5, so the old
  // handle still does not match.
  const uint32_t generation = slot.generation;
  slot = Slot{};
  slot.generation = generation;
  slot.phase = Phase::Delayed;
  slot.kind = kind;
  // Kept apart from the id so that a tween bound to nothing is not mistaken for one whose target
  // was destroyed.
  slot.hasTarget = target != nullptr;
  slot.target = target ? target->id() : ObjectId{};
  slot.end = end;
  // Negative, infinite and NaN durations become 0, which Step treats as completing at once.
  slot.durationSec = std::isfinite(durationSec) ? std::max(0.0f, durationSec) : 0.0f;
  order_.push_back(index);
  ++activeCount_;
  return index;
}

// Marks the slot and empties its handles, but leaves the callables alone, because this can be
// called from inside one of them. The early return lets callers end a tween twice without lowering
// activeCount_ twice.
void TweenSystem::End(Slot& slot) {
  if (slot.phase == Phase::Ended || slot.phase == Phase::Free) return;
  slot.phase = Phase::Ended;
  ++slot.generation;
  --activeCount_;
}

void TweenSystem::Animate(float dtSec) {
  const size_t count = order_.size();  // tweens created by callbacks wait for the next frame
  // Walks by index, since a callback that creates a tween appends to order_ and may reallocate it.
  for (size_t i = 0; i < count; ++i) {
    const uint32_t index = order_[i];
    // Skips tweens killed since the last frame or by the callback of a tween earlier in this walk.
    if (SlotAt(index).phase != Phase::Ended) Step(index, dtSec);
  }
  Compact();
}

// Frees ended slots and closes the gaps in place, keeping the creation order that decides which
// tween wins. With order 4, 7, 2 and 7 ended, the list becomes 4, 2 and slot 7 returns to the free
// list.
void TweenSystem::Compact() {
  size_t out = 0;
  for (const uint32_t index : order_) {
    Slot& slot = SlotAt(index);
    if (slot.phase != Phase::Ended) {
      order_[out++] = index;
      continue;
    }
    Extras& extras = ExtrasAt(index);
    // Releases whatever the callables captured now, not when the slot is next used.
    extras.onUpdate = nullptr;
    extras.onComplete = nullptr;
    extras.get = nullptr;
    extras.set = nullptr;
    // clear keeps the vector's memory for a later shake in this slot.
    extras.shakePoints.clear();
    slot.phase = Phase::Free;
    free_.push_back(index);
  }
  order_.resize(out);
}

void TweenSystem::Step(uint32_t index, float dtSec) {
  Slot& slot = SlotAt(index);
  if (slot.hasTarget && !ResolveObject(slot.target)) {
    End(slot);  // the target is gone: dropped without a word
    return;
  }
  if (slot.phase == Phase::Delayed) {
    if (slot.backwards) {
      End(slot);  // turned round before it began: nothing to go back to
      return;
    }
    // With 0.010 s of delay left and a frame of 0.016 s, the remainder is -0.006, so the tween
    // begins and plays 0.006 s in this same frame.
    slot.delayLeftSec -= dtSec;
    if (slot.delayLeftSec > 0.0f) return;
    dtSec = -slot.delayLeftSec;  // the rest of the frame after the delay
    // False means the getter threw and the slot has already ended.
    if (!Begin(index)) return;
  }
  // Must come before the divisions by the duration below. The loop count is not looked at, so even
  // an endless tween of zero length completes here.
  if (slot.durationSec <= 0.0f) {
    Complete(index);
    return;
  }
  if (!slot.backwards) {
    slot.cycleTimeSec += dtSec;
    if (slot.cycleTimeSec >= slot.durationSec) {
      // A long frame can pass several plays at once. With a duration of 0.5 and a time of 1.2 in
      // cycle 0, two plays have passed: two loops complete, while three go on in cycle 2 at 0.2.
      // Endless tweens have loops at -1 and skip the completion test.
      const int64_t passed = static_cast<int64_t>(slot.cycleTimeSec / slot.durationSec);
      if (slot.loops >= 0 && slot.cycle + passed >= slot.loops) {
        Complete(index);
        return;
      }
      slot.cycle += passed;
      // The clamp absorbs rounding in the subtraction, so Progress stays within 0 to 1 before
      // easing.
      slot.cycleTimeSec = std::clamp(slot.cycleTimeSec - static_cast<float>(passed) * slot.durationSec, 0.0f,
                                     slot.durationSec);
    }
  } else {
    slot.cycleTimeSec -= dtSec;
    if (slot.cycleTimeSec < 0.0f) {
      // Mirrors the forward case, rounding up because any time below zero belongs to an earlier
      // play. With a duration of 0.5, going from 0.1 in cycle 2 back by 0.2 gives -0.1, one play
      // passed, and so cycle 1 at 0.4.
      const int64_t passed = static_cast<int64_t>(std::ceil(-slot.cycleTimeSec / slot.durationSec));
      // Running past the start of the first play stops exactly at it, which the test below then
      // ends.
      if (slot.cycle - passed < 0) {
        slot.cycle = 0;
        slot.cycleTimeSec = 0.0f;
      } else {
        slot.cycle -= passed;
        slot.cycleTimeSec = std::clamp(slot.cycleTimeSec + static_cast<float>(passed) * slot.durationSec, 0.0f,
                                       slot.durationSec);
      }
    }
    if (slot.cycle == 0 && slot.cycleTimeSec <= 0.0f) {
      Write(index, Progress(slot));
      CallUpdate(index);
      End(slot);  // back at its start; it did not complete
      return;
    }
  }
  Write(index, Progress(slot));
  CallUpdate(index);
}

bool TweenSystem::Begin(uint32_t index) {
  Slot& slot = SlotAt(index);
  // Both callers have just checked the target, and they call this once per tween, while it is
  // still Delayed. From here on SetDelay has no effect.
  slot.phase = Phase::Playing;
  if (slot.kind == Kind::Custom) {
    Extras& extras = ExtrasAt(index);
    if (!Guarded("getter", [&] { slot.start = extras.get(); })) {
      End(slot);
      return false;
    }
    return true;
  }
  // The cast and the missing null check rest on two things: kinds other than Custom are created by
  // StartTransform with a Node as target, and Step and Complete resolve the target right before
  // calling Begin.
  const Transform& t = static_cast<Node*>(ResolveObject(slot.target))->transform();
  switch (slot.kind) {
    case Kind::Position:
    case Kind::Jump: slot.start = Pack(t.position()); break;
    case Kind::LocalPosition:
    case Kind::Shake: slot.start = Pack(t.localPosition()); break;
    case Kind::Rotation:
    case Kind::RotationAdd: slot.start = Pack(t.rotation()); break;
    case Kind::LocalRotation:
    case Kind::LocalRotationAdd: slot.start = Pack(t.localRotation()); break;
    case Kind::EulerAngles: slot.start = Pack(t.eulerAngles()); break;
    case Kind::LocalEulerAngles: slot.start = Pack(t.localEulerAngles()); break;
    case Kind::Scale: slot.start = Pack(t.localScale()); break;
    case Kind::Custom: break;
  }
  return true;
}

// Eased progress within the current play. Odd yoyo plays are mirrored before easing, so the way
// back retraces the way out: at 0.1 of 0.5 in cycle 1, t is 0.2, turned into 0.8 and then eased.
float TweenSystem::Progress(const Slot& slot) const {
  float t = slot.durationSec > 0.0f ? slot.cycleTimeSec / slot.durationSec : 1.0f;
  if (slot.loopType == LoopType::Yoyo && (slot.cycle & 1)) t = 1.0f - t;
  return EaseValue(slot.ease, t);
}

// Not eased yet, unlike the result of Progress; Complete applies the ease. Endless yoyo tweens,
// which only complete by being killed, finish at 1.
float TweenSystem::FinalProgress(const Slot& slot) const {
  // An even number of yoyo plays ends where it began.
  return slot.loopType == LoopType::Yoyo && slot.loops > 0 && slot.loops % 2 == 0 ? 0.0f : 1.0f;
}

// Turns eased progress into a value and stores it on the target. Custom tweens go through their
// setter, the others straight to the Transform.
void TweenSystem::Write(uint32_t index, float p) {
  Slot& slot = SlotAt(index);
  if (slot.kind == Kind::Custom) {
    glm::vec4 value;
    switch (slot.interp) {
      case detail::TweenInterp::Lerp: value = glm::mix(slot.start, slot.end, p); break;
      // Rounded here because unpacking to int truncates: 2.7 has to arrive as 3, not 2.
      case detail::TweenInterp::Round: value = glm::vec4(std::round(glm::mix(slot.start.x, slot.end.x, p)), 0, 0, 0); break;
      case detail::TweenInterp::Slerp: value = Pack(glm::slerp(Quat(slot.start), Quat(slot.end), p)); break;
    }
    Extras& extras = ExtrasAt(index);
    Guarded("setter", [&] { extras.set(value); });
    return;
  }
  Node* node = static_cast<Node*>(ResolveObject(slot.target));
  if (!node) return;
  Transform& t = node->transform();
  switch (slot.kind) {
    case Kind::Position:
    case Kind::LocalPosition: {
      const bool world = slot.kind == Kind::Position;
      glm::vec3 v = Vec3(glm::mix(slot.start, slot.end, p));
      // Axis 0 to 2 drives one component and takes the other two from the transform at every step,
      // so MoveX and MoveY can run together on one target. Axis 3 writes the whole vector.
      if (slot.axis < 3) {
        const float axisValue = v[slot.axis];
        v = world ? t.position() : t.localPosition();
        v[slot.axis] = axisValue;
      }
      world ? t.SetPosition(v) : t.SetLocalPosition(v);
      break;
    }
    // glm's slerp takes the shorter of the two arcs, which gives RotateMode::Fast its limit of
    // half a turn.
    case Kind::Rotation: t.SetRotation(glm::slerp(Quat(slot.start), Quat(slot.end), p)); break;
    case Kind::LocalRotation: t.SetLocalRotation(glm::slerp(Quat(slot.start), Quat(slot.end), p)); break;
    case Kind::EulerAngles: t.SetEulerAngles(Vec3(glm::mix(slot.start, slot.end, p))); break;
    case Kind::LocalEulerAngles: t.SetLocalEulerAngles(Vec3(glm::mix(slot.start, slot.end, p))); break;
    // The angles are scaled before they become a quaternion. A turn of 720 degrees passes 180 at a
    // quarter of the way, whereas converting 720 first would give no rotation at all. Multiplying
    // on the right turns about the target's own axes.
    case Kind::RotationAdd: t.SetRotation(Quat(slot.start) * QuatFromEuler(Vec3(slot.end) * p)); break;
    case Kind::LocalRotationAdd: t.SetLocalRotation(Quat(slot.start) * QuatFromEuler(Vec3(slot.end) * p)); break;
    case Kind::Scale: t.SetLocalScale(Vec3(glm::mix(slot.start, slot.end, p))); break;
    case Kind::Jump: {
      glm::vec3 v = Vec3(glm::mix(slot.start, slot.end, p));
      // extra.x is the jump height and extra.y the number of hops. f is the position within the
      // current hop, and 4f(1 - f) is a parabola that is 0 at both ends and 1 in the middle. With
      // height 2 and 3 hops, p = 0.5 gives 1.5 hops, f = 0.5 and a lift of 2. At p = 1, f is 0, so
      // the jump lands on the end.
      const float hops = p * slot.extra.y;
      const float f = hops - std::floor(hops);
      v.y += slot.extra.x * 4.0f * f * (1.0f - f);
      t.SetPosition(v);
      break;
    }
    case Kind::Shake: {
      const std::vector<glm::vec3>& points = ExtrasAt(index).shakePoints;
      // Spreads the progress evenly over the points, the first stretch starting from no offset.
      // With 4 points, p = 0.375 gives 1.5: halfway from point 0 to point 1. At p = 1, k is held
      // at the last point with a full fraction, which is the zero offset. The list must not be
      // empty, or size() - 1 would wrap; ShakePosition stores at least two points.
      const float along = p * static_cast<float>(points.size());
      const size_t k = std::min(static_cast<size_t>(along), points.size() - 1);
      const glm::vec3 from = k == 0 ? glm::vec3(0.0f) : points[k - 1];
      const glm::vec3 offset = glm::mix(from, points[k], std::min(along - static_cast<float>(k), 1.0f));
      t.SetLocalPosition(Vec3(slot.start) + offset);
      break;
    }
    case Kind::Custom: break;
  }
}

void TweenSystem::CallUpdate(uint32_t index) {
  Extras& extras = ExtrasAt(index);
  if (!extras.onUpdate) return;
  // Saved and put back because callbacks nest: an OnUpdate may kill another tween with complete,
  // which runs that tween's callbacks inside this one.
  const uint32_t outer = std::exchange(runningCallback_, index);
  Guarded("OnUpdate", extras.onUpdate);
  runningCallback_ = outer;
}

// Reached from Step and also from kills at any time, so it repeats the phase and target checks.
void TweenSystem::Complete(uint32_t index) {
  Slot& slot = SlotAt(index);
  if (slot.phase == Phase::Ended || slot.phase == Phase::Free) return;
  if (slot.hasTarget && !ResolveObject(slot.target)) {
    End(slot);
    return;
  }
  // A tween killed with complete during its delay still needs its start value, for example when an
  // even number of yoyo plays ends there.
  if (slot.phase == Phase::Delayed && !Begin(index)) return;
  Write(index, EaseValue(slot.ease, FinalProgress(slot)));
  CallUpdate(index);
  if (slot.phase == Phase::Ended) return;  // its OnUpdate killed it
  // Ended before OnComplete runs, so a callback that kills the same target with complete skips
  // this tween instead of completing it again.
  End(slot);
  // The slot is not reused before the next compaction, so the callback can run in place.
  Extras& extras = ExtrasAt(index);
  if (!extras.onComplete) return;
  const uint32_t outer = std::exchange(runningCallback_, index);
  Guarded("OnComplete", extras.onComplete);
  runningCallback_ = outer;
}

// Index 0 is taken as no object and matches nothing.
int TweenSystem::Kill(ObjectId target, bool complete) {
  if (target.index == 0) return 0;
  int killed = 0;
  const size_t count = order_.size();  // tweens that completing ones start are not killed
  for (size_t i = 0; i < count; ++i) {
    const uint32_t index = order_[i];
    Slot& slot = SlotAt(index);
    // Ended slots stay listed until the next compaction and must not be counted again. This also
    // passes over tweens that a completing one has just killed.
    if (slot.phase == Phase::Ended || !slot.hasTarget || !(slot.target == target)) continue;
    ++killed;
    if (complete)
      Complete(index);
    else
      End(slot);
  }
  return killed;
}

// Handles.

namespace {
// The running engine's tweens; a handle from another system resolves to nothing there.
TweenSystem* RunningTweens() {
  const Engine* engine = Engine::current();
  return engine ? engine->Get<TweenSystem>() : nullptr;
}

// Only sorts out empty handles; Resolve compares the serial itself.
TweenSystem* SystemOf(uint32_t serial) { return serial ? RunningTweens() : nullptr; }
}  // namespace

bool TweenHandle::IsActive() const {
  TweenSystem* system = SystemOf(system_);
  return system && system->Resolve(*this);
}

// Also works mid-run. Values are computed from the elapsed time, so the next step simply continues
// on the new curve, possibly with a jump.
TweenHandle TweenHandle::SetEase(Ease ease) const {
  if (TweenSystem* system = SystemOf(system_))
    if (auto* slot = system->Resolve(*this)) slot->ease = ease;
  return *this;
}

// Sets the time still to wait, not the total: after 0.3 s of waiting, SetDelay(1) waits another
// full second. Negative and non-finite delays become 0.
TweenHandle TweenHandle::SetDelay(float delaySec) const {
  if (TweenSystem* system = SystemOf(system_))
    if (auto* slot = system->Resolve(*this))
      if (slot->phase == TweenSystem::Phase::Delayed) slot->delayLeftSec = std::isfinite(delaySec) ? std::max(0.0f, delaySec) : 0.0f;
  return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
  if (TweenSystem* system = SystemOf(system_))
    if (auto* slot = system->Resolve(*this)) {
      // 0 plays count as 1, and any negative number becomes -1, which Step reads as endless.
      slot->loops = loops < 0 ? -1 : std::max(loops, 1);
      slot->loopType = type;
    }
  return *this;
}

// The member pointer chooses between onUpdate and onComplete, so both setters share these checks.
void TweenSystem::ReplaceCallback(const TweenHandle& handle, std::function<void()> Extras::*which,
                                  std::function<void()> callback) {
  if (!Resolve(handle)) return;
  // Callbacks run in place from the slot's extras, so assigning over one would destroy the
  // callable while it executes.
  if (runningCallback_ == handle.index_)
    LogError("MOTION: a tween's callbacks cannot be replaced while one of them runs");
  else
    ExtrasAt(handle.index_).*which = std::move(callback);
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> callback) const {
  if (TweenSystem* system = SystemOf(system_))
    system->ReplaceCallback(*this, &TweenSystem::Extras::onUpdate, std::move(callback));
  return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
  if (TweenSystem* system = SystemOf(system_))
    system->ReplaceCallback(*this, &TweenSystem::Extras::onComplete, std::move(callback));
  return *this;
}

void TweenHandle::Kill(bool complete) const {
  TweenSystem* system = SystemOf(system_);
  if (!system) return;
  auto* slot = system->Resolve(*this);
  if (!slot) return;
  if (complete)
    system->Complete(index_);
  else
    system->End(*slot);
}

// Only sets a flag; the next Step acts on it, and until then the handle stays active. A second
// call does not turn the tween forwards again.
void TweenHandle::PlayBackwards() const {
  if (TweenSystem* system = SystemOf(system_))
    if (auto* slot = system->Resolve(*this)) slot->backwards = true;
}

bool TweenHandle::IsBackwards() const {
  TweenSystem* system = SystemOf(system_);
  const auto* slot = system ? system->Resolve(*this) : nullptr;
  return slot && slot->backwards;
}

// Creating tweens.

namespace {
// The tweens of the target's engine (the running one when the target is not a scene object).
TweenSystem* TweensOf(Object* target) {
  const Engine* engine = Engine::current();
  if (auto* node = dynamic_cast<Node*>(target))
    engine = &node->scene()->engine();
  else if (auto* component = dynamic_cast<Component*>(target))
    engine = &component->engine();
  return engine ? engine->Get<TweenSystem>() : nullptr;
}

TweenSystem* SystemForNewTween(Object* target) {
  TweenSystem* system = TweensOf(target);
  if (!system) LogError("MOTION: no tween system; the tween does not run");
  return system;
}
}  // namespace

// Fills in the slot after Create, which resets it. That is early enough, because a new slot is not
// stepped before Animate reaches it.
TweenHandle detail::StartCustomTween(Object* target, TweenInterp interp, std::function<glm::vec4()> get,
                                     std::function<void(const glm::vec4&)> set, const glm::vec4& end,
                                     float durationSec) {
  TweenSystem* system = SystemForNewTween(target);
  if (!system) return {};
  const uint32_t index = system->Create(TweenSystem::Kind::Custom, target, end, durationSec);
  system->SlotAt(index).interp = interp;
  TweenSystem::Extras& extras = system->ExtrasAt(index);
  extras.get = std::move(get);
  extras.set = std::move(set);
  return system->HandleOf(index);
}

// The target is the transform's node, which Begin and Write count on when they cast it back to
// Node.
TweenHandle TweenSystem::StartTransform(Kind kind, Transform& transform, const glm::vec4& end, float durationSec,
                                        uint8_t axis) {
  TweenSystem* system = SystemForNewTween(&transform.node());
  if (!system) return {};
  const uint32_t index = system->Create(kind, &transform.node(), end, durationSec);
  system->SlotAt(index).axis = axis;
  return system->HandleOf(index);
}

// Axis 3 means all three components. The single-axis versions below pass 0, 1 or 2 and leave zeros
// in the rest of the end value, which Write ignores.
TweenHandle Tween::Move(Transform& transform, const glm::vec3& end, float durationSec) {
  return TweenSystem::StartTransform(TweenSystem::Kind::Position, transform, Pack(end), durationSec, 3);
}
TweenHandle Tween::MoveX(Transform& transform, float end, float durationSec) {
  return TweenSystem::StartTransform(TweenSystem::Kind::Position, transform, {end, 0, 0, 0}, durationSec, 0);
}
TweenHandle Tween::MoveY(Transform& transform, float end, float durationSec) {
  return TweenSystem::StartTransform(TweenSystem::Kind::Position, transform, {0, end, 0, 0}, durationSec, 1);
}
TweenHandle Tween::MoveZ(Transform& transform, float end, float durationSec) {
  return TweenSystem::StartTransform(TweenSystem::Kind::Position, transform, {0, 0, end, 0}, durationSec, 2);
}
TweenHandle Tween::LocalMove(Transform& transform, const glm::vec3& end, float durationSec) {
  return TweenSystem::StartTransform(TweenSystem::Kind::LocalPosition, transform, Pack(end), durationSec, 3);
}
TweenHandle Tween::LocalMoveX(Transform& transform, float end, float durationSec) {
  return TweenSystem::StartTransform(TweenSystem::Kind::LocalPosition, transform, {end, 0, 0, 0}, durationSec, 0);
}
TweenHandle Tween::LocalMoveY(Transform& transform, float end, float durationSec) {
  return TweenSystem::StartTransform(TweenSystem::Kind::LocalPosition, transform, {0, end, 0, 0}, durationSec, 1);
}
TweenHandle Tween::LocalMoveZ(Transform& transform, float end, float durationSec) {
  return TweenSystem::StartTransform(TweenSystem::Kind::LocalPosition, transform, {0, 0, end, 0}, durationSec, 2);
}

// Only Fast converts the end to a quaternion up front. The other modes keep degrees, because a
// quaternion cannot hold whole turns: from 0 to 350 degrees about one axis, Fast goes 10 back
// while FastBeyond360 goes 350 forward.
TweenHandle Tween::Rotate(Transform& transform, const glm::vec3& endDegrees, float durationSec, RotateMode mode) {
  switch (mode) {
    case RotateMode::Fast:
      return TweenSystem::StartTransform(TweenSystem::Kind::Rotation, transform, Pack(QuatFromEuler(endDegrees)),
                                         durationSec, 3);
    case RotateMode::FastBeyond360:
      return TweenSystem::StartTransform(TweenSystem::Kind::EulerAngles, transform, Pack(endDegrees), durationSec, 3);
    case RotateMode::LocalAxisAdd:
      return TweenSystem::StartTransform(TweenSystem::Kind::RotationAdd, transform, Pack(endDegrees), durationSec, 3);
  }
  return {};
}

TweenHandle Tween::LocalRotate(Transform& transform, const glm::vec3& endDegrees, float durationSec, RotateMode mode) {
  switch (mode) {
    case RotateMode::Fast:
      return TweenSystem::StartTransform(TweenSystem::Kind::LocalRotation, transform, Pack(QuatFromEuler(endDegrees)),
                                         durationSec, 3);
    case RotateMode::FastBeyond360:
      return TweenSystem::StartTransform(TweenSystem::Kind::LocalEulerAngles, transform, Pack(endDegrees),
                                         durationSec, 3);
    case RotateMode::LocalAxisAdd:
      return TweenSystem::StartTransform(TweenSystem::Kind::LocalRotationAdd, transform, Pack(endDegrees),
                                         durationSec, 3);
  }
  return {};
}

TweenHandle Tween::Scale(Transform& transform, const glm::vec3& end, float durationSec) {
  return TweenSystem::StartTransform(TweenSystem::Kind::Scale, transform, Pack(end), durationSec, 3);
}

TweenHandle Tween::Scale(Transform& transform, float uniformEnd, float durationSec) {
  return Scale(transform, glm::vec3(uniformEnd), durationSec);
}

TweenHandle Tween::Jump(Transform& transform, const glm::vec3& end, float jumpPower, int numJumps, float durationSec) {
  TweenHandle handle = TweenSystem::StartTransform(TweenSystem::Kind::Jump, transform, Pack(end), durationSec, 3);
  // StartTransform has no parameter for height and hops, so they are added before the first step.
  // Fewer than one jump counts as one, which keeps the path a hop.
  if (TweenSystem::Slot* slot = handle ? TweensOf(&transform.node())->Resolve(handle) : nullptr)
    slot->extra = glm::vec4(jumpPower, static_cast<float>(std::max(numJumps, 1)), 0.0f, 0.0f);
  return handle;
}

TweenHandle Tween::ShakePosition(Transform& transform, float durationSec, const glm::vec3& strength, int vibrato,
                                 float randomness, bool fadeOut) {
  // The end value is unused: a shake is its start plus the offsets stored below.
  TweenHandle handle = TweenSystem::StartTransform(TweenSystem::Kind::Shake, transform, glm::vec4(0.0f), durationSec, 3);
  TweenSystem* system = TweensOf(&transform.node());
  TweenSystem::Slot* slot = handle ? system->Resolve(handle) : nullptr;
  if (!slot) return handle;
  slot->ease = Ease::Linear;
  // One point per shake, each turned roughly half a turn from the last; the last is the start itself.
  const int count = std::max(2, static_cast<int>(std::lround(static_cast<float>(std::max(vibrato, 0)) * slot->durationSec)));
  randomness = std::clamp(randomness, 0.0f, 180.0f);
  Random& random = system->random();
  std::vector<glm::vec3>& points = system->ExtrasAt(handle.index_).shakePoints;
  points.reserve(static_cast<size_t>(count));
  float heading = random.Range(0.0f, 360.0f);
  for (int i = 1; i < count; ++i) {
    // A randomness of 0 turns by exactly 180 degrees each time, so the shake swings along one
    // line; 180 allows any direction.
    if (i > 1) heading += 180.0f + random.Range(-randomness, randomness);
    // Held to a quarter turn either way, since randomness may reach 180. The direction has length
    // 1, so no axis moves further than its strength.
    const float pitch = glm::radians(std::clamp(random.Range(-randomness, randomness), -90.0f, 90.0f));
    const float h = glm::radians(heading);
    const glm::vec3 direction(std::cos(h) * std::cos(pitch), std::sin(h) * std::cos(pitch), std::sin(pitch));
    // With 5 points the factors are 0.8, 0.6, 0.4 and 0.2, and the point added after the loop is
    // zero.
    const float fade = fadeOut ? static_cast<float>(count - i) / static_cast<float>(count) : 1.0f;
    points.push_back(direction * strength * fade);
  }
  points.emplace_back(0.0f);
  return handle;
}

// Looks the system up the same way as creation does, so it searches where the target's tweens were
// put.
int Tween::Kill(Object* target, bool complete) {
  TweenSystem* system = target ? TweensOf(target) : nullptr;
  return system ? system->Kill(target->id(), complete) : 0;
}

// Transform tweens are filed under the node's id, so this is the same as killing by node.
int Tween::Kill(Transform& transform, bool complete) { return Kill(&transform.node(), complete); }

}  // namespace engine
