// One frame's draw list as plain data: the render system fills it from the
// scene, a backend draws it (GL) or keeps it (Null, for headless runs and tests).
// Pointers in it are valid until the next frame is collected.
#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/render/ShaderGlobals.h"

namespace engine {

class Mesh;
class Material;
class Texture;

// CPU-built world geometry (lines, sprites, particles): world positions, drawn unlit, no culling.
struct ColorVertex {
  glm::vec3 position{0.0f};
  glm::vec2 uv{0.0f};
  glm::vec4 color{1.0f};
};

enum class DrawKind { MeshInstances, Dynamic };

struct DrawBatch {
  DrawKind kind = DrawKind::MeshInstances;
  const Mesh* mesh = nullptr;  // MeshInstances only
  uint32_t subMesh = 0;
  const Material* material = nullptr;
  const Texture* texture = nullptr;  // the material's, a sprite's, or white
  uint32_t first = 0;                // first instance in RenderFrame::instances, or first vertex in vertices
  uint32_t count = 0;                // instances, or vertices (a triangle list)
};

struct LightData {
  glm::vec3 direction{0.3f, -0.8f, 0.5f};  // the way the light travels
  glm::vec3 color{0.0f};
  glm::vec3 ambient{1.0f};                  // no light in the scene: everything at full colour
};

struct CameraPass {
  const Camera* camera = nullptr;
  const RenderTexture* target = nullptr;  // nullptr: the screen
  glm::ivec4 viewport{0};                  // x, y, width, height in target pixels
  CameraClear clear = CameraClear::Color;
  glm::vec4 clearColor{0.0f};
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec3 cameraPosition{0.0f};
  uint32_t firstBatch = 0;
  uint32_t opaqueCount = 0;       // opaque batches come first, nearest first
  uint32_t transparentCount = 0;  // then transparent ones, farthest first
  LightData light;                // the camera's own light, else the frame's
};

struct RenderFrame {
  glm::ivec2 screenSize{0};
  LightData light;
  CurveParams curve;
  std::vector<CameraPass> passes;  // in draw order
  std::vector<DrawBatch> batches;
  std::vector<glm::mat4> instances;
  std::vector<glm::mat3> normals;  // per instance: the inverse transpose of its world matrix, for lighting
  std::vector<ColorVertex> vertices;
  uint32_t visibleCount = 0;  // renderer draws (sub-meshes, sprites, lines, particle systems) after culling

  void Clear() {
    passes.clear();
    batches.clear();
    instances.clear();
    normals.clear();
    vertices.clear();
    visibleCount = 0;
  }
};

// Whether pass `index` only clears depth for nothing: it draws nothing of its own, and no later
// pass on its target draws over that depth without clearing it first (the UI camera's pass after
// the run's). A backend may skip such a clear: the screen batch is drawn without depth, and each
// clear costs a full pass over the pixels in a software rasteriser.
inline bool ClearsDepthForNothing(const RenderFrame& frame, size_t index) {
  const CameraPass& pass = frame.passes[index];
  if (pass.clear != CameraClear::DepthOnly || pass.opaqueCount + pass.transparentCount > 0) return false;
  for (size_t later = index + 1; later < frame.passes.size(); ++later) {
    const CameraPass& next = frame.passes[later];
    if (next.target == pass.target && next.clear == CameraClear::Nothing && next.opaqueCount + next.transparentCount > 0)
      return false;
  }
  return true;
}

}  // namespace engine
