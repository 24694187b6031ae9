#include "engine/render/RenderRegistry.h"

namespace engine::detail {
namespace {
std::vector<uint64_t> releasedMeshes;
std::vector<uint64_t> releasedTextures;
bool tracking = false;
}  // namespace

RenderRegistry& Registry() {
  static RenderRegistry registry;
  return registry;
}

void SetGpuTracking(bool on) {
  tracking = on;
  if (!on) {
    releasedMeshes.clear();
    releasedTextures.clear();
  }
}
void ReleaseGpuMesh(uint64_t uid) {
  if (tracking) releasedMeshes.push_back(uid);
}
void ReleaseGpuTexture(uint64_t uid) {
  if (tracking) releasedTextures.push_back(uid);
}
std::vector<uint64_t>& ReleasedMeshes() { return releasedMeshes; }
std::vector<uint64_t>& ReleasedTextures() { return releasedTextures; }

}  // namespace engine::detail
