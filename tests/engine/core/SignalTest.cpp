/*
 * Checks that a Signal survives what its listeners do while it is being invoked: adding, removing,
 * clearing, throwing, destroying an owner or destroying the signal itself. Listeners append to a
 * local list, so the expected vectors show both who was called and in what order. The last test
 * counts heap allocations through a sanitizer hook, and is skipped in builds without it.
 */
#include "engine/core/Signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

// The sanitizer runtime of the test build reports every allocation to a hook.
extern "C" __attribute__((weak)) int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                                             void (*free_hook)(const volatile void*));

namespace {

// Invoke(1) calls the first listener, which removes the second before its turn and adds one that
// must wait for the next invoke. Invoke(2) then gives 2 and, from the listener added earlier, 102.
// The one added during this second invoke is not heard.
TEST(Signal, AddingAndRemovingDuringAnInvokeIsSafe) {
  engine::Signal<int> signal;
  std::vector<int> calls;
  engine::SignalId second = 0;
  signal.Add([&](int v) {
    calls.push_back(v);
    // Captured by reference, because the id is known only after this listener has been added. On
    // the second invoke the id is already gone and the call does nothing.
    signal.Remove(second);
    signal.Add([&](int w) { calls.push_back(100 + w); });
  });
  second = signal.Add([&](int v) { calls.push_back(-v); });
  signal.Invoke(1);
  signal.Invoke(2);
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 102}));
}

TEST(Signal, ClearDuringAnInvokeStopsTheRestAndLaterAddsStillWork) {
  engine::Signal<> signal;
  std::vector<std::string> calls;
  signal.Add([&] {
    calls.push_back("first");
    signal.Clear();
  });
  signal.Add([&] { calls.push_back("second"); });
  signal.Invoke();
  EXPECT_TRUE(signal.empty());
  signal.Add([&] { calls.push_back("later"); });
  signal.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "later"}));
}

// Zero is what Add returns for an empty function, so no real listener may have it as its id.
TEST(Signal, IdsAreNeverZeroAndBadIdsOrEmptyFunctionsAreIgnored) {
  engine::Signal<> signal;
  int calls = 0;
  const engine::SignalId id = signal.Add([&] { ++calls; });
  EXPECT_NE(id, 0u);
  EXPECT_EQ(signal.Add(nullptr), 0u);
  signal.Remove(0);
  signal.Remove(id + 100);
  EXPECT_EQ(signal.size(), 1u);
  signal.Invoke();
  signal.Remove(id);
  signal.Remove(id);  // twice is harmless
  signal.Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(signal.empty());
}

TEST(Signal, AListenerOfADestroyedOwnerIsDropped) {
  engine::Signal<> signal;
  auto early = std::make_unique<engine::Object>();
  auto late = std::make_unique<engine::Object>();
  std::vector<std::string> calls;
  signal.Add([&] { calls.push_back("free"); });
  signal.Add([&] { calls.push_back("early"); }, early.get());
  // Destroying an owner mid-invoke silences its listener at once.
  signal.Add([&] {
    calls.push_back("killer");
    late.reset();
  });
  signal.Add([&] { calls.push_back("late"); }, late.get());
  EXPECT_EQ(signal.size(), 4u);
  early.reset();
  // The size drops as soon as the owner dies, with no invoke needed to notice it.
  EXPECT_EQ(signal.size(), 3u);
  signal.Invoke();
  signal.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"free", "killer", "free", "killer"}));
  EXPECT_EQ(signal.size(), 2u);
}

TEST(Signal, AThrowingListenerIsLoggedAndTheOthersStillRun) {
  engine::Signal<int> signal;
  std::vector<int> calls;
  signal.Add([](int) { throw std::runtime_error("boom"); });
  // Not a std::exception, so there is no message to print and the log has a separate line for it.
  signal.Add([](int) { throw 7; });
  signal.Add([&](int v) { calls.push_back(v); });
  engine::CaptureLog log;
  signal.Invoke(1);
  signal.Invoke(2);  // the list is still usable after a throw
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CORE: a listener threw: boom"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CORE: a listener threw an unknown exception"));
}

// AddressSanitizer reports the freed signal if an invoke touches it afterwards.
TEST(Signal, AListenerMayDestroyTheSignalThatCallsIt) {
  auto owner = std::make_unique<engine::Signal<>>();
  int later = 0;
  owner->Add([&] { owner.reset(); });
  owner->Add([&] { ++later; });
  owner->Invoke();
  EXPECT_EQ(owner, nullptr);
  EXPECT_EQ(later, 0);
}

// The outer call records 0 and raises the signal again with depth 1; that call records 1, destroys
// the signal and records -1. Back in the outer call, -0 adds the final 0. Neither 100 nor 101
// appears, so the second listener is skipped at both depths.
TEST(Signal, DestroyingTheSignalInANestedInvokeEndsEveryInvoke) {
  auto owner = std::make_unique<engine::Signal<int>>();
  std::vector<int> calls;
  owner->Add([&](int depth) {
    calls.push_back(depth);
    if (depth == 0) owner->Invoke(1);  // the same signal, raised again by its listener
    else owner.reset();
    calls.push_back(-depth);  // the running listener's captures are still alive here
  });
  owner->Add([&](int depth) { calls.push_back(100 + depth); });
  owner->Invoke(0);
  EXPECT_EQ(owner, nullptr);
  EXPECT_EQ(calls, (std::vector<int>{0, 1, -1, 0}));
}

// Limits the count to the invokes, as the hook hears the allocations of the whole program.
bool counting = false;
size_t allocations = 0;
void OnMalloc(const volatile void*, size_t) {
  if (counting) ++allocations;
}
void OnFree(const volatile void*) {}

TEST(Signal, InvokingAllocatesNothing) {
  // The hook function is a weak symbol, null when no sanitizer runtime is linked, so its address
  // is tested before the call. Being static, the result is kept and the hooks are installed only
  // once if the test is repeated.
  static const bool hooked = __sanitizer_install_malloc_and_free_hooks && __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) > 0;
  if (!hooked) GTEST_SKIP() << "no allocation hook in this build";
  engine::Signal<const std::string&> signal;
  const auto owner = std::make_unique<engine::Object>();
  auto gone = std::make_unique<engine::Object>();
  size_t heard = 0;
  signal.Add([&heard](const std::string& s) { heard += s.size(); });
  signal.Add([&heard](const std::string&) { ++heard; }, owner.get());
  signal.Add([&heard](const std::string&) { ++heard; }, gone.get());
  // Leaves a listener whose owner is dead, so that passing over it is measured as well.
  gone.reset();
  const std::string text = "a long enough text to live on the heap, not in the string";
  allocations = 0;
  counting = true;
  for (int i = 0; i < 10; ++i) signal.Invoke(text);
  counting = false;
  EXPECT_EQ(allocations, 0u);
  // Each invoke adds the text's length from the first listener and 1 from the second; the third,
  // whose owner is gone, adds nothing.
  EXPECT_EQ(heard, 10 * (text.size() + 1));
}

}  // namespace
