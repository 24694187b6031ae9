/*
 * Reads typed collections out of JSON data assets in the store. Both Load functions go through one
 * template, which loads the asset by key, checks its kind, fills a new collection and releases the
 * key. A failure gives an empty optional, so callers don't get a half-filled collection.
 */
#include "game/framework/AssetCollections.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/JsonAsset.h"
#include "engine/core/Log.h"

namespace game {
namespace {

template <class T>
std::optional<T> LoadCollection(engine::AssetStore& store, const std::string& key, const char* typeName) {
  auto asset = store.LoadBlocking<engine::JsonAsset>(key);
  if (!asset) return std::nullopt;  // the store has logged why
  T collection;
  engine::FieldContext context(asset->file, &store);
  std::string error;
  // The comma expression sets the message and yields false, so a wrong asset kind and a failed
  // read share the release and the log line below.
  const bool ok = asset->kind == engine::AssetKind::DataAsset
                      ? engine::ReadField(asset->json, collection, context, error)
                      : (error = "not a data asset", false);
  store.Release(key);
  if (!ok) {
    engine::LogError(std::string(typeName) + ": " + asset->file + ": " + error);
    return std::nullopt;
  }
  return collection;
}

}  // namespace

std::optional<AssetReferenceCollection> AssetReferenceCollection::Load(engine::AssetStore& store, const std::string& key) {
  return LoadCollection<AssetReferenceCollection>(store, key, "AssetReferenceCollection");
}

std::optional<PrefabsCollection> PrefabsCollection::Load(engine::AssetStore& store, const std::string& key) {
  return LoadCollection<PrefabsCollection>(store, key, "PrefabsCollection");
}

}  // namespace game
