/*
 * Caches a graphic's mesh and draws it through the screen batch. Draw asks vertices() for the
 * mesh, which is rebuilt and passed through the node's effects only when an input changed, then
 * transforms and tints a copy. Enabling a graphic claims the drawing slot of its node.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/ScreenBatch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& Graphic::rectTransform() const { return static_cast<RectTransform&>(transform()); }

Canvas* Graphic::canvas() const { return CanvasOf(node()); }

Rect Graphic::GetPixelAdjustedRect() const { return rectTransform().rect(); }

const std::vector<UIVertex>& Graphic::vertices() {
  // Called before the test so that it runs each time; behind a short-circuit, a dirty graphic
  // would skip it and the same change could cause a second rebuild later.
  const bool inputsChanged = MeshInputsChanged();
  const Rect r = rectTransform().rect();
  if (!dirty_ && !inputsChanged && r == builtRect_ && color == builtColor_) return vertices_;
  dirty_ = false;
  builtRect_ = r;
  builtColor_ = color;
  vertices_.clear();
  PopulateMesh(vertices_);
  effects_.clear();
  node().GetComponents<MeshEffect>(effects_);
  for (MeshEffect* effect : effects_)
    if (effect->isActiveAndEnabled()) Engine::Guard(*effect, "ModifyMesh", [&] { effect->ModifyMesh(vertices_); });
  return vertices_;
}

bool Graphic::IsRaycastLocationValid(glm::vec2 localPoint) const { return rectTransform().rect().Contains(localPoint); }

void Graphic::Draw(UIDrawContext& context) {
  const std::vector<UIVertex>& mesh = vertices();
  if (mesh.empty()) return;
  // The tint is applied to the copy, so a fade or a pressed colour needs no rebuild. The group
  // alpha scales only the fourth component.
  const glm::vec4 tint = stateColor_ * glm::vec4(1.0f, 1.0f, 1.0f, context.alpha);
  context.scratch.clear();
  for (const UIVertex& v : mesh) {
    const glm::vec4 p = context.world * glm::vec4(v.position, 1.0f);
    context.scratch.push_back({glm::vec2(p), v.uv, v.color * tint});
  }
  context.batch.DrawTriangles(mainTexture(), context.scratch, context.clip);
}

void Graphic::OnEnabled() {
  UIParts& parts = EnsureRectTransform(node()).ui();
  if (parts.graphic && parts.graphic != this)
    LogWarning("UI: " + node().Path() + " has a second graphic; only the first one enabled is drawn");
  else
    parts.graphic = this;
  dirty_ = true;
}

void Graphic::OnDisabled() {
  // A graphic that never got the slot must not clear it for the one that holds it.
  if (RectTransform* rt = AsRect(transform()); rt && rt->ui().graphic == this) rt->ui().graphic = nullptr;
}

Graphic* MeshEffect::graphic() const { return GetComponent<Graphic>(); }

void MeshEffect::OnEnabled() {
  // The effect's share of the mesh appears or disappears only through a rebuild, so enabling and
  // disabling both request one.
  if (Graphic* g = graphic()) g->SetVerticesDirty();
}

void MeshEffect::OnDisabled() {
  if (Graphic* g = graphic()) g->SetVerticesDirty();
}

}  // namespace engine
