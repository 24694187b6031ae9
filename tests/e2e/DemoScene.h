// The demo scene, built in code: a stretch of three-lane track with sleepers and
// rails, a few barriers, side blocks, a coin model, a sparkle effect, the curved
// world on, and a title line drawn by the text renderer. The frame benchmark
// builds this copy; the e2e test and `lanerun --scene Demo` load content/scenes/Demo.json.
#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderGlobals.h"

namespace demo {

inline constexpr glm::vec4 kTrackColor{0.42f, 0.33f, 0.27f, 1.0f};
inline constexpr glm::vec4 kSkyColor{0.55f, 0.74f, 0.93f, 1.0f};
inline constexpr glm::vec3 kLightEuler{50.0f, -30.0f, 0.0f};
inline constexpr glm::vec3 kLightColor{1.0f, 0.96f, 0.88f};
inline constexpr glm::vec3 kAmbient{0.42f, 0.44f, 0.48f};
inline constexpr const char* kTitle = "Lane Run 跑道";
inline constexpr float kTitleSizePx = 56.0f;
inline constexpr float kTitleTopMarginPx = 60.0f;

// Lays out the title once and draws it, centred near the top, into the screen batch each frame.
class TitleOverlay final : public engine::Component {
 public:
  explicit TitleOverlay(engine::RenderSystem& render) : render_(render) {}
  void LateUpdate() override {
    engine::FontLibrary* fonts = render_.fonts();
    if (!fonts) return;
    if (layout_.glyphs.empty()) fonts->Layout(kTitle, {.sizePx = kTitleSizePx}, layout_);
    const glm::vec2 screen(render_.screenSize());
    const glm::vec2 topLeft((screen.x - layout_.size.x) * 0.5f, screen.y - kTitleTopMarginPx);
    const glm::vec4 panel(topLeft.x - 16.0f, topLeft.y - layout_.size.y - 8.0f, layout_.size.x + 32.0f, layout_.size.y + 16.0f);
    render_.screen().DrawQuad(nullptr, panel, glm::vec4(0, 0, 1, 1), glm::vec4(0.05f, 0.08f, 0.15f, 0.55f));
    render_.screen().DrawText(*fonts, layout_, topLeft, glm::vec4(1.0f));
  }
  // The title's box in screen pixels (x, y from the bottom-left, width, height), once laid out.
  glm::vec4 TitleRect() const {
    const glm::vec2 screen(render_.screenSize());
    const glm::vec2 topLeft((screen.x - layout_.size.x) * 0.5f, screen.y - kTitleTopMarginPx);
    return {topLeft.x, topLeft.y - layout_.size.y, layout_.size.x, layout_.size.y};
  }

