#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/framework/ui/UISystem.h"
#include "game/run/GameManagerRun.h"
#include "game/screens/main/UIMain.h"
#include "tests/support/Harness.h"

namespace {

namespace GameManager = game::GameManager;

// The run camera's far plane culls what lies behind the far haze's opaque end: it must lie past
// that end wherever the view meets it above the ground, or the player would see the sky through
// the haze; and what lies wholly past the far plane, or behind the camera, must not be sent to be drawn.
TEST(RunView, TheFarPlaneLiesPastTheHazeEndAndNothingBeyondItOrBehindTheCameraIsDrawn) {
  test::Harness game;
  GameManager::ResetRunState();
  ASSERT_TRUE(game.SaveReturningPlayer());
  ASSERT_TRUE(game.Boot());
  ASSERT_TRUE(game.StepUntil([] { return game::UISystem::haveInstance() && game::UISystem::Instance()->CheckUIShow<game::UIMain>(); }, 1200))
      << "the main menu never showed";
  game.PressKey(engine::KeyCode::Return);
  ASSERT_TRUE(game.StepUntil([] { return GameManager::gameState() == game::GameState::Play; }, 1200)) << "the run never started";
  game.StepSeconds(2.0f);

  engine::Node* cameraNode = game.Find("CameraRig/Camera");
  engine::Node* hazeEnd = game.Find("TerrainManager/FarFade/Haze3");
  ASSERT_TRUE(cameraNode && hazeEnd);
  const engine::Camera& camera = *cameraNode->GetComponent<engine::Camera>();
  const glm::vec3 eye = cameraNode->transform().position(), forward = cameraNode->transform().forward();
  const glm::vec3 up = cameraNode->transform().up();
  const float hazeZ = hazeEnd->transform().position().z;
  // Depth along the view of where the view's top edge, and the ground, meet the haze's plane.
  const float tanHalf = std::tan(glm::radians(camera.fieldOfViewDeg * 0.5f));
  const glm::vec3 topEdge = forward + up * tanHalf;
  ASSERT_GT(topEdge.z, 0.0f);
  const float topDepth = (hazeZ - eye.z) / topEdge.z * glm::dot(topEdge, forward);
  const float groundDepth = glm::dot(glm::vec3(eye.x, 0.0f, hazeZ) - eye, forward);
  EXPECT_LT(topDepth, camera.farClip);
  EXPECT_LT(groundDepth, camera.farClip);

  // Every renderer the run camera draws this frame lies at least in part before its far plane.
  const engine::RenderFrame& frame = game.runtime().render().frame();
  size_t beyond = 0, drawn = 0, sleepersBehind = 0, sleepersDrawn = 0;
  for (const engine::MeshRenderer* r : game.runtime().render().lists().meshRenderers.items()) {
    if (!r->mesh || r->mesh->indices.empty()) continue;
    const glm::mat4 world = r->transform().localToWorldMatrix();
    const engine::MeshBounds& b = r->mesh->bounds();
    // The nearest point of its bounding sphere, as culling sees it.
    const float scale = std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])), glm::length(glm::vec3(world[2]))});
    const float nearest = glm::dot(glm::vec3(world * glm::vec4(b.Center(), 1.0f)) - eye, forward) - glm::length(b.Size()) * 0.5f * scale;
    bool sent = false;
    for (const engine::CameraPass& pass : frame.passes) {
      if (pass.camera != &camera) continue;
      for (uint32_t i = pass.firstBatch; i < pass.firstBatch + pass.opaqueCount + pass.transparentCount; ++i) {
        const engine::DrawBatch& batch = frame.batches[i];
        if (batch.kind != engine::DrawKind::MeshInstances || batch.mesh != r->mesh.get()) continue;
        for (uint32_t k = batch.first; k < batch.first + batch.count; ++k) sent = sent || frame.instances[k] == world;
      }
    }
    if (nearest > camera.farClip) {
      ++beyond;
      EXPECT_FALSE(sent) << r->node().name() << " lies past the far plane and was drawn";
    }
    // The sleepers come in stretches so that those wholly behind the camera are left out.
    if (r->node().name().rfind("Sleepers", 0) == 0) {
      const float farthest = nearest + glm::length(b.Size()) * scale;
      if (farthest < 0.0f) {
        ++sleepersBehind;
        EXPECT_FALSE(sent) << "a stretch of sleepers behind the camera was drawn";
      }
      sleepersDrawn += sent;
    }
    drawn += sent;
  }
  EXPECT_GT(beyond, 0u) << "the streamer keeps pieces past the haze";
  EXPECT_GT(sleepersBehind, 0u) << "the piece under the hero reaches behind the camera";
  EXPECT_GT(sleepersDrawn, 0u);
  EXPECT_GT(drawn, 0u);
}

}  // namespace
