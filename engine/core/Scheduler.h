// Resumes coroutines on the main thread when what they wait for is due:
// game time, the next frame, the wall clock or the next fixed step. Also owns
// the frames of running routines and of detached tasks.
#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class Component;
struct Time;
class WallClock;
using RoutineId = uint64_t;

// What a suspended coroutine frame needs so the scheduler can forget it when the frame dies.
struct WaitingPromise {
  uint64_t ticket = 0;  // the scheduler entry this frame waits on, 0 when none
  ~WaitingPromise();
};

class Scheduler;
namespace detail {
// The scheduler of Engine::current(), or nullptr: where a coroutine parks when it waits.
Scheduler* RunningScheduler();
}  // namespace detail

class Scheduler {
 public:
  enum class WaitKind { GameTime, Frame, RealTime, FixedStep };

  Scheduler(const Time& time, const WallClock& clock);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Parks `frame` until the wait is over; `promise` learns its ticket.
  void Wait(WaitingPromise& promise, std::coroutine_handle<> frame, WaitKind kind, double due);
  void Cancel(uint64_t ticket);

  // Resumes every game-time, frame and wall-clock wait that is due (the update phase).
  void ResumeDue();
  // Resumes every wait for the fixed step that just ran.
  void ResumeFixedStep();

  // Routines: see Component::StartRoutine.
  // `idSlot` (the routine's promise) learns the id before the first run.
  RoutineId StartRoutine(Component& owner, std::coroutine_handle<> frame, RoutineId* idSlot);
  void StopRoutine(RoutineId id);
  bool IsRoutineAlive(RoutineId id) const;

  // Detached task frames, destroyed on shutdown if they never finish.
  void AddDetachedTask(std::coroutine_handle<> frame);
  void RemoveDetachedTask(std::coroutine_handle<> frame);
  bool shuttingDown() const { return shuttingDown_; }
  // Destroys every waiting routine and detached task frame.
  void Shutdown();

  const Time& time() const { return time_; }
  const WallClock& clock() const { return clock_; }
  size_t pendingWaitCount() const { return entries_.size(); }
  // Routines and detached tasks not yet finished; 0 after Shutdown.
  size_t liveCount() const { return routines_.size() + detached_.size(); }

 private:
  struct Entry {
    uint64_t ticket;
    std::coroutine_handle<> frame;
    WaitKind kind;
    double due;
  };
  struct RoutineSlot {
    RoutineId id;
    std::coroutine_handle<> frame;
    Handle<Component> owner;
    bool running = false;
    bool stopRequested = false;
  };
  template <class Pred>
  void ResumeWhere(Pred due);
  RoutineSlot* FindRoutine(RoutineId id);

  const Time& time_;
  const WallClock& clock_;
  uint64_t nextTicket_ = 1;
  RoutineId nextRoutine_ = 1;
  std::vector<Entry> entries_;
  std::vector<Entry> resuming_;
  std::vector<RoutineSlot> routines_;
  std::vector<std::coroutine_handle<>> detached_;
  bool shuttingDown_ = false;
  void ResumeRoutine(RoutineId id);

 public:
  // Asked by a routine before it parks: false when it was stopped while running.
  bool MayPark(RoutineId id);
};

}  // namespace engine
