/*
 * Supplies a backend whose Draw ignores both arguments, so rendering code can run without a window
 * or graphics context.
 */
#include "engine/render/RenderBackend.h"

namespace engine {
namespace {

class NullBackend final : public RenderBackend {
 public:
  BackendKind kind() const override { return BackendKind::Null; }
  void Draw(const RenderFrame&, const ScreenBatch&) override {}
};

}  // namespace

std::unique_ptr<RenderBackend> MakeNullBackend() { return std::make_unique<NullBackend>(); }

}  // namespace engine
