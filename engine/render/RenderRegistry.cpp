/*
 * Queues the uid and slot of freed meshes and textures in two shared lists, handed out by
 * reference for the caller to drain.
 */
#include "engine/render/RenderRegistry.h"

namespace engine::detail {
namespace {
std::vector<GpuRelease> releasedMeshes;
std::vector<GpuRelease> releasedTextures;
bool tracking = false;
}  // namespace

void SetGpuTracking(bool on) {
  tracking = on;
  if (!on) {
    releasedMeshes.clear();
    releasedTextures.clear();
  }
}
void ReleaseGpuMesh(GpuRelease freed) {
  // Slot 0 is skipped, as is everything while tracking is off.
  if (tracking && freed.slot) releasedMeshes.push_back(freed);
}
void ReleaseGpuTexture(GpuRelease freed) {
  if (tracking && freed.slot) releasedTextures.push_back(freed);
}
std::vector<GpuRelease>& ReleasedMeshes() { return releasedMeshes; }
std::vector<GpuRelease>& ReleasedTextures() { return releasedTextures; }

}  // namespace engine::detail
