// Tasks: coroutines not owned by any component, for asynchronous sequences
// (loads, delays, start-up). A task starts running in the call that creates it
// and runs up to its first wait. It can wait for DelayMs (game time, resumed in
// the update phase), RealDelayMs (wall clock, resumed on the main thread),
// NextFixedStep, another Task, or any load handle of the asset store.
// A task whose Task object is dropped goes on by itself ("detached"); if it
// throws, the error is logged and it ends there.
#pragma once
#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

#include "engine/core/Scheduler.h"

namespace engine {

struct DelayMs {
  int ms;
};
struct RealDelayMs {
  int ms;
};
struct NextFixedStep {};

namespace detail {

void LogTaskError(std::exception_ptr error);

struct TaskPromiseBase : WaitingPromise {
  std::coroutine_handle<> continuation;
  std::exception_ptr error;
  bool errorObserved = false;
  bool detached = false;

  std::suspend_never initial_suspend() noexcept { return {}; }
  void unhandled_exception() { error = std::current_exception(); }

  struct Park {
    WaitingPromise& promise;
    Scheduler::WaitKind kind;
    double due;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> frame) {
      detail::RunningScheduler()->Wait(promise, frame, kind, due);
    }
    void await_resume() const noexcept {}
  };
  Park await_transform(DelayMs d);
  Park await_transform(RealDelayMs d);
  Park await_transform(NextFixedStep);
  template <class A>
  A&& await_transform(A&& awaitable) {
    return std::forward<A>(awaitable);
  }

  struct Final {
    bool await_ready() const noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> frame) noexcept {
      TaskPromiseBase& p = frame.promise();
      if (p.continuation) return p.continuation;
      if (p.detached) {
        if (p.error) LogTaskError(p.error);
        if (Scheduler* scheduler = RunningScheduler()) scheduler->RemoveDetachedTask(frame);
        frame.destroy();
      }
      return std::noop_coroutine();
    }
    void await_resume() const noexcept {}
  };
  Final final_suspend() noexcept { return {}; }
};

}  // namespace detail

template <class T = void>
class Task;

namespace detail {

template <class T>
struct TaskPromise : TaskPromiseBase {
  std::optional<T> value;
  Task<T> get_return_object();
  template <class U>
  void return_value(U&& v) {
    value.emplace(std::forward<U>(v));
  }
  T Take() { return std::move(*value); }
};

template <>
struct TaskPromise<void> : TaskPromiseBase {
  Task<void> get_return_object();
  void return_void() {}
  void Take() {}
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::TaskPromise<T>;

  Task() = default;
  Task(Task&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Drop();
      frame_ = std::exchange(other.frame_, {});
    }
    return *this;
  }
  ~Task() { Drop(); }

  bool valid() const { return static_cast<bool>(frame_); }
  bool IsDone() const { return !frame_ || frame_.done(); }
  bool IsFaulted() const { return frame_ && frame_.done() && frame_.promise().error; }

  // Lets the task go on by itself; its frame frees itself when it ends.
  void Detach() && { Drop(); }

  bool await_ready() const noexcept { return !frame_ || frame_.done(); }
  void await_suspend(std::coroutine_handle<> awaiting) { frame_.promise().continuation = awaiting; }
  T await_resume() {
    auto& p = frame_.promise();
    if (p.error) {
      p.errorObserved = true;
      std::rethrow_exception(p.error);
    }
    return p.Take();
  }

 private:
  friend struct detail::TaskPromise<T>;
  explicit Task(std::coroutine_handle<promise_type> frame) : frame_(frame) {}

  void Drop() {
    if (!frame_) return;
    auto frame = std::exchange(frame_, {});
    auto& p = frame.promise();
    if (frame.done()) {
      if (p.error && !p.errorObserved) detail::LogTaskError(p.error);
      frame.destroy();
    } else if (Scheduler* scheduler = detail::RunningScheduler(); scheduler && scheduler->shuttingDown()) {
      frame.destroy();
    } else {
      p.detached = true;
      p.continuation = {};
      if (scheduler) scheduler->AddDetachedTask(frame);
    }
  }

  std::coroutine_handle<promise_type> frame_;
};

namespace detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() {
  return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() {
  return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}
}  // namespace detail

}  // namespace engine
