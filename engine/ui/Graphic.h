// Base of everything the UI draws and hit-tests: a colour, a raycast-target
// flag and a mesh in the local space of its rect transform. The mesh is a
// triangle list, rebuilt only when the graphic, its rectangle or one of its
// node's mesh effects changed, so a still UI rebuilds nothing.
#pragma once
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UIGeometry.h"

namespace engine {

class Canvas;
class FontLibrary;
class RectTransform;
class ScreenBatch;
class Texture;
struct ScreenVertex;

// What the UI renderer hands a graphic when it draws it.
struct UIDrawContext {
  ScreenBatch& batch;
  FontLibrary* fonts;                 // nullptr: text cannot be drawn
  glm::mat4 world{1.0f};              // the graphic's local-to-screen matrix
  float alpha = 1.0f;                 // from the canvas groups above
  std::optional<glm::vec4> clip;      // x, y, width, height in pixels, from the masks above
  float canvasScale = 1.0f;           // the canvas's scale factor: window pixels per canvas unit
  std::vector<ScreenVertex>& scratch;  // reused vertex storage
};

class Graphic : public Component {
 public:
  glm::vec4 color{1.0f};
  bool raycastTarget = true;  // false: the pointer passes through to what lies beneath

  RectTransform& rectTransform() const;
  // The canvas that draws this graphic, or nullptr.
  Canvas* canvas() const;
  // The rectangle the mesh fills (the rect transform's rectangle; the UI does not snap to pixels).
  Rect GetPixelAdjustedRect() const;

  // The triangle list in local space, with every enabled mesh effect of the node applied.
  const std::vector<UIVertex>& vertices();
  // Asks for a rebuild; mesh effects call it when their own settings change.
  void SetVerticesDirty() { dirty_ = true; }
  // The texture the mesh samples; nullptr draws plain colour.
  virtual const Texture* mainTexture() const { return nullptr; }

  // A tint the toolkit's widgets set (a button's pressed colour, a toggle's checkmark
  // fade), kept apart from `color` so widgets and game code never overwrite each other.
  glm::vec4 stateColor() const { return stateColor_; }
  void SetStateColor(const glm::vec4& tint) { stateColor_ = tint; }

  // Whether a point in local space hits this graphic (inside its rectangle by default).
  virtual bool IsRaycastLocationValid(glm::vec2 localPoint) const;
  // Adds the graphic to the screen batch; the UI renderer calls it in drawing order.
  virtual void Draw(UIDrawContext& context);

  void OnEnabled() override;
  void OnDisabled() override;

 protected:
  // Fills `out` (empty on entry) with the mesh in local space.
  virtual void PopulateMesh(std::vector<UIVertex>& out) = 0;
  // True when a setting that shapes the mesh changed since the last call; each kind
  // of graphic compares its own fields, so plain field writes are noticed.
  virtual bool MeshInputsChanged() { return false; }

 private:
  std::vector<UIVertex> vertices_;
  std::vector<class MeshEffect*> effects_;
  glm::vec4 stateColor_{1.0f};
  Rect builtRect_;
  glm::vec4 builtColor_{-1.0f};
  bool dirty_ = true;
};

// A component that rewrites the mesh of the graphic on its node each time that
// mesh is rebuilt (mirroring, outlines). Effects run in the order they were added.
class MeshEffect : public Component {
 public:
  // Receives the triangle list in local space and rewrites it in place.
  virtual void ModifyMesh(std::vector<UIVertex>& vertices) = 0;
  // The graphic on the same node, or nullptr.
  Graphic* graphic() const;

  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace engine
