#include "engine/ui/CanvasSystem.h"

#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"

namespace engine {

CanvasSystem::CanvasSystem() = default;

void CanvasSystem::SetScreenSize(glm::ivec2 sizePx) { Canvas::SetScreenSize(sizePx); }

void CanvasSystem::UpdateLayouts() {
  if (render_) Canvas::SetScreenSize(render_->screenSize());
  Canvas::GetRootCanvases(canvases_);
  for (Canvas* canvas : canvases_) canvas->UpdateLayout();
}

void CanvasSystem::PollInput() {
  UpdateLayouts();
  events_.Process(input_ ? PointerStateFromInput(*input_) : PointerState{});
}

void CanvasSystem::Render() {
  UpdateLayouts();
  if (render_) renderer_.Draw(canvases_, render_->screen(), render_->fonts());
}

}  // namespace engine
