// The small enumerations the player record and the economy share with the run,
// the track and the screens: map sets, pickup kinds and upgradable items.
#pragma once
#include <array>
#include <utility>

#include "engine/core/EnumNames.h"

namespace game {

enum class MapType { Normal = 0, Sewer = 1, Roof = 2 };

// A pickup's kind, and the index of the run's pickup counts.
enum class ItemType { Unknow = 0, Coin = 1, DoubleScore = 2, Magnet = 3, ElasticShoes = 4, Jetpack = 5, Pogostick = 6, Count = 7 };

// 1 to 4 are the upgradable power-ups; 11 to 13 the consumables, equal to their item ids.
enum class UpgradeItemType {
  Unknow = 0,
  Jetpack = 1,
  ElasticShoes = 2,
  Magnet = 3,
  DoubleScore = 4,
  Skateboard = 11,
  ScoreMultipy = 12,
  Rocket = 13,
};

// The three boxes, equal to their item ids.
enum class BoxType { NormalBox = 5, SecretBox = 6, SuperSecretBox = 7 };

}  // namespace game

template <>
struct engine::EnumNames<game::MapType> {
  static constexpr std::array<std::pair<game::MapType, const char*>, 3> values{{
      {game::MapType::Normal, "Normal"},
      {game::MapType::Sewer, "Sewer"},
      {game::MapType::Roof, "Roof"},
  }};
};
