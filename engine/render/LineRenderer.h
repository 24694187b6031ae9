// A polyline drawn as a camera-facing ribbon, its width and colour blended from
// the first point to the last. Points are in world space, or in the node's
// space when useWorldSpace is off.
#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

class LineRenderer : public RenderComponent {
 public:
  std::vector<glm::vec3> positions;
  bool useWorldSpace = true;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f};
  std::shared_ptr<Material> material;  // none: Material::DefaultTransparent()

  int positionCount() const { return static_cast<int>(positions.size()); }
  // New points start at the origin.
  void SetPositionCount(int count);
  // Out-of-range indices are ignored (set) or read as the origin (get).
  void SetPosition(int index, const glm::vec3& position);
  glm::vec3 GetPosition(int index) const;

  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace engine
