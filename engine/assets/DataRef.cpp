/*
 * Resolves a data asset's key or id to one struct per asset and type. A struct the store already
 * keeps is returned at once; otherwise the reader registered for the type builds it from the JSON
 * document and the store receives the result. Readers can come back here for nested references.
 */
#include "engine/assets/DataRef.h"

#include <unordered_map>

#include "engine/assets/AssetStore.h"
#include "engine/assets/JsonAsset.h"

namespace engine {
namespace {

// Built on first use, so registering during static initialization works in any order.
std::unordered_map<detail::DataType, detail::DataReader>& Readers() {
  static std::unordered_map<detail::DataType, detail::DataReader> readers;
  return readers;
}

}  // namespace

void detail::AddDataReader(DataType type, DataReader reader) { Readers()[type] = reader; }

std::shared_ptr<void> LoadDataForField(const std::string& keyOrId, detail::DataType type, FieldContext& ctx,
                                       std::string& error) {
  AssetStore* store = ctx.store();
  if (!store) return error = "no asset store to load '" + keyOrId + "'", nullptr;
  const CatalogEntry* entry = store->Locate(keyOrId);
  if (!entry) return error = "no asset '" + keyOrId + "' in the catalog", nullptr;
  if (entry->kind != AssetKind::DataAsset) return error = "'" + keyOrId + "' is not a data asset", nullptr;
  // Looked up by entry->key, not keyOrId, so different spellings of one entry share a struct.
  if (std::shared_ptr<void> kept = store->FindData(entry->key, type)) return kept;
  auto reader = Readers().find(type);
  if (reader == Readers().end()) return error = "data of '" + keyOrId + "' is not registered for content", nullptr;
  // Marks the load as open: if A names B and B names A, the second visit to A fails here instead
  // of recursing forever.
  if (!store->BeginData(entry->key, type)) return error = "'" + keyOrId + "' names itself", nullptr;
  auto asset = store->LoadBlocking<JsonAsset>(entry->key);
  std::shared_ptr<void> data;
  if (!asset) {
    error = "asset '" + keyOrId + "' failed to load";
  } else {
    FieldContext inner(asset->file, store);
    std::string innerError;
    data = reader->second(asset->json, inner, innerError);
    if (!data) error = asset->file + ": " + (inner.fieldPath.empty() ? "" : "field '" + inner.fieldPath + "': ") + innerError;
    store->Release(entry->key);  // the struct holds what it needs; the document is not kept
  }
  // Runs after failures too, with null data, to close what BeginData opened.
  store->EndData(entry->key, type, data);
  return data;
}

}  // namespace engine
