// Routines: coroutines owned by a component, for game-time sequences.
//
//   Routine Blink() { while (true) { co_await WaitSeconds{0.5f}; Toggle(); } }
//   StartRoutine(Blink());
//
// A routine may wait only for WaitSeconds (game time) and WaitFrame; it stops,
// without running further, when its node is deactivated or destroyed.
#pragma once
#include <coroutine>
#include <exception>
#include <utility>

#include "engine/core/Scheduler.h"

namespace engine {

struct WaitSeconds {
  float seconds;
};
struct WaitFrame {};

class Routine {
 public:
  struct promise_type : WaitingPromise {
    RoutineId id = 0;
    Component* owner = nullptr;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    struct Park {
      promise_type& promise;
      Scheduler::WaitKind kind;
      double due;
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<> frame);
      void await_resume() const noexcept {}
    };
    Park await_transform(WaitSeconds wait);
    Park await_transform(WaitFrame wait);
  };

  Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (frame_) frame_.destroy();
  }

  // Hands the frame to its new owner (the scheduler).
  std::coroutine_handle<promise_type> Release() { return std::exchange(frame_, {}); }

 private:
  explicit Routine(std::coroutine_handle<promise_type> frame) : frame_(frame) {}
  std::coroutine_handle<promise_type> frame_;
};

}  // namespace engine
