/*
 * Streams the track as two pieces, A and the B joined to its far end, sliding toward negative z
 * while a run goes on. Once A is far enough behind, Update has the next piece chosen; placing it
 * returns A to a pool, turns B into A and makes the new piece B. The current style, the list of
 * recent pieces and the static and dynamic streaks carry over from one draw to the next. Init or
 * OnRestart lays the first two pieces, and preloading fills the pool beforehand through loads that
 * share one batch.
 */
#include "game/track/TerrainManager.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "engine/assets/AssetStore.h"
#include "engine/assets/JsonAsset.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/run/GameManagerRun.h"
#include "game/track/Coins_Jetpack.h"
#include "game/track/Coins_Pogostick.h"
#include "game/track/GameTerrain.h"
#include "game/track/TrackCheck.h"
#include "game/track/TrackRandom.h"
#include "game/track/TrackRunner.h"

namespace game {
namespace {

// A failed piece is never placed: another is drawn, a few times at most.
constexpr int kDrawAttempts = 4;
// The runner keeps this much of piece A under and behind it during a rewind.
constexpr float kRewindGround = 1.0f;

bool IsSet(const engine::DataRef<TerrainStyle>& style) { return static_cast<bool>(style); }

}  // namespace

// One call of PreloadAllTerrains: it is done when every load it started has completed,
// including those started for what the loaded pieces name.
struct TerrainManager::PreloadBatch {
  int started = 0;
  int completed = 0;
  // Set when onFinish is due, so that a later completion in the same batch cannot call it again.
  bool finished = false;
  std::function<void()> onFinish;
  std::function<void(float)> onProgress;
};

TrackRandom& TerrainManager::Random() const { return random ? *random : TrackRandom::Shared(); }

TrackRandom& TerrainManager::TrackRandomSource() {
  // Works without a manager in the scene too: the shared source then serves.
  return haveInstance() ? Instance()->Random() : TrackRandom::Shared();
}

void TerrainManager::SetnowStyle(const engine::DataRef<TerrainStyle>& style) {
  _nowStyle = style;
  if (TerrainStyle* s = _nowStyle.get()) s->ReadyUse();
}

std::string TerrainManager::NowTerrainName() const {
  const GameTerrain* a = terrainA.get();
  return a ? a->node().name() : "None";
}

float TerrainManager::runSpeed() const { return baseRunSpeed * GameManager::gameSpeed(); }

void TerrainManager::OnCreate() {
  SceneSingleton<TerrainManager>::OnCreate();
  if (!terrainsRoot.get()) terrainsRoot = engine::Handle<engine::Node>(node().scene()->CreateNode("terrainsRoot"));
  if (assetCoinsPogostick.empty()) return;
  // Instanced once here and kept hidden, so that MakePogostickCoins can show it again without
  // instancing in the middle of a run.
  engine::Node* coins = engine::Assets(&engine()).Instantiate(assetCoinsPogostick, &node());
  if (!coins) return;
  pogostickCoins = engine::Handle<Coins_Pogostick>(coins->GetComponent<Coins_Pogostick>());
  coins->transform().SetPosition({0.0f, pogostickCoinsPosY, -100.0f});
  // Parked hidden until a pogostick lays it: the menu camera looks back along the track and saw it.
  if (Coins_Pogostick* run = pogostickCoins.get()) run->Hide();
}

// Run control.

void TerrainManager::Init(bool guide) {
  // Placing picks the role of a piece by which of terrainA and terrainB is set, so both must be
  // empty before the start piece is added.
  Clear();
  if (!terrainConfig) {
    engine::LogError("[TerrainManager] no track configuration");
    return;
  }
  SetnowStyle(terrainConfig->GetFirstStyle(guide, styleChangeScore));
  GameManager::IsGuide = guide;
  GameManager::GuideOpLimitLeft = guide;
  GameManager::GuideOpLimitRight = guide;
  GameManager::GuideOpLimitDoubleClick = guide;
  if (TerrainStyle* style = _nowStyle.get()) AddNewTerrain(style->RandomStart(Random()), true);
  _diffTime = 0.0f;
  // A is placed and B is still empty, so this lays B, from A's forced follow-ups if it names some.
  RandomNextTerrain();
  // The pieces stand still until OnStart.
  isRunning = false;
  isBacking = false;
}

void TerrainManager::OnStart() {
  isRunning = true;
  isBacking = false;
}

void TerrainManager::OnRestart() {
  Clear();
  if (!terrainConfig) {
    engine::LogError("[TerrainManager] no track configuration");
    return;
  }
  // The first style and its own leaving score, as at a run built by Init.
  SetnowStyle(terrainConfig->GetFirstStyle(false, styleChangeScore));
  _diffTime = 0.0f;
  // Unlike in Init, the start piece is not shifted by startOffsetZ, the tutorial flags stay as
  // they are and the track runs at once.
  if (TerrainStyle* style = _nowStyle.get()) AddNewTerrain(style->RandomStart(Random()), false);
  RandomNextTerrain();
  isRunning = true;
  isBacking = false;
}

void TerrainManager::OnRevive(const glm::vec3& playerPos) {
  // A revive keeps the pieces where they are; both get the range around the player, since it may
  // reach across the joint between them.
  if (GameTerrain* a = terrainA.get()) a->OnRevive(playerPos, reviveClearRange);
  if (GameTerrain* b = terrainB.get()) b->OnRevive(playerPos, reviveClearRange);
  isRunning = true;
  isBacking = false;
}

void TerrainManager::DoBack(std::function<void()> callback) {
  // Update calls this once when the rewind is over. A second DoBack before that replaces the
  // callback and starts the time again.
  _backEndEvent = std::move(callback);
  isBacking = true;
  _backingTime = 0.0f;
}

// The stream step.

void TerrainManager::Update() {
  const GameState state = GameManager::gameState();
  if (state == GameState::Menu || state == GameState::Pause) return;
  const float dt = time().deltaTimeSec;
  // A rewind runs in the Failed state as well as during play; a failed run without one stands
  // still. Menu and Pause, tested earlier, hold up the rewind too.
  if (state == GameState::Failed || isBacking) {
    if (!isBacking) return;
    _backingTime += dt;
    if (_backingTime <= backTime) {
      float move = backSpeed * backSpeedCurve.Evaluate(_backingTime) * dt;
      // Never pull piece A's back edge past the runner: it must stand on ground when the run goes on.
      if (const GameTerrain* a = terrainA.get()) {
        // With the back edge at -10 the world may move forward by up to 9, which leaves the edge
        // at -1. With the edge at -0.5 the limit is negative and becomes 0, so nothing moves.
        const float backEdge = a->transform().position().z - a->HalfLength();
        move = std::clamp(move, 0.0f, std::max(0.0f, -kRewindGround - backEdge));
      }
      for (const auto& piece : usedList)
        if (engine::Node* p = piece.get()) p->transform().Translate({0.0f, 0.0f, move});
    } else {
      isBacking = false;
      // Taken out of the member before the call, so that a callback which starts another rewind
      // does not have its new callback wiped afterwards.
      std::function<void()> end = std::move(_backEndEvent);
      _backEndEvent = nullptr;
      if (end) end();
    }
    return;
  }
  if (!isRunning) return;
  _diffTime += dt;
  // A long frame counts as at most 0.1 s of movement: at speed 20, a frame of 0.5 s asks for 2
  // units, not 10. This bounds the step that is checked against obstacles.
  const float d = runSpeed() * std::min(dt, 0.1f);
  const glm::vec3 v = TrackRunner::SafeChecked({0.0f, 0.0f, d});
  // Only the distance the world really moved: a crash stops it short at the obstacle.
  GameManager::AddRunDistance(v.z);
  // The run is made by moving the pieces against the checked step v, so their joints stay closed
  // because both get the same shift.
  for (const auto& piece : usedList)
    if (engine::Node* p = piece.get()) p->transform().Translate(-v);
  TrackRunner::EndChecked();
  // With a Length of 180 and a HideDistance of 0, the limit for A's centre is -115, where its far
  // edge is 25 behind the origin.
  if (const GameTerrain* a = terrainA.get())
    if (a->transform().position().z < -0.5f * a->Length - a->HideDistance - 25.0f) RandomNextTerrain();
  const bool flying = TrackRunner::HasJetpack();
  // Both handles are read again here, because RandomNextTerrain may just have turned B into A and
  // placed a new B.
  if (GameTerrain* a = terrainA.get()) a->OnUpdate(flying, coinsShowDistance);
  if (GameTerrain* b = terrainB.get()) b->OnUpdate(flying, coinsShowDistance);
  if (Coins_Pogostick* coins = pogostickCoins.get(); coins && coins->IsShowing()) {
    engine::Transform& t = coins->transform();
    t.Translate({0.0f, 0.0f, -d});
    if (t.position().z < -100.0f) coins->Hide();
  }
  if (Coins_Jetpack* coins = jetpackCoins.get(); coins && coins->IsShowing()) coins->transform().Translate({0.0f, 0.0f, -d});
}

// Choosing and placing pieces.

void TerrainManager::RandomNextTerrain() {
  // The first case that fits wins: a harder piece that is due, B's follow-ups, B's style, a style
  // change by score, A's follow-ups while there is no B, then the current style. B is the end of
  // the track, so what it names goes before what A names.
  GameTerrain* b = terrainB.get();
  const GameTerrain* a = terrainA.get();
  auto draw = [&](const TerrainStyle& style) {
    return style.GetRandom(b, IgoneStatic(), IgoneDynamic(), &_igoneList, Random());
  };
  auto pick = [&](const std::vector<std::string>& pieces) {
    // Needs a non-empty list, which both callers check, and a Range that leaves out its upper
    // bound: for 3 pieces the index must be 0 to 2.
    return pieces[static_cast<size_t>(Random().Range(0, static_cast<int>(pieces.size())))];
  };
  std::string next;
  const RunSpeedByLv* row = GameManager::GetCurrentRunSpeedConfig();
  const TerrainStyle* harder = row ? row->CurrentterrainStyle.get() : nullptr;
  // The time keeps adding up while another condition fails. With a DiffMapTime of 30, a B with
  // forced follow-ups at 31 s goes first, and the harder piece comes at a later draw.
  if (b && b->NextTerrains.empty() && harder && row && _diffTime >= static_cast<float>(row->DiffMapTime) &&
      GameManager::mapType == MapType::Normal && !GameManager::IsGuide) {
    _diffTime = 0.0f;
    // The switch B asks for still happens; the harder piece comes first.
    if (IsSet(b->NextStyle)) SwitchStyle(b->NextStyle);
    // Drawn from the speed row's style without making it current, so later draws go on in
    // _nowStyle.
    next = draw(*harder);
  } else if (b && !b->NextTerrains.empty()) {
    next = pick(b->NextTerrains);
  } else if (b && IsSet(b->NextStyle)) {
    // ChangeStyle places a piece of the new style itself; going on to AddDrawn would place a
    // second one and push A out too early.
    ChangeStyle(b->NextStyle);
    return;
  } else if (b && TryChangeStyle()) {
    return;
  } else if (!b && a && !a->NextTerrains.empty()) {
    next = pick(a->NextTerrains);
  } else if (const TerrainStyle* style = _nowStyle.get()) {
    next = draw(*style);
  }
  // An empty name, as when no style is set, fails to place and leads into the redraws.
  AddDrawn(next);
}

void TerrainManager::AddDrawn(const std::string& piece) {
  if (AddNewTerrain(piece, false)) return;
  // Counts from 1 because the piece passed in was the first attempt, which leaves three redraws.
  // These come from the current style, even if the failed piece came from a forced list or the
  // harder style.
  for (int attempt = 1; attempt < kDrawAttempts; ++attempt) {
    const TerrainStyle* style = _nowStyle.get();
    if (!style) return;
    if (AddNewTerrain(style->GetRandom(terrainB.get(), IgoneStatic(), IgoneDynamic(), &_igoneList, Random()), false))
      return;
  }
  engine::LogError("[TerrainManager] no piece could be placed");
}

bool TerrainManager::TryChangeStyle() {
  if (styleChangeScore < 1 || GameManager::playGameData.Score() < styleChangeScore || !terrainConfig) return false;
  engine::DataRef<TerrainStyle> next;
  // The new leaving score is written straight into styleChangeScore. With scores 500 and 1500,
  // reaching 500 brings the second style and raises the limit to 1500. Past the last style the
  // call fails and the run stays in it.
  if (terrainConfig->GetNextStyle(_nowStyle, next, styleChangeScore) && !(next == _nowStyle)) {
    ChangeStyle(next);
    return true;
  }
  return false;
}

// Changes the current style and trims the list of recent pieces to what the new style remembers,
// but places nothing. ChangeStyle adds the placing; the harder-piece case uses this one because it
// lays its own piece.
void TerrainManager::SwitchStyle(const engine::DataRef<TerrainStyle>& newStyle) {
  if (debug)
    engine::LogInfo(engine::Format("[TerrainManager] ChangeStyle:{0}=>{1} ChangeScore:{2}", _nowStyle.key, newStyle.key,
                                   styleChangeScore));
  SetnowStyle(newStyle);
  const int keep = _nowStyle ? _nowStyle->IgoneRepeatCount : 0;
  if (keep <= 0) {
    _igoneList.clear();
  } else if (static_cast<int>(_igoneList.size()) > keep) {
    // Drops the oldest names from the front: with five names and a count of 2, the first three go.
    _igoneList.erase(_igoneList.begin(), _igoneList.end() - keep);
  }
}

void TerrainManager::ChangeStyle(const engine::DataRef<TerrainStyle>& newStyle) {
  SwitchStyle(newStyle);
  if (const TerrainStyle* style = _nowStyle.get()) AddDrawn(style->GetRandom(terrainB.get(), IgoneStatic(), IgoneDynamic(), &_igoneList, Random()));
}

namespace {
// The index fills the upper 32 bits and the generation the lower 32, so a node that reuses an
// index under a new generation gets a different key.
uint64_t KeyOf(const engine::Node& node) { return (static_cast<uint64_t>(node.id().index) << 32) | node.id().generation; }
}  // namespace

engine::Node* TerrainManager::TakeInstance(const std::string& asset) {
  if (auto pooled = _pool.find(asset); pooled != _pool.end())
    while (!pooled->second.empty()) {
      engine::Node* instance = pooled->second.back().get();
      pooled->second.pop_back();
      // A pooled node may have been destroyed in the meantime; its handle is dropped and the next
      // one tried.
      if (!instance) continue;
      // A pooled piece carries the changes of its last use, so it is restored before it is handed
      // out again.
      instance->GetComponent<GameTerrain>()->RestoreAuthored();
      return instance;
    }
  engine::AssetStore& store = engine::Assets(&engine());
  engine::Node* instance = store.Instantiate(asset, terrainsRoot.get());
  if (!instance) return nullptr;  // the store has said why
  // Checked once here, so that the code placing or restoring an instance can use its GameTerrain
  // without a null test.
  if (!instance->GetComponent<GameTerrain>()) {
    engine::LogError("[TerrainManager] '" + asset + "' has no GameTerrain on its root");
    store.ReleaseInstance(instance);
    return nullptr;
  }
  // Lets RecoverTerrain find the pool an instance belongs to, since it is given just the node.
  _assetOf[KeyOf(*instance)] = asset;
  return instance;
}

GameTerrain* TerrainManager::AddNewTerrain(const std::string& asset, bool isStart) {
  if (asset.empty()) return nullptr;
  engine::Node* instance = TakeInstance(asset);
  // On failure the recent list and the streaks are still untouched, so AddDrawn can simply try
  // another piece.
  if (!instance) return nullptr;
  GameTerrain* placed = AddNewTerrain(instance);
  if (isStart) placed->transform().Translate({0.0f, 0.0f, startOffsetZ});
  if (const TerrainStyle* style = _nowStyle.get(); style && style->IgoneRepeatCount > 0) {
    // Holds the last IgoneRepeatCount names, oldest first: with a count of 2, adding c to a, b
    // leaves b, c.
    _igoneList.push_back(asset);
    if (static_cast<int>(_igoneList.size()) > style->IgoneRepeatCount) _igoneList.erase(_igoneList.begin());
  }
  // One streak grows while the other falls to zero: two static pieces and then a dynamic one give
  // a static count of 0 and a dynamic count of 1.
  if (placed->IsDynamic) {
    ++_successionDynamicNum;
    _successionStaticNum = 0;
  } else {
    ++_successionStaticNum;
    _successionDynamicNum = 0;
  }
  if (debug) engine::LogInfo("[TerrainManager] Name:" + instance->name());
  return placed;
}

GameTerrain* TerrainManager::AddNewTerrain(engine::Node* newTerrain) {
  usedList.emplace_back(newTerrain);
  newTerrain->SetActive(true);
  GameTerrain* piece = newTerrain->GetComponent<GameTerrain>();
  if (GameTerrain* a = terrainA.get(); !a) {
    terrainA = engine::Handle<GameTerrain>(piece);
    // A piece's origin is its centre, so a length of 180 puts it at z 85 and its near edge at -5,
    // a little behind the origin.
    newTerrain->transform().SetPosition({0.0f, 0.0f, 0.5f * piece->Length - 5.0f});
  } else {
    if (GameTerrain* b = terrainB.get()) {
      // The old A goes back to the pool before its handle is overwritten; after that it could no
      // longer be reached through terrainA.
      RecoverTerrain(&a->node());
      terrainA = engine::Handle<GameTerrain>(b);
      b->TrainsRun();
    }
    GameTerrain* nowA = terrainA.get();
    terrainB = engine::Handle<GameTerrain>(piece);
    // Half of each length lies between the centres. With A at 85 and 180 long, a new piece of 120
    // goes to 235, and its near edge meets A's far edge at 175.
    newTerrain->transform().SetPosition(nowA->transform().position() +
                                        glm::vec3(0.0f, 0.0f, 0.5f * nowA->Length + 0.5f * piece->Length));
  }
  piece->Restart(false);
  return piece;
}

void TerrainManager::RecoverTerrain(engine::Node* objTerrain) {
  if (!objTerrain) return;
  if (debug) engine::LogInfo("[TerrainManager] RecoverTerrain:" + objTerrain->name());
  // Also clears out entries whose node no longer exists.
  std::erase_if(usedList, [&](const engine::Handle<engine::Node>& n) { return n.get() == objTerrain || !n.get(); });
  objTerrain->SetActive(false);
  // Relies on the entry TakeInstance made for this node, so the node must have come from there.
  _pool[_assetOf[KeyOf(*objTerrain)]].emplace_back(objTerrain);
}

void TerrainManager::Prewarm(const std::string& asset) {
  // Other assets, such as meshes and coin runs, are loaded through the same path but are not in
  // loadList, so they are not instanced here. A piece that already has a pool entry is passed over
  // too.
  if (std::find(loadList.begin(), loadList.end(), asset) == loadList.end() || _pool.count(asset)) return;
  engine::Node* instance = TakeInstance(asset);
  if (!instance) return;
  instance->SetActive(false);
  _pool[asset].emplace_back(instance);
}

void TerrainManager::OnDestroyed() {
  engine::AssetStore& store = engine::Assets(&engine());
  for (auto& [asset, instances] : _pool)
    for (const auto& instance : instances)
      if (engine::Node* n = instance.get()) store.ReleaseInstance(n);
  _pool.clear();
}

void TerrainManager::Clear() {
  // RecoverTerrain erases from usedList, so the loop walks a list moved out of it; looping over
  // the member itself would invalidate the iterators.
  const std::vector<engine::Handle<engine::Node>> live = std::move(usedList);
  usedList.clear();
  for (const auto& piece : live)
    if (engine::Node* p = piece.get()) RecoverTerrain(p);
  // The pieces are now pooled. Handles left set would make the next piece join one that is
  // inactive.
  terrainA = {};
  terrainB = {};
  _igoneList.clear();
  _successionStaticNum = 0;
  _successionDynamicNum = 0;
  RemoveJetpackCoins();
}

// Configurations and the preload.

void TerrainManager::TryChangeTerrainConfig(int level) {
  std::unordered_set<const TerrainConfig*> seen;
  // Follows the chain as far as the level allows: with limits 5 and then 10, level 7 takes one
  // step and level 12 two. The set of visited configurations ends the loop if the chain leads back
  // to itself.
  while (terrainConfig && terrainConfig->nextTerrain && level >= terrainConfig->nextLevel &&
         seen.insert(terrainConfig.get()).second) {
    terrainConfig = terrainConfig->nextTerrain;
    engine::LogInfo("Change TerrainConfig:" + terrainConfig.key);
  }
}

void TerrainManager::ChangeTerrian(MapType mapType, std::function<void()> onFinish) {
  const int index = static_cast<int>(mapType);
  if (index < 0 || index > 2) {
    GameManager::mapType = mapType;
    return;
  }
  // The callback still runs when there is no configuration for the map, so that a caller waiting
  // for it can go on.
  if (static_cast<size_t>(index) >= allTerrainConfigs.size()) {
    engine::LogError(engine::Format("[TerrainManager] no track configuration for map {0}", index));
    if (onFinish) onFinish();
    return;
  }
  if (terrainConfig == allTerrainConfigs[static_cast<size_t>(index)]) {
    if (onFinish) onFinish();
    return;
  }
  // This is the first configuration of the map's chain. If TryChangeTerrainConfig had moved
  // further along, asking for the same map again comes back to it.
  terrainConfig = allTerrainConfigs[static_cast<size_t>(index)];
  PreloadAllTerrains(std::move(onFinish), nullptr);
  GameManager::mapType = mapType;
}

void TerrainManager::PreloadAllTerrains(std::function<void()> onFinish, std::function<void(float)> onProgress) {
  // Shared, because the load callbacks hold it after this method has returned.
  auto batch = std::make_shared<PreloadBatch>();
  batch->onFinish = std::move(onFinish);
  batch->onProgress = std::move(onProgress);
  // Every style a run can reach: each configuration's chain, and the speed rows' harder styles.
  std::vector<const TerrainStyle*> styles;
  std::unordered_set<const TerrainConfig*> seenConfigs;
  auto addConfig = [&](const engine::DataRef<TerrainConfig>& first) {
    // The insert fails for a configuration already seen, so chains that share an end or form a
    // loop are walked once.
    for (const TerrainConfig* c = first.get(); c && seenConfigs.insert(c).second; c = c->nextTerrain.get()) {
      if (c->guideStyle) styles.push_back(c->guideStyle.get());
      for (const auto& s : c->allStyles)
        if (s) styles.push_back(s.get());
    }
  };
  for (const auto& config : allTerrainConfigs) addConfig(config);
  addConfig(terrainConfig);
  if (GameManager::gameConfig)
    for (const RunSpeedByLv& row : GameManager::gameConfig->runSpeedsBylv)
      if (row.CurrentterrainStyle) styles.push_back(row.CurrentterrainStyle.get());
  if (!_rulesChecked) {
    // The rules are checked at the first preload of this manager, not at later ones.
    _rulesChecked = true;
    TrackCheckResult result;
    CheckConfigs(allTerrainConfigs, engine::Assets(&engine()), result);
    LogRules(result);
  }
  // The same style may be listed several times; QueueLoad turns down keys that were requested
  // before.
  for (const TerrainStyle* style : styles) QueueStyle(*style, batch);
  for (const std::string* run : {&assetCoinsJetpack, &assetCoinsPogostick})
    if (!run->empty()) QueueLoad(*run, batch);
  // With nothing new to load, no completion will come to call onFinish, so it is called here.
  if (batch->started == 0) {
    if (batch->onFinish) batch->onFinish();
    return;
  }
  engine::LogInfo(engine::Format("AAA:{0}/{1}", batch->started, loadList.size()));
}

void TerrainManager::LogRules(const TrackCheckResult& result) {
  for (const std::string& error : result.errors) engine::LogError("[TerrainManager] " + error);
  for (const std::string& warning : result.warnings) engine::LogWarning("[TerrainManager] " + warning);
}

void TerrainManager::QueueStyle(const TerrainStyle& style, const std::shared_ptr<PreloadBatch>& batch) {
  for (const std::string& piece : style.Assets) QueuePiece(piece, batch);
}

void TerrainManager::QueuePiece(const std::string& piece, const std::shared_ptr<PreloadBatch>& batch) {
  // Being in loadList marks a key as a track piece, which is what gets it checked and prewarmed.
  // It is listed before the load starts, because the completion looks there.
  if (std::find(loadList.begin(), loadList.end(), piece) == loadList.end()) loadList.push_back(piece);
  QueueLoad(piece, batch);
}

void TerrainManager::QueueLoad(const std::string& key, const std::shared_ptr<PreloadBatch>& batch) {
  if (!_requested.insert(key).second) return;  // loaded or loading already: never twice
  // Counted before the load begins, so that one which completes at once already finds itself in
  // the total.
  ++batch->started;
  // The callback holds a handle instead of this, since the manager may be gone by the time the
  // load completes.
  engine::Handle<TerrainManager> self(this);
  engine::Assets(&engine()).LoadAsync(key).OnCompleted([self, batch, key](engine::AssetPtr asset) {
    TerrainManager* manager = self.get();
    if (!manager) {
      if (asset) engine::Assets(engine::Engine::current()).Release(key);  // nobody will instance it now
      return;
    }
    if (asset) {
      // Must come before completed is raised. With 1 load started, a piece naming 3 more makes the
      // total 4, and the batch stands at 1 of 4; the other way round it would finish at 1 of 1.
      manager->QueueNamedBy(key, *asset, batch);
      manager->Prewarm(key);
    }
    // A failed load counts as completed too, otherwise a single bad key would keep onFinish from
    // being called.
    ++batch->completed;
    if (batch->finished) return;
    if (batch->completed < batch->started) {
      // The fraction can fall when a loaded piece brings in more: 3 of 4 may be followed by 4 of
      // 8.
      if (batch->onProgress) batch->onProgress(static_cast<float>(batch->completed) / static_cast<float>(batch->started));
      return;
    }
    batch->finished = true;
    std::function<void()> finish = std::move(batch->onFinish);
    batch->onFinish = nullptr;
    if (finish) finish();
  });
}

void TerrainManager::QueueNamedBy(const std::string& key, const engine::Asset& asset,
                                  const std::shared_ptr<PreloadBatch>& batch) {
  const auto* json = dynamic_cast<const engine::JsonAsset*>(&asset);
  if (!json || asset.kind != engine::AssetKind::Template) return;
  engine::AssetStore& store = engine::Assets(&engine());
  // A piece is checked as it arrives; nested templates that are not pieces skip this.
  if (std::find(loadList.begin(), loadList.end(), key) != loadList.end()) {
    TrackCheckResult result;
    CheckTemplate(json->json, key, store, result);
    LogRules(result);
  }
  // What instancing the template would load in the middle of a run: nested templates,
  // meshes, materials and controllers its components name, and the pieces and styles
  // a piece leads to.
  std::vector<const engine::Json*> stack{&json->json};
  // Walks the template with its own stack of pointers into the loaded JSON, which must stay
  // unchanged meanwhile.
  while (!stack.empty()) {
    const engine::Json& node = *stack.back();
    stack.pop_back();
    if (node.is_array()) {
      for (const engine::Json& child : node) stack.push_back(&child);
      continue;
    }
    if (!node.is_object()) continue;
    // What the nested template names is queued in turn when its own load completes.
    if (auto t = node.find("template"); t != node.end() && t->is_string()) QueueLoad(t->get<std::string>(), batch);
    if (auto type = node.find("type"); type != node.end() && type->is_string()) {
      // Follow-up pieces go through QueuePiece, so they are checked and prewarmed like the pieces
      // of a style, even if no style lists them.
      if (type->get<std::string>() == "GameTerrain") {
        if (auto next = node.find("NextTerrains"); next != node.end() && next->is_array())
          for (const engine::Json& piece : *next)
            if (piece.is_string()) QueuePiece(piece.get<std::string>(), batch);
        if (auto style = node.find("NextStyle"); style != node.end() && style->is_string()) {
          engine::FieldContext context(json->file, &store);
          std::string error;
          engine::DataRef<TerrainStyle> ref;
          if (engine::ReadField(*style, ref, context, error) && ref)
            QueueStyle(*ref.get(), batch);
          else
            engine::LogError("[TerrainManager] " + json->file + ": NextStyle: " + error);
        }
      }
      for (auto it = node.begin(); it != node.end(); ++it) {
        const auto queueIfAsset = [&](const engine::Json& value) {
          if (!value.is_string()) return;
          // Any string field may name an asset, so the catalog decides: plain text has no entry
          // there, and entries of other kinds are left out.
          const engine::CatalogEntry* entry = store.Locate(value.get<std::string>());
          if (entry && (entry->kind == engine::AssetKind::Mesh || entry->kind == engine::AssetKind::Material ||
                        entry->kind == engine::AssetKind::AnimatorController))
            QueueLoad(entry->key, batch);
        };
        if (it->is_array())
          for (const engine::Json& v : *it) queueIfAsset(v);
        else
          queueIfAsset(*it);
      }
    }
    // The walk goes down through components and children alone; an object nested inside a
    // component's field is not searched.
    if (auto components = node.find("components"); components != node.end()) stack.push_back(&*components);
    if (auto children = node.find("children"); children != node.end()) stack.push_back(&*children);
  }
}

// Flight coin runs.

void TerrainManager::MakeJetpackCoins(float keepTime, bool fromRocket) {
  // One jetpack run exists at a time, so laying a new one releases the old.
  RemoveJetpackCoins();
  if (assetCoinsJetpack.empty()) {
    engine::LogError("[TerrainManager] no jetpack coin run to lay");
    return;
  }
  engine::Node* coins = engine::Assets(&engine()).Instantiate(assetCoinsJetpack, &node());
  if (!coins) return;
  Coins_Jetpack* run = coins->GetComponent<Coins_Jetpack>();
  if (!run) {
    engine::LogError("[TerrainManager] '" + assetCoinsJetpack + "' has no Coins_Jetpack");
    engine::Assets(&engine()).ReleaseInstance(coins);
    return;
  }
  jetpackCoins = engine::Handle<Coins_Jetpack>(run);
  // Without a rocket the run is laid ahead by the distance covered while the jetpack starts: at
  // speed 20 and a start time of 1.5 s, that is 30 units. It then reaches z 0 as the start ends.
  coins->transform().SetPosition(
      {0.0f, jetpackCoinsPosY, fromRocket ? 0.0f : runSpeed() * TrackRunner::JetpackStartTime()});
  run->MakeCoins(keepTime, fromRocket);
  run->CallStart();
}

void TerrainManager::RemoveJetpackCoins() {
  if (Coins_Jetpack* run = jetpackCoins.get()) engine::Assets(&engine()).ReleaseInstance(&run->node());
  jetpackCoins = {};
}

void TerrainManager::MakePogostickCoins() {
  Coins_Pogostick* run = pogostickCoins.get();
  // The run made in OnCreate is reused if it is still there; after RemovePogostickCoins, or if
  // none could be made, a new one is instanced.
  if (!run) {
    engine::Node* coins = assetCoinsPogostick.empty() ? nullptr : engine::Assets(&engine()).Instantiate(assetCoinsPogostick, &node());
    run = coins ? coins->GetComponent<Coins_Pogostick>() : nullptr;
    if (!run) {
      engine::LogError("[TerrainManager] no pogostick coin run to lay");
      // The template did load but lacks the component, so its instance is given back instead of
      // being left in the scene.
      if (coins) engine::Assets(&engine()).ReleaseInstance(coins);
      return;
    }
    pogostickCoins = engine::Handle<Coins_Pogostick>(run);
  } else {
    run->Show();
  }
  run->transform().SetPosition({0.0f, pogostickCoinsPosY, 0.0f});
  run->CallStart();
}

void TerrainManager::RemovePogostickCoins() {
  if (Coins_Pogostick* run = pogostickCoins.get()) engine::Assets(&engine()).ReleaseInstance(&run->node());
  // With the handle empty, the next MakePogostickCoins instances a new run.
  pogostickCoins = {};
}

}  // namespace game
