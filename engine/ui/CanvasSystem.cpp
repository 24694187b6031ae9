/*
 * Keeps the list of enabled canvases and updates them twice a frame: before pointer events are
 * processed, so hits use current rectangles, and again before drawing. Canvases join and leave as
 * they are enabled and disabled. Each update refills canvases_ with the sorted roots, which Render
 * then draws.
 */
#include "engine/ui/CanvasSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"

namespace engine {

CanvasSystem::CanvasSystem() : events_(*this) {}

void CanvasSystem::Added() {
  enabled_.clear();  // what it listed for another engine is not this one's
  // Picks up canvases that were enabled before this system was added.
  engine()->ForEachEnabled([this](Component& c) {
    if (auto* canvas = dynamic_cast<Canvas*>(&c)) Join(canvas);
  });
}

void CanvasSystem::Join(Canvas* canvas) {
  // Ignores a canvas already listed, so joining twice does not lay it out twice.
  if (std::find(enabled_.begin(), enabled_.end(), canvas) == enabled_.end()) enabled_.push_back(canvas);
}

void CanvasSystem::Leave(Canvas* canvas) { std::erase(enabled_, canvas); }

void CanvasSystem::ForceUpdateCanvases() {
  for (size_t i = 0; i < enabled_.size(); ++i) enabled_[i]->UpdateLayout();
}

void CanvasSystem::GetRootCanvases(std::vector<Canvas*>& out) const {
  out.clear();
  for (Canvas* c : enabled_)
    if (c->isRootCanvas()) out.push_back(c);
  // Insertion sort: stable, and it allocates nothing.
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && out[j - 1]->sortOrder > out[j]->sortOrder; --j) std::swap(out[j - 1], out[j]);
}

void CanvasSystem::SetScreenSize(glm::ivec2 sizePx) { Canvas::SetScreenSize(sizePx); }

void CanvasSystem::UpdateLayouts() {
  // The render system's size replaces one set by hand.
  if (render_) Canvas::SetScreenSize(render_->screenSize());
  GetRootCanvases(canvases_);
  for (Canvas* canvas : canvases_) canvas->UpdateLayout();
}

void CanvasSystem::PollInput() {
  UpdateLayouts();
  // Without input, a default pointer state is still processed.
  events_.Process(input_ ? PointerStateFromInput(*input_) : PointerState{});
}

void CanvasSystem::Render() {
  UpdateLayouts();
  if (render_) renderer_.Draw(canvases_, render_->screen(), render_->fonts());
}

}  // namespace engine
