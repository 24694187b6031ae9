// Authored models: a JSON file of named meshes and materials and a tree of
// named nodes that use them. Instancing a model builds that tree of scene nodes
// with mesh renderers, so animators and code find the parts by path ("Body/Glow").
//
// Format (every field optional except where said; unknown fields are refused):
//   {
//     "meshes": {
//       "Body": { "primitive": "cylinder", "radius": 0.5, "height": 0.1, "segments": 32 },
//       "Tri":  { "positions": [x, y, z, ...], "normals": [...], "uvs": [u, v, ...], "indices": [0, 1, 2],
//                 "subMeshes": [[firstIndex, indexCount], ...] },
//       "Rail": "models/Rail.mesh.json"                       // a mesh file, from the content folder
//     },
//     "materials": {
//       "Gold": { "color": [1, 0.8, 0.2, 1], "texture": "models/Gold.png", "textureScale": [1, 1],
//                 "lit": true, "blend": "Opaque" | "Alpha" | "Additive", "curved": true, "renderOrder": 0 },
//       "Glow": "models/Glow.material.json"                   // a material file
//     },
//     "root": { "name": "Coin" (required), "active": true, "layer": 0,
//               "position": [0, 0, 0], "rotation": [0, 0, 0] (Euler degrees), "scale": [1, 1, 1],
//               "mesh": "Body", "materials": ["Gold"], "children": [ { ...node... } ] }
//   }
// Primitives and their fields: box (size), sphere (radius, segments, rings), cylinder (radius,
// height, segments), capsule (radius, height, segments, rings), plane (width, depth,
// subdivisions), quad (width, height); defaults as in Mesh.h.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class Node;
class Scene;

struct ModelNode {
  std::string name;
  bool active = true;
  int layer = 0;
  glm::vec3 position{0.0f};
  glm::vec3 rotationDeg{0.0f};
  glm::vec3 scale{1.0f};
  int mesh = -1;              // index into Model::meshes, -1 for none
  std::vector<int> materials;  // indices into Model::materials
  std::vector<ModelNode> children;
};

struct Model {
  std::string name;
  std::vector<std::shared_ptr<Mesh>> meshes;
  std::vector<std::shared_ptr<Material>> materials;
  ModelNode root;
};

// Loads a model file; a relative path is taken from the content folder. On failure
// (unreadable, bad JSON, unknown fields or names): nullptr and one "RENDER:" log line
// naming the file and the place in it.
std::shared_ptr<Model> LoadModel(const std::filesystem::path& path);
std::shared_ptr<Model> ParseModel(const nlohmann::ordered_json& json, const std::string& source);
// The same, with the reason for a failure in `error` instead of the log, and the files it
// names (materials, meshes, textures) taken from `contentRoot`.
std::shared_ptr<Model> ParseModel(const nlohmann::ordered_json& json, const std::string& source, std::string& error,
                                  const std::filesystem::path& contentRoot);
// A mesh file holds one mesh definition, a material file one material definition (as above).
std::shared_ptr<Mesh> LoadMesh(const std::filesystem::path& path);
std::shared_ptr<Material> LoadMaterial(const std::filesystem::path& path);
// One mesh or material definition (inline, or a file name), as content fields hold them;
// files it names are taken from `contentRoot`. On failure: nullptr, and `error` says why.
std::shared_ptr<Mesh> ParseMesh(const nlohmann::ordered_json& json, const std::string& source, std::string& error,
                                const std::filesystem::path& contentRoot);
std::shared_ptr<Material> ParseMaterial(const nlohmann::ordered_json& json, const std::string& source, std::string& error,
                                        const std::filesystem::path& contentRoot);

// Builds the model's node tree under `parent` (a root of `scene` when nullptr) and returns
// its root node. The meshes and materials are shared with the model.
Node* InstantiateModel(const Model& model, Scene& scene, Node* parent = nullptr);

}  // namespace engine
