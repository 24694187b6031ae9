/*
 * Resolves the material for each sub-mesh and lists the component for drawing while it is enabled.
 */
#include "engine/render/MeshRenderer.h"

namespace engine {

// The reference may point into the materials vector, so it must not be kept across changes to that
// list.
const std::shared_ptr<Material>& MeshRenderer::material() const {
  return !materials.empty() && materials.front() ? materials.front() : Material::Default();
}

// Only entry 0 changes; materials of later sub-meshes stay.
void MeshRenderer::SetMaterial(std::shared_ptr<Material> m) {
  if (materials.empty())
    materials.push_back(std::move(m));
  else
    materials.front() = std::move(m);
}

const Material& MeshRenderer::MaterialFor(size_t subMesh) const {
  if (subMesh < materials.size() && materials[subMesh]) return *materials[subMesh];
  return *Material::Default();
}

void MeshRenderer::OnEnabled() {
  if (detail::RenderRegistry* lists = detail::ListsOf(*this)) lists->meshRenderers.Add(this);
}
void MeshRenderer::OnDisabled() {
  if (detail::RenderRegistry* lists = detail::ListsOf(*this)) lists->meshRenderers.Remove(this);
}

}  // namespace engine
