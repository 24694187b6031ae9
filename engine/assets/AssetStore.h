// The asset store: loads catalog entries by key (or stable id, or label),
// keeps what it loaded until it is released, and instances templates.
//
// Loads:
//   LoadBlocking(key)   the asset now; nothing plus one "ASSETS:" line on failure.
//   LoadAsync(key)      a handle that completes on a later frame, never inside the
//                       call; failures complete too, with an empty result.
// Every successful load takes one reference; Release(key) gives one back and the
// store drops the asset when none is left.
// Each module registers a loader for the kinds it owns (RegisterLoader); the store
// itself reads text, templates, scenes and data assets.
// For tests, SetManualCompletion(true) keeps async loads pending until the test
// completes them, in the order it chooses (CompletePending).
#pragma once
#include <coroutine>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Catalog.h"
#include "engine/core/Engine.h"
#include "engine/core/Task.h"

namespace engine {

class Node;
class AssetStore;

// Reads one catalog entry's file into an asset; on failure returns nothing and sets `error`.
using AssetKindLoader = std::function<AssetPtr(const CatalogEntry& entry, const std::filesystem::path& file, std::string& error)>;

// The shared state of one asynchronous load.
struct LoadOperation {
  std::string key;
  uint64_t requestFrame = 0;
  bool done = false;
  AssetPtr result;
  std::vector<std::coroutine_handle<>> waiting;
  std::vector<std::function<void(const AssetPtr&)>> callbacks;
};

// An awaitable load: `AssetPtr a = co_await store.LoadAsync("coin");`
template <class T = Asset>
class LoadHandle {
 public:
  LoadHandle() = default;
  LoadHandle(std::shared_ptr<LoadOperation> op, AssetStore* store) : op_(std::move(op)), store_(store) {}

  bool valid() const { return static_cast<bool>(op_); }
  const std::shared_ptr<LoadOperation>& operation() const { return op_; }
  bool IsDone() const { return !op_ || op_->done; }
  std::shared_ptr<T> Result() const { return op_ ? std::dynamic_pointer_cast<T>(op_->result) : nullptr; }
  // Finishes the load now, on this frame, and returns its result.
  std::shared_ptr<T> WaitForCompletion();
  // Runs `callback` when the load completes (at once if it already has).
  void OnCompleted(std::function<void(std::shared_ptr<T>)> callback);

  bool await_ready() const noexcept { return IsDone(); }
  void await_suspend(std::coroutine_handle<> frame) { op_->waiting.push_back(frame); }
  std::shared_ptr<T> await_resume() const { return Result(); }

 private:
  std::shared_ptr<LoadOperation> op_;
  AssetStore* store_ = nullptr;
};

class AssetStore final : public EngineSystem {
 public:
  // A store over the content folder's catalog.json.
  explicit AssetStore(std::filesystem::path contentRoot);
  // A store over a given catalog (tests).
  AssetStore(std::filesystem::path contentRoot, Catalog catalog);
  ~AssetStore() override;

  // Loaders for the kinds other modules own; applies to every store.
  static void RegisterLoader(AssetKind kind, AssetKindLoader loader);

  const Catalog& catalog() const { return catalog_; }
  const std::filesystem::path& contentRoot() const { return contentRoot_; }
  // The catalog entry for a key or, failing that, a stable id.
  const CatalogEntry* Locate(std::string_view keyOrId) const;
  // Every entry with any of the labels, each once, in catalog order.
  std::vector<const CatalogEntry*> Locations(const std::vector<std::string>& labels) const;

  AssetPtr LoadBlocking(const std::string& keyOrId);
  template <class T>
  std::shared_ptr<T> LoadBlocking(const std::string& keyOrId) {
    return std::dynamic_pointer_cast<T>(LoadBlocking(keyOrId));
  }
  LoadHandle<Asset> LoadAsync(const std::string& keyOrId);
  template <class T>
  LoadHandle<T> LoadAsync(const std::string& keyOrId) {
    LoadHandle<Asset> h = LoadAsync(keyOrId);
    return LoadHandle<T>(h.operation(), this);
  }
  void Release(const std::string& keyOrId);
  bool IsLoaded(const std::string& keyOrId) const;

  // Instances a template under `parent` (a root of the active scene when nullptr). The
  // instance is tracked: ReleaseInstance destroys it and releases the template.
  Node* Instantiate(const std::string& keyOrId, Node* parent);
  Task<Node*> InstantiateAsync(const std::string& keyOrId, Node* parent);
  void ReleaseInstance(Node* instance);

  // Data assets read into registered structs (DataRef.h), kept for the life of the store.
  // FindData gives nothing for an asset not read yet; BeginData is false while the same
  // asset is being read already (it names itself), and EndData keeps the result.
  std::shared_ptr<void> FindData(const std::string& key, const void* type) const;
  bool BeginData(const std::string& key, const void* type);
  void EndData(const std::string& key, const void* type, std::shared_ptr<void> data);

  // Test control over asynchronous completion.
  void SetManualCompletion(bool manual) { manual_ = manual; }
  std::vector<std::string> PendingKeys() const;
  // Completes the oldest pending load of `key`; false when there is none.
  bool CompletePending(const std::string& key);

  // EngineSystem: completes the loads requested on earlier frames.
  void ResumeLoads() override;

  // Internal: finishes one operation now.
  void Finish(const std::shared_ptr<LoadOperation>& op);

 private:
  struct Cached {
    AssetPtr asset;
    int references = 0;
  };
  AssetPtr LoadEntry(const CatalogEntry& entry);

  std::filesystem::path contentRoot_;
  Catalog catalog_;
  std::unordered_map<std::string, Cached> cache_;
  std::vector<std::shared_ptr<LoadOperation>> pending_;
  std::vector<std::shared_ptr<LoadOperation>> finishing_;
  std::unordered_map<uint64_t, std::string> instances_;  // ObjectId index<<32|generation -> key
  bool manual_ = false;
  std::unordered_map<std::string, std::shared_ptr<void>> data_;  // key and struct type
  std::unordered_set<std::string> readingData_;
};

// The store added to an engine; with none (or no engine) an empty store, whose loads
// fail with one "ASSETS:" line each, so callers never ask whether a store is there yet.
AssetStore& Assets(const Engine* engine);
inline AssetStore& Assets(const Engine& engine) { return Assets(&engine); }

template <class T>
std::shared_ptr<T> LoadHandle<T>::WaitForCompletion() {
  if (op_ && !op_->done && store_) store_->Finish(op_);
  return Result();
}

template <class T>
void LoadHandle<T>::OnCompleted(std::function<void(std::shared_ptr<T>)> callback) {
  if (!op_) return;
  if (op_->done) {
    callback(Result());
    return;
  }
  op_->callbacks.push_back([cb = std::move(callback)](const AssetPtr& a) { cb(std::dynamic_pointer_cast<T>(a)); });
}

}  // namespace engine
