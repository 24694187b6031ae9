// The render module's part in content: asset kinds (meshes and models, materials,
// textures, sprites) for the asset store, and the fields of its components for
// templates and scenes, registered by RegisterRenderContent at start-up.
//
// Component fields in content, beyond the C++ member names:
//   "mesh": an asset key (a mesh or model file) or an inline definition (see Model.h);
//   "material" / "materials": asset keys or inline material objects;
//   "targetTexture": {"width": W, "height": H} makes a new render texture;
//   "sprite": a sprite asset key.
#pragma once
#include <memory>

#include "engine/assets/Asset.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Model.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

class ComponentRegistry;

// A mesh file, or a model file (its node tree, with `mesh` the first of its meshes).
class MeshAsset : public Asset {
 public:
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Model> model;
};

class MaterialAsset : public Asset {
 public:
  std::shared_ptr<Material> material;
};

class TextureAsset : public Asset {
 public:
  std::shared_ptr<Texture> texture;
};

class SpriteAsset : public Asset {
 public:
  std::shared_ptr<Sprite> sprite;
};

// Registers the loaders and component types; running it again changes nothing.
void RegisterRenderContent(ComponentRegistry& registry);

}  // namespace engine
