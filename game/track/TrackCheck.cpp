/*
 * Checks track content against its rules and collects every breach as text in one shared result,
 * so a single pass reports many problems. Configurations lead to their styles and to the next
 * configuration, and those checks need only the catalog. Templates are walked as raw JSON instead,
 * node by node, loading each nested template from the store on the way. Problems are appended and
 * never clear earlier ones, so a caller can pass the same result through several checks.
 */
#include "game/track/TrackCheck.h"

#include <algorithm>
#include <unordered_set>

#include "engine/assets/AssetStore.h"
#include "engine/assets/JsonAsset.h"
#include "game/track/TerrainConfig.h"
#include "game/track/TerrainStyle.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// Looks only at the catalog entry, so nothing is loaded; an unknown key counts as no piece.
bool IsPiece(const engine::AssetStore& store, const std::string& key) {
  const engine::CatalogEntry* entry = store.Locate(key);
  return entry && entry->kind == engine::AssetKind::Template;
}

bool IsData(const engine::AssetStore& store, const std::string& key) {
  const engine::CatalogEntry* entry = store.Locate(key);
  return entry && entry->kind == engine::AssetKind::DataAsset;
}

// State of one walk through a template. The name and startPiece come from the outermost template
// and also apply inside nested ones, so messages name the outer piece. It holds references, so it
// must not outlive the caller's arguments.
struct TemplateWalk {
  engine::AssetStore& store;
  const std::string& name;
  TrackCheckResult& result;
  bool startPiece = false;
  int depth = 0;

  void Error(const std::string& rule) { result.errors.push_back(name + ": " + rule); }
  void Warning(const std::string& rule) { result.warnings.push_back(name + ": " + rule); }

  // Picks the rules by the component's type string; a type not listed here passes unchecked.
  void Component(const Json& c, const std::string& where) {
    const std::string type = c.value("type", "");
    if (type == "GameTerrain") {
      if (auto next = c.find("NextTerrains"); next != c.end())
        for (const Json& piece : *next)
          if (!piece.is_string() || !IsPiece(store, piece.get<std::string>()))
            Error("NextTerrains names " + piece.dump() + ", which is no piece");
      // A missing or null NextStyle is allowed; anything else has to be the key of a data asset.
      if (auto style = c.find("NextStyle"); style != c.end() && !style->is_null())
        if (!style->is_string() || !IsData(store, style->get<std::string>()))
          Error("NextStyle names " + style->dump() + ", which is no style");
    } else if (type == "MapCoinLine") {
      const std::string clType = c.value("clType", "None");
      const auto coins = c.find("lstCoins");
      if (coins == c.end() || !coins->is_array() || coins->empty()) Error(where + ": a coin line holds at least one coin");
      if (clType == "DanamicCount" || clType == "Parabola") {
        const auto counts = c.find("coinCounts");
        if (counts == c.end() || !counts->is_array() || counts->size() != 9) {
          Error(where + ": a " + clType + " line has a coin count for each of the 9 speed steps");
        } else {
          for (const Json& n : *counts) {
            // A value that is no integer becomes 0 and so fails the minimum. For a Parabola, 5
            // passes, 4 is reported as even, and 2.5 is reported as below 1.
            const int count = n.is_number_integer() ? n.get<int>() : 0;
            if (count < 1) Error(where + ": coin counts are at least 1");
            else if (clType == "Parabola" && count % 2 == 0) Error(where + ": Parabola coin counts are odd");
          }
        }
      }
    } else if (type == "MapRandomItem") {
      // Rates of 600, 300 and 100 pass, while 600 and 300 warn with 900. Without randomNodes the
      // sum stays 0, which warns too.
      int sum = 0;
      if (auto nodes = c.find("randomNodes"); nodes != c.end())
        for (const Json& node : *nodes) {
          const int rate = node.value("randomRate", 0);
          if (rate < 0) Error(where + ": random pickup rates are not negative");
          sum += rate;
        }
      if (sum != 1000) Warning(where + ": random pickup rates add up to " + std::to_string(sum) + ", not 1000");
    } else if (type == "Coins_Pogostick") {
      const auto lines = c.find("_lines");
      if (lines == c.end() || !lines->is_array() || lines->size() < 2) Error(where + ": a pogostick run has at least two lines");
    } else if (type == "MapBarrierController") {
      // A missing trainRunType counts as Enter, so leaving it out does not escape the rule. A
      // train with speed 0 does, as does any train outside a start piece.
      const float speed = c.value("MoveSpeed", 0.0f);
      if (startPiece && speed != 0.0f && c.value("trainRunType", "Enter") == "Enter")
        Error(where + ": a start piece never starts its trains, so it holds no Enter train");
    }
  }

