/*
 * Numbers each material, copies included, and builds the two shared fallback materials on first
 * use.
 */
#include "engine/render/Material.h"

namespace engine {
namespace {
uint64_t nextMaterialUid = 1;
}

Material::Material() : uid_(nextMaterialUid++) {}

// The copy shares the texture but draws a new uid, so batching tells the two apart. Members are
// listed by hand: a field added to the class must be added here too, or copies get its default.
Material::Material(const Material& other)
    : name(other.name),
      color(other.color),
      texture(other.texture),
      textureScale(other.textureScale),
      lit(other.lit),
      blend(other.blend),
      curved(other.curved),
      renderOrder(other.renderOrder),
      uid_(nextMaterialUid++) {}

const std::shared_ptr<Material>& Material::Default() {
  static const std::shared_ptr<Material> material = [] {
    auto m = std::make_shared<Material>();
    m->name = "Default";
    return m;
  }();
  return material;
}

const std::shared_ptr<Material>& Material::DefaultTransparent() {
  static const std::shared_ptr<Material> material = [] {
    auto m = std::make_shared<Material>();
    m->name = "DefaultTransparent";
    m->lit = false;
    m->blend = BlendMode::Alpha;
    return m;
  }();
  return material;
}

}  // namespace engine
