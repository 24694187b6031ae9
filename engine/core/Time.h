// Game time and the wall clock. Game time advances only through Engine::Step;
// the wall clock is injectable so tests move it by hand.
#pragma once
#include <cstdint>

namespace engine {

class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual int64_t NowMs() const = 0;
};

// The system's steady clock.
class SystemClock final : public WallClock {
 public:
  int64_t NowMs() const override;
};

// A clock that only moves when a test says so.
class ManualClock final : public WallClock {
 public:
  int64_t NowMs() const override { return nowMs_; }
  void AdvanceMs(int64_t ms) { nowMs_ += ms; }

 private:
  int64_t nowMs_ = 0;
};

struct Time {
  static constexpr float kFixedDeltaSec = 0.02f;

  double timeSec = 0.0;        // game time since start
  float deltaTimeSec = 0.0f;   // of the current frame
  double fixedTimeSec = 0.0;   // game time of the last fixed step
  uint64_t frameCount = 0;
  float maxDeltaSec = 0.3333f;  // a long stall is cut to this
};

}  // namespace engine
