// Pointer events: what the event system sends to UI components, and the
// pointer state it reads each frame. A component receives an event by
// implementing the matching interface (class MyIcon : public Component,
// public IPointerClickHandler). Events go to the topmost raycast target under
// the pointer, or to the nearest node above it with a handler for that event.
#pragma once
#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"

namespace engine {

class Input;
class Node;

// Pointer buttons by id; a touch is the left button.
enum class PointerButton : uint8_t { Left = 0, Right = 1, Middle = 2 };
inline constexpr int kPointerButtonCount = 3;

// One frame of pointer input, in window pixels (origin bottom-left, y up).
struct PointerState {
  glm::vec2 positionPx{0.0f};
  bool present = false;  // false: no pointer (no touch down, or no mouse)
  std::array<bool, kPointerButtonCount> held{};
  std::array<bool, kPointerButtonCount> pressed{};   // went down this frame
  std::array<bool, kPointerButtonCount> released{};  // went up this frame (a press and release in one frame is a tap)
};

// The pointer as the input service has it: the first touch as the left button where
// there is one (the mouse's left button stands in for a touch), the mouse otherwise.
PointerState PointerStateFromInput(const Input& input);

// What a handler is told about the pointer and one of its buttons.
struct PointerEventData {
  PointerButton button = PointerButton::Left;
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};          // movement since the last frame
  glm::vec2 pressPosition{0.0f};  // where the button went down
  Handle<Node> hit;               // the topmost raycast target under the pointer now
  Handle<Node> press;             // the node that took the press (a down or click handler)
  Handle<Node> rawPress;          // the raycast target the press landed on
  Handle<Node> drag;              // the node that takes drags from this press
  bool dragging = false;
  bool eligibleForClick = false;  // false once a drag of another node has taken the press
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& event) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& event) = 0;
};
// A press and release of the same button on the same handler, without a drag taking it over.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& event) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& event) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& event) = 0;
};
// Once the pointer has moved past the drag threshold with a button held.
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& event) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& event) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& event) = 0;
};

}  // namespace engine
