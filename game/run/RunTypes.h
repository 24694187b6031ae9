// The small enumerations the run shares with the runner, the track and the screens:
// the game's states, the power-ups, the kinds of crash and the tutorial triggers.
#pragma once
#include <array>
#include <utility>

#include "engine/core/EnumNames.h"

namespace game {

// ScreenFlow counts Play, Pause and Revive as a live run and refuses to start another then; Menu,
// Start and Failed let a start through. A new state needs a place in that test and a row in the
// name table below.
enum class GameState { Menu = 0, Start = 1, Play = 2, Pause = 3, Failed = 4, Revive = 5 };

// The values run from 0 to 6 and then jump to 101, so they are no dense index: an array indexed by
// value would need 102 slots for 8 types.
enum class BuffType { None = 0, Skateboard = 1, ScoreX2 = 2, Magnet = 3, ElasticShoes = 4, Jetpack = 5, Pogostick = 6, Rocket = 101 };

// The numbers fall into two blocks, 0 to 7 and 11 to 13, with 8 to 10 unused. A loop over the
// numeric range would meet values that have no name.
enum class StumbleType {
  HitFront = 0,
  HitMovingTrain = 1,
  HitLeft = 2,
  HitRight = 3,
  PoliceCatch = 4,
  PoliceCatchLeftLeg = 5,
  PoliceCatchRightLeg = 6,
  FallDown = 7,
  Stumble = 11,
  StumbleLeft = 12,
  StumbleRight = 13,
};

// What an obstacle does to the runner that touches it.
enum class BarrierType { Normal = 0, Wall_Left = 1, Wall_Right = 2, AlwaysFall = 3, NeverFall = 4, SlowSpeed = 5, Dizziness = 6 };

enum class GuideType { Arrow_Up = 0, Arrow_Left = 1, Arrow_Down = 2, Arrow_Right = 3, DoubleClick = 4, Text = 5, End = 6 };

// Who holds a run paused. The run resumes (with the countdown) only when the last owner lets go.
enum class PauseOwner { PauseDialog = 0, BoardOffer = 1, ItemOffer = 2, QuitDialog = 3 };

}  // namespace game

// The name tables specialise a template of the engine namespace, which is why namespace game is
// closed before them. A specialisation must also be declared before the first use that would
// instantiate the general template, so it belongs beside the enum.
template <>
struct engine::EnumNames<game::GameState> {
  // The size is written by hand. A row too many does not compile, but with a size too large the
  // spare entries are zeroed: the value 0, here Menu, paired with a null name.
  static constexpr std::array<std::pair<game::GameState, const char*>, 6> values{{
      {game::GameState::Menu, "Menu"},
      {game::GameState::Start, "Start"},
      {game::GameState::Play, "Play"},
      {game::GameState::Pause, "Pause"},
      {game::GameState::Failed, "Failed"},
      {game::GameState::Revive, "Revive"},
  }};
};

template <>
struct engine::EnumNames<game::BuffType> {
  // Eight rows for eight enumerators: each row holds its own value, so Rocket sits at position 7
  // although its value is 101.
  static constexpr std::array<std::pair<game::BuffType, const char*>, 8> values{{
      {game::BuffType::None, "None"},
      {game::BuffType::Skateboard, "Skateboard"},
      {game::BuffType::ScoreX2, "ScoreX2"},
      {game::BuffType::Magnet, "Magnet"},
      {game::BuffType::ElasticShoes, "ElasticShoes"},
      {game::BuffType::Jetpack, "Jetpack"},
      {game::BuffType::Pogostick, "Pogostick"},
      {game::BuffType::Rocket, "Rocket"},
  }};
};

template <>
struct engine::EnumNames<game::StumbleType> {
  // The size is the number of enumerators, 8 in the first block plus 3 in the second, and not the
  // highest value, 13.
  static constexpr std::array<std::pair<game::StumbleType, const char*>, 11> values{{
      {game::StumbleType::HitFront, "HitFront"},
      {game::StumbleType::HitMovingTrain, "HitMovingTrain"},
      {game::StumbleType::HitLeft, "HitLeft"},
      {game::StumbleType::HitRight, "HitRight"},
      {game::StumbleType::PoliceCatch, "PoliceCatch"},
      {game::StumbleType::PoliceCatchLeftLeg, "PoliceCatchLeftLeg"},
      {game::StumbleType::PoliceCatchRightLeg, "PoliceCatchRightLeg"},
      {game::StumbleType::FallDown, "FallDown"},
      {game::StumbleType::Stumble, "Stumble"},
      {game::StumbleType::StumbleLeft, "StumbleLeft"},
      {game::StumbleType::StumbleRight, "StumbleRight"},
  }};
};

template <>
struct engine::EnumNames<game::GuideType> {
  // Position and value agree in this table, 0 to 6, but each row still states its value, so the
  // order of rows carries no meaning for the pairs.
  static constexpr std::array<std::pair<game::GuideType, const char*>, 7> values{{
      {game::GuideType::Arrow_Up, "Arrow_Up"},
      {game::GuideType::Arrow_Left, "Arrow_Left"},
      {game::GuideType::Arrow_Down, "Arrow_Down"},
      {game::GuideType::Arrow_Right, "Arrow_Right"},
      {game::GuideType::DoubleClick, "DoubleClick"},
      {game::GuideType::Text, "Text"},
      {game::GuideType::End, "End"},
  }};
};

template <>
struct engine::EnumNames<game::BarrierType> {
  // The strings keep the underscores of the enumerators, so a text such as "WallLeft" is not equal
  // to any name in this table.
  static constexpr std::array<std::pair<game::BarrierType, const char*>, 7> values{{{game::BarrierType::Normal, "Normal"},
                                                                                  {game::BarrierType::Wall_Left, "Wall_Left"},
                                                                                  {game::BarrierType::Wall_Right, "Wall_Right"},
                                                                                  {game::BarrierType::AlwaysFall, "AlwaysFall"},
                                                                                  {game::BarrierType::NeverFall, "NeverFall"},
                                                                                  {game::BarrierType::SlowSpeed, "SlowSpeed"},
                                                                                  {game::BarrierType::Dizziness, "Dizziness"}}};
};
