// A canvas over a 1080 x 1920 screen (scale 1, so canvas units are pixels) and
// helpers to put rectangles on it, for the UI tests.
#pragma once
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

// Window pixels of a point given from the screen's centre.
inline glm::vec2 Screen(float x, float y) { return {540.0f + x, 960.0f + y}; }

class UIScene : public ::testing::Test {
 public:
  void SetUp() override {
    engine::Canvas::SetScreenSize({1080, 1920});
    engine.AddSystem(&canvasSystem);
    canvas = Canvas("Canvas", 0);
  }

  engine::Canvas* Canvas(const std::string& name, int sortOrder) {
    engine::Node* node = engine.activeScene().CreateNode(name);
    auto* c = node->AddComponent<engine::Canvas>();
    c->sortOrder = sortOrder;
    c->UpdateLayout();
    return c;
  }

  // A child rectangle with centre anchors: `center` from the parent's pivot, `size` in canvas units.
  engine::Node* Panel(engine::Node* parent, const std::string& name, glm::vec2 center, glm::vec2 size) {
    engine::Node* node = parent->CreateChild(name);
    engine::RectTransform& rt = engine::EnsureRectTransform(*node);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(center);
    return node;
  }
  engine::Node* Panel(const std::string& name, glm::vec2 center, glm::vec2 size) { return Panel(&canvas->node(), name, center, size); }

  static engine::RectTransform& RT(engine::Node* node) { return static_cast<engine::RectTransform&>(node->transform()); }

  static engine::PointerState Pointer(glm::vec2 position, bool held = false) {
    engine::PointerState s;
    s.present = true;
    s.positionPx = position;
    s.held[0] = held;
    return s;
  }
  static engine::PointerState Press(glm::vec2 position, engine::PointerButton button = engine::PointerButton::Left) {
    engine::PointerState s = Pointer(position);
    s.held[static_cast<int>(button)] = true;
    s.pressed[static_cast<int>(button)] = true;
    return s;
  }
  static engine::PointerState Release(glm::vec2 position, engine::PointerButton button = engine::PointerButton::Left) {
    engine::PointerState s = Pointer(position);
    s.released[static_cast<int>(button)] = true;
    return s;
  }

  engine::Engine engine;
  engine::CanvasSystem canvasSystem;  // lists the canvases; the tests drive events and drawing themselves
  engine::Canvas* canvas = nullptr;
};

}  // namespace uitest
