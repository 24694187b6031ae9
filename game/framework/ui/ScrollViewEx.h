// Scrolling a vertical list so that one of its elements comes into view.
#pragma once

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace game {

struct ScrollViewEx {
  // Brings every canvas's layout up to date, then, for a vertical-only scroll view,
  // moves the content just far enough that `element` (a rectangle inside it) shows.
  static void ScrollTo(engine::ScrollRect& scrollView, engine::RectTransform& element);
};

}  // namespace game
