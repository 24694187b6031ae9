// A track configuration: the styles of one map in the order a run passes through
// them, the run score at which each is left, and the configuration for higher player
// levels. LevelConfig is an authored list that nothing reads. Both are data assets.
#pragma once
#include <memory>
#include <vector>

#include "engine/assets/DataRef.h"

namespace game {

class TerrainStyle;

class TerrainConfig {
 public:
  engine::DataRef<TerrainStyle> guideStyle;               // the tutorial style
  std::vector<engine::DataRef<TerrainStyle>> allStyles;   // in run order
  std::vector<int> allStylesScore;                        // score at which each is left; < 1: never
  engine::DataRef<TerrainConfig> nextTerrain;             // for players from nextLevel on
  int nextLevel = 0;

  // The tutorial style or the first style; the score is allStylesScore[0] (0 when empty).
  engine::DataRef<TerrainStyle> GetFirstStyle(bool isGuide, int& changeStyleNeedScore) const;
  // The style after nowStyle (the first one after a style that is not listed) and its
  // leaving score; false past the last style, leaving the score as it was.
  bool GetNextStyle(const engine::DataRef<TerrainStyle>& nowStyle, engine::DataRef<TerrainStyle>& nextStyle,
                    int& changeStyleNeedScore) const;
};

class LevelConfig {
 public:
  std::vector<int> addSpeedScores{1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000};
  std::vector<engine::DataRef<TerrainConfig>> terrainConfigs;
};

}  // namespace game