  // Visits the nested template first, then the node's own components, then its children. The path
  // only serves the messages.
  void Node(const Json& node, const std::string& path) {
    if (!node.is_object()) return;
    // Child levels and template levels both count, so a template that nests itself ends in an
    // error instead of endless recursion.
    if (++depth > 32) {
      Error("templates nest too deep");
      return;
    }
    if (auto nested = node.find("template"); nested != node.end() && nested->is_string()) {
      const std::string key = nested->get<std::string>();
      auto asset = store.LoadBlocking<engine::JsonAsset>(key);
      if (!asset || asset->kind != engine::AssetKind::Template) {
        Error(path + ": no template '" + key + "'");
      } else {
        // The nested root takes this node's place, so the path stays the same. The release comes
        // after the walk, which still reads the asset's JSON.
        Node(asset->json, path);
        store.Release(key);
      }
    }
    if (auto components = node.find("components"); components != node.end() && components->is_array())
      for (const Json& c : *components) Component(c, path.empty() ? "root" : path);
    // Names are joined with slashes below the unnamed root: a child Coins holding Line gives
    // "Coins/Line".
    if (auto children = node.find("children"); children != node.end() && children->is_array())
      for (const Json& child : *children) Node(child, path + (path.empty() ? "" : "/") + child.value("name", "?"));
    --depth;
  }
};

// The first GameTerrain among the root's own components decides; children and nested templates are
// not searched.
bool IsStartPiece(const Json& json) {
  if (auto components = json.find("components"); components != json.end() && components->is_array())
    for (const Json& c : *components)
      if (c.value("type", "") == "GameTerrain") return c.value("IsStart", false);
  return false;
}

}  // namespace

void CheckStyle(const TerrainStyle& style, const std::string& name, const engine::AssetStore& store,
                TrackCheckResult& result) {
  auto error = [&](const std::string& rule) { result.errors.push_back("style '" + name + "': " + rule); };
  if (style.StartAssets.empty()) error("StartAssets is not empty");
  if (style.FirstAssets.empty()) error("FirstAssets is not empty");
  for (const std::string& piece : style.Assets)
    if (!IsPiece(store, piece)) error("Assets names '" + piece + "', which is no piece");
  // The pools are only compared with Assets, whose entries were checked against the catalog above.
  // An empty ClassA_Assets or Dynamic_Assets passes.
  const std::pair<const char*, const std::vector<std::string>*> pools[] = {
      {"StartAssets", &style.StartAssets}, {"FirstAssets", &style.FirstAssets},
      {"ClassA_Assets", &style.ClassA_Assets}, {"Dynamic_Assets", &style.Dynamic_Assets}};
  for (const auto& [pool, pieces] : pools)
    for (const std::string& piece : *pieces)
      if (std::find(style.Assets.begin(), style.Assets.end(), piece) == style.Assets.end())
        error(std::string(pool) + " names '" + piece + "', which Assets does not list, so it is never preloaded");
}

void CheckConfig(const TerrainConfig& config, const std::string& name, const engine::AssetStore& store,
                 TrackCheckResult& result) {
  auto error = [&](const std::string& rule) { result.errors.push_back("configuration '" + name + "': " + rule); };
  if (!config.guideStyle) error("it has a guide style");
  else CheckStyle(*config.guideStyle, config.guideStyle.key, store, result);
  if (config.allStyles.empty()) error("allStyles is not empty");
  if (config.allStylesScore.size() != config.allStyles.size()) error("allStylesScore is as long as allStyles");
  // Compares style objects by address. A repeated style is reported once per repeat and not
  // checked again, so its own errors are not doubled. The guide style is not entered here, so it
  // may also appear in allStyles.
  std::unordered_set<const TerrainStyle*> seen;
  for (const auto& style : config.allStyles) {
    if (!style) {
      error("every entry of allStyles is a style");
      continue;
    }
    if (!seen.insert(style.get()).second) error("style '" + style.key + "' appears once in allStyles");
    else CheckStyle(*style, style.key, store, result);
  }
  if (config.nextTerrain) CheckConfig(*config.nextTerrain, config.nextTerrain.key, store, result);
}

void CheckConfigs(const std::vector<engine::DataRef<TerrainConfig>>& configs, const engine::AssetStore& store,
                  TrackCheckResult& result) {
  // A wrong count is reported, but the configurations present are still checked.
  if (configs.size() != 3)
    result.errors.push_back("the streamer has three configurations, one per map type, not " + std::to_string(configs.size()));
  for (const auto& config : configs) {
    if (!config) {
      result.errors.push_back("every configuration of the streamer is set");
      continue;
    }
    CheckConfig(*config, config.key, store, result);
  }
}

void CheckTemplate(const Json& json, const std::string& name, engine::AssetStore& store, TrackCheckResult& result) {
  // The start flag is read before the walk, because trains can sit in nodes far from the root
  // component that holds it.
  TemplateWalk walk{store, name, result, IsStartPiece(json)};
  walk.Node(json, "");
}

}  // namespace game
