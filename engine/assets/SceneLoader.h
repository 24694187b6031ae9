// Scenes from JSON: {"name": "Boot", "nodes": [ node trees as in templates ]}.
#pragma once
#include <string>

namespace engine {

class AssetStore;
class Engine;

// Replaces the active scene with the scene asset `key`; objects moved to the
// persistent scene stay. False with an "ASSETS:" line when the scene cannot load
// (the old scene is then already gone and the new one is empty).
bool LoadScene(Engine& engine, AssetStore& store, const std::string& key);

// Makes Engine::RequestSceneLoad load scenes through `store`.
void UseSceneLoader(Engine& engine, AssetStore& store);

}  // namespace engine
