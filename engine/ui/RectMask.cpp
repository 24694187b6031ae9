/*
 * Registers the mask in its node's UI parts while enabled, and on disabling clears the slot only
 * if it still holds this mask.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RectMask::OnEnabled() { EnsureRectTransform(node()).ui().mask = this; }

void RectMask::OnDisabled() {
  if (RectTransform* rt = AsRect(transform()); rt && rt->ui().mask == this) rt->ui().mask = nullptr;
}

}  // namespace engine
