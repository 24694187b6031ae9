// The game's single entry to the asset store: getters by address with caches
// per kind, instancing of cached templates, preloads by name, label or
// reference list, and the release of everything it cached.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Task.h"
#include "game/framework/Singleton.h"

namespace game {

class AssetsManager : public SceneSingleton<AssetsManager> {
 public:
  using AssetPtr = engine::AssetPtr;
  using TemplatePtr = std::shared_ptr<engine::JsonAsset>;

  bool ShowLog = false;
  std::string AudioPath = "Assets/Res/Audio/";

  // Raised once when the last running PreloadingPrefab ends; cleared after.
  std::function<void()> OnPreloadingEnd;

  TemplatePtr GetPrefab(const std::string& assetName);
  engine::Task<TemplatePtr> GetPrefabAsync(const std::string& assetName);
  AssetPtr GetMaterial(const std::string& assetName);
  engine::Task<AssetPtr> GetMaterialAsync(const std::string& assetName);
  AssetPtr GetTexture2D(const std::string& assetName);
  engine::Task<AssetPtr> GetTexture2DAsync(const std::string& assetName);
  AssetPtr GetSprite(const std::string& assetName);
  engine::Task<AssetPtr> GetSpriteAsync(const std::string& assetName);
  AssetPtr GetAudio(const std::string& assetName);
  engine::Task<AssetPtr> GetAudioAsync(const std::string& assetName, const std::string& path = "");

  // Typed views of the getters above, for the kinds other modules define.
  template <class T>
  std::shared_ptr<T> GetSpriteAs(const std::string& assetName) {
    return std::dynamic_pointer_cast<T>(GetSprite(assetName));
  }

  engine::Node* Instantiate(const std::string& assetName, engine::Node* parent);
  engine::Task<engine::Node*> InstantiateAsync(const std::string& assetName, engine::Node* parent);

  void PreloadingPrefab(const std::string& assetName);
  void Preloading_Label(const std::string& label, std::function<void()> onFinish,
                        std::function<void(float)> onProgress);
  void Preloading_Labels(const std::vector<std::string>& labels, std::function<void()> onFinish,
                         std::function<void(float)> onProgress);
  // Loads each referenced template once and releases it again; callback(num / count), ending
  // with 1 (an empty list never calls back).
  void Preloading_AssetReferences(const std::vector<std::string>& assets, std::function<void(float)> callback);

  void ReleaseAll();

  void OnDestroyed() override { ReleaseAll(); }

  int waitLoadingCount() const { return _waitLoadingCount; }
  // Whether an address is cached in the cache of a kind (tests, diagnostics).
  static bool IsCached(engine::AssetKind kind, const std::string& address);

 private:
  using Cache = std::map<std::string, AssetPtr>;
  static Cache& CacheFor(engine::AssetKind kind);
  static engine::AssetStore& Store();

  AssetPtr GetCachedOrLoad(Cache& cache, const std::string& assetName);
  engine::Task<AssetPtr> LoadAwaited(Cache& cache, std::string lookup, std::string address);
  engine::Task<> PreloadOne(std::string assetName);
  void Preloading(std::vector<const engine::CatalogEntry*> locations, std::function<void()> onFinish,
                  std::function<void(float)> onProgress);
  void OnLoadedObject(const engine::CatalogEntry& location, const AssetPtr& asset);

  static inline Cache _prefabList, _matList, _tex2dList, _spriteList, _audioList;
  int _waitLoadingCount = 0;
};

}  // namespace game
