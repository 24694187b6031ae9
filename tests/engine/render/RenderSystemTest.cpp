/*
 * Builds small scenes, steps the engine and checks the RenderFrame the render system leaves
 * behind, on the Null backend, so no window is needed. Cameras turn into passes in depth order; a
 * pass owns a consecutive run of batches, opaque ones first, and a batch points into the instances
 * or the vertices of the frame. Scene changes have to come before engine.Step, since the tests
 * read render->frame() as the last step left it. Further tests drive a particle system by hand,
 * judge hand-made frames, and swap render systems while the components live on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRaycast.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using engine::DrawBatch;
using engine::DrawKind;

class RenderSystemTest : public ::testing::Test {
 protected:
  // Hands engine to Create while render is being initialised, so engine must already be
  // constructed; the order of the two members below sees to that.
  RenderSystemTest() : render(engine::RenderSystem::Create(engine, engine::BackendKind::Null)) {
    // With no window to ask, the size is set by hand. A camera without a target texture gets it as
    // its viewport, which the first test reads back as (0, 0, 540, 960).
    render->SetScreenSize({540, 960});
  }

  // The mask holds one bit per layer, so 1u << 3 sees only nodes on layer 3 and ~0u sees every
  // layer.
  engine::Camera* AddCamera(const char* name, float depth, uint32_t mask) {
    engine::Node* n = engine.activeScene().CreateNode(name);
    auto* camera = n->AddComponent<engine::Camera>();
    camera->depth = depth;
    camera->cullingMask = mask;
    return camera;
  }
  // Returns the component so that a test can still scale its node, switch it off or compare its
  // position before or after the step.
  engine::MeshRenderer* AddRenderer(glm::vec3 position, const std::shared_ptr<engine::Mesh>& mesh,
                                    const std::shared_ptr<engine::Material>& material, int layer = 0) {
    engine::Node* n = engine.activeScene().CreateNode("Object");
    n->SetLayer(layer);
    n->transform().SetLocalPosition(position);
    auto* r = n->AddComponent<engine::MeshRenderer>();
    r->mesh = mesh;
    r->SetMaterial(material);
    return r;
  }
  // Two calls give two distinct materials even with the same blend mode. Batches are told apart by
  // the material object, so a test shares one pointer to get a merge and calls again to prevent
  // it.
  static std::shared_ptr<engine::Material> Make(engine::BlendMode blend = engine::BlendMode::Opaque) {
    auto m = std::make_shared<engine::Material>();
    m->blend = blend;
    return m;
  }
  // Copies the run of batches that belongs to one pass, opaque and transparent together. A pass
  // index that does not exist throws from at() instead of reading past the end.
  std::vector<DrawBatch> BatchesOf(size_t pass) const {
    const engine::RenderFrame& f = render->frame();
    const engine::CameraPass& p = f.passes.at(pass);
    return {f.batches.begin() + p.firstBatch, f.batches.begin() + p.firstBatch + p.opaqueCount + p.transparentCount};
  }

  // Must stay declared above render: members are constructed in this order and destroyed in
  // reverse, so the render system is made from a living engine and goes before it.
  engine::Engine engine;
  std::unique_ptr<engine::RenderSystem> render;
};

TEST_F(RenderSystemTest, CamerasDrawByDepthAndSeeOnlyTheirLayers) {
  auto box = engine::MakeBox();
  auto mat = Make();
  AddCamera("Main", 1.0f, 1u << 0);
  // Added second but with the lower depth, -1 against 1, so it has to come out as pass 0.
  engine::Camera* overlay = AddCamera("Overlay", -1.0f, 1u << 3);
  overlay->clearFlags = engine::CameraClear::DepthOnly;
  AddRenderer({0, 0, 5}, box, mat, 0);
  AddRenderer({1, 0, 5}, box, mat, 0);
  AddRenderer({0, 1, 5}, box, mat, 3);
  engine.Step(1 / 60.0f);

  const engine::RenderFrame& f = render->frame();
  ASSERT_EQ(f.passes.size(), 2u);
  EXPECT_EQ(f.passes[0].camera, overlay);
  EXPECT_EQ(f.passes[0].clear, engine::CameraClear::DepthOnly);
  EXPECT_EQ(f.passes[0].viewport, glm::ivec4(0, 0, 540, 960));
  ASSERT_EQ(BatchesOf(0).size(), 1u);
  // Only the box on layer 3 reaches the overlay. The two on layer 0 share mesh and material, so
  // the main pass shows them as one batch of two.
  EXPECT_EQ(BatchesOf(0)[0].count, 1u);
  ASSERT_EQ(BatchesOf(1).size(), 1u);
  EXPECT_EQ(BatchesOf(1)[0].count, 2u);
}

TEST_F(RenderSystemTest, OpaqueRenderersWithTheSameMeshAndMaterialBecomeOneBatch) {
  AddCamera("Main", 0.0f, ~0u);
  auto box = engine::MakeBox(), ball = engine::MakeSphere();
  auto red = Make(), blue = Make();
  // The z values run from 5 to 34, and the x values cycle through -1, 0 and 1, so the thirty boxes
  // differ in transform only and can still share a batch.
  for (int i = 0; i < 30; ++i) AddRenderer({float(i % 3) - 1, 0, 5.0f + i}, box, red);
  for (int i = 0; i < 10; ++i) AddRenderer({0, 1, 6.0f + i}, box, blue);
  for (int i = 0; i < 5; ++i) AddRenderer({0, 2, 6.0f + i}, ball, red);
  AddRenderer({0, 0, -20}, box, red);  // behind the camera
  // Switched off before the first step. This box and the one behind the camera use the box and red
  // pair too, so drawing either would raise that batch above 30.
  AddRenderer({0, 0, 8}, box, red)->node().SetActive(false);
  engine.Step(1 / 60.0f);

  const auto batches = BatchesOf(0);
  ASSERT_EQ(batches.size(), 3u);
  size_t instances = 0;
  for (const DrawBatch& b : batches) {
    EXPECT_EQ(b.kind, DrawKind::MeshInstances);
    instances += b.count;
    // The mesh is tested first because the balls share the red material with the boxes; going by
    // material alone would expect 30 of them instead of 5.
    const uint32_t expected = b.mesh == ball.get() ? 5u : b.material == blue.get() ? 10u : 30u;
    EXPECT_EQ(b.count, expected);
  }
  EXPECT_EQ(instances, 45u) << "the culled and the inactive renderer are not drawn";
  EXPECT_EQ(render->frame().instances.size(), 45u);
}

TEST_F(RenderSystemTest, OpaqueBatchesDrawNearestFirstWithANormalMatrixPerInstance) {
  AddCamera("Main", 0.0f, ~0u);
  auto box = engine::MakeBox();
  auto far = Make(), mid = Make(), near = Make();
  // The renderers are added in the order 30, 12, 20, 5, which is neither near to far nor the
  // reverse, so the expected order cannot come from creation order.
  AddRenderer({0, 0, 30}, box, far);
  AddRenderer({0, 0, 12}, box, mid);
  engine::MeshRenderer* stretched = AddRenderer({0, 0, 20}, box, mid);
  // The normal matrix is the inverse transpose of the model's upper 3 x 3. For a pure scale of (2,
  // 1, 4) that leaves 1/2, 1 and 1/4 on the diagonal, the values checked at the end.
  stretched->transform().SetLocalScale({2, 1, 4});
  AddRenderer({0, 0, 5}, box, near);
  engine.Step(1 / 60.0f);

  const auto batches = BatchesOf(0);
  ASSERT_EQ(batches.size(), 3u);
  // A batch takes its place by its nearest instance: 5 for near, 12 for mid (its other box is at
  // 20) and 30 for far.
  EXPECT_EQ(batches[0].material, near.get());
  EXPECT_EQ(batches[1].material, mid.get());
  EXPECT_EQ(batches[2].material, far.get());
  const engine::RenderFrame& f = render->frame();
  ASSERT_EQ(f.normals.size(), f.instances.size());
  ASSERT_EQ(batches[1].count, 2u);
  // glm matrices are stored by column, so [3] is the translation and .z the depth of the box.
  EXPECT_EQ(f.instances[batches[1].first][3].z, 12.0f) << "within a batch, nearest first too";
  // The second instance of the mid batch is the stretched box at 20; normals and instances share
  // the same index.
  const glm::mat3 normal = f.normals[batches[1].first + 1];
  EXPECT_NEAR(normal[0][0], 0.5f, 1e-6f);
  EXPECT_NEAR(normal[1][1], 1.0f, 1e-6f);
  EXPECT_NEAR(normal[2][2], 0.25f, 1e-6f);
}

TEST_F(RenderSystemTest, TransparentDrawsAfterOpaqueFarthestFirst) {
  AddCamera("Main", 0.0f, ~0u);
  auto box = engine::MakeBox();
  auto glass = Make(engine::BlendMode::Alpha);
  AddRenderer({0, 0, 5}, box, Make());
  // Created in the order 4, 12, 8, so the expected 12, 8, 4 can only come from sorting by
  // distance.
  auto* nearGlass = AddRenderer({0, 0, 4}, box, glass);
  auto* farGlass = AddRenderer({0, 0, 12}, box, glass);
  auto* midGlass = AddRenderer({0, 0, 8}, box, glass);
  engine.Step(1 / 60.0f);

  const engine::CameraPass& pass = render->frame().passes.at(0);
  EXPECT_EQ(pass.opaqueCount, 1u);
  ASSERT_EQ(pass.transparentCount, 1u) << "neighbours in the sorted order with the same mesh and material merge";
  // Opaque batches come first within a pass. With exactly one of them, the transparent batch sits
  // at firstBatch + 1.
  const DrawBatch& b = render->frame().batches[pass.firstBatch + 1];
  ASSERT_EQ(b.count, 3u);
  const auto& inst = render->frame().instances;
  EXPECT_EQ(glm::vec3(inst[b.first][3]), farGlass->transform().position());
  EXPECT_EQ(glm::vec3(inst[b.first + 1][3]), midGlass->transform().position());
  EXPECT_EQ(glm::vec3(inst[b.first + 2][3]), nearGlass->transform().position());
}

TEST_F(RenderSystemTest, LinesSpritesAndParticlesBecomeWorldGeometry) {
  AddCamera("Main", 0.0f, ~0u);
  engine::Node* lineNode = engine.activeScene().CreateNode("Line");
  auto* line = lineNode->AddComponent<engine::LineRenderer>();
  // Three points make two segments, and a segment is a quad of two triangles, hence the 2 * 6
  // vertices expected below.
  line->positions = {{0, 0, 5}, {0, 1, 5}, {0, 2, 5}};
  engine::Node* spriteNode = engine.activeScene().CreateNode("Sprite");
  spriteNode->transform().SetLocalPosition({0, 0, 10});
  auto* sprite = spriteNode->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = engine::Sprite::FromTexture(engine::Texture::Solid(64, 32, {255, 0, 0, 255}));
  engine::Node* fxNode = engine.activeScene().CreateNode("Fx");
  fxNode->transform().SetLocalPosition({0, 0, 20});
  auto* fx = fxNode->AddComponent<engine::ParticleSystem>();
  fx->bursts = {{0.0f, 4}};
  // With no emission by rate, the burst of four at time zero is the only source of particles, so
  // the count does not depend on the step length.
  fx->emissionRate = 0.0f;
  engine.Step(1 / 60.0f);

  EXPECT_EQ(fx->particleCount(), 4);
  const auto batches = BatchesOf(0);
  ASSERT_EQ(batches.size(), 3u);
  // Farthest first: the particles, the sprite, the line.
  EXPECT_EQ(batches[0].count, 4u * 6u);
  EXPECT_EQ(batches[0].texture, engine::SoftDotTexture().get());
  EXPECT_EQ(batches[1].count, 6u);
  EXPECT_EQ(batches[1].texture, sprite->sprite->texture.get());
  EXPECT_EQ(batches[2].count, 2u * 6u);
  for (const DrawBatch& b : batches) EXPECT_EQ(b.kind, DrawKind::Dynamic);
  // The sprite is 64 x 32 pixels at 100 per unit, around its centre.
  const engine::ColorVertex* v = &render->frame().vertices[batches[1].first];
  // For a Dynamic batch, first is an index into the frame's vertices. Corners 0 and 2 lie
  // diagonally opposite, so their difference is the full size: 64 / 100 = 0.64 wide and 32 / 100 =
  // 0.32 high.
  EXPECT_NEAR(v[2].position.x - v[0].position.x, 0.64f, 1e-5f);
  EXPECT_NEAR(v[2].position.y - v[0].position.y, 0.32f, 1e-5f);
}

TEST_F(RenderSystemTest, ParticlesReplayTheSameFromTheSameSeed) {
  // Each run has its own engine, so nothing but the seed differs between two runs.
  auto run = [](uint32_t seed) {
    engine::Engine e;
    auto r = engine::RenderSystem::Create(e, engine::BackendKind::Null);
    auto* ps = e.activeScene().CreateNode("Fx")->AddComponent<engine::ParticleSystem>();
    ps->seed = seed;
    ps->emissionRate = 50.0f;
    ps->speed = {1.0f, 4.0f};
    ps->gravity = 9.8f;
    // Thirty steps cover half a second, in which a rate of 50 makes about 25 particles due.
    for (int i = 0; i < 30; ++i) e.Step(1 / 60.0f);
    std::vector<glm::vec3> out;
    // The pool also holds particles that are not alive; their positions must stay out of the
    // comparison.
    for (const engine::Particle& p : ps->particles())
      if (p.alive) out.push_back(p.position);
    return out;
  };
  const auto a = run(3), b = run(3), c = run(4);
  // Without this check, two empty results would pass as equal.
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST(ParticleSystemTest, EmitsByRateAndBurstsAndKeepsToItsPool) {
  engine::Engine e;
  auto* ps = e.activeScene().CreateNode("Fx")->AddComponent<engine::ParticleSystem>();
  ps->emissionRate = 10.0f;
  // The first four calls simulate 1.75 s in all, far below this lifetime, so no particle dies and
  // the counts only add up what was emitted.
  ps->lifetimeSec = {10.0f, 10.0f};
  ps->durationSec = 1.0f;
  ps->bursts = {{0.5f, 5}};
  ps->maxParticles = 100;
  ps->Play();
  ps->Simulate(0.25f);
  EXPECT_EQ(ps->particleCount(), 2);  // 2.5 owed, 2 emitted
  ps->Simulate(0.5f);
  EXPECT_EQ(ps->particleCount(), 7 + 5);  // 7.5 by rate, the burst at 0.5 s
  ps->Simulate(0.5f);  // into the second cycle, before its burst
  // After 1.25 s the rate owes 12.5, so 12 are out, and with the single burst of 5 that makes 17.
  // The fraction carries over between calls instead of being lost.
  EXPECT_EQ(ps->particleCount(), 17);
  ps->Simulate(0.5f);  // the second cycle's burst
  // After 1.75 s it is 17 by rate and two bursts of 5, so 27.
  EXPECT_EQ(ps->particleCount(), 27);
  ps->looping = false;
  // One cycle of a second asks for 10 by rate and 5 by burst. The pool of 8 cuts these 15 down,
  // and the 2 s simulated reach well past the end of the cycle.
  ps->maxParticles = 8;
  ps->Play();
  ps->Simulate(2.0f);
  EXPECT_EQ(ps->particleCount(), 8) << "a full pool drops new particles";
  EXPECT_FALSE(ps->isPlaying()) << "one cycle, then it stops";
  // The argument asks for the living particles to go as well; with a lifetime of 10 s they would
  // otherwise still be counted.
  ps->Stop(true);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(RenderSystemTest, SteadyFramesReuseTheirStorage) {
  AddCamera("Main", 0.0f, ~0u);
  auto box = engine::MakeBox();
  auto mat = Make();
  // Odd boxes share one opaque material, while each even box gets a transparent material of its
  // own. The frame therefore holds one merged batch and many single ones.
  for (int i = 0; i < 50; ++i) AddRenderer({0, 0, 5.0f + i}, box, i % 2 ? mat : Make(engine::BlendMode::Alpha));
  engine.Step(1 / 60.0f);
  // The first steps may still grow the vectors, so the addresses are taken only after them. An
  // unchanged data() pointer later shows that no vector was reallocated.
  engine.Step(1 / 60.0f);
  const engine::RenderFrame& f = render->frame();
  const auto* batches = f.batches.data();
  const auto* instances = f.instances.data();
  for (int i = 0; i < 10; ++i) engine.Step(1 / 60.0f);
  EXPECT_EQ(f.batches.data(), batches);
  EXPECT_EQ(f.instances.data(), instances);
}

TEST_F(RenderSystemTest, RenderTextureCameraDrawsAtItsTextureSize) {
  engine::Camera* preview = AddCamera("Preview", 0.0f, ~0u);
  preview->targetTexture = std::make_shared<engine::RenderTexture>(256, 128);
  engine.Step(1 / 60.0f);
  const engine::CameraPass& pass = render->frame().passes.at(0);
  EXPECT_EQ(pass.target, preview->targetTexture.get());
  // The size comes from the texture and not from the 540 x 960 screen set in the fixture.
  EXPECT_EQ(pass.viewport, glm::ivec4(0, 0, 256, 128));
  EXPECT_TRUE(preview->targetTexture->IsRenderTarget());
}

// A preview camera lit by its own light: the main camera keeps the scene's light, even
// when the preview light was made first, and a preview light switched off leaves its
// camera with the scene's light.
TEST_F(RenderSystemTest, ACameraCanBeLitByItsOwnLight) {
  auto addLight = [this](const char* name, glm::vec3 color, bool cameraOnly) {
    auto* light = engine.activeScene().CreateNode(name)->AddComponent<engine::DirectionalLight>();
    light->color = color;
    light->cameraOnly = cameraOnly;
    return light;
  };
  // Made before the sun on purpose: picking simply the first light in the scene would turn the
  // main camera green.
  engine::DirectionalLight* own = addLight("PreviewLight", {0.0f, 1.0f, 0.0f}, true);
  addLight("Sun", {1.0f, 0.0f, 0.0f}, false);
  AddCamera("Main", 0.0f, ~0u);
  // No object lies on layer 20, but the camera still gets a pass, and that pass carries its light.
  // Depth 1 places it after the main camera, at index 1.
  engine::Camera* preview = AddCamera("Preview", 1.0f, 1u << 20);
  preview->light = own;

  engine.Step(1 / 60.0f);
  const engine::RenderFrame& f = render->frame();
  EXPECT_EQ(f.light.color, glm::vec3(1.0f, 0.0f, 0.0f));
  EXPECT_EQ(f.passes.at(0).light.color, glm::vec3(1.0f, 0.0f, 0.0f));
  EXPECT_EQ(f.passes.at(1).light.color, glm::vec3(0.0f, 1.0f, 0.0f));

  own->SetEnabled(false);
  engine.Step(1 / 60.0f);
  EXPECT_EQ(render->frame().passes.at(1).light.color, glm::vec3(1.0f, 0.0f, 0.0f));
}

// A pass that only clears depth may be skipped when nothing drawn later on its target needs
// that depth; a pass that draws, clears colour, or leaves depth to a later pass is kept.
TEST(ClearsDepthForNothing, OnlyAnEmptyDepthClearNobodyDrawsOverIsSkippable) {
  using engine::CameraClear;
  // Only its address matters here, as a target different from the null one that stands for the
  // screen.
  engine::RenderTexture preview(8, 8);
  struct PassSpec {
    CameraClear clear;
    uint32_t batches;
    const engine::RenderTexture* target;
  };
  struct Case {
    const char* name;
    std::vector<PassSpec> passes;
    // The pass being asked about; the others in the list are its surroundings.
    size_t index;
    bool skippable;
  };
  const Case cases[] = {
      {"the UI camera after the run", {{CameraClear::Color, 40, nullptr}, {CameraClear::DepthOnly, 0, nullptr}}, 1, true},
      {"it draws", {{CameraClear::Color, 40, nullptr}, {CameraClear::DepthOnly, 3, nullptr}}, 1, false},
      {"it clears colour", {{CameraClear::Color, 0, nullptr}}, 0, false},
      {"a later pass draws over its depth", {{CameraClear::DepthOnly, 0, nullptr}, {CameraClear::Nothing, 5, nullptr}}, 0, false},
      {"a later pass clears for itself", {{CameraClear::DepthOnly, 0, nullptr}, {CameraClear::DepthOnly, 5, nullptr}}, 0, true},
      {"a later pass draws into a texture", {{CameraClear::DepthOnly, 0, nullptr}, {CameraClear::Nothing, 5, &preview}}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::RenderFrame frame;
    for (const PassSpec& p : c.passes) {
      engine::CameraPass pass;
      pass.clear = p.clear;
      // The frame receives no real batches, so the answer rests on the counts in its passes. One
      // count is enough to mark a pass as drawing.
      pass.opaqueCount = p.batches;
      pass.target = p.target;
      frame.passes.push_back(pass);
    }
    EXPECT_EQ(engine::ClearsDepthForNothing(frame, c.index), c.skippable);
  }
}

TEST(RenderSystemCreateTest, GlWithoutAWindowFallsBackToNull) {
  engine::Engine e;
  // Has to exist before Create runs, because the error is logged during that call.
  engine::CaptureLog log;
  auto render = engine::RenderSystem::Create(e, engine::BackendKind::GL);
  EXPECT_EQ(render->backendKind(), engine::BackendKind::Null);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "RENDER: the GL backend needs an open window"));
}

// Two engines in one process, each with its own render system: a camera, a mesh and a
// sprite at the same place in each. Neither system may draw or hit the other's.
struct RenderWorld {
  // Relies on engine being declared above render, as in the fixture.
  RenderWorld() : render(engine::RenderSystem::Create(engine, engine::BackendKind::Null)) { render->SetScreenSize({540, 960}); }
  // Kept apart from the constructor so that a test decides whether a render system exists at the
  // moment the components are enabled.
  void Populate() {
    camera = engine.activeScene().CreateNode("Camera")->AddComponent<engine::Camera>();
    engine::Node* box = engine.activeScene().CreateNode("Box");
    box->transform().SetLocalPosition({0, 0, 5});
    mesh = box->AddComponent<engine::MeshRenderer>();
    mesh->mesh = engine::MakeBox();
    mesh->SetMaterial(std::make_shared<engine::Material>());
    engine::Node* card = engine.activeScene().CreateNode("Card");
    card->transform().SetLocalPosition({0, 0, 3});
    sprite = card->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = std::make_shared<engine::Sprite>();
    sprite->sprite->rect = {0, 0, 100, 100};
  }
  engine::Engine engine;
  std::unique_ptr<engine::RenderSystem> render;
  engine::Camera* camera = nullptr;
  engine::MeshRenderer* mesh = nullptr;
  engine::SpriteRenderer* sprite = nullptr;
};

TEST(RenderSystemEngines, EachSystemDrawsAndHitsOnlyItsOwnEngine) {
  // Both worlds are filled before either one steps, so a list shared between the systems would
  // show up as four visible objects instead of two.
  RenderWorld first, second;
  first.Populate();
  second.Populate();
  for (RenderWorld* w : {&first, &second}) {
    w->engine.Step(1 / 60.0f);
    const engine::RenderFrame& f = w->render->frame();
    ASSERT_EQ(f.passes.size(), 1u);
    EXPECT_EQ(f.passes[0].camera, w->camera);
    EXPECT_EQ(f.visibleCount, 2u) << "its mesh and sprite, not the other engine's";
    // The point (270, 480) is the middle of the 540 x 960 screen, the direction in which the card
    // sits straight ahead of the camera.
    EXPECT_EQ(engine::RaycastSprites(*w->render, {270, 480}, {540, 960}), w->sprite);
  }

  second.sprite->SetEnabled(false);
  // No step lies between disabling the sprite and this ray, so the change must count at once and
  // not only from the next frame.
  EXPECT_EQ(engine::RaycastSprites(*second.render, {270, 480}, {540, 960}), nullptr) << "not the first engine's sprite";
  EXPECT_EQ(engine::RaycastSprites(*first.render, {270, 480}, {540, 960}), first.sprite);
}

TEST(RenderSystemEngines, ASystemTakesInWhatWasEnabledBeforeItAndLetsGoWhenItGoesFirst) {
  RenderWorld world;
  // Drops the system made by the constructor, so that Populate enables its components while no
  // system is there to list them.
  world.render.reset();
  world.Populate();
  world.render = engine::RenderSystem::Create(world.engine, engine::BackendKind::Null);
  world.engine.Step(1 / 60.0f);
  ASSERT_EQ(world.render->frame().passes.size(), 1u);
  EXPECT_EQ(world.render->frame().visibleCount, 2u);

  // The components outlive this system: disabling them afterwards touches no freed list,
  // and the next system lists them again.
  world.render.reset();
  world.mesh->SetEnabled(false);
  world.render = engine::RenderSystem::Create(world.engine, engine::BackendKind::Null);
  // The second system starts while the mesh is disabled. It finds the sprite when it is created
  // and learns of the mesh from this call; both ways are needed to reach the count of 2.
  world.mesh->SetEnabled(true);
  world.engine.Step(1 / 60.0f);
  EXPECT_EQ(world.render->frame().visibleCount, 2u);
}

}  // namespace
