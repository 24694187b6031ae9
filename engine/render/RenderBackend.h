// What draws a collected frame. GL draws it into the window's context; Null
// draws nothing and leaves the frame as data for headless runs and tests.
#pragma once
#include <memory>

namespace engine {

struct RenderFrame;
class ScreenBatch;

enum class BackendKind { Null, GL };

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual BackendKind kind() const = 0;
  // Draws the camera passes, then the screen batch over them.
  virtual void Draw(const RenderFrame& frame, const ScreenBatch& screen) = 0;
  // Waits until the GPU has finished (benchmarks).
  virtual void Finish() {}
};

std::unique_ptr<RenderBackend> MakeNullBackend();
// Needs a current GL 3.3 core context. On failure: nullptr and one "RENDER:" log line.
std::unique_ptr<RenderBackend> MakeGlBackend();

}  // namespace engine
