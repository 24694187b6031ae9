#include "engine/assets/TextAssets.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace engine {

std::optional<std::string> LoadTextAsset(const std::string& key) {
  // Through the store when one runs, so texts resolve like every other asset;
  // the text is copied out and the asset given back, since tables keep their own rows.
  const Engine* engine = Engine::current();
  if (AssetStore* store = engine ? engine->Get<AssetStore>() : nullptr) {
    auto asset = store->LoadBlocking<TextAsset>(key);
    if (!asset) return std::nullopt;
    std::string text = asset->text;
    store->Release(key);
    return text;
  }
  auto text = ReadWholeFile(ContentRoot() / key);
  if (!text) LogError("ASSETS: no text asset '" + key + "'");
  return text;
}

}  // namespace engine
