/*
 * Draws the template key of the next track piece by narrowing a candidate list step by step.
 * ReadyUse derives the static pool that GetRandom filters with, so it has to run after the other
 * pools change. The random source is passed in, so a scripted one makes the draws repeatable.
 */
#include "game/track/TerrainStyle.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/track/GameTerrain.h"
#include "game/track/TrackRandom.h"

namespace game {
namespace {

bool Names(const std::vector<std::string>& list, const std::string& piece) {
  return std::find(list.begin(), list.end(), piece) != list.end();
}

}  // namespace

void TerrainStyle::ReadyUse() {
  if (Dynamic_Assets.empty()) {
    Static_Assets = FirstAssets;
    return;
  }
  // Starting from empty keeps repeated calls from adding duplicates: FirstAssets {a, b, c} with
  // Dynamic_Assets {b} gives {a, c}.
  Static_Assets.clear();
  for (const std::string& piece : FirstAssets)
    if (!Names(Dynamic_Assets, piece)) Static_Assets.push_back(piece);
}

std::string TerrainStyle::RandomStart(TrackRandom& random) const {
  if (StartAssets.empty()) return {};
  return StartAssets[static_cast<size_t>(random.Range(0, static_cast<int>(StartAssets.size())))];
}

std::string TerrainStyle::GetRandom(const GameTerrain* lastTerrain, bool igoneStatic, bool igoneDynamic,
                                    std::vector<std::string>* igoneList, TrackRandom& random) const {
  // Without a last piece, after a class A piece, or with ClassA_Assets empty, the draw uses
  // FirstAssets.
  const bool classA = lastTerrain && lastTerrain->Class != TerrainClass::A && !ClassA_Assets.empty();
  // A copy, because the filters below erase from it while the style must stay whole.
  std::vector<std::string> candidates = classA ? ClassA_Assets : FirstAssets;
  if (igoneList && !igoneList->empty()) {
    std::erase_if(candidates, [&](const std::string& piece) { return Names(*igoneList, piece); });
    // No candidate is left here, so the fallback at the end draws from FirstAssets.
    if (candidates.empty()) {
      engine::LogWarning("缓存包含全部随机列表,清空缓存列表.....");
      igoneList->clear();
    }
  }
  // With both flags set the dynamic filter is tried first, and at most one of the two runs.
  if (!Dynamic_Assets.empty()) {
    // A pool smaller than the candidates leaves at least one candidate standing.
    if (igoneDynamic && Dynamic_Assets.size() < candidates.size())
      std::erase_if(candidates, [&](const std::string& piece) { return Names(Dynamic_Assets, piece); });
    else if (igoneStatic && Static_Assets.size() < candidates.size())
      std::erase_if(candidates, [&](const std::string& piece) { return Names(Static_Assets, piece); });
  }
  if (!candidates.empty()) return candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())))];
  engine::LogWarning(engine::Format("随机列表是空的！FLst:{0} CList:{1} DLst:{2} IS:{3} ID:{4} ILst:{5}", FirstAssets.size(),
                                    ClassA_Assets.size(), Dynamic_Assets.size(), igoneStatic ? "True" : "False",
                                    igoneDynamic ? "True" : "False", igoneList ? igoneList->size() : 0));
  if (FirstAssets.empty()) return {};
  return FirstAssets[static_cast<size_t>(random.Range(0, static_cast<int>(FirstAssets.size())))];
}

}  // namespace game
