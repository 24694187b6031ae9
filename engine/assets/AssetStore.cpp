/*
 * Turns catalog entries into shared, reference-counted assets, and template assets into nodes.
 * Blocking loads go through Locate to LoadEntry, which serves cache_ or picks a loader by kind.
 * Asynchronous loads wait in pending_ until Finish runs the same blocking load for them, so the
 * file is read on the frame that completes the request, not in the background. Each successful
 * Instantiate holds one reference, recorded in instances_ and given back by ReleaseInstance.
 * Structs read from data assets sit apart in data_, where Release does not reach them.
 */
#include "engine/assets/AssetStore.h"

#include <algorithm>
#include <map>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/JsonAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"

namespace fs = std::filesystem;

namespace engine {
namespace {


std::map<AssetKind, AssetKindLoader>& Loaders() {
  static std::map<AssetKind, AssetKindLoader> loaders;
  return loaders;
}

// Packs index and generation into one number, index 3 with generation 2 giving 3 * 2^32 + 2, so a
// node that differs only in generation does not match another node's entry.
uint64_t InstanceKey(const Node* node) { return (static_cast<uint64_t>(node->id().index) << 32) | node->id().generation; }

AssetPtr LoadText(const CatalogEntry&, const fs::path& file, std::string& error) {
  auto bytes = ReadWholeFile(file);
  if (!bytes) return error = "cannot read " + file.string(), nullptr;
  auto asset = std::make_shared<TextAsset>();
  asset->text = std::move(*bytes);
  return asset;
}

AssetPtr LoadJson(const CatalogEntry& entry, const fs::path& file, std::string& error) {
  auto bytes = ReadWholeFile(file);
  if (!bytes) return error = "cannot read " + file.string(), nullptr;
  auto asset = std::make_shared<JsonAsset>();
  try {
    asset->json = Json::parse(*bytes);
  } catch (const Json::exception& e) {
    return error = entry.file + ": " + e.what(), nullptr;
  }
  asset->file = entry.file;
  return asset;
}

}  // namespace

AssetStore::AssetStore(fs::path contentRoot) : contentRoot_(std::move(contentRoot)) {
  catalog_.Load(contentRoot_ / "catalog.json");
}

AssetStore::AssetStore(fs::path contentRoot, Catalog catalog)
    : contentRoot_(std::move(contentRoot)), catalog_(std::move(catalog)) {}

AssetStore::~AssetStore() {
  // Frames still waiting on a load belong to tasks that the engine frees; never resume them here.
}

AssetStore& Assets(const Engine* engine) {
  if (engine)
    if (AssetStore* store = engine->Get<AssetStore>()) return *store;
  // Never destroyed, so it outlives every engine that falls back to it.
  static AssetStore& empty = *new AssetStore({}, Catalog{});
  return empty;
}

// A second loader for the same kind replaces the first. LoadEntry has its own fixed loaders for
// text, templates, scenes and data assets, so one registered for those kinds is not consulted.
void AssetStore::RegisterLoader(AssetKind kind, AssetKindLoader loader) { Loaders()[kind] = std::move(loader); }

const CatalogEntry* AssetStore::Locate(std::string_view keyOrId) const {
  if (const CatalogEntry* e = catalog_.Find(keyOrId)) return e;
  return catalog_.FindById(keyOrId);
}

std::vector<const CatalogEntry*> AssetStore::Locations(const std::vector<std::string>& labels) const {
  std::vector<const CatalogEntry*> found;
  for (const CatalogEntry& e : catalog_.entries())
    for (const std::string& label : labels)
      if (std::find(e.labels.begin(), e.labels.end(), label) != e.labels.end()) {
        found.push_back(&e);
        break;
      }
  return found;
}

AssetPtr AssetStore::LoadEntry(const CatalogEntry& entry) {
  // The cache is keyed by the entry's key, so loading by key and by id share one asset and one
  // count. Two loads leave 2 references and need two Release calls.
  if (auto it = cache_.find(entry.key); it != cache_.end()) {
    ++it->second.references;
    return it->second.asset;
  }
  AssetKindLoader loader;
  switch (entry.kind) {
    case AssetKind::TextAsset: loader = LoadText; break;
    case AssetKind::Template:
    case AssetKind::Scene:
    case AssetKind::DataAsset: loader = LoadJson; break;
    default: {
      auto it = Loaders().find(entry.kind);
      if (it == Loaders().end()) {
        LogError(std::string("ASSETS: no loader for ") + AssetKindName(entry.kind) + " '" + entry.key + "'");
        return nullptr;
      }
      loader = it->second;
    }
  }
  std::string error;
  AssetPtr asset;
  try {
    asset = loader(entry, contentRoot_ / entry.file, error);
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (!asset) {
    LogError("ASSETS: cannot load '" + entry.key + "': " + error);
    return nullptr;
  }
  // Set here from the catalog, whatever the loader left in them; Instantiate relies on kind being
  // right.
  asset->kind = entry.kind;
  asset->key = entry.key;
  cache_[entry.key] = {asset, 1};
  return asset;
}

AssetPtr AssetStore::LoadBlocking(const std::string& keyOrId) {
  const CatalogEntry* entry = Locate(keyOrId);
  if (!entry) {
    if (this == &Assets(nullptr))
      LogError("ASSETS: the engine has no asset store; '" + keyOrId + "' does not load");
    else
      LogError("ASSETS: no key '" + keyOrId + "' in the catalog");
    return nullptr;
  }
  return LoadEntry(*entry);
}

LoadHandle<Asset> AssetStore::LoadAsync(const std::string& keyOrId) {
  auto op = std::make_shared<LoadOperation>();
  op->key = keyOrId;
  op->requestFrame = engine() ? engine()->time().frameCount : 0;
  pending_.push_back(op);
  if (this == &Assets(nullptr)) Finish(op);  // no frame ever completes the empty store's loads
  return LoadHandle<Asset>(op, this);
}

void AssetStore::Finish(const std::shared_ptr<LoadOperation>& op) {
  // A callback run earlier in the same ResumeLoads pass may already have finished this one through
  // WaitForCompletion.
  if (op->done) return;
  std::erase(pending_, op);
  op->result = LoadBlocking(op->key);
  // Set before any callback runs, so code that asks for this operation again from inside one gets
  // the result at once.
  op->done = true;
  // Callbacks first, then awaiting frames; either may start further loads.
  auto callbacks = std::move(op->callbacks);
  for (auto& cb : callbacks) cb(op->result);
  auto waiting = std::move(op->waiting);
  for (auto frame : waiting) frame.resume();
}

void AssetStore::ResumeLoads() {
  if (manual_ || pending_.empty()) return;
  const uint64_t frame = engine() ? engine()->time().frameCount : 0;
  // Finish removes from pending_ and callbacks may add to it, so the pass walks a separate list. A
  // load requested on frame 7 is picked up here on frame 8 at the earliest, which also leaves
  // loads started by these callbacks for a later pass.
  finishing_.clear();
  for (const auto& op : pending_)
    if (op->requestFrame < frame) finishing_.push_back(op);
  for (const auto& op : finishing_) Finish(op);
  finishing_.clear();
}

std::vector<std::string> AssetStore::PendingKeys() const {
  std::vector<std::string> keys;
  for (const auto& op : pending_) keys.push_back(op->key);
  return keys;
}

bool AssetStore::CompletePending(const std::string& key) {
  for (const auto& op : pending_)
    if (op->key == key) {
      // op refers to an element of pending_ that Finish erases, so a copy must keep the operation
      // alive until it returns.
      std::shared_ptr<LoadOperation> keep = op;
      Finish(keep);
      return true;
    }
  return false;
}

void AssetStore::Release(const std::string& keyOrId) {
  const CatalogEntry* entry = Locate(keyOrId);
  if (!entry) return;
  auto it = cache_.find(entry->key);
  if (it == cache_.end()) return;
  // Dropping the entry only ends the store's own hold: code still keeping the AssetPtr has a live
  // asset, and the next load reads the file anew.
  if (--it->second.references <= 0) cache_.erase(it);
}

bool AssetStore::IsLoaded(const std::string& keyOrId) const {
  const CatalogEntry* entry = Locate(keyOrId);
  return entry && cache_.count(entry->key) != 0;
}

Node* AssetStore::Instantiate(const std::string& keyOrId, Node* parent) {
  auto asset = std::dynamic_pointer_cast<JsonAsset>(LoadBlocking(keyOrId));
  if (!asset) return nullptr;
  // Scenes and data assets are JsonAsset objects too, so the cast above does not settle the kind.
  if (asset->kind != AssetKind::Template) {
    LogError("ASSETS: '" + keyOrId + "' is not a template");
    Release(keyOrId);
    return nullptr;
  }
  if (!parent && !engine()) {
    LogError("ASSETS: '" + keyOrId + "' has no parent and the store no engine to place it in");
    Release(keyOrId);
    return nullptr;
  }
  Scene& scene = parent ? *parent->scene() : engine()->activeScene();
  Node* node = InstantiateTree(asset->json, asset->file, scene, parent, this);
  if (!node) {
    Release(keyOrId);
    return nullptr;
  }
  instances_[InstanceKey(node)] = asset->key;
  return node;
}

Task<Node*> AssetStore::InstantiateAsync(const std::string& keyOrId, Node* parent) {
  // Tracks the parent across the wait, as the raw pointer could dangle. hadParent tells a lost
  // parent from none requested; without it the instance would land in the active scene instead.
  Handle<Node> parentHandle(parent);
  const bool hadParent = parent != nullptr;
  AssetPtr loaded = co_await LoadAsync(keyOrId);
  if (!loaded) co_return nullptr;
  if (hadParent && !parentHandle) {
    Release(keyOrId);
    co_return nullptr;  // the parent went away while loading
  }
  Node* node = Instantiate(keyOrId, parentHandle.get());
  Release(keyOrId);  // Instantiate took its own reference
  co_return node;
}

namespace {
std::string DataKey(const std::string& key, const void* type) {
  // The type's address is part of the key, so one asset read into two struct types gives two
  // entries.
  return key + '\n' + std::to_string(reinterpret_cast<uintptr_t>(type));
}
}  // namespace

std::shared_ptr<void> AssetStore::FindData(const std::string& key, const void* type) const {
  auto it = data_.find(DataKey(key, type));
  return it == data_.end() ? nullptr : it->second;
}

bool AssetStore::BeginData(const std::string& key, const void* type) {
  return readingData_.insert(DataKey(key, type)).second;
}

void AssetStore::EndData(const std::string& key, const void* type, std::shared_ptr<void> data) {
  const std::string k = DataKey(key, type);
  readingData_.erase(k);
  // With null data the read is only marked as over, so a later BeginData can start it again.
  if (data) data_[k] = std::move(data);
}

void AssetStore::ReleaseInstance(Node* instance) {
  if (!instance) return;
  auto it = instances_.find(InstanceKey(instance));
  // Nodes this store did not instance are destroyed without touching any reference count.
  if (it != instances_.end()) {
    Release(it->second);
    instances_.erase(it);
  }
  Destroy(instance);
}

}  // namespace engine
