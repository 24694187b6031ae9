/*
 * Finds the sprite under a screen point by casting a ray through each on-screen camera and testing
 * it against every listed sprite the camera sees. Each hit gets a key that mirrors the draw order,
 * and the greatest key wins.
 */
#include "engine/render/SpriteRaycast.h"

#include <tuple>

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

// Where the ray meets the sprite's quad, as a distance along the ray; false when it misses.
bool HitsQuad(const SpriteRenderer& sprite, const CameraRay& ray, float& along) {
  const glm::vec2 size = sprite.Size();
  // Size is also zero without a sprite, so this return protects the pivot read below.
  if (size.x <= 0.0f || size.y <= 0.0f) return false;
  const glm::mat4 toLocal = sprite.transform().worldToLocalMatrix();
  const glm::vec3 origin(toLocal * glm::vec4(ray.origin, 1.0f));
  const glm::vec3 direction(toLocal * glm::vec4(ray.direction, 0.0f));
  if (glm::abs(direction.z) < 1e-8f) return false;
  // The quad lies in the local plane z = 0. The local direction is not normalised, so t is the
  // same distance parameter as on the world ray and the caller can use it there.
  const float t = -origin.z / direction.z;
  if (t < 0.0f) return false;
  const glm::vec2 p = glm::vec2(origin + direction * t);
  // The pivot sits at the local origin: size (2, 1) with pivot (0.5, 0.5) spans (-1, -0.5) to (1,
  // 0.5).
  const glm::vec2 lo = -sprite.sprite->pivot * size, hi = lo + size;
  if (p.x < lo.x || p.y < lo.y || p.x > hi.x || p.y > hi.y) return false;
  along = t;
  return true;
}

}  // namespace

SpriteRenderer* RaycastSprites(const RenderSystem& render, glm::vec2 screenPointPx, glm::ivec2 screenSize) {
  const auto& sprites = render.lists().sprites.items();
  if (sprites.empty()) return nullptr;
  SpriteRenderer* best = nullptr;
  // What draws last is on top: camera depth, camera creation, material order, sorting order, nearness.
  std::tuple<float, uint64_t, int, int, float> bestKey{};
  for (const Camera* camera : render.lists().cameras.items()) {
    if (camera->targetTexture) continue;  // draws into a texture, not where the pointer is
    const glm::vec4 r = camera->viewportRect;
    const glm::vec2 origin = glm::vec2(screenSize) * glm::vec2(r.x, r.y);
    const glm::vec2 extent = glm::vec2(camera->TargetSize(screenSize));
    // From here the point is relative to the camera's viewport: on an 800 pixel wide screen with
    // r.x = 0.5, x = 500 becomes 100.
    const glm::vec2 pixel = screenPointPx - origin;
    if (pixel.x < 0.0f || pixel.y < 0.0f || pixel.x > extent.x || pixel.y > extent.y) continue;
    const CameraRay ray = camera->ScreenPointToRay(pixel, screenSize);
    const glm::vec3 eye = camera->transform().position();
    const glm::vec3 forward = camera->transform().forward();
    for (SpriteRenderer* s : sprites) {
      if (!s->sprite || !camera->Sees(s->node().layer())) continue;
      float along = 0.0f;
      if (!HitsQuad(*s, ray, along)) continue;
      const glm::vec3 hit = ray.origin + ray.direction * along;
      // Clipping uses the depth of the hit point, while the sort distance below uses the sprite's
      // own position.
      if (glm::dot(hit - eye, forward) < camera->nearClip || glm::dot(hit - eye, forward) > camera->farClip) continue;
      const Material& m = s->material ? *s->material : *Material::DefaultTransparent();
      const float distance = glm::dot(s->transform().position() - eye, forward);
      const std::tuple<float, uint64_t, int, int, float> key{camera->depth, camera->serial(), m.renderOrder, s->sortingOrder, -distance};
      // Without the check on best, the zero-filled starting key would beat a camera of negative
      // depth. On equal keys the sprite found first stays.
      if (!best || key > bestKey) {
        best = s;
        bestKey = key;
      }
    }
  }
  return best;
}

}  // namespace engine
