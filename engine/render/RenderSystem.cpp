/*
 * Turns the enabled render components of one engine into a RenderFrame and hands it to the backend
 * together with the 2D batch. Render first gathers the mesh renderers' world matrices and bounding
 * spheres, which the cameras share, then runs CollectPass for the cameras in depth order. A pass
 * culls, sorts and appends to the frame's common batch, instance and vertex arrays. Batches refer
 * to those arrays by index, so a batch and its instances or vertices must be appended in step. The
 * scratch vectors hold one pass at a time and are refilled by the next.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderContent.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

using Planes = std::array<glm::vec4, 6>;

// The six frustum planes of a view-projection matrix, in world space, pointing inwards.
Planes FrustumPlanes(const glm::mat4& m) {
  // glm indexes by column first, so a row is gathered across the four columns. A point is in view
  // when x, y and z lie between -w and w in clip space: x >= -w becomes dot(row3 + row0, p) >= 0,
  // and the other planes follow in the same way.
  const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  Planes planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
  // Unit normals turn the plane equation into a distance in world units, which SphereVisible
  // compares with a radius. The lower limit avoids a division by zero.
  for (glm::vec4& p : planes) p /= glm::max(glm::length(glm::vec3(p)), 1e-6f);
  return planes;
}

bool SphereVisible(const Planes& planes, const glm::vec3& center, float radius) {
  for (const glm::vec4& p : planes)
    if (glm::dot(glm::vec3(p), center) + p.w < -radius) return false;
  return true;
}

LightData LightOf(const DirectionalLight& light) {
  return LightData{light.Direction(), light.color * light.intensity, light.ambientColor};
}

// The longest axis decides, so that a bounding sphere still covers an unevenly scaled mesh: axis
// scales of 1, 3 and 2 give 3.
float MaxScale(const glm::mat4& m) {
  return glm::max(glm::length(glm::vec3(m[0])), glm::max(glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))));
}

const Texture* TextureOf(const Material& material) {
  return material.texture ? material.texture.get() : Texture::White().get();
}

// Appends six vertices as triangles 0-1-2 and 0-2-3, which share the diagonal from corner 0 to
// corner 2. The corners must therefore run around the edge in order.
void PushQuad(std::vector<ColorVertex>& out, const glm::vec3 (&corners)[4], const glm::vec2 (&uvs)[4], const glm::vec4 (&colors)[4]) {
  for (int i : {0, 1, 2, 0, 2, 3}) out.push_back({corners[i], uvs[i], colors[i]});
}

}  // namespace

std::unique_ptr<RenderSystem> RenderSystem::Create(Engine& engine, BackendKind kind, Window* window) {
  std::unique_ptr<RenderBackend> backend;
  if (kind == BackendKind::GL) {
    if (!window)
      LogError("RENDER: the GL backend needs an open window; drawing nothing");
    else
      backend = MakeGlBackend();
  }
  // Covers the Null kind, a missing window and a GL backend that came back null.
  if (!backend) backend = MakeNullBackend();
  std::unique_ptr<RenderSystem> system(new RenderSystem(engine, std::move(backend), window));
  // The engine is handed a bare pointer; the caller owns the system, and the destructor takes it
  // out of the engine.
  engine.AddSystem(system.get());
  return system;
}

std::unique_ptr<RenderSystem> RenderSystem::Create(Engine& engine, std::unique_ptr<RenderBackend> backend) {
  std::unique_ptr<RenderSystem> system(new RenderSystem(engine, std::move(backend), nullptr));
  engine.AddSystem(system.get());
  return system;
}

RenderSystem::RenderSystem(Engine& engine, std::unique_ptr<RenderBackend> backend, Window* window)
    : engine_(engine), backend_(std::move(backend)), window_(window), fonts_(FontLibrary::Open()) {}

// Clearing a list also resets its components' slots. With a stale slot, Add would take a component
// as already listed and a later render system would miss it.
RenderSystem::~RenderSystem() {
  engine_.RemoveSystem(this);
  // Its components outlive it: they must not point into lists that are gone.
  lists_.meshRenderers.Clear();
  lists_.cameras.Clear();
  lists_.lights.Clear();
  lists_.lines.Clear();
  lists_.sprites.Clear();
  lists_.particles.Clear();
}

// Both sources are at least 1 by 1: the drawable size is limited here, the stored one in
// SetScreenSize. A window reporting 0 by 0 gives 1 by 1.
glm::ivec2 RenderSystem::screenSize() const { return window_ ? glm::max(window_->drawableSize(), glm::ivec2(1)) : screenSize_; }

detail::RenderRegistry* detail::ListsOf(const Component& component) {
  RenderSystem* render = component.engine().Get<RenderSystem>();
  return render ? &render->lists_ : nullptr;
}

void RenderSystem::Added() {
  if (engine() != &engine_) return;
  // Picks up components that were enabled before this system joined. Add ignores one that is
  // already listed, so a repeated call adds no duplicates.
  engine_.ForEachEnabled([this](Component& c) {
    if (auto* x = dynamic_cast<MeshRenderer*>(&c)) lists_.meshRenderers.Add(x);
    else if (auto* x = dynamic_cast<Camera*>(&c)) lists_.cameras.Add(x);
    else if (auto* x = dynamic_cast<DirectionalLight*>(&c)) lists_.lights.Add(x);
    else if (auto* x = dynamic_cast<LineRenderer*>(&c)) lists_.lines.Add(x);
    else if (auto* x = dynamic_cast<SpriteRenderer*>(&c)) lists_.sprites.Add(x);
    else if (auto* x = dynamic_cast<ParticleSystem*>(&c)) lists_.particles.Add(x);
  });
}

// Runs once per frame, not once per camera. Simulate must not enable or disable a particle system,
// as that would change the list being walked.
void RenderSystem::Animate(float dtSec) {
  for (ParticleSystem* ps : lists_.particles.items())
    ps->Simulate(dtSec);
}

void RenderSystem::Render() {
  frame_.Clear();
  const glm::ivec2 size = screenSize();
  frame_.screenSize = size;

  // The lowest serial wins, because swap-removal shuffles the list and its order would make the
  // choice jump. Of serials 7, 3 and 5, the light with 3 is used.
  const DirectionalLight* light = nullptr;
  for (const DirectionalLight* l : lists_.lights.items())
    if (!l->cameraOnly && (!light || l->serial() < light->serial())) light = l;
  frame_.light = light ? LightOf(*light) : LightData{};
  frame_.curve = CurrentCurveParams();

  CollectRenderables();
  cameras_.clear();
  for (const Camera* c : lists_.cameras.items())
    cameras_.push_back(c);
  // List order can change and std::sort is not stable, so equal depths fall back to the serial to
  // keep the draw order steady.
  std::sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) {
    return a->depth != b->depth ? a->depth < b->depth : a->serial() < b->serial();
  });
  for (const Camera* camera : cameras_) CollectPass(*camera, size);

  // Appending this late puts the overlay after everything in the screen batch, whichever of the
  // two was filled first.
  screen_.Append(overlay_);
  backend_->Draw(frame_, screen_);
  screen_.Clear();
  overlay_.Clear();
}

// Does the camera-independent work once per frame. The normal matrix stays a placeholder until
// PushInstance, so a renderer that no camera sees costs no inverse.
void RenderSystem::CollectRenderables() {
  renderables_.clear();
  for (const MeshRenderer* r : lists_.meshRenderers.items()) {
    if (!r->mesh || r->mesh->indices.empty()) continue;
    const glm::mat4 world = r->transform().localToWorldMatrix();
    // The sphere's radius is half the box diagonal times the largest scale: a size of (2, 2, 1)
    // has diagonal 3, and scale 2 makes the radius 3.
    const MeshBounds& b = r->mesh->bounds();
    renderables_.push_back({r, world, glm::mat3(1.0f), false, glm::vec3(world * glm::vec4(b.Center(), 1.0f)),
                            glm::length(b.Size()) * 0.5f * MaxScale(world), r->node().layer()});
  }
}

// Needs renderables_, the frame's light and its curve to be set already. Opaque batches go in from
// firstBatch on and transparent ones right after, so the two counts are enough to find both
// ranges.
void RenderSystem::CollectPass(const Camera& camera, glm::ivec2 screenSize) {
  CameraPass pass;
  pass.camera = &camera;
  pass.target = camera.targetTexture.get();
  const glm::ivec2 full = pass.target ? glm::ivec2(pass.target->width(), pass.target->height()) : screenSize;
  const glm::vec4 r = camera.viewportRect;
  // The offset is a fraction of the target, cut to whole pixels: x = 0.5 on a target 540 wide
  // starts at pixel 270.
  pass.viewport = glm::ivec4(glm::ivec2(glm::vec2(full) * glm::vec2(r.x, r.y)), camera.TargetSize(screenSize));
  pass.clear = camera.clearFlags;
  pass.clearColor = camera.backgroundColor;
  const DirectionalLight* own = camera.light.get();
  // The camera's own light counts only while it is active and enabled. It may be a cameraOnly
  // light, which the choice of the frame's light passes over.
  pass.light = own && own->isActiveAndEnabled() ? LightOf(*own) : frame_.light;
  pass.view = camera.ViewMatrix();
  pass.projection = camera.ProjectionMatrix(float(pass.viewport.z) / float(pass.viewport.w));
  pass.cameraPosition = camera.transform().position();
  const glm::vec3 forward = camera.transform().forward();
  const Planes planes = FrustumPlanes(pass.projection * pass.view);
  const glm::vec3 eye = pass.cameraPosition;
  // Centres are bent before the frustum test and the distance, so culling and sorting use the
  // curved position. Radii and instance matrices stay unbent.
  auto bent = [&](const glm::vec3& p) { return BendWorldPoint(p, eye, frame_.curve); };

  opaque_.clear();
  transparent_.clear();
  for (uint32_t i = 0; i < renderables_.size(); ++i) {
    const Renderable& item = renderables_[i];
    if (!camera.Sees(item.layer)) continue;
    const glm::vec3 center = bent(item.center);
    if (!SphereVisible(planes, center, item.radius)) continue;
    const Mesh& mesh = *item.renderer->mesh;
    // Sub-meshes are culled together but sorted apart, since their materials can differ: one
    // renderer may add both opaque and transparent items.
    for (uint32_t sub = 0; sub < mesh.subMeshCount(); ++sub) {
      if (mesh.GetSubMesh(sub).indexCount == 0) continue;
      const Material& m = item.renderer->MaterialFor(sub);
      // Distance is measured along the view direction, not straight to the eye: with forward (0,
      // 0, 1), an offset of (3, 0, 4) counts as 4, not 5.
      if (m.transparent())
        transparent_.push_back({m.renderOrder, 0, glm::dot(center - eye, forward), TransparentSource::Mesh, item.renderer, i, sub});
      else
        opaque_.push_back({m.uid(), mesh.uid(), sub, glm::dot(center - eye, forward), i});
    }
  }
  for (const SpriteRenderer* s : lists_.sprites.items()) {
    if (!s->sprite || !camera.Sees(s->node().layer())) continue;
    const glm::vec3 center = bent(s->transform().position());
    // The full diagonal rather than half of it, because the pivot may sit at a corner: a 3 by 4
    // sprite then reaches 5 units from its position.
    const float radius = glm::length(s->Size()) * MaxScale(s->transform().localToWorldMatrix());
    if (!SphereVisible(planes, center, radius)) continue;
    const Material& m = s->material ? *s->material : *Material::DefaultTransparent();
    transparent_.push_back({m.renderOrder, s->sortingOrder, glm::dot(center - eye, forward), TransparentSource::Sprite, s, 0, 0});
  }
  for (const LineRenderer* l : lists_.lines.items()) {
    // A single point makes no segment, and EmitTransparent divides by the point count minus one.
    // Lines are not tested against the frustum.
    if (l->positionCount() < 2 || !camera.Sees(l->node().layer())) continue;
    const Material& m = l->material ? *l->material : *Material::DefaultTransparent();
    const glm::vec3 first = l->useWorldSpace ? l->positions.front() : l->transform().TransformPoint(l->positions.front());
    transparent_.push_back({m.renderOrder, 0, glm::dot(bent(first) - eye, forward), TransparentSource::Line, l, 0, 0});
  }
  for (const ParticleSystem* p : lists_.particles.items()) {
    // The system is sorted as one item by its transform's position, even when its particles live
    // in world space, and is not tested against the frustum.
    if (p->particleCount() == 0 || !camera.Sees(p->node().layer())) continue;
    const Material& m = p->material ? *p->material : *DefaultParticleMaterial();
    transparent_.push_back({m.renderOrder, 0, glm::dot(bent(p->transform().position()) - eye, forward), TransparentSource::Particles, p, 0, 0});
  }

  // Opaque: equal material, mesh and sub-mesh side by side, nearest first, each run one instanced batch.
  std::sort(opaque_.begin(), opaque_.end(), [](const OpaqueItem& a, const OpaqueItem& b) {
    if (a.materialUid != b.materialUid) return a.materialUid < b.materialUid;
    if (a.meshUid != b.meshUid) return a.meshUid < b.meshUid;
    if (a.subMesh != b.subMesh) return a.subMesh < b.subMesh;
    // Puts the nearest instance at the head of its run, so the head's distance stands for the
    // whole run below.
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.renderable < b.renderable;
  });
  opaqueRuns_.clear();
  pass.firstBatch = static_cast<uint32_t>(frame_.batches.size());
  // The inner loop advances i, and by at least one, since the head matches itself. Material, mesh
  // and sub-mesh keys (5, 2, 0), (5, 2, 0), (5, 3, 0) give batches of two and one.
  for (size_t i = 0; i < opaque_.size();) {
    const OpaqueItem& head = opaque_[i];
    const Renderable& item = renderables_[head.renderable];
    const Material& m = item.renderer->MaterialFor(head.subMesh);
    DrawBatch batch{DrawKind::MeshInstances, item.renderer->mesh.get(), head.subMesh, &m, TextureOf(m),
                    static_cast<uint32_t>(frame_.instances.size()), 0};
    for (; i < opaque_.size() && opaque_[i].materialUid == head.materialUid && opaque_[i].meshUid == head.meshUid &&
           opaque_[i].subMesh == head.subMesh;
         ++i) {
      PushInstance(renderables_[opaque_[i].renderable]);
      ++batch.count;
    }
    opaqueRuns_.push_back({head.distance, static_cast<uint32_t>(frame_.batches.size())});
    frame_.batches.push_back(batch);
  }
  pass.opaqueCount = static_cast<uint32_t>(frame_.batches.size()) - pass.firstBatch;
  // The batches by their nearest instance: near geometry hides what lies behind it before it is shaded.
  std::sort(opaqueRuns_.begin(), opaqueRuns_.end(), [](const OpaqueRun& a, const OpaqueRun& b) {
    return a.nearest != b.nearest ? a.nearest < b.nearest : a.batch < b.batch;
  });
  opaqueBatches_.clear();
  // Reordered through a scratch copy, as writing in place would overwrite batches still to be
  // read. The instances can stay put because a batch carries its own first and count. Nearest
  // distances 9, 2, 5 put the batches in the order 1, 2, 0.
  for (const OpaqueRun& run : opaqueRuns_) opaqueBatches_.push_back(frame_.batches[run.batch]);
  std::copy(opaqueBatches_.begin(), opaqueBatches_.end(), frame_.batches.begin() + pass.firstBatch);

  // Transparent: by material order, then sorting order, then farthest first; the component
  // address only settles exact ties so that the order does not flicker.
  std::sort(transparent_.begin(), transparent_.end(), [](const TransparentItem& a, const TransparentItem& b) {
    if (a.renderOrder != b.renderOrder) return a.renderOrder < b.renderOrder;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    // The reverse of the opaque order: blending needs what lies behind to be drawn already.
    if (a.distance != b.distance) return a.distance > b.distance;
    // std::less orders pointers to unrelated objects consistently, which the built-in comparison
    // does not promise.
    if (a.component != b.component) return std::less<const void*>()(a.component, b.component);
    return a.subMesh < b.subMesh;
  });
  for (const TransparentItem& item : transparent_) EmitTransparent(item, pass);
  // Counted from the batches, since merging can leave fewer of them than items. With firstBatch 4,
  // three opaque batches and nine in all, two are transparent.
  pass.transparentCount = static_cast<uint32_t>(frame_.batches.size()) - pass.firstBatch - pass.opaqueCount;
  // Adds up over the passes, so a renderer seen by two cameras counts twice.
  frame_.visibleCount += static_cast<uint32_t>(opaque_.size() + transparent_.size());
  frame_.passes.push_back(pass);
}

void RenderSystem::PushInstance(Renderable& r) {
  // The inverse transpose keeps normals perpendicular to unevenly scaled surfaces: scale (2, 1, 1)
  // gives (0.5, 1, 1). It is worked out at the first draw and reused by later sub-meshes and
  // cameras.
  if (!r.hasNormal) {
    r.normal = glm::transpose(glm::inverse(glm::mat3(r.world)));
    r.hasNormal = true;
  }
  // Both arrays grow together, so one index serves for matrix and normal.
  frame_.instances.push_back(r.world);
  frame_.normals.push_back(r.normal);
}

// Only the latest batch is considered for merging, because joining an earlier one would break the
// sorted order.
void RenderSystem::EmitTransparent(const TransparentItem& item, const CameraPass& pass) {
  // Keeps the first transparent item from extending an opaque batch or another camera's. With
  // firstBatch 4 and three opaque batches, merging starts once there are eight. The pointer into
  // the vector must not be used after a push_back.
  const bool canMerge = frame_.batches.size() > pass.firstBatch + pass.opaqueCount;
  DrawBatch* last = canMerge ? &frame_.batches.back() : nullptr;

  if (item.source == TransparentSource::Mesh) {
    Renderable& r = renderables_[item.renderable];
    const Material& m = r.renderer->MaterialFor(item.subMesh);
    const Mesh* mesh = r.renderer->mesh.get();
    // The instance ranges need no check here: dynamic batches add no instances, so the matrix
    // pushed below lands right behind the last batch's own.
    if (last && last->kind == DrawKind::MeshInstances && last->mesh == mesh && last->subMesh == item.subMesh && last->material == &m) {
      ++last->count;
    } else {
      frame_.batches.push_back({DrawKind::MeshInstances, mesh, item.subMesh, &m, TextureOf(m), static_cast<uint32_t>(frame_.instances.size()), 1});
    }
    PushInstance(r);
    return;
  }

  const Material* material = nullptr;
  const Texture* texture = nullptr;
  const uint32_t firstVertex = static_cast<uint32_t>(frame_.vertices.size());
  std::vector<ColorVertex>& out = frame_.vertices;
  const Transform& cameraTransform = pass.camera->transform();

  if (item.source == TransparentSource::Sprite) {
    const auto& s = *static_cast<const SpriteRenderer*>(item.component);
    material = s.material ? s.material.get() : Material::DefaultTransparent().get();
    texture = s.sprite->texture ? s.sprite->texture.get() : TextureOf(*material);
    const glm::vec2 size = s.Size();
    // The pivot is a fraction of the size and falls on the local origin: pivot (0.5, 0) with size
    // (2, 4) spans (-1, 0) to (1, 4).
    const glm::vec2 lo = -s.sprite->pivot * size, hi = lo + size;
    const glm::mat4 world = s.transform().localToWorldMatrix();
    const glm::vec3 corners[4] = {glm::vec3(world * glm::vec4(lo.x, lo.y, 0, 1)), glm::vec3(world * glm::vec4(lo.x, hi.y, 0, 1)),
                                  glm::vec3(world * glm::vec4(hi.x, hi.y, 0, 1)), glm::vec3(world * glm::vec4(hi.x, lo.y, 0, 1))};
    glm::vec4 uv = s.sprite->UvRect();
    // Flipping swaps texture edges and leaves the corners alone, so the sprite keeps its place
    // around the pivot.
    if (s.flipX) std::swap(uv.x, uv.z);
    if (s.flipY) std::swap(uv.y, uv.w);
    const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}};
    const glm::vec4 colors[4] = {s.color, s.color, s.color, s.color};
    PushQuad(out, corners, uvs, colors);
  } else if (item.source == TransparentSource::Line) {
    const auto& l = *static_cast<const LineRenderer*>(item.component);
    material = l.material ? l.material.get() : Material::DefaultTransparent().get();
    texture = TextureOf(*material);
    const size_t n = l.positions.size();
    const glm::mat4 world = l.transform().localToWorldMatrix();
    auto point = [&](size_t i) { return l.useWorldSpace ? l.positions[i] : glm::vec3(world * glm::vec4(l.positions[i], 1.0f)); };
    // Each point gets a side vector across the line and facing the camera; segments join them.
    glm::vec3 prevLeft{0.0f}, prevRight{0.0f};
    glm::vec4 prevColor{0.0f};
    for (size_t i = 0; i < n; ++i) {
      const glm::vec3 p = point(i);
      // An inner point takes the direction between its two neighbours, so adjoining segments share
      // one edge; an end point uses its single segment. Points (0, 0, 0), (1, 0, 0), (1, 1, 0)
      // give (1, 1, 0) in the middle.
      const glm::vec3 tangent = point(std::min(i + 1, n - 1)) - point(i > 0 ? i - 1 : 0);
      glm::vec3 side = glm::cross(tangent, pass.cameraPosition - p);
      const float len = glm::length(side);
      // The cross product vanishes where points coincide or the line runs straight at the camera;
      // the camera's right axis then avoids dividing by zero.
      side = len > 1e-6f ? side / len : cameraTransform.right();
      // Width and colour go by point index, not by length: the second of five points is at 0.25
      // however long the segments are.
      const float t = static_cast<float>(i) / static_cast<float>(n - 1);
      const float halfWidth = 0.5f * glm::mix(l.startWidth, l.endWidth, t);
      const glm::vec4 color = glm::mix(l.startColor, l.endColor, t);
      const glm::vec3 left = p - side * halfWidth, right = p + side * halfWidth;
      // The first point only sets the previous edge, so four points make three quads, or 18
      // vertices.
      if (i > 0) {
        const glm::vec3 corners[4] = {prevLeft, left, right, prevRight};
        const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        const glm::vec4 colors[4] = {prevColor, color, color, prevColor};
        PushQuad(out, corners, uvs, colors);
      }
      prevLeft = left, prevRight = right, prevColor = color;
    }
  } else {
    const auto& ps = *static_cast<const ParticleSystem*>(item.component);
    material = ps.material ? ps.material.get() : DefaultParticleMaterial().get();
    texture = TextureOf(*material);
    // Halved axes make SizeOf the full edge length: at size 2 the quad reaches 1 unit from its
    // centre along either camera axis.
    const glm::vec3 right = cameraTransform.right() * 0.5f, up = cameraTransform.up() * 0.5f;
    const bool local = ps.simulationSpace == ParticleSpace::Local;
    const glm::mat4 world = local ? ps.transform().localToWorldMatrix() : glm::mat4(1.0f);
    const glm::vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const Particle& p : ps.particles()) {
      if (!p.alive) continue;
      // Only the centre goes through the matrix. The corners are added in world space, which keeps
      // the quad facing the camera however the system is rotated.
      const glm::vec3 c = local ? glm::vec3(world * glm::vec4(p.position, 1.0f)) : p.position;
      const float s = ps.SizeOf(p);
      const glm::vec4 color = ps.ColorOf(p);
      const glm::vec3 corners[4] = {c - (right + up) * s, c + (up - right) * s, c + (right + up) * s, c + (right - up) * s};
      const glm::vec4 colors[4] = {color, color, color, color};
      PushQuad(out, corners, uvs, colors);
    }
  }

  const uint32_t count = static_cast<uint32_t>(frame_.vertices.size()) - firstVertex;
  // With no vertices added, for instance when no particle is alive, there is nothing to batch.
  if (count == 0) return;
  // A batch covers one unbroken vertex range, so it can grow only if the new vertices follow
  // directly: first 12 with count 6 needs firstVertex 18.
  if (last && last->kind == DrawKind::Dynamic && last->material == material && last->texture == texture &&
      last->first + last->count == firstVertex) {
    last->count += count;
  } else {
    frame_.batches.push_back({DrawKind::Dynamic, nullptr, 0, material, texture, firstVertex, count});
  }
}

}  // namespace engine
