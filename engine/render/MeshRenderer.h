// Draws a mesh with one material per sub-mesh at its node's transform. The
// render system collects enabled renderers per camera and batches those that
// share a mesh and a material into one instanced draw.
#pragma once
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

class MeshRenderer : public RenderComponent {
 public:
  std::shared_ptr<Mesh> mesh;
  // One per sub-mesh; a missing or empty entry draws with Material::Default().
  std::vector<std::shared_ptr<Material>> materials;

  // The first material (Material::Default() when there is none).
  const std::shared_ptr<Material>& material() const;
  // Replaces the first material.
  void SetMaterial(std::shared_ptr<Material> material);
  // The material drawn for a sub-mesh.
  const Material& MaterialFor(size_t subMesh) const;

  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace engine
