// Keeps its object at another node's position every frame, after the
// animators have moved that node: at its world position plus an offset, or
// in the parent's space only its height (not below minY) or only its place on
// the ground plane. An object without a parent measures in world space.
#pragma once
#include <array>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"

namespace game {

class SyncWorldPos : public engine::Component {
 public:
  enum class SyncPosType { Normal = 0, LocalY = 1, LocalXZ = 2 };

  engine::Handle<engine::Node> syncNode;
  SyncPosType syncType = SyncPosType::Normal;
  glm::vec3 offset{0.0f};
  float minY = 0.0f;

  void LateUpdate() override;
};

}  // namespace game

template <>
struct engine::EnumNames<game::SyncWorldPos::SyncPosType> {
  using T = game::SyncWorldPos::SyncPosType;
  static constexpr std::array<std::pair<T, const char*>, 3> values{
      {{T::Normal, "Normal"}, {T::LocalY, "LocalY"}, {T::LocalXZ, "LocalXZ"}}};
};
