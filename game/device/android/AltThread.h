// A background worker per argument type T: Run queues a call and its argument and
// starts the worker when there is none; the worker runs the calls in order, one at
// a time, sleeping while the queue is empty. The state is static per T. The queue
// is guarded by one mutex; CloseThread stops the worker after the call it is
// running, drops what is still queued and joins it.
#pragma once
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace game::Platform::Native::Android {

template <class T>
class AltThread {
 public:
  using Method = void (*)(const T&);

  static void Run(Method method, T argument) {
    State& s = Get();
    std::lock_guard lock(s.mutex);
    s.calls.push_back(method);
    s.arguments.push_back(std::move(argument));
    if (!s.worker.joinable()) s.worker = std::thread(Loop);
    s.wake.notify_one();
  }

  static void CloseThread() { Get().Close(); }

  static bool IsRunning() {
    State& s = Get();
    std::lock_guard lock(s.mutex);
    return s.worker.joinable();
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Method> calls;
    std::deque<T> arguments;  // parallel to calls
    std::thread worker;
    bool stop = false;

    void Close() {
      std::thread finished;
      {
        std::lock_guard lock(mutex);
        if (!worker.joinable()) return;
        stop = true;
        finished = std::move(worker);
      }
      wake.notify_one();
      finished.join();
      std::lock_guard lock(mutex);
      stop = false;
      calls.clear();
      arguments.clear();
    }
    // A worker still running at exit is stopped, never left to terminate the process.
    ~State() { Close(); }
  };

  static State& Get() {
    static State state;
    return state;
  }

  static void Loop() {
    State& s = Get();
    std::unique_lock lock(s.mutex);
    for (;;) {
      s.wake.wait(lock, [&] { return s.stop || !s.calls.empty(); });
      if (s.stop) return;
      const Method method = s.calls.front();
      const T argument = s.arguments.front();
      lock.unlock();
      method(argument);
      lock.lock();
      s.calls.pop_front();
      s.arguments.pop_front();
    }
  }
};

}  // namespace game::Platform::Native::Android
