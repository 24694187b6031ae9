// A seedable random source (xoshiro128**), so runs replay exactly from a seed.
#pragma once
#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0x5EEDu) { Seed(seed); }
  void Seed(uint64_t seed);

  uint32_t NextU32();
  // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  // Float in [0, 1).
  float Value();

  // The process-wide source, seeded by the app's --seed.
  static Random& Shared();

 private:
  uint32_t s_[4];
};

}  // namespace engine
