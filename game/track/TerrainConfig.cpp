/*
 * Steps through a configuration's ordered styles: one method gives the style a run begins with,
 * the other the one that follows a given style. Both take the leaving score from the parallel
 * score list at the same index.
 */
#include "game/track/TerrainConfig.h"

#include "game/track/TerrainStyle.h"

namespace game {

engine::DataRef<TerrainStyle> TerrainConfig::GetFirstStyle(bool isGuide, int& changeStyleNeedScore) const {
  changeStyleNeedScore = allStylesScore.empty() ? 0 : allStylesScore[0];
  if (isGuide) return guideStyle;
  return allStyles.empty() ? engine::DataRef<TerrainStyle>{} : allStyles[0];
}

bool TerrainConfig::GetNextStyle(const engine::DataRef<TerrainStyle>& nowStyle, engine::DataRef<TerrainStyle>& nextStyle,
                                 int& changeStyleNeedScore) const {
  // Set before the search, so that past the last style the caller gets its own style back.
  nextStyle = nowStyle;
  size_t i = 0;
  while (i < allStyles.size() && !(allStyles[i] == nowStyle)) ++i;
  i = i == allStyles.size() ? 0 : i + 1;  // a style not listed (the tutorial's) is followed by the first
  if (i >= allStyles.size()) return false;
  nextStyle = allStyles[i];
  if (i < allStylesScore.size()) changeStyleNeedScore = allStylesScore[i];
  return true;
}

}  // namespace game
