// The small enumerations of the track and its map objects, shared with the runner's
// contacts, the run hub and the tutorial overlay.
#pragma once
#include <array>
#include <utility>

#include "engine/core/EnumNames.h"

namespace game {

// After a B or C piece the next draw takes the class A pool.
enum class TerrainClass { A = 0, B = 1, C = 2 };

enum class CoinLineType { None = 0, DanamicZ = 1, DanamicCount = 2, Parabola = 3, DanamicYZ = 4 };

// Enter: the train starts when its piece comes under the runner; Load: when the piece is placed.
enum class TrainRunType { Enter = 0, Load = 1 };

enum class BarrierType { Normal = 0, Wall_Left = 1, Wall_Right = 2, AlwaysFall = 3, NeverFall = 4, SlowSpeed = 5, Dizziness = 6 };

// The tutorial steps a trigger teaches.
enum class GuideType { Arrow_Up = 0, Arrow_Left = 1, Arrow_Down = 2, Arrow_Right = 3, DoubleClick = 4, Text = 5, End = 6 };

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
struct engine::EnumNames<game::BarrierType> {
  static constexpr std::array<std::pair<game::BarrierType, const char*>, 7> values{{{game::BarrierType::Normal, "Normal"},
                                                                                  {game::BarrierType::Wall_Left, "Wall_Left"},
                                                                                  {game::BarrierType::Wall_Right, "Wall_Right"},
                                                                                  {game::BarrierType::AlwaysFall, "AlwaysFall"},
                                                                                  {game::BarrierType::NeverFall, "NeverFall"},
                                                                                  {game::BarrierType::SlowSpeed, "SlowSpeed"},
                                                                                  {game::BarrierType::Dizziness, "Dizziness"}}};
};
template <>
struct engine::EnumNames<game::GuideType> {
  static constexpr std::array<std::pair<game::GuideType, const char*>, 7> values{{{game::GuideType::Arrow_Up, "Arrow_Up"},
                                                                                {game::GuideType::Arrow_Left, "Arrow_Left"},
                                                                                {game::GuideType::Arrow_Down, "Arrow_Down"},
                                                                                {game::GuideType::Arrow_Right, "Arrow_Right"},
                                                                                {game::GuideType::DoubleClick, "DoubleClick"},
                                                                                {game::GuideType::Text, "Text"},
                                                                                {game::GuideType::End, "End"}}};
};

#include "game/player/PlayerTypes.h"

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
