/*
 * Serves assets by address from five static caches, one for each managed kind, and fills them by
 * preloading. A load reaches a cache in three ways: a named template through PreloadOne, labels
 * through Preloading and OnLoadedObject, and a texture or sprite on its first blocking use. Each
 * non-null entry stands for one reference taken from the store, so a duplicate or unwanted load
 * gives its reference back at once and ReleaseAll gives back the rest. A null entry records a
 * failed load and stays until ReleaseAll. Preloads can finish after the manager is gone, so they
 * reach it through a handle.
 */
#include "game/framework/AssetsManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/JsonAsset.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace game {
namespace {

constexpr const char* kNotPreloaded = "资源没有预加载. Name:";

}  // namespace

engine::AssetStore& AssetsManager::Store() { return engine::Assets(engine::Engine::current()); }

// Kinds without a case share the audio cache. OnLoadedObject filters the kind before it calls
// this, so nothing but audio clips is stored there by that path.
AssetsManager::Cache& AssetsManager::CacheFor(engine::AssetKind kind) {
  switch (kind) {
    case engine::AssetKind::Template: return _prefabList;
    case engine::AssetKind::Material: return _matList;
    case engine::AssetKind::Texture: return _tex2dList;
    case engine::AssetKind::Sprite: return _spriteList;
    default: return _audioList;
  }
}

// A remembered failure counts as cached too, because the test is for the key and not for a
// non-null asset.
bool AssetsManager::IsCached(engine::AssetKind kind, const std::string& address) {
  return CacheFor(kind).count(address) != 0;
}

// A cached entry is final: if it is null or not a JsonAsset the caller gets null and the store is
// not asked. A miss loads in place, and the result is not added to the cache.
AssetsManager::TemplatePtr AssetsManager::GetPrefab(const std::string& assetName) {
  if (auto it = _prefabList.find(assetName); it != _prefabList.end())
    return std::dynamic_pointer_cast<engine::JsonAsset>(it->second);
  return Store().LoadBlocking<engine::JsonAsset>(assetName);
}

engine::Task<AssetsManager::TemplatePtr> AssetsManager::GetPrefabAsync(const std::string& assetName) {
  AssetPtr asset = co_await LoadAwaited(_prefabList, assetName, assetName);
  co_return std::dynamic_pointer_cast<engine::JsonAsset>(asset);
}

// The strings are taken by value because the coroutine can outlive the caller's arguments.
// `lookup` is the cache key and `address` is what the store loads; they differ only for audio. A
// loaded asset is returned without being cached, so ReleaseAll does not cover it.
engine::Task<engine::AssetPtr> AssetsManager::LoadAwaited(Cache& cache, std::string lookup, std::string address) {
  if (auto it = cache.find(lookup); it != cache.end()) co_return it->second;
  co_return co_await Store().LoadAsync(address);
}

// Never loads: a material has to be preloaded first. A preload that failed leaves a null entry,
// which is returned here without the log line.
engine::AssetPtr AssetsManager::GetMaterial(const std::string& assetName) {
  if (auto it = _matList.find(assetName); it != _matList.end()) return it->second;
  engine::LogError(kNotPreloaded + assetName);
  return nullptr;
}

engine::Task<engine::AssetPtr> AssetsManager::GetMaterialAsync(const std::string& assetName) {
  return LoadAwaited(_matList, assetName, assetName);
}

// Shared by the blocking texture and sprite getters. An empty name gives null with no log line and
// no entry. A load that throws is logged but leaves no entry, so the next call tries the store
// again, unlike a load that returns null.
engine::AssetPtr AssetsManager::GetCachedOrLoad(Cache& cache, const std::string& assetName) {
  if (assetName.empty()) return nullptr;
  if (auto it = cache.find(assetName); it != cache.end()) return it->second;
  AssetPtr asset;
  try {
    asset = Store().LoadBlocking(assetName);
  } catch (const std::exception& e) {
    engine::LogError("Load asset error. Name:" + assetName);
    engine::LogError(e.what());
    return nullptr;
  }
  // A failed load is remembered too, so the address is not tried again.
  cache[assetName] = asset;
  return asset;
}

engine::AssetPtr AssetsManager::GetTexture2D(const std::string& assetName) { return GetCachedOrLoad(_tex2dList, assetName); }

engine::Task<engine::AssetPtr> AssetsManager::GetTexture2DAsync(const std::string& assetName) {
  return LoadAwaited(_tex2dList, assetName, assetName);
}

engine::AssetPtr AssetsManager::GetSprite(const std::string& assetName) { return GetCachedOrLoad(_spriteList, assetName); }