 private:
  engine::RenderSystem& render_;
  engine::TextLayout layout_;
};

struct DemoScene {
  engine::Node* root = nullptr;
  engine::Camera* camera = nullptr;
  engine::ParticleSystem* sparkles = nullptr;
  TitleOverlay* title = nullptr;
};

inline std::shared_ptr<engine::Material> MakeMaterial(glm::vec4 color, bool lit = true) {
  auto m = std::make_shared<engine::Material>();
  m->color = color;
  m->lit = lit;
  return m;
}

inline engine::Node* AddBox(engine::Node* parent, const std::string& name, const std::shared_ptr<engine::Mesh>& mesh,
                            const std::shared_ptr<engine::Material>& material, glm::vec3 position, glm::vec3 scale) {
  engine::Node* node = parent->CreateChild(name);
  node->transform().SetLocalPosition(position);
  node->transform().SetLocalScale(scale);
  auto* renderer = node->AddComponent<engine::MeshRenderer>();
  renderer->mesh = mesh;
  renderer->SetMaterial(material);
  return node;
}

inline DemoScene BuildDemoScene(engine::Engine& engine, engine::RenderSystem& render) {
  DemoScene scene;
  engine::Scene& s = engine.activeScene();
  scene.root = s.CreateNode("Demo");

  engine::Node* cameraNode = scene.root->CreateChild("Camera");
  cameraNode->transform().SetLocalPosition({0.0f, 3.4f, -6.0f});
  cameraNode->transform().SetLocalEulerAngles({14.0f, 0.0f, 0.0f});
  scene.camera = cameraNode->AddComponent<engine::Camera>();
  scene.camera->backgroundColor = kSkyColor;
  scene.camera->farClip = 260.0f;

  engine::Node* lightNode = scene.root->CreateChild("Light");
  lightNode->transform().SetLocalEulerAngles(kLightEuler);
  auto* light = lightNode->AddComponent<engine::DirectionalLight>();
  light->color = kLightColor;
  light->ambientColor = kAmbient;

  // The track, in 8-unit pieces as the streamer lays it (the bend moves vertices, so long
  // boxes would not curve): a ground slab, two rails per lane and a sleeper every 1.5 units.
  const auto box = engine::MakeBox();
  const auto track = MakeMaterial(kTrackColor);
  const auto rail = MakeMaterial({0.78f, 0.80f, 0.84f, 1.0f});
  const auto sleeper = MakeMaterial({0.30f, 0.22f, 0.16f, 1.0f});
  engine::Node* trackNode = scene.root->CreateChild("Track");
  constexpr float kPiece = 8.0f;
  for (int piece = 0; piece < 20; ++piece) {
    const float z = -4.0f + kPiece * piece;
    AddBox(trackNode, "Ground", box, track, {0.0f, -0.2f, z}, {7.2f, 0.4f, kPiece});
    for (int lane = -1; lane <= 1; ++lane)
      for (float side : {-0.55f, 0.55f}) AddBox(trackNode, "Rail", box, rail, {2.2f * lane + side, 0.09f, z}, {0.1f, 0.14f, kPiece});
  }
  for (int lane = -1; lane <= 1; ++lane)
    for (int i = 0; i < 60; ++i) AddBox(trackNode, "Sleeper", box, sleeper, {2.2f * lane, 0.03f, -4.0f + 1.5f * i}, {1.5f, 0.06f, 0.3f});

  // Barriers in the lanes and blocks beside the track, to show the bend.
  const auto barrier = MakeMaterial({0.85f, 0.18f, 0.15f, 1.0f});
  const auto stripe = MakeMaterial({0.95f, 0.95f, 0.92f, 1.0f});
  const auto block = MakeMaterial({0.45f, 0.55f, 0.68f, 1.0f});
  engine::Node* props = scene.root->CreateChild("Props");
  const glm::vec2 barriers[] = {{-2.2f, 14.0f}, {2.2f, 22.0f}, {0.0f, 34.0f}, {-2.2f, 46.0f}, {2.2f, 60.0f}};
  for (const glm::vec2& b : barriers) {
    AddBox(props, "Barrier", box, barrier, {b.x, 0.6f, b.y}, {1.6f, 1.2f, 0.4f});
    AddBox(props, "Stripe", box, stripe, {b.x, 0.9f, b.y - 0.21f}, {1.6f, 0.2f, 0.02f});
  }
  for (int i = 0; i < 20; ++i)
    for (float side : {-1.0f, 1.0f})
      AddBox(props, "Block", box, block, {side * 6.5f, 1.5f + (i % 3), 4.0f + 10.0f * i}, {3.0f, 3.0f + 2.0f * (i % 3), 7.0f});

  if (auto coin = engine::LoadModel("models/Coin.json")) {
    engine::Node* coinNode = engine::InstantiateModel(*coin, s, scene.root);
    coinNode->transform().SetLocalPosition({0.0f, 1.0f, 6.0f});
  }

  // A line along the middle lane's left rail, above it: a guide line in the air.
  engine::Node* lineNode = scene.root->CreateChild("Guide");
  auto* line = lineNode->AddComponent<engine::LineRenderer>();
  line->positions = {{-1.1f, 0.4f, 2.0f}, {-1.1f, 0.4f, 10.0f}, {-1.1f, 0.4f, 20.0f}};
  line->startColor = {0.3f, 1.0f, 0.5f, 0.9f};
  line->endColor = {0.3f, 1.0f, 0.5f, 0.0f};
  line->startWidth = 0.12f;
  line->endWidth = 0.04f;

  engine::Node* sparkNode = scene.root->CreateChild("Sparkles");
  sparkNode->transform().SetLocalPosition({2.2f, 0.6f, 8.0f});
  scene.sparkles = sparkNode->AddComponent<engine::ParticleSystem>();
  scene.sparkles->emissionRate = 60.0f;
  scene.sparkles->bursts = {{0.0f, 20}};
  scene.sparkles->lifetimeSec = {0.8f, 1.3f};
  scene.sparkles->speed = {1.5f, 3.0f};
  scene.sparkles->size = {0.2f, 0.45f};
  scene.sparkles->coneAngleDeg = 30.0f;
  scene.sparkles->gravity = 2.0f;
  scene.sparkles->startColor = {1.0f, 0.9f, 0.3f, 1.0f};
  scene.sparkles->endColor = {1.0f, 0.35f, 0.1f, 0.0f};
  scene.sparkles->endSizeFactor = 0.4f;
  scene.sparkles->seed = 7;
  auto sparkMaterial = std::make_shared<engine::Material>(*engine::DefaultParticleMaterial());
  sparkMaterial->blend = engine::BlendMode::Alpha;
  scene.sparkles->material = sparkMaterial;

  engine::SetGlobalVector(engine::kCurveBendName, {-1.2f, 0.6f, 0.0f, 0.0f});
  engine::SetGlobalVector(engine::kCurveBiasName, {6.0f, 6.0f, 0.0f, 0.0f});
  engine::SetGlobalVector(engine::kCurvePivotName, {0.0f, 0.0f, 0.0f, 0.0f});

  scene.title = scene.root->AddComponent<TitleOverlay>(render);
  return scene;
}

}  // namespace demo
