// How a surface looks: colour, an optional texture, lit or unlit, opaque or
// transparent, and whether it takes the curved-world bend. Materials are shared
// between renderers through std::shared_ptr; the render system batches by them.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace engine {

enum class BlendMode { Opaque, Alpha, Additive };

class Material {
 public:
  Material();
  Material(const Material& other);
  Material& operator=(const Material&) = delete;

  std::string name;
  glm::vec4 color{1.0f};
  std::shared_ptr<Texture> texture;   // none: white
  glm::vec2 textureScale{1.0f};       // uv tiling
  bool lit = true;                    // the directional light and ambient, else the colour as it is
  BlendMode blend = BlendMode::Opaque;
  bool curved = true;                 // the world's bend (see ShaderGlobals.h); off for overlays
  int renderOrder = 0;                // transparent materials draw lower orders first

  bool transparent() const { return blend != BlendMode::Opaque; }
  // Unique for the life of the process; the batching key.
  uint64_t uid() const { return uid_; }

  // The lit white material renderers use when they have none.
  static const std::shared_ptr<Material>& Default();
  // Unlit, alpha-blended white: the default of lines, sprites and particles.
  static const std::shared_ptr<Material>& DefaultTransparent();

 private:
  uint64_t uid_;
};

}  // namespace engine
