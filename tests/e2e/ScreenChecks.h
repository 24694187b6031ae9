// Checks the screens' window tests share: texts that fit their boxes, and pixels that changed.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Node.h"
#include "engine/platform/Window.h"
#include "engine/render/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "tests/e2e/Screenshot.h"

namespace e2e {

// Every label of the tree that shows text lies inside the window, and its laid-out text
// fits its box (a long line wraps within the width; the lines stay within the height).
inline void ExpectLabelsInside(const engine::Node& root, const engine::Window& window, engine::FontLibrary& fonts,
                               const std::string& shot) {
  std::vector<engine::TextLabel*> labels;
  root.GetComponentsInChildren(labels);
  const glm::ivec2 size = window.drawableSize();
  const float pixelsPerUnit = static_cast<float>(size.y) / 1920.0f;  // the canvases match the reference height
  for (engine::TextLabel* label : labels) {
    if (!label->node().activeInHierarchy() || label->text.empty()) continue;
    const engine::Rect r = engine::AsRect(label->transform())->WorldRect();
    const engine::Node* canvas = &label->node();
    while (canvas->parent() && !canvas->GetComponent<engine::Canvas>()) canvas = canvas->parent();
    const float scale = label->transform().lossyScale().y / canvas->transform().lossyScale().y;
    const glm::vec2 text = label->Layout(fonts, pixelsPerUnit * scale).size;
    EXPECT_LE(text.x, r.width + 2.0f) << shot << ": '" << label->text << "' is wider than its box";
    EXPECT_LE(text.y, r.height * 1.15f + 2.0f) << shot << ": '" << label->text << "' is taller than its box";
    EXPECT_GE(r.x, -1.0f) << shot << ": " << label->node().name() << " leaves the window";
    EXPECT_GE(r.y, -1.0f) << shot << ": " << label->node().name();
    EXPECT_LE(r.xMax(), size.x + 1.0f) << shot << ": " << label->node().name();
    EXPECT_LE(r.yMax(), size.y + 1.0f) << shot << ": " << label->node().name();
  }
}

// The share of a rectangle's pixels that differ clearly between two shots.
inline float ChangedShare(const Picture& a, const Picture& b, const engine::Rect& r) {
  int changed = 0, total = 0;
  for (int y = int(r.y) + 1; y < int(r.yMax()) - 1; ++y)
    for (int x = int(r.x) + 1; x < int(r.xMax()) - 1; ++x) {
      if (x < 0 || y < 0 || x >= a.width || y >= a.height) continue;
      const glm::ivec4 d = glm::abs(glm::ivec4(a.AtWindow(x, y)) - glm::ivec4(b.AtWindow(x, y)));
      changed += d.r + d.g + d.b > 60;
      ++total;
    }
  return total ? static_cast<float>(changed) / static_cast<float>(total) : 0.0f;
}

}  // namespace e2e
