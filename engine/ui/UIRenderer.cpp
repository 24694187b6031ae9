/*
 * Walks each canvas's node tree depth first, passing the world matrix, the faded alpha and the
 * clip rectangle down as arguments, so one branch cannot disturb its siblings. Batch, fonts and
 * canvas scale are members that Draw sets before the walk; the first two are cleared afterwards,
 * so DrawNode works only inside Draw.
 */
#include "engine/ui/UIRenderer.h"

#include <array>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

glm::vec4 ToClip(const Rect& r) { return {r.x, r.y, r.width, r.height}; }
Rect FromClip(const glm::vec4& c) { return {c.x, c.y, c.z, c.w}; }

// The screen bounds of a rectangle under a world matrix.
Rect ScreenBounds(const Rect& local, const glm::mat4& world) {
  const std::array<glm::vec2, 4> corners = {local.min(), glm::vec2(local.xMin(), local.yMax()), local.max(),
                                            glm::vec2(local.xMax(), local.yMin())};
  glm::vec2 lo(world * glm::vec4(corners[0], 0.0f, 1.0f)), hi = lo;
  // Rotation can make any corner the extreme one: a 2 by 2 square turned 45 degrees has bounds
  // about 2.83 wide.
  for (const glm::vec2& c : corners) {
    const glm::vec2 p(world * glm::vec4(c, 0.0f, 1.0f));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return Rect::FromMinMax(lo, hi);
}

}  // namespace

void UIRenderer::Draw(std::span<Canvas* const> canvases, ScreenBatch& batch, FontLibrary* fonts) {
  batch_ = &batch;
  fonts_ = fonts;
  for (Canvas* canvas : canvases) {
    Node& root = canvas->node();
    const glm::mat4 parentWorld = root.parent() ? root.parent()->transform().localToWorldMatrix() : glm::mat4(1.0f);
    canvasScale_ = canvas->scaleFactor();
    DrawNode(root, parentWorld, 1.0f, std::nullopt);
  }
  batch_ = nullptr;
  fonts_ = nullptr;
}

void UIRenderer::DrawNode(Node& node, const glm::mat4& parentWorld, float alpha, const std::optional<glm::vec4>& clip) {
  if (!node.activeSelf() || node.IsDestroyed()) return;
  const glm::mat4 world = parentWorld * node.transform().localMatrix();
  RectTransform* rt = AsRect(node.transform());
  std::optional<glm::vec4> childClip = clip;
  if (rt) {
    // A group at 0.5 inside another at 0.5 draws at 0.25, or at 0.5 if it ignores its parents.
    if (const CanvasGroup* group = rt->ui().group) alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
    Graphic* graphic = rt->ui().graphic;
    // Only this graphic is skipped; the children are still visited, as a lower group may ignore
    // the zero alpha.
    if (graphic && graphic->isActiveAndEnabled() && alpha > 0.0f &&
        (!clip || ScreenBounds(rt->rect(), world).Overlaps(FromClip(*clip)))) {
      UIDrawContext context{*batch_, fonts_, world, alpha, clip, canvasScale_, scratch_};
      graphic->Draw(context);
    }
    if (rt->ui().mask) {
      const Rect mask = ScreenBounds(rt->rect(), world);
      const Rect clipped = clip ? mask.Intersect(FromClip(*clip)) : mask;
      // Leaves the whole subtree out; the mask's own graphic was already drawn, under the parent's
      // clip.
      if (clipped.width <= 0.0f || clipped.height <= 0.0f) return;
      childClip = ToClip(clipped);
    }
  }
  for (const auto& child : node.children()) DrawNode(*child, world, alpha, childClip);
}

}  // namespace engine
