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

  // Places the canvases and runs their layouts now (the frame does it twice on its own).
  void UpdateLayouts();

  void PollInput() override;
  void Render() override;

 private:
  const Input* input_ = nullptr;
  RenderSystem* render_ = nullptr;
  UIEventSystem events_;
  UIRenderer renderer_;
  std::vector<Canvas*> canvases_;
};

}  // namespace engine
