/*
 * Fits root canvases to the screen and answers which canvas a node belongs to. An enabled canvas
 * registers itself in its rect transform's UI parts, and the searches up the tree read that entry,
 * so a disabled canvas is passed over. UpdateLayout places a root canvas from the shared screen
 * size, its camera and its scaler, then runs the layout groups, which need the new size.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// One value for the whole process, read by the canvases of every engine.
glm::ivec2 screenSizePx{1080, 1920};

}  // namespace

// The cast is unchecked; it relies on OnEnabled having given the node a rect transform.
RectTransform& Canvas::rectTransform() const { return static_cast<RectTransform&>(transform()); }

float Canvas::referencePixelsPerUnit() const {
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  return scaler && scaler->referencePixelsPerUnit > 0.0f ? scaler->referencePixelsPerUnit : 100.0f;
}

bool Canvas::isRootCanvas() const {
  for (const Node* n = node().parent(); n; n = n->parent())
    if (const RectTransform* rt = AsRect(n->transform()); rt && rt->ui().canvas) return false;
  return true;
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (const Node* n = node().parent(); n; n = n->parent())
    if (const RectTransform* rt = AsRect(n->transform()); rt && rt->ui().canvas) root = rt->ui().canvas;
  return root;
}

void Canvas::OnEnabled() {
  RectTransform& rt = EnsureRectTransform(node());
  rt.ui().canvas = this;
  if (CanvasSystem* system = engine().Get<CanvasSystem>()) system->Join(this);
}

void Canvas::OnDisabled() {
  RectTransform& rt = rectTransform();
  // Cleared only while it still names this canvas, so another one registered on the node keeps its
  // entry.
  if (rt.ui().canvas == this) rt.ui().canvas = nullptr;
  if (CanvasSystem* system = engine().Get<CanvasSystem>()) system->Leave(this);
}

void Canvas::Place() {
  const glm::vec2 screen(screenSizePx);
  Rect area{0.0f, 0.0f, screen.x, screen.y};
  if (const Camera* camera = worldCamera.get(); camera && camera->isActiveAndEnabled()) {
    // The viewport is in fractions of the screen: (0.5, 0, 0.5, 1) on 1080 x 1920 gives an area at
    // x = 540, 540 wide and 1920 high.
    const glm::vec4& v = camera->viewportRect;
    area = {v.x * screen.x, v.y * screen.y, v.z * screen.x, v.w * screen.y};
  }
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  scaleFactor_ = scaler && scaler->isActiveAndEnabled() ? scaler->ScaleFor(area.size()) : 1.0f;

  RectTransform& rt = rectTransform();
  rt.SetPivot(glm::vec2(0.5f));
  rt.SetSizeDelta(area.size() / scaleFactor_);
  // Set only on a change: every write bumps the change stamp of the whole UI tree.
  const glm::vec3 center(area.center(), 0.0f);
  if (rt.position() != center) rt.SetPosition(center);
  if (rt.rotation() != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) rt.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  const Transform* parent = rt.parent();
  // Divides out the parent's scale so that the world scale equals the scale factor: under a parent
  // scaled by 2, a factor of 1 gives a local scale of 0.5. The lower bound prevents division by
  // zero.
  const glm::vec3 parentScale = parent ? glm::max(parent->lossyScale(), glm::vec3(1e-6f)) : glm::vec3(1.0f);
  const glm::vec3 scale = glm::vec3(scaleFactor_) / parentScale;
  if (rt.localScale() != scale) rt.SetLocalScale(scale);
}

void Canvas::UpdateLayout() {
  if (!isRootCanvas()) return;
  Place();
  UpdateLayoutGroups(rectTransform());
}

void Canvas::SetScreenSize(glm::ivec2 sizePx) { screenSizePx = glm::max(sizePx, glm::ivec2(1)); }
glm::ivec2 Canvas::screenSize() { return screenSizePx; }


float CanvasScaler::ScaleFor(glm::vec2 sizePx) const {
  // Ratios that are not positive have no usable logarithm, so these sizes leave the canvas
  // unscaled.
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || sizePx.x <= 0.0f || sizePx.y <= 0.0f) return 1.0f;
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float logWidth = std::log2(sizePx.x / referenceResolution.x);
  const float logHeight = std::log2(sizePx.y / referenceResolution.y);
  // Blending logarithms lets opposite ratios cancel: twice the reference width and half its
  // height, matched at 0.5, give 2^0 = 1, where a plain average would give 1.25.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Canvas* CanvasOf(const Node& node) {
  for (const Node* n = &node; n; n = n->parent())
    if (const RectTransform* rt = AsRect(n->transform()); rt && rt->ui().canvas) return rt->ui().canvas;
  return nullptr;
}

}  // namespace engine
