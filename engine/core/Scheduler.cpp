/*
 * Parks coroutine frames under tickets and resumes them in two kinds of pass, one for game-time,
 * frame and wall-clock waits and one for fixed steps. Awaiting a delay builds a Park object, whose
 * suspension adds an entry here; a later pass takes the entry out and resumes the frame. Routine
 * frames sit in slots looked up by id, so a routine may start or stop others, or itself, in
 * mid-run.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <chrono>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"

namespace engine {

Scheduler* detail::RunningScheduler() {
  Engine* engine = Engine::current();
  return engine ? &engine->scheduler() : nullptr;
}

WaitingPromise::~WaitingPromise() {
  // The ticket is not reset on resume, so it may be stale here; Cancel then finds no match and
  // changes nothing.
  if (!ticket) return;
  if (Scheduler* scheduler = detail::RunningScheduler()) scheduler->Cancel(ticket);
}

int64_t SystemClock::NowMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

Scheduler::Scheduler(const Time& time, const WallClock& clock) : time_(time), clock_(clock) {}

Scheduler::~Scheduler() { Shutdown(); }

void Scheduler::Wait(WaitingPromise& promise, std::coroutine_handle<> frame, WaitKind kind, double due) {
  promise.ticket = nextTicket_++;
  entries_.push_back({promise.ticket, frame, kind, due});
}

void Scheduler::Cancel(uint64_t ticket) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it)
    if (it->ticket == ticket) {
      entries_.erase(it);
      return;
    }
  // The entry may already be in the batch being resumed. ResumeWhere walks that batch by index, so
  // the frame is blanked rather than the entry erased, and the loop skips it.
  for (Entry& e : resuming_)
    if (e.ticket == ticket) e.frame = {};
}

template <class Pred>
void Scheduler::ResumeWhere(Pred due) {
  // Take the due entries out first: what they resume may add or cancel waits.
  resuming_.clear();
  // The partition moves due entries to the back and keeps the order within both groups: with A and
  // C due and B not, A B C becomes B A C, and A resumes before C. A wait added by a resumed frame
  // goes into entries_, so even a zero delay waits for a later pass.
  auto split = std::stable_partition(entries_.begin(), entries_.end(), [&](const Entry& e) { return !due(e); });
  resuming_.assign(split, entries_.end());
  entries_.erase(split, entries_.end());
  for (size_t i = 0; i < resuming_.size(); ++i) {
    if (!resuming_[i].frame) continue;
    const std::coroutine_handle<> frame = resuming_[i].frame;
    resuming_[i].frame = {};
    // Routine frames are resumed through their slot so a stop inside them is safe.
    RoutineSlot* routine = nullptr;
    for (RoutineSlot& r : routines_)
      if (r.frame == frame) routine = &r;
    if (routine)
      ResumeRoutine(routine->id);
    else
      frame.resume();
  }
  resuming_.clear();
}

void Scheduler::ResumeDue() {
  const double now = time_.timeSec;
  const double frame = static_cast<double>(time_.frameCount);
  const double wall = static_cast<double>(clock_.NowMs());
  ResumeWhere([&](const Entry& e) {
    switch (e.kind) {
      // The small tolerance absorbs rounding in summed frame times, so a tiny shortfall does not
      // cost a wait one more frame.
      case WaitKind::GameTime: return e.due <= now + 1e-9;
      case WaitKind::Frame: return e.due <= frame;
      case WaitKind::RealTime: return e.due <= wall;
      case WaitKind::FixedStep: return false;
    }
    return false;
  });
}

void Scheduler::ResumeFixedStep() {
  ResumeWhere([](const Entry& e) { return e.kind == WaitKind::FixedStep; });
}

Scheduler::RoutineSlot* Scheduler::FindRoutine(RoutineId id) {
  for (RoutineSlot& r : routines_)
    if (r.id == id) return &r;
  return nullptr;
}

bool Scheduler::IsRoutineAlive(RoutineId id) const {
  return std::any_of(routines_.begin(), routines_.end(), [&](const RoutineSlot& r) { return r.id == id; });
}

RoutineId Scheduler::StartRoutine(Component& owner, std::coroutine_handle<> frame, RoutineId* idSlot) {
  // The id is stored before the first run because the routine's first wait passes it to MayPark. A
  // routine that ends in that run is already gone when this returns, so the id may name nothing.
  const RoutineId id = nextRoutine_++;
  *idSlot = id;
  routines_.push_back({id, frame, Handle<Component>(&owner)});
  ResumeRoutine(id);
  return id;
}

void Scheduler::ResumeRoutine(RoutineId id) {
  RoutineSlot* slot = FindRoutine(id);
  if (!slot) return;
  slot->running = true;
  const std::coroutine_handle<> frame = slot->frame;
  frame.resume();
  slot = FindRoutine(id);  // the routine may have started others, moving the slots
  if (!slot) return;
  slot->running = false;
  if (frame.done() || slot->stopRequested) {
    // The slot goes before the frame is destroyed, so a destructor in the frame that asks for this
    // id finds nothing and cannot destroy it twice.
    routines_.erase(routines_.begin() + (slot - routines_.data()));
    frame.destroy();
  }
}

bool Scheduler::MayPark(RoutineId id) {
  const RoutineSlot* slot = FindRoutine(id);
  return slot && !slot->stopRequested;
}

void Scheduler::StopRoutine(RoutineId id) {
  RoutineSlot* slot = FindRoutine(id);
  if (!slot) return;
  if (slot->running) {
    // A frame cannot be freed while it runs; it ends when it next waits.
    slot->stopRequested = true;
    return;
  }
  const std::coroutine_handle<> frame = slot->frame;
  routines_.erase(routines_.begin() + (slot - routines_.data()));
  frame.destroy();
}

void Scheduler::AddDetachedTask(std::coroutine_handle<> frame) { detached_.push_back(frame); }

void Scheduler::RemoveDetachedTask(std::coroutine_handle<> frame) {
  auto it = std::find(detached_.begin(), detached_.end(), frame);
  if (it != detached_.end()) detached_.erase(it);
}

void Scheduler::Shutdown() {
  if (shuttingDown_) return;
  // Set before any frame dies: a Task dropped by a dying frame sees the flag and destroys its
  // unfinished frame instead of detaching it. Each frame is popped before it is destroyed, since
  // its destructors may call back and change these lists.
  shuttingDown_ = true;
  while (!routines_.empty()) {
    const std::coroutine_handle<> frame = routines_.back().frame;
    routines_.pop_back();
    frame.destroy();
  }
  while (!detached_.empty()) {
    const std::coroutine_handle<> frame = detached_.back();
    detached_.pop_back();
    frame.destroy();
  }
  entries_.clear();
}

// Routine waits.

void Routine::promise_type::unhandled_exception() {
  std::string where = owner ? std::string(owner->TypeName()) : std::string("?");
  if (owner) where += " on " + owner->node().Path();
  try {
    // Raises the current exception again only to learn its type; the handlers swallow it, so it
    // does not reach whoever resumed the routine.
    throw;
  } catch (const std::exception& e) {
    LogError("CORE: routine of " + where + " threw: " + e.what());
  } catch (...) {
    LogError("CORE: routine of " + where + " threw an unknown exception");
  }
}

Routine::promise_type::Park Routine::promise_type::await_transform(WaitSeconds wait) {
  return {*this, Scheduler::WaitKind::GameTime, detail::RunningScheduler()->time().timeSec + wait.seconds};
}

Routine::promise_type::Park Routine::promise_type::await_transform(WaitFrame) {
  // Due is a frame number here: a wait begun in frame 10 is due at 11, so it cannot end in the
  // frame that began it.
  return {*this, Scheduler::WaitKind::Frame, static_cast<double>(detail::RunningScheduler()->time().frameCount + 1)};
}

void Routine::promise_type::Park::await_suspend(std::coroutine_handle<> frame) {
  Scheduler* scheduler = detail::RunningScheduler();
  if (!scheduler->MayPark(promise.id)) return;  // stopped: the scheduler frees it after this resume
  scheduler->Wait(promise, frame, kind, due);
}

// Task waits.

namespace detail {

void LogTaskError(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    LogError(std::string("CORE: task failed: ") + e.what());
  } catch (...) {
    LogError("CORE: task failed with an unknown exception");
  }
}

TaskPromiseBase::Park TaskPromiseBase::await_transform(DelayMs d) {
  // Dividing by 1000.0 keeps the fraction: 250 ms asked for at 10.0 s is due at 10.25 s.
  return {*this, Scheduler::WaitKind::GameTime, detail::RunningScheduler()->time().timeSec + d.ms / 1000.0};
}

TaskPromiseBase::Park TaskPromiseBase::await_transform(RealDelayMs d) {
  return {*this, Scheduler::WaitKind::RealTime, static_cast<double>(detail::RunningScheduler()->clock().NowMs() + d.ms)};
}

TaskPromiseBase::Park TaskPromiseBase::await_transform(NextFixedStep) {
  return {*this, Scheduler::WaitKind::FixedStep, 0.0};
}

}  // namespace detail

}  // namespace engine
