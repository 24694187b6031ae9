// An engine with the input, canvas and null render systems wired as the runtime wires
// them, for tests that drive the pointer (and typed text) through the input service.
#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasSystem.h"

namespace testsupport {

struct PointerWorld {
  explicit PointerWorld(glm::ivec2 screenPx = {1080, 1920}) {
    engine.AddSystem(&inputSystem);
    canvases.SetInput(&input);
    engine.AddSystem(&canvases);
    render = engine::RenderSystem::Create(engine, engine::BackendKind::Null);
    render->SetScreenSize(screenPx);
    canvases.SetRenderSystem(render.get());
  }

  engine::Engine engine;
  engine::Input input;
  engine::InputSystem inputSystem{input, engine.time()};
  engine::CanvasSystem canvases;
  std::unique_ptr<engine::RenderSystem> render;
};

}  // namespace testsupport
