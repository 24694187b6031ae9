/*
 * Turns the tuning JSON into a checked GameConfig and answers speed lookups from it. Load fetches
 * the asset, Read fills a config over the defaults and Validate rejects what the run cannot use,
 * so the caller gets a complete config or nullptr. The layer constants are built apart from the
 * tuning, on first use, from the same layer names that Validate checks.
 */
#include "game/run/GameConfig.h"

#include <algorithm>

#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/JsonAsset.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/physics/LayerTable.h"

namespace game {
namespace {

constexpr const char* kLayerNames[] = {"Slope", "Land", "Wall", "Barrier", "Item", "Guider", "ArchTop", "TunnelTop", "Water"};

}  // namespace

// Stops at the first problem found. Each failing return uses the comma operator: it stores the
// message in `error`, then yields false.
bool GameConfig::Validate(const GameConfig& config, std::string& error) {
  if (config.runSpeedsBylv.empty()) return error = "runSpeedsBylv: no rows (at least one is needed)", false;
  for (size_t i = 0; i < config.runSpeedsBylv.size(); ++i) {
    const size_t steps = config.runSpeedsBylv[i].runSpeeds.size();
    if (steps == 0 || steps > kMaxSpeedSteps)
      return error = engine::Format("runSpeedsBylv[{0}].runSpeeds: {1} speed steps (1 to {2})", i, steps, kMaxSpeedSteps),
             false;
  }
  for (const char* name : kLayerNames)
    if (engine::PhysicsLayers().LayerIndex(name) < 0)
      return error = std::string("physics layer '") + name + "' is not in the project's layers", false;
  return true;
}

const RunSpeedByLv* GameConfig::GetRunSpeedByLv(int lv) const {
  if (runSpeedsBylv.empty()) return nullptr;
  // The first match wins, so rows must stand in rising level order. With rows for levels 5, 10 and
  // 20, level 7 gets the row for 10, and level 30 falls through to the last row.
  for (const RunSpeedByLv& row : runSpeedsBylv)
    if (row.level >= lv) return &row;
  return &runSpeedsBylv.back();
}

float GameConfig::GetRunSpeed(int index, int lv) const {
  const RunSpeedByLv* row = GetRunSpeedByLv(lv);
  if (!row || row->runSpeeds.empty()) {
    engine::LogError(engine::Format("GameConfig: no run speeds for level {0}", lv));
    return 0.0f;
  }
  const int last = static_cast<int>(row->runSpeeds.size()) - 1;
  // With 9 speeds `last` is 8, so index 12 becomes 8 and index -1 becomes 0.
  if (index < 0 || index > last) {
    engine::LogWarning(engine::Format("GameConfig: no speed step {0} for level {1}; using {2}", index, lv,
                                      std::clamp(index, 0, last)));
    index = std::clamp(index, 0, last);
  }
  return row->runSpeeds[static_cast<size_t>(index)];
}

bool GameConfig::Read(const nlohmann::ordered_json& json, const std::string& source, GameConfig& out,
                      std::string& error) {
  const engine::Engine* running = engine::Engine::current();
  engine::FieldContext ctx(source, running ? running->Get<engine::AssetStore>() : nullptr);
  // Filled apart from `out`, so a failed read leaves the caller's config as it was.
  GameConfig read;
  if (!engine::ReadField(json, read, ctx, error)) return false;
  out = std::move(read);
  return true;
}

std::shared_ptr<GameConfig> GameConfig::Load(const std::string& key) {
  engine::AssetStore& store = engine::Assets(engine::Engine::current());
  auto asset = store.LoadBlocking<engine::JsonAsset>(key);
  if (!asset) {
    engine::LogError("GameConfig: the run tuning asset '" + key + "' could not be loaded");
    return nullptr;
  }
  auto config = std::make_shared<GameConfig>();
  std::string error;
  const bool ok = Read(asset->json, asset->file, *config, error);
  store.Release(key);  // the values are copied out; the JSON is not needed any more
  if (!ok) {
    engine::LogError("GameConfig: " + asset->file + ": " + error);
    return nullptr;
  }
  if (!Validate(*config, error)) {
    engine::LogError("GameConfig: " + asset->file + ": " + error);
    return nullptr;
  }
  return config;
}

const GameConst& GameConst::Get() {
  // The static is built once and kept for the life of the process, so the physics layers must be
  // set up before the first call.
  static const GameConst values = [] {
    using engine::LayerBit;
    using engine::LayerMask;
    GameConst c;
    c.Layer_Slope = LayerMask::NameToLayer("Slope");
    c.Layer_Land = LayerMask::NameToLayer("Land");
    c.Layer_Wall = LayerMask::NameToLayer("Wall");
    c.Layer_Barrier = LayerMask::NameToLayer("Barrier");
    c.Layer_Item = LayerMask::NameToLayer("Item");
    c.Layer_Guider = LayerMask::NameToLayer("Guider");
    c.Layer_ArchTop = LayerMask::NameToLayer("ArchTop");
    c.Layer_TunnelTop = LayerMask::NameToLayer("TunnelTop");
    c.Layer_Water = LayerMask::NameToLayer("Water");
    c.LayerMask_Slope = LayerBit(c.Layer_Slope);
    c.LayerMask_Land = LayerBit(c.Layer_Land);
    c.LayerMask_Wall = LayerBit(c.Layer_Wall);
    c.LayerMask_Barrier = LayerBit(c.Layer_Barrier);
    c.LayerMask_ArchTop = LayerBit(c.Layer_ArchTop);
    c.LayerMask_TunnelTop = LayerBit(c.Layer_TunnelTop);
    // The combined masks are made from the single ones, so the order counts: the single layers
    // first, then Top, then Collision, which reads Top. Swapping them would combine masks that are
    // still 0.
    c.LayerMask_Top = c.LayerMask_ArchTop | c.LayerMask_TunnelTop;
    c.LayerMask_SlopeAndBarrier = c.LayerMask_Barrier | c.LayerMask_Slope;
    c.LayerMask_Collision = c.LayerMask_Land | c.LayerMask_Barrier | c.LayerMask_Slope | c.LayerMask_Top;
    c.LayerMask_CollisionByWater = c.LayerMask_Collision | LayerBit(c.Layer_Water);
    return c;
  }();
  return values;
}

}  // namespace game
