// Fades, disables or lets pointer input through a whole UI subtree at once.
// Groups combine down the tree (alpha multiplies, the flags must all be set)
// until a group that ignores the groups above it.
#pragma once
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;    // false: buttons, toggles, sliders and scroll views below ignore input
  bool blocksRaycasts = true;  // false: graphics below are not hit; the pointer reaches what lies beneath
  bool ignoreParentGroups = false;

  void OnEnabled() override;
  void OnDisabled() override;
};

// What the groups from a node up to its canvas add up to.
struct GroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};
GroupState GroupStateOf(const Node& node);

}  // namespace engine
