// Where the track's draws come from: the shared seeded source in a game, a script in tests.
#pragma once

namespace game {

class TrackRandom {
 public:
  virtual ~TrackRandom() = default;
  // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  virtual int Range(int minInclusive, int maxExclusive) = 0;

  // The process-wide seeded source (engine::Random::Shared()).
  static TrackRandom& Shared();
};

}  // namespace game
