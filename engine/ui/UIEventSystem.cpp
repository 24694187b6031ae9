#include "engine/ui/UIEventSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRaycast.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Nodes deeper than this are not walked for enter and exit events.
constexpr size_t kMaxDepth = 64;

// The topmost raycast target in a subtree: children last to first, deepest first, then the node.
Graphic* RaycastNode(Node& node, glm::vec2 point, bool groupsLetThrough) {
  if (!node.activeSelf() || node.IsDestroyed()) return nullptr;
  RectTransform* rt = AsRect(node.transform());
  bool blocks = !groupsLetThrough;
  if (rt) {
    if (const CanvasGroup* group = rt->ui().group) blocks = (group->ignoreParentGroups || blocks) && group->blocksRaycasts;
  }
  // A mask hides its children outside its rectangle from the pointer as it does from the eye.
  if (!rt || !rt->ui().mask || RectangleContainsScreenPoint(*rt, point)) {
    const auto& children = node.children();
    for (size_t i = children.size(); i-- > 0;)
      if (Graphic* g = RaycastNode(*children[i], point, !blocks)) return g;
  }
  if (!rt || !blocks) return nullptr;
  Graphic* graphic = rt->ui().graphic;
  if (!graphic || !graphic->raycastTarget || !graphic->isActiveAndEnabled()) return nullptr;
  glm::vec2 local;
  if (!ScreenPointToLocalPoint(*rt, point, local) || !graphic->IsRaycastLocationValid(local)) return nullptr;
  return graphic;
}

template <class I>
I* HandlerOf(Component& component) {
  if (!component.isActiveAndEnabled()) return nullptr;
  return dynamic_cast<I*>(&component);
}

template <class I>
bool HasHandler(const Node& node) {
  for (const auto& c : node.components())
    if (!c->IsDestroyed() && HandlerOf<I>(*c)) return true;
  return false;
}

// The node itself or the nearest one above it with a handler for I.
template <class I>
Node* FindHandlerUp(Node* node) {
  for (Node* n = node; n; n = n->parent())
    if (!n->IsDestroyed() && HasHandler<I>(*n)) return n;
  return nullptr;
}

// Calls `call` on every enabled handler for I on the node; true when there was one.
template <class I, class Fn>
bool Send(Node* node, const char* hookName, Fn&& call) {
  if (!node) return false;
  const Handle<Node> alive(node);
  bool any = false;
  // By index: a handler may add components to its node; the handle tells if it destroyed the node.
  for (size_t i = 0; alive.get() && i < node->components().size(); ++i) {
    Component& c = *node->components()[i];
    if (c.IsDestroyed()) continue;
    if (I* handler = HandlerOf<I>(c)) {
      any = true;
      Engine::Guard(c, hookName, [&] { call(*handler); });
    }
  }
  return any;
}

// Sends to the node itself or the nearest one above it that handles I; returns that node.
template <class I, class Fn>
Node* SendUp(Node* node, const char* hookName, Fn&& call) {
  Node* target = FindHandlerUp<I>(node);
  Send<I>(target, hookName, call);
  return target;
}

}  // namespace

PointerState PointerStateFromInput(const Input& input) {
  PointerState state;
  state.present = true;
  state.positionPx = input.mousePosition();
  for (int b = 0; b < kPointerButtonCount; ++b) {
    state.held[b] = input.GetMouseButtonHeld(b);
    state.pressed[b] = input.GetMouseButtonDown(b);
    state.released[b] = input.GetMouseButtonUp(b);
  }
  if (input.touchCount() > 0) {
    const Touch& touch = input.GetTouch(0);
    state.positionPx = touch.position;
    state.pressed[0] = touch.phase == TouchPhase::Began;
    state.released[0] = touch.phase == TouchPhase::Ended;
    state.held[0] = touch.phase != TouchPhase::Ended;
  }
  return state;
}

Node* UIEventSystem::hovered() const { return enter_.get(); }

Graphic* UIEventSystem::Raycast(glm::vec2 screenPointPx) {
  canvasSystem_.GetRootCanvases(canvases_);
  for (size_t i = canvases_.size(); i-- > 0;)
    if (Graphic* g = RaycastNode(canvases_[i]->node(), screenPointPx, false)) return g;
  return nullptr;
}