engine::Task<engine::AssetPtr> AssetsManager::GetSpriteAsync(const std::string& assetName) {
  return LoadAwaited(_spriteList, assetName, assetName);
}

engine::AssetPtr AssetsManager::GetAudio(const std::string& assetName) {
  if (auto it = _audioList.find(assetName); it != _audioList.end()) return it->second;
  engine::LogError(kNotPreloaded + assetName);
  return nullptr;
}

engine::Task<engine::AssetPtr> AssetsManager::GetAudioAsync(const std::string& assetName, const std::string& path) {
  // The cache is searched by the bare name and only the load uses the folder: with the default
  // path, "click.wav" is looked up as it stands and loaded from "Assets/Res/Audio/click.wav".
  return LoadAwaited(_audioList, assetName, (path.empty() ? AudioPath : path) + assetName);
}

engine::Node* AssetsManager::Instantiate(const std::string& assetName, engine::Node* parent) {
  if (ShowLog) engine::LogInfo("Instantiate:" + assetName);
  // Works from the cache alone. An absent name, a null entry and an entry of another type all end
  // in the same error and a null node.
  auto it = _prefabList.find(assetName);
  auto asset = it == _prefabList.end() ? nullptr : std::dynamic_pointer_cast<engine::JsonAsset>(it->second);
  if (!asset) {
    engine::LogError(kNotPreloaded + assetName);
    return nullptr;
  }
  // A child has to live in its parent's scene; the active scene serves only when there is no
  // parent.
  engine::Scene& scene = parent ? *parent->scene() : engine().activeScene();
  return engine::InstantiateTree(asset->json, asset->file, scene, parent, &Store());
}

engine::Task<engine::Node*> AssetsManager::InstantiateAsync(const std::string& assetName, engine::Node* parent) {
  if (ShowLog) engine::LogInfo("InstantiateAsunc:" + assetName);
  // A name cached as a failure also takes this branch, so it gives the error and null instead of
  // starting a new load.
  if (_prefabList.count(assetName)) co_return Instantiate(assetName, parent);
  co_return co_await Store().InstantiateAsync(assetName, parent);
}

void AssetsManager::PreloadingPrefab(const std::string& assetName) {
  // Sees finished preloads only. Two quick calls with one name both start a load, and PreloadOne
  // sorts out the second.
  if (_prefabList.count(assetName)) return;
  PreloadOne(assetName).Detach();
}

engine::Task<> AssetsManager::PreloadOne(std::string assetName) {
  engine::Handle<AssetsManager> self(this);
  // Counted before the wait, so overlapping preloads add up: two running give 2, the first to
  // finish leaves 1, and only the second reaches 0 and raises OnPreloadingEnd.
  ++_waitLoadingCount;
  AssetPtr asset = co_await Store().LoadAsync(assetName);
  // The counter and the callback are members, so a coroutine that finds its manager gone must
  // leave without touching them.
  if (!self) {
    // The manager went away while loading: nobody will release the asset later.
    if (asset) Store().Release(assetName);
    co_return;
  }
  if (!_prefabList.count(assetName)) {
    _prefabList[assetName] = asset;
  } else if (asset) {
    Store().Release(assetName);  // a second preload of the same name gives its reference back
  }
  // A failed load counts down as well, so the end is always reported.
  if (--_waitLoadingCount <= 0 && OnPreloadingEnd) {
    // Moved out and cleared before the call, so the callback may install a new OnPreloadingEnd or
    // start another preload without having it wiped afterwards.
    auto end = std::move(OnPreloadingEnd);
    OnPreloadingEnd = nullptr;
    end();
  }
}

void AssetsManager::Preloading_Label(const std::string& label, std::function<void()> onFinish,
                                     std::function<void(float)> onProgress) {
  if (ShowLog) engine::LogInfo("Preloading_Label:" + label);
  Preloading(Store().Locations({label}), std::move(onFinish), std::move(onProgress));
}

void AssetsManager::Preloading_Labels(const std::vector<std::string>& labels, std::function<void()> onFinish,
                                      std::function<void(float)> onProgress) {
  if (ShowLog) {
    std::string text;
    for (const auto& l : labels) text += (text.empty() ? "" : ", ") + l;
    engine::LogInfo(engine::Format("Preloading_Labels:{0}", text));
  }
  // The store answers a list of labels with the union of their assets.
  Preloading(Store().Locations(labels), std::move(onFinish), std::move(onProgress));
}

