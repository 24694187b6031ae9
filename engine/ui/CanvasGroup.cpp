/*
 * Registers a group on its node while enabled and combines the groups found on the way up the
 * tree. GroupStateOf stops at a node without a rect transform.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void CanvasGroup::OnEnabled() { EnsureRectTransform(node()).ui().group = this; }

void CanvasGroup::OnDisabled() {
  if (RectTransform* rt = AsRect(transform()); rt && rt->ui().group == this) rt->ui().group = nullptr;
}

GroupState GroupStateOf(const Node& node) {
  GroupState state;
  for (const Node* n = &node; n; n = n->parent()) {
    const RectTransform* rt = AsRect(n->transform());
    if (!rt) break;
    if (const CanvasGroup* g = rt->ui().group) {
      state.alpha *= g->alpha;
      state.interactable = state.interactable && g->interactable;
      state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
      // Breaks after this group's own values were applied.
      if (g->ignoreParentGroups) break;
    }
    // A nested canvas does not end the walk, so groups above it still count.
    if (rt->ui().canvas && rt->ui().canvas->isRootCanvas()) break;
  }
  return state;
}

}  // namespace engine
