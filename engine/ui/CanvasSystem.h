// The UI's hook into the frame. In the input poll it places every root canvas
// over the screen, runs the layout groups and turns the pointer into UI events;
// in the render phase it lays out again (for what the frame's updates changed)
// and draws the canvases into the render system's screen batch.
//
// Set-up (the app, or a test); add it after the input system and before the
// render system, since both hooks must run before theirs in the same phase:
//   engine::CanvasSystem canvases;
//   canvases.SetInput(&input);
//   engine.AddSystem(&canvases);
//   auto render = engine::RenderSystem::Create(engine, kind, window);
//   canvases.SetRenderSystem(render.get());
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIRenderer.h"

namespace engine {

class Canvas;
class Input;
class RenderSystem;

class CanvasSystem final : public EngineSystem {
 public:
  // Registers the UI's content types (RegisterUIContent) on first use.
  CanvasSystem();

  // Where pointer input comes from; without one the pointer is absent.
  void SetInput(const Input* input) { input_ = input; }
  // Where the UI is drawn and the screen size it covers; without one nothing is drawn
  // and the size given to SetScreenSize holds.
  void SetRenderSystem(RenderSystem* render) { render_ = render; }
  void SetScreenSize(glm::ivec2 sizePx);

  UIEventSystem& events() { return events_; }
  // Whether the pointer was over any UI element this frame; allocates nothing.
  bool IsPointerOverUI() const { return events_.IsPointerOverUI(); }

  const RenderSystem* render() const { return render_; }

  // Places the canvases and runs their layouts now (the frame does it twice on its own).
  void UpdateLayouts();
  // Brings the placement and layouts of every enabled root canvas up to date now,
  // at the screen size last set.
  void ForceUpdateCanvases();
  // Enabled root canvases of its engine, lowest sort order first (ties: the one enabled
  // first), into `out`; allocates nothing once `out` has grown.
  void GetRootCanvases(std::vector<Canvas*>& out) const;

  void Added() override;
  void PollInput() override;
  void Render() override;

 private:
  friend class Canvas;
  void Join(Canvas* canvas);
  void Leave(Canvas* canvas);

  const Input* input_ = nullptr;
  RenderSystem* render_ = nullptr;
  std::vector<Canvas*> enabled_;  // the enabled canvases of its engine, in the order they were enabled
  UIEventSystem events_;
  UIRenderer renderer_;
  std::vector<Canvas*> canvases_;
};

}  // namespace engine
