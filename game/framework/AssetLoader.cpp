#include "game/framework/AssetLoader.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"

namespace game {
namespace {

// Free of the loader's lifetime: the loader may be destroyed while the template loads.
engine::Task<> PlaceInstance(engine::Handle<AssetLoader> self, engine::AssetStore* store, std::string key, engine::Node* parent) {
  engine::Node* instance = co_await store->InstantiateAsync(key, parent);
  if (!instance) co_return;  // the store has logged why
  AssetLoader* loader = self.get();
  if (!loader) {
    store->ReleaseInstance(instance);  // nobody is left to place it
    co_return;
  }
  instance->transform().SetLocalPosition(loader->offset);
  if (loader->asFirstSibling) instance->SetAsFirstSibling();
  if (loader->OnLoadFinish) loader->OnLoadFinish(instance);
  if (AssetLoader* still = self.get()) still->SetEnabled(false);
}

}  // namespace

void AssetLoader::OnStarted() {
  if (assetReference.empty()) {
    engine::LogError("AssetLoader: " + node().Path() + " has no asset reference");
    return;
  }
  engine::Node* target = parent.get() ? parent.get() : &node();
  PlaceInstance(engine::Handle<AssetLoader>(this), &engine::Assets(engine()), assetReference, target).Detach();
}

}  // namespace game