void AssetsManager::Preloading(std::vector<const engine::CatalogEntry*> locations, std::function<void()> onFinish,
                               std::function<void(float)> onProgress) {
  if (locations.empty()) {
    if (ShowLog) engine::LogInfo("Preloading Finish.");
    // Nothing to load still ends the preload, so a caller waiting on it goes on.
    if (onFinish) onFinish();
    return;
  }
  struct Progress {
    size_t loadedCount = 0;
    size_t count = 0;
    std::function<void()> onFinish;
    std::function<void(float)> onProgress;
  };
  // Shared by the completions of this one call, so two preloads running side by side count
  // separately. The counter lives until the last completion lets go of it.
  auto progress = std::make_shared<Progress>(Progress{0, locations.size(), std::move(onFinish), std::move(onProgress)});
  engine::Handle<AssetsManager> self(this);
  std::vector<engine::LoadHandle<engine::Asset>> loads;
  for (const engine::CatalogEntry* location : locations) {
    if (ShowLog)
      engine::LogInfo(engine::Format("Preloading Asset. Name:{0} Type:{1}", location->key, engine::AssetKindName(location->kind)));
    loads.push_back(Store().LoadAsync(location->key));
  }
  if (ShowLog) engine::LogInfo("Preloading Finish.");
  // Completions arrive in the order the store finishes them.
  for (size_t i = 0; i < loads.size(); ++i) {
    const engine::CatalogEntry* location = locations[i];
    // The lambda keeps a plain pointer to the catalog entry, so the entry has to outlive the load.
    // The manager is held by handle, and the progress still advances when it is gone.
    loads[i].OnCompleted([self, location, progress](engine::AssetPtr asset) {
      if (AssetsManager* manager = self.get())
        manager->OnLoadedObject(*location, asset);
      else if (asset)
        Store().Release(location->key);  // the manager and its caches are gone
      // Failed loads count as well. With four assets onProgress gets 0.25, 0.5 and 0.75; the
      // fourth completion calls onFinish instead of reporting 1.
      if (++progress->loadedCount < progress->count) {
        if (progress->onProgress) progress->onProgress(static_cast<float>(progress->loadedCount) / static_cast<float>(progress->count));
      } else if (progress->onFinish) {
        progress->onFinish();
      }
    });
  }
}

// Takes over the reference of one finished preload: it either moves into the cache of the entry's
// kind or goes back to the store, whichever branch is taken.
void AssetsManager::OnLoadedObject(const engine::CatalogEntry& location, const AssetPtr& asset) {
  using engine::AssetKind;
  switch (location.kind) {
    case AssetKind::Template:
    case AssetKind::Material:
    case AssetKind::Texture:
    case AssetKind::Sprite:
    case AssetKind::AudioClip: {
      Cache& cache = CacheFor(location.kind);
      if (cache.count(location.key)) {
        if (asset) Store().Release(location.key);  // one entry per address: the first one stays
        return;
      }
      // The catalog's kind picks the cache, so an asset of another kind must not get in, where a
      // getter would hand it out as the wrong type.
      if (asset && asset->kind != location.kind) {
        // Cached as nothing, so the reference this load took is given back now.
        Store().Release(location.key);
        cache[location.key] = nullptr;
        return;
      }
      cache[location.key] = asset;
      return;
    }
    default:
      engine::LogWarning(engine::Format("UnManaged Asset. Name:{0} Type:{1}", location.key, engine::AssetKindName(location.kind)));
      if (asset) Store().Release(location.key);
  }
}

void AssetsManager::Preloading_AssetReferences(const std::vector<std::string>& assets, std::function<void(float)> callback) {
  // An empty list starts no load, so nothing completes and the callback is never called.
  auto num = std::make_shared<size_t>(0);
  const size_t count = assets.size();
  for (const std::string& key : assets) {
    // The manager is not captured, so the callbacks go on after it is destroyed. `callback` is
    // called without a test and must not be empty. With four keys it gets 0.25, 0.5, 0.75 and 1,
    // failed loads included.
    Store().LoadAsync(key).OnCompleted([key, num, count, callback](engine::AssetPtr asset) {
      if (asset) Store().Release(key);  // fetched once; nothing is kept
      ++*num;
      callback(*num == count ? 1.0f : static_cast<float>(*num) / static_cast<float>(count));
    });
  }
}

// The caches are static, so this empties them for every user of the class. Each address is
// released once, which matches the single reference its entry holds.
void AssetsManager::ReleaseAll() {
  engine::AssetStore& store = Store();
  for (Cache* cache : {&_prefabList, &_matList, &_tex2dList, &_spriteList, &_audioList}) {
    for (auto& [address, asset] : *cache)
      if (asset) store.Release(address);  // a remembered failure holds nothing to give back
    cache->clear();
  }
}

}  // namespace game
