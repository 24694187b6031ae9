// The render module's hook into the frame. In the animate phase it advances
// every particle system; in the render phase it collects, per camera (lowest
// depth first), the visible renderers of the cameras' layers, sorts them (opaque
// by material and mesh so that equal pairs become one instanced batch, those
// batches nearest first so that the rasteriser skips hidden pixels, then
// transparent ones farthest first), builds lines, sprites and particles, and
// hands the frame and the 2D screen batch to its backend. Steady frames allocate nothing.
//
// Set-up (the app, or a test):
//   auto render = RenderSystem::Create(engine, BackendKind::GL, window.get());
//   ... engine.Step(dt) now renders; the UI fills render->screen() before the render phase.
#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/ScreenBatch.h"
#include "engine/render/Text.h"

namespace engine {

class Window;
class MeshRenderer;

class RenderSystem final : public EngineSystem {
 public:
  // Makes the render system and adds it to the engine. GL needs the open window (its context
  // current); without one, or when GL fails, it logs one "RENDER:" line and uses Null.
  static std::unique_ptr<RenderSystem> Create(Engine& engine, BackendKind kind, Window* window = nullptr);
  // The same over a backend of the caller's (tests).
  static std::unique_ptr<RenderSystem> Create(Engine& engine, std::unique_ptr<RenderBackend> backend);
  // Removes itself from the engine.
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  void Added() override;
  void Animate(float dtSec) override;
  void Render() override;

  BackendKind backendKind() const { return backend_->kind(); }
  // The 2D batch drawn over the cameras this frame; emptied after each render.
  ScreenBatch& screen() { return screen_; }
  // The 2D batch drawn over the screen batch this frame (overlay labels, over every canvas,
  // whenever they are filled); emptied after each render.
  ScreenBatch& overlay() { return overlay_; }
  // The text renderer; nullptr when the font could not be opened (logged once).
  FontLibrary* fonts() { return fonts_.get(); }
  // The last collected frame (the draw list the Null backend keeps).
  const RenderFrame& frame() const { return frame_; }

  // The screen size without a window (headless); with one, its drawable size is used.
  void SetScreenSize(glm::ivec2 size) { screenSize_ = glm::max(size, glm::ivec2(1)); }
  glm::ivec2 screenSize() const;
  // The enabled render components of its engine (the render module's own use).
  const detail::RenderRegistry& lists() const { return lists_; }
  // Waits for the GPU to finish the frame (benchmarks).
  void Finish() { backend_->Finish(); }

 private:
  struct Renderable {
    const MeshRenderer* renderer;
    glm::mat4 world;
    glm::mat3 normal;  // once per drawn renderer, not per vertex on the GPU
    bool hasNormal;
    glm::vec3 center;  // the bounding sphere in world space
    float radius;
    int layer;
  };
  struct OpaqueItem {
    uint64_t materialUid;
    uint64_t meshUid;
    uint32_t subMesh;
    float distance;  // along the camera's view
    uint32_t renderable;
  };
  struct OpaqueRun {
    float nearest;
    uint32_t batch;
  };
  enum class TransparentSource { Mesh, Sprite, Line, Particles };
  struct TransparentItem {
    int renderOrder;
    int sortingOrder;
    float distance;
    TransparentSource source;
    const void* component;
    uint32_t renderable;
    uint32_t subMesh;
  };

  RenderSystem(Engine& engine, std::unique_ptr<RenderBackend> backend, Window* window);
  void CollectRenderables();
  void CollectPass(const Camera& camera, glm::ivec2 screenSize);
  void PushInstance(Renderable& r);
  void EmitTransparent(const TransparentItem& item, const CameraPass& pass);
  friend detail::RenderRegistry* detail::ListsOf(const Component& component);

  Engine& engine_;
  std::unique_ptr<RenderBackend> backend_;
  Window* window_;
  std::unique_ptr<FontLibrary> fonts_;
  glm::ivec2 screenSize_{540, 960};
  RenderFrame frame_;
  ScreenBatch screen_;
  ScreenBatch overlay_;
  detail::RenderRegistry lists_;  // the enabled render components of this engine
  // Scratch, kept between frames.
  std::vector<const Camera*> cameras_;
  std::vector<Renderable> renderables_;
  std::vector<OpaqueItem> opaque_;
  std::vector<OpaqueRun> opaqueRuns_;
  std::vector<DrawBatch> opaqueBatches_;
  std::vector<TransparentItem> transparent_;
};

}  // namespace engine
