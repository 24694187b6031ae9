#include "game/track/TrackRandom.h"

#include "engine/core/Random.h"

namespace game {
namespace {

class SharedTrackRandom final : public TrackRandom {
 public:
  int Range(int minInclusive, int maxExclusive) override {
    return engine::Random::Shared().Range(minInclusive, maxExclusive);
  }
};

}  // namespace

TrackRandom& TrackRandom::Shared() {
  static SharedTrackRandom shared;  // holds no state of its own
  return shared;
}

}  // namespace game
