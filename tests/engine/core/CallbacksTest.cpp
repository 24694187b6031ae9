/*
 * Checks that a callback list copes with being changed or destroyed by the callbacks it is
 * running.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Callbacks.h"

namespace {

TEST(Callbacks, AddingAndRemovingDuringAnInvokeIsSafe) {
  engine::Callbacks<int> callbacks;
  std::vector<int> calls;
  engine::CallbackId second = 0;
  callbacks.Add([&](int v) {
    calls.push_back(v);
    callbacks.Remove(second);
    callbacks.Add([&](int w) { calls.push_back(100 + w); });
  });
  second = callbacks.Add([&](int v) { calls.push_back(-v); });
  // The second callback is removed before its turn, so -1 is not recorded. The one added meanwhile
  // waits for the next invoke, which records 2 and 102.
  callbacks.Invoke(1);
  callbacks.Invoke(2);
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 102}));
}

TEST(Callbacks, ACallbackMayDestroyTheListThatCallsIt) {
  auto owner = std::make_unique<engine::Callbacks<>>();
  int later = 0;
  owner->Add([&] { owner.reset(); });
  owner->Add([&] { ++later; });
  owner->Invoke();  // AddressSanitizer reports the freed list if the invoke touches it
  EXPECT_EQ(owner, nullptr);
  EXPECT_EQ(later, 0);
}

}  // namespace
