// Turns one pointer's input into UI events each frame: finds the topmost
// raycast target under it (higher canvas sort orders first, then later
// siblings and children over earlier ones), sends exit and enter as the
// pointer moves between nodes, down and up to the pressed node, click when a
// button goes up over the node it went down on, and begin-drag, drag and
// end-drag once the pointer has moved past the drag threshold. Where no UI
// target is under the pointer, the topmost world sprite (SpriteRaycast.h)
// takes the same events.
//
// Handlers that throw are logged like engine hooks and the frame goes on.
// Nothing here allocates once its scratch lists have grown.
#pragma once
#include <array>
#include <vector>

#include "engine/ui/PointerEvents.h"

namespace engine {

class Canvas;
class CanvasSystem;
class Graphic;
class Node;

class UIEventSystem {
 public:
  // Hits the canvases of that canvas system, then the sprites of its render system.
  explicit UIEventSystem(const CanvasSystem& canvases) : canvasSystem_(canvases) {}

  // Movement, in pixels, after which a held button starts a drag.
  float dragThresholdPx = 10.0f;

  // One frame of pointer input. Layouts should be current (the canvas system runs them first).
  void Process(const PointerState& state);

  // Whether the pointer was over a raycast target of any canvas in the last Process (never a sprite).
  bool IsPointerOverUI() const { return pointerOverUI_; }
  // The topmost raycast target at a screen point, or nullptr.
  Graphic* Raycast(glm::vec2 screenPointPx);
  // The node the pointer is over (the last enter target), or nullptr.
  Node* hovered() const;
  // The state of one button's press, as handlers see it.
  const PointerEventData& pointer(PointerButton button) const { return buttons_[static_cast<size_t>(button)].data; }

 private:
  struct ButtonState {
    PointerEventData data;
    bool active = false;  // between a press and its release
  };

  void UpdateHover(Node* target, PointerEventData& data);
  void Press(ButtonState& button, Node* hit);
  void Drag(ButtonState& button);
  void Release(ButtonState& button, Node* hit);

  const CanvasSystem& canvasSystem_;
  std::vector<Canvas*> canvases_;
  std::array<ButtonState, kPointerButtonCount> buttons_{};
  Handle<Node> enter_;
  glm::vec2 lastPosition_{0.0f};
  bool hadPointer_ = false;
  bool pointerOverUI_ = false;
};

}  // namespace engine