void UIEventSystem::Process(const PointerState& state) {
  Graphic* hitGraphic = state.present ? Raycast(state.positionPx) : nullptr;
  pointerOverUI_ = hitGraphic != nullptr;
  Node* hit = hitGraphic ? &hitGraphic->node() : nullptr;
  // The UI covers the world: sprites are hit only where no UI target is.
  if (!hit && state.present && canvasSystem_.render())
    if (SpriteRenderer* sprite = RaycastSprites(*canvasSystem_.render(), state.positionPx, Canvas::screenSize()))
      hit = &sprite->node();
  const glm::vec2 delta = hadPointer_ && state.present ? state.positionPx - lastPosition_ : glm::vec2(0.0f);
  hadPointer_ = state.present;
  if (state.present) lastPosition_ = state.positionPx;

  for (int b = 0; b < kPointerButtonCount; ++b) {
    PointerEventData& data = buttons_[b].data;
    data.button = static_cast<PointerButton>(b);
    data.position = lastPosition_;
    data.delta = delta;
    data.hit = hit;
  }
  UpdateHover(hit, buttons_[0].data);

  for (int b = 0; b < kPointerButtonCount; ++b) {
    ButtonState& button = buttons_[b];
    if (state.pressed[b]) Press(button, hit);
    if (button.active && state.held[b]) Drag(button);
    // A press whose release never came (focus lost, pointer gone) ends here too.
    if (button.active && (state.released[b] || !state.held[b])) Release(button, hit);
  }
}

void UIEventSystem::UpdateHover(Node* target, PointerEventData& data) {
  Node* old = enter_.get();
  if (old == target) return;
  // The chains are kept as handles: an exit handler may destroy what comes after it.
  std::array<Handle<Node>, kMaxDepth> exits{};
  size_t exitCount = 0;
  Node* common = nullptr;
  for (Node* a = old; a && !common; a = a->parent())
    for (Node* b = target; b; b = b->parent())
      if (a == b) {
        common = a;
        break;
      }
  for (Node* n = old; n && n != common && exitCount < kMaxDepth; n = n->parent()) exits[exitCount++] = n;
  std::array<Handle<Node>, kMaxDepth> enters{};
  size_t enterCount = 0;
  for (Node* n = target; n && n != common && enterCount < kMaxDepth; n = n->parent()) enters[enterCount++] = n;

  enter_ = target;
  for (size_t i = 0; i < exitCount; ++i)
    Send<IPointerExitHandler>(exits[i].get(), "OnPointerExit", [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  for (size_t i = 0; i < enterCount; ++i)
    Send<IPointerEnterHandler>(enters[i].get(), "OnPointerEnter", [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void UIEventSystem::Press(ButtonState& button, Node* hit) {
  PointerEventData& data = button.data;
  button.active = true;
  data.eligibleForClick = true;
  data.dragging = false;
  data.delta = glm::vec2(0.0f);
  data.pressPosition = data.position;
  data.rawPress = hit;
  data.press = {};
  data.drag = FindHandlerUp<IDragHandler>(hit);
  Node* pressed = SendUp<IPointerDownHandler>(hit, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  if (!pressed) pressed = FindHandlerUp<IPointerClickHandler>(hit);
  data.press = pressed;
}

void UIEventSystem::Drag(ButtonState& button) {
  PointerEventData& data = button.data;
  Node* dragNode = data.drag.get();
  if (!dragNode) return;
  if (!data.dragging && glm::length(data.position - data.pressPosition) >= dragThresholdPx) {
    data.dragging = true;
    Send<IBeginDragHandler>(dragNode, "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    // The drag takes the press over: the pressed node hears its button go up and gets no click.
    if (Node* pressed = data.press.get(); pressed && pressed != dragNode) {
      Send<IPointerUpHandler>(pressed, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
      data.eligibleForClick = false;
      data.press = {};
      data.rawPress = {};
    }
  }
  if (data.dragging && data.delta != glm::vec2(0.0f))
    if (Node* n = data.drag.get()) Send<IDragHandler>(n, "OnDrag", [&](IDragHandler& h) { h.OnDrag(data); });
}

void UIEventSystem::Release(ButtonState& button, Node* hit) {
  PointerEventData& data = button.data;
  button.active = false;
  Node* pressed = data.press.get();
  Send<IPointerUpHandler>(pressed, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  pressed = data.press.get();
  if (pressed && data.eligibleForClick && pressed == FindHandlerUp<IPointerClickHandler>(hit))
    Send<IPointerClickHandler>(pressed, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  if (Node* dragNode = data.drag.get(); dragNode && data.dragging)
    Send<IEndDragHandler>(dragNode, "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  data.press = {};
  data.rawPress = {};
  data.drag = {};
  data.dragging = false;
  data.eligibleForClick = false;
}

}  // namespace engine
