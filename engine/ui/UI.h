// The UI module, as one include and its manual.
//
// Trees. A root node with a Canvas (and usually a CanvasScaler: reference resolution
// 1080 x 1920, matchWidthOrHeight) covers the screen; its descendants carry
// RectTransforms (anchors, pivot, anchored position, size delta, offsets) and UI
// components. Drawing and hit testing go from the lowest canvas sort order up, parent
// before children, children in sibling order (Node::SetAsFirstSibling / SetAsLastSibling).
// Under a canvas, world units are window pixels, so a UI element's position is its
// screen point (ScreenPointToLocalPoint, RectangleContainsScreenPoint).
//
// Components.
//   CanvasGroup       alpha, interactable, blocksRaycasts, ignoreParentGroups for a subtree
//   Image             sprite or colour: Simple, Sliced, Tiled, Filled (fillMethod, fillOrigin,
//                     fillAmount, fillClockwise), pixelsPerUnitMultiplier
//   RawImage          a whole texture (a camera's render texture), uvRect
//   TextLabel         text, fontSize, alignment, wrap, <color=#RRGGBB> tags, <sprite=N> inline sprites
//   MeshEffect        base of components that rewrite an image's triangle list (ModifyMesh)
//   Button            onClick; Selectable states tint targetGraphic (OnSelect / OnDeselect for focus)
//   Toggle, ToggleGroup   isOn, SetIsOn / SetIsOnWithoutNotify, onValueChanged; exclusive groups
//   Slider            value between minValue and maxValue, fillRect, handleRect, onValueChanged
//   ScrollRect        content dragged in a viewport; normalized positions; onValueChanged
//   RectMask          clips drawing and hit testing below it to its rectangle
//   Horizontal/Vertical/GridLayoutGroup, ContentSizeFitter   simple layouts, run each frame
//
// Events. Components receive pointer events by implementing IPointerDownHandler,
// IPointerUpHandler, IPointerClickHandler (with the button id), IPointerEnterHandler,
// IPointerExitHandler, IBeginDragHandler, IDragHandler, IEndDragHandler (PointerEvents.h).
// UIEventSystem turns a PointerState per frame into those events; IsPointerOverUI answers
// without allocating.
// Widget notices (onClick, onValueChanged) are engine::Signal: a panel adds its listener
// with itself as the owner, so a destroyed panel is never called.
//
// Frame. CanvasSystem (an EngineSystem) places the canvases, runs layouts and events in the
// input poll, and draws into the render system's screen batch in the render phase
// (UIRenderer). CanvasSystem::ForceUpdateCanvases brings layouts up to date at any time.
// Content: RegisterUIContent (UIContent.h) gives templates the "rect" member and the fields.
#pragma once
#include "engine/core/Signal.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageMesh.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIContent.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIGeometry.h"
#include "engine/ui/UIRenderer.h"
