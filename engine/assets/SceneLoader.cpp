/*
 * Builds the active scene from a JSON document: load it, check its shape, swap scenes, then
 * instantiate the root nodes. The engine reaches this through the callback set in UseSceneLoader.
 */
#include "engine/assets/SceneLoader.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/JsonAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

bool LoadScene(Engine& engine, AssetStore& store, const std::string& key) {
  auto asset = store.LoadBlocking<JsonAsset>(key);
  if (!asset || asset->kind != AssetKind::Scene) {
    if (asset) LogError("ASSETS: '" + key + "' is not a scene");
    return false;
  }
  const Json& doc = asset->json;
  std::string error;
  if (!doc.is_object()) {
    error = "a scene must be an object";
  } else if (auto name = doc.find("name"); name != doc.end() && !name->is_string()) {
    // Checked here because doc.value("name", key) below throws on a name that is not a string.
    error = "\"name\" must be a text";
  }
  if (!error.empty()) {
    LogError("ASSETS: " + asset->file + ": " + error);
    engine.ReplaceActiveScene(key);
    store.Release(key);
    return false;
  }
  Scene& scene = engine.ReplaceActiveScene(doc.value("name", key));
  // Indexing a const document with a missing key is undefined, hence the contains test; no "nodes"
  // means an empty scene.
  const bool ok = InstantiateRoots(doc.contains("nodes") ? doc["nodes"] : Json::array(), asset->file, scene, &store);
  store.Release(key);
  return ok;
}

void UseSceneLoader(Engine& engine, AssetStore& store) {
  // Captures the store by reference, so it must outlive the loader's use.
  engine.SetSceneLoader([&store](Engine& e, const std::string& key) { return LoadScene(e, store, key); });
}

}  // namespace engine
