// The rules the track's content keeps, checked when it loads: the preload logs what a
// configuration, style or piece breaks, and the content check fails on it. Every
// message names the asset and the rule.
#pragma once
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/JsonLib.h"

namespace engine {
class AssetStore;
}

namespace game {

class TerrainConfig;
class TerrainStyle;

struct TrackCheckResult {
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
};

// A style's pools: start and normal pools not empty, every entry a piece in the catalog,
// every pool entry listed in Assets (which the preload loads).
void CheckStyle(const TerrainStyle& style, const std::string& name, const engine::AssetStore& store,
                TrackCheckResult& result);
// A configuration and the styles and configurations it leads to: a guide style, one score
// per style, each style once.
void CheckConfig(const TerrainConfig& config, const std::string& name, const engine::AssetStore& store,
                 TrackCheckResult& result);
// The streamer's configurations: one per map type (three), each checked.
void CheckConfigs(const std::vector<engine::DataRef<TerrainConfig>>& configs, const engine::AssetStore& store,
                  TrackCheckResult& result);
// One template (a piece or a flight coin run) and the templates nested in it: coin
// counts, random pickup rates, pogostick lines, no Enter trains on a start piece, and
// every piece and style it names.
void CheckTemplate(const nlohmann::ordered_json& json, const std::string& name, engine::AssetStore& store,
                   TrackCheckResult& result);

}  // namespace game
