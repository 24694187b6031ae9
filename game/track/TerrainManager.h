// The track streamer: keeps two pieces live (A under the runner, B in front of it),
// moves them towards the runner every running frame, hands over once A is behind,
// draws each new piece by the current style and configuration, preloads every piece
// a run can reach, rebuilds the track for each run, clears on a revive, rewinds after
// a failed tutorial run and owns the coin runs laid for flights. A scene singleton.
#pragma once
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/DataRef.h"
#include "engine/core/Handle.h"
#include "engine/motion/Curve.h"
#include "game/framework/Singleton.h"
#include "game/player/PlayerTypes.h"
#include "game/track/TerrainConfig.h"
#include "game/track/TerrainStyle.h"

namespace engine {
class Asset;
}

namespace game {

class Coins_Jetpack;
class Coins_Pogostick;
class GameTerrain;
class TrackRandom;
struct TrackCheckResult;

class TerrainManager : public SceneSingleton<TerrainManager> {
 public:
  bool debug = false;
  engine::DataRef<TerrainConfig> terrainConfig;
  std::vector<engine::DataRef<TerrainConfig>> allTerrainConfigs;  // Normal 0, Sewer 1, Roof 2
  engine::DataRef<TerrainStyle> _nowStyle;
  int styleChangeScore = 0;  // run score at which the current style is left; < 1: never
  engine::Handle<engine::Node> terrainsRoot;
  std::vector<engine::Handle<engine::Node>> usedList;  // every live piece instance
  engine::Handle<GameTerrain> terrainA;
  engine::Handle<GameTerrain> terrainB;
  bool isRunning = false;
  float baseRunSpeed = 20.0f;
  float startOffsetZ = -10.0f;
  float lightFlashDistance = 80.0f;
  float reviveClearRange = 80.0f;
  float coinsShowDistance = 80.0f;
  std::string assetCoinsPogostick;
  float pogostickCoinsPosY = 25.0f;
  engine::Handle<Coins_Pogostick> pogostickCoins;
  std::string assetCoinsJetpack;
  float jetpackCoinsPosY = 20.0f;
  engine::Handle<Coins_Jetpack> jetpackCoins;
  engine::Curve backSpeedCurve;
  float backSpeed = 20.0f;
  float backTime = 2.0f;
  float _diffTime = 0.0f;
  bool isBacking = false;
  float _backingTime = 0.0f;
  std::function<void()> _backEndEvent;
  int _successionStaticLimit = 3;
  int _successionDynamicLimit = 2;
  std::vector<std::string> _igoneList;
  int _successionStaticNum = 0;
  int _successionDynamicNum = 0;
  std::vector<std::string> loadList;

  // The draws' source; the shared seeded one unless a test scripts it.
  TrackRandom* random = nullptr;
  TrackRandom& Random() const;
  // The live streamer's source, or the shared one without a streamer (map objects draw from it).
  static TrackRandom& TrackRandomSource();

  const engine::DataRef<TerrainStyle>& nowStyle() const { return _nowStyle; }
  void SetnowStyle(const engine::DataRef<TerrainStyle>& style);
  std::string NowTerrainName() const;
  float runSpeed() const;
  bool IgoneStatic() const { return _successionStaticNum >= _successionStaticLimit; }
  bool IgoneDynamic() const { return _successionDynamicNum >= _successionDynamicLimit; }

  // Run control.
  void Init(bool guide);
  void OnStart();
  void OnRestart();
  void OnRevive(const glm::vec3& playerPos);
  void DoBack(std::function<void()> callback);

  // Configurations and the preload.
  void PreloadAllTerrains(std::function<void()> onFinish, std::function<void(float)> onProgress);
  void ChangeTerrian(MapType mapType, std::function<void()> onFinish);
  void TryChangeTerrainConfig(int level);

  // Flight coin runs.
  void MakeJetpackCoins(float keepTime, bool fromRocket);
  void RemoveJetpackCoins();
  void MakePogostickCoins();
  void RemovePogostickCoins();

  void Update() override;
  void OnDestroyed() override;

  // Internal steps, public for the tests that drive them.
  void RandomNextTerrain();
  bool TryChangeStyle();
  void ChangeStyle(const engine::DataRef<TerrainStyle>& newStyle);
  GameTerrain* AddNewTerrain(const std::string& asset, bool isStart);
  GameTerrain* AddNewTerrain(engine::Node* newTerrain);
  void RecoverTerrain(engine::Node* objTerrain);
  void Clear();

 protected:
  void OnCreate() override;

 private:
  struct PreloadBatch;
  // The style's steps 1 to 3 of a change, without the draw.
  void SwitchStyle(const engine::DataRef<TerrainStyle>& newStyle);
  // Places a drawn piece; when it cannot be placed, another piece of the style is drawn.
  void AddDrawn(const std::string& piece);
  void QueueStyle(const TerrainStyle& style, const std::shared_ptr<PreloadBatch>& batch);
  void QueuePiece(const std::string& piece, const std::shared_ptr<PreloadBatch>& batch);
  void QueueLoad(const std::string& key, const std::shared_ptr<PreloadBatch>& batch);
  void QueueNamedBy(const std::string& key, const engine::Asset& asset, const std::shared_ptr<PreloadBatch>& batch);
  static void LogRules(const TrackCheckResult& result);

  // Takes a used copy of the piece from the pool, or instances a new one; nullptr when it cannot.
  engine::Node* TakeInstance(const std::string& asset);
  // A preloaded piece is instanced once, into the pool, so that its first placement is a reuse too.
  void Prewarm(const std::string& asset);

  std::unordered_set<std::string> _requested;  // every key the preloads asked for
  bool _rulesChecked = false;
  // Pieces handed over, kept inactive for their next placement: a hand-over then costs a
  // restore instead of building and destroying a whole piece. Keyed by template.
  std::unordered_map<std::string, std::vector<engine::Handle<engine::Node>>> _pool;
  std::unordered_map<uint64_t, std::string> _assetOf;  // live or pooled instance -> its template
};

}  // namespace game
