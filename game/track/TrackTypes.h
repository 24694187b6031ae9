// The small enumerations of the track and its map objects, shared with the runner's
// contacts; the tutorial steps (GuideType) are the run's.
#pragma once
#include <array>
#include <utility>

#include "engine/core/EnumNames.h"
#include "game/player/PlayerTypes.h"
#include "game/run/RunTypes.h"  // GuideType, BarrierType

namespace game {

// After a B or C piece the next draw takes the class A pool.
enum class TerrainClass { A = 0, B = 1, C = 2 };

enum class CoinLineType { None = 0, DanamicZ = 1, DanamicCount = 2, Parabola = 3, DanamicYZ = 4 };

// Enter: the train starts when its piece comes under the runner; Load: when the piece is placed.
enum class TrainRunType { Enter = 0, Load = 1 };

}  // namespace game

template <>
struct engine::EnumNames<game::TerrainClass> {
  static constexpr std::array<std::pair<game::TerrainClass, const char*>, 3> values{
      {{game::TerrainClass::A, "A"}, {game::TerrainClass::B, "B"}, {game::TerrainClass::C, "C"}}};
};
template <>
struct engine::EnumNames<game::CoinLineType> {
  static constexpr std::array<std::pair<game::CoinLineType, const char*>, 5> values{{{game::CoinLineType::None, "None"},
                                                                                   {game::CoinLineType::DanamicZ, "DanamicZ"},
                                                                                   {game::CoinLineType::DanamicCount, "DanamicCount"},
                                                                                   {game::CoinLineType::Parabola, "Parabola"},
                                                                                   {game::CoinLineType::DanamicYZ, "DanamicYZ"}}};
};
template <>
struct engine::EnumNames<game::TrainRunType> {
  static constexpr std::array<std::pair<game::TrainRunType, const char*>, 2> values{
      {{game::TrainRunType::Enter, "Enter"}, {game::TrainRunType::Load, "Load"}}};
};


template <>
struct engine::EnumNames<game::ItemType> {
  static constexpr std::array<std::pair<game::ItemType, const char*>, 8> values{{{game::ItemType::Unknow, "Unknow"},
                                                                               {game::ItemType::Coin, "Coin"},
                                                                               {game::ItemType::DoubleScore, "DoubleScore"},
                                                                               {game::ItemType::Magnet, "Magnet"},
                                                                               {game::ItemType::ElasticShoes, "ElasticShoes"},
                                                                               {game::ItemType::Jetpack, "Jetpack"},
                                                                               {game::ItemType::Pogostick, "Pogostick"},
                                                                               {game::ItemType::Count, "Count"}}};
};
