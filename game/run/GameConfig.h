// The run tuning asset "GameConfig" (a data asset): the speed rows by player level, the
// magnet, rocket and jetpack tuning, a new player's starting balances and the revive
// limits. GameConst holds the physics layer numbers and masks of the runner's probes,
// sweeps and contacts, looked up by layer name once.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/JsonLib.h"

namespace game {

class TerrainStyle;

// One level band of run speeds.
struct RunSpeedByLv {
  int AddSpeedInterval = 0;         // seconds of play between two speed steps up
  int DiffMapTime = 0;              // seconds before the track streamer forces a harder piece
  int level = 0;                    // the row applies to players up to this level
  engine::DataRef<TerrainStyle> CurrentterrainStyle;  // the track style of forced harder pieces
  std::vector<float> runSpeeds;     // speed factor per speed step, at most kMaxSpeedSteps
};

class GameConfig {
 public:
  // The hero's run animations have one variant per step, so a row has no more.
  static constexpr size_t kMaxSpeedSteps = 9;

  std::vector<RunSpeedByLv> runSpeedsBylv;
  float magnetRadius = 15.0f;
  float magnetLimitY = 6.0f;
  float magnetSpeed = 50.0f;
  std::vector<float> rocketKeepTimes{4.0f, 6.0f, 8.0f};  // by rocket level 1 … 3
  std::vector<float> rocketSpeeds{1.5f, 1.7f, 1.9f};
  std::vector<float> rocketScoreXs{1.0f, 2.0f, 3.0f};
  std::vector<int> rocketEndSpeedIndexs{6, 7, 8};
  float jetpackSpeed = 2.0f;
  int baseGold = 1000;
  int baseKey = 100;
  int baseSkate = 99;
  int baseMultiple = 99;
  int baseRocket = 99;
  int reviveKeyNum = 10;
  int reviveAdNum = 5;
  int revivePlaneTime = 10;
  int reviveRoofHeightNum = 25;

  // The row for a player level: the first whose level >= lv, else the last; nullptr without rows.
  const RunSpeedByLv* GetRunSpeedByLv(int lv) const;
  // runSpeeds[index] of that row. An index outside the row is brought into it, with a warning;
  // without rows: 0 and an error line.
  float GetRunSpeed(int index, int lv) const;

  // The data asset `key` from the shared asset store; nullptr and one error line when it
  // cannot be loaded, read or validated.
  static std::shared_ptr<GameConfig> Load(const std::string& key = "GameConfig");
  // Reads the asset's JSON over the defaults; unknown or mistyped fields are errors (in `error`).
  static bool Read(const nlohmann::ordered_json& json, const std::string& source, GameConfig& out, std::string& error);
  // What the run needs of the tuning: at least one row, 1 to kMaxSpeedSteps speeds per row,
  // and every physics layer the runner's probes name. False with the field in `error`.
  static bool Validate(const GameConfig& config, std::string& error);
};

struct GameConst {
  int Layer_Slope = -1;
  int Layer_Land = -1;
  int Layer_Wall = -1;
  int Layer_Barrier = -1;
  int Layer_Item = -1;
  int Layer_Guider = -1;
  int Layer_ArchTop = -1;
  int Layer_TunnelTop = -1;
  int Layer_Water = -1;

  uint32_t LayerMask_Slope = 0;
  uint32_t LayerMask_Land = 0;
  uint32_t LayerMask_Wall = 0;
  uint32_t LayerMask_Barrier = 0;
  uint32_t LayerMask_ArchTop = 0;
  uint32_t LayerMask_TunnelTop = 0;
  uint32_t LayerMask_Top = 0;              // ArchTop, TunnelTop
  uint32_t LayerMask_SlopeAndBarrier = 0;  // Barrier, Slope
  uint32_t LayerMask_Collision = 0;        // Land, Barrier, Slope, ArchTop, TunnelTop
  uint32_t LayerMask_CollisionByWater = 0; // the Collision layers and Water

  // Filled from the physics layer names on first use; a missing name logs one line and
  // reads as layer -1, which adds nothing to a mask.
  static const GameConst& Get();
};

}  // namespace game
