// A canvas is the root of a UI tree: it covers the screen (or its camera's
// viewport), sizes itself through its canvas scaler, and orders its drawing and
// hit testing against other canvases by sort order. The canvas system of its
// engine lists it while it is enabled, places every enabled root canvas and runs
// its layout groups each frame; without one, a canvas is neither laid out nor drawn.
//
// Screen space: a root canvas puts its rectangle over the screen so that world
// units are window pixels (origin bottom-left, y up) scaled by the scale factor
// inside it. A UI element's world position is therefore its screen point; the
// conversions in RectTransform.h need no camera. A canvas under another canvas
// draws as part of the outer one and its sort order is not used.
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UIGeometry.h"

namespace engine {

class Camera;
class RectTransform;

class Canvas : public Component {
 public:
  int sortOrder = 0;          // higher draws later, on top, and is hit first
  Handle<Camera> worldCamera;  // the canvas covers this camera's viewport; the whole screen without one

  RectTransform& rectTransform() const;
  // Canvas units per window pixel inverted: window pixels per canvas unit (1 without a scaler).
  float scaleFactor() const { return scaleFactor_; }
  // The reference pixels per unit of the canvas scaler (100 without one); images divide by it.
  float referencePixelsPerUnit() const;
  // True when no canvas sits above this one.
  bool isRootCanvas() const;
  // The outermost canvas this one belongs to (itself for a root canvas).
  Canvas* rootCanvas();

  // Places a root canvas over its screen area, then runs the layout groups under it.
  void UpdateLayout();

  // The window size in pixels every root canvas covers (1080 x 1920 until told).
  static void SetScreenSize(glm::ivec2 sizePx);
  static glm::ivec2 screenSize();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void Place();

  float scaleFactor_ = 1.0f;
};

// Scales a root canvas with the screen: the canvas keeps the reference
// resolution's proportions in canvas units, matching the screen's width (0),
// its height (1) or a blend of the two in log space.
class CanvasScaler : public Component {
 public:
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 0.0f;
  float referencePixelsPerUnit = 100.0f;

  // The scale factor for a screen area of `sizePx`.
  float ScaleFor(glm::vec2 sizePx) const;
};

// Finds the canvas a node is drawn by: the nearest one at or above it, or nullptr.
Canvas* CanvasOf(const Node& node);

}  // namespace engine
