// Draws the canvases into the render module's screen batch: canvases from the
// lowest sort order up, each tree parent first and children in sibling order,
// so later elements cover earlier ones. Canvas groups fade what lies below
// them, masks clip it (whatever a mask hides entirely is skipped), and the
// batch merges neighbouring draws of one texture and clip into one command.
#pragma once
#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/ScreenBatch.h"

namespace engine {

class Canvas;
class FontLibrary;
class Node;

class UIRenderer {
 public:
  // `canvases` lowest sort order first; `fonts` may be nullptr (text is then not drawn).
  void Draw(std::span<Canvas* const> canvases, ScreenBatch& batch, FontLibrary* fonts);

 private:
  void DrawNode(Node& node, const glm::mat4& parentWorld, float alpha, const std::optional<glm::vec4>& clip);

  ScreenBatch* batch_ = nullptr;
  FontLibrary* fonts_ = nullptr;
  float canvasScale_ = 1.0f;
  std::vector<ScreenVertex> scratch_;
};

}  // namespace engine
