/*
 * Loads models from JSON, instances them as node trees and checks that bad input is refused with a
 * useful message. Loading takes paths relative to the content root, so the fixture test redirects
 * that root for its own duration. A loaded model owns no nodes: each instance builds new ones in a
 * scene while meshes and materials are shared.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"

namespace {

// Taken from the source path, so the fixtures are found whatever the working directory is.
const std::filesystem::path kHere = std::filesystem::path(__FILE__).parent_path();

// Points the content folder at this test's folder while it lives.
class FixtureContent {
 public:
  // The old root has to be read before it is replaced; the initializer runs ahead of the body.
  FixtureContent() : previous_(engine::ContentRoot()) { engine::SetContentRoot(kHere); }
  // Restores the root even when a failed ASSERT leaves the test early.
  ~FixtureContent() { engine::SetContentRoot(previous_); }

 private:
  std::filesystem::path previous_;
};

TEST(ModelTest, InstancesIntoANamedNodeTree) {
  FixtureContent content;
  const auto model = engine::LoadModel("fixtures/Lamp.json");
  ASSERT_NE(model, nullptr);
  engine::Engine engine;
  engine::Node* lamp = engine::InstantiateModel(*model, engine.activeScene());
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ(lamp->name(), "Lamp");
  EXPECT_EQ(lamp->GetComponent<engine::MeshRenderer>(), nullptr);

  // The path starts below the node it is called on, with one name per level.
  engine::Node* head = lamp->Find("Pole/Head");
  ASSERT_NE(head, nullptr);
  EXPECT_NEAR(head->transform().position().y, 3.1f, 1e-5f);
  const auto* light = head->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->mesh->name, "Glass");
  EXPECT_EQ(light->material()->name, "Light");
  EXPECT_TRUE(light->material()->transparent());
  EXPECT_FALSE(light->material()->lit);
  EXPECT_EQ(light->material()->renderOrder, 2);

  engine::Node* base = lamp->Find("Base");
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->layer(), 3);
  const auto* plate = base->GetComponent<engine::MeshRenderer>();
  // Two materials go with the two submeshes checked next.
  ASSERT_EQ(plate->materials.size(), 2u);
  EXPECT_EQ(plate->mesh->subMeshCount(), 2u);
  EXPECT_EQ(plate->mesh->vertices[3].uv, glm::vec2(1, 1));
  // Smooth normals were made from the faces: the plate faces up.
  EXPECT_NEAR(plate->mesh->vertices[0].normal.y, 1.0f, 1e-5f);
  // Two instances share the model's meshes and materials.
  engine::Node* second = engine::InstantiateModel(*model, engine.activeScene(), lamp);
  EXPECT_EQ(second->Find("Pole/Head")->GetComponent<engine::MeshRenderer>()->mesh, light->mesh);
  // Find reaches an inactive node too, or there would be nothing to ask here.
  EXPECT_FALSE(lamp->Find("Spare")->activeSelf());
}

TEST(ModelTest, ContentMeshesAndMaterialsLoad) {
  // No redirect in this test, so the path is resolved against the usual content root.
  const auto coin = engine::LoadModel("models/Coin.json");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->root.name, "Coin");
  // An empty list must end the test here, since front() on it is undefined.
  ASSERT_FALSE(coin->meshes.empty());
  EXPECT_FALSE(coin->meshes.front()->indices.empty());
  ASSERT_FALSE(coin->materials.empty());
  EXPECT_GT(coin->materials.front()->color.r, 0.9f);
}

TEST(ModelTest, BadFilesAreRefusedNamingTheFileAndPlace) {
  struct Case {
    const char* json;
    const char* logged;
  };
  // Each row holds valid JSON with one mistake in the model. Places are written as a path from the
  // top, so the second level's first material is /root/children/0/materials/0. In the row with
  // indices 0, 1, 2 the three numbers make just one vertex, so index 1 is already out of range.
  const Case cases[] = {
      {R"({"root": {"name": "A", "colour": [1, 0, 0]}})", "unknown field 'colour' at /root"},
      {R"({"root": {"name": "A", "mesh": "Nope"}})", "no mesh 'Nope'"},
      {R"({"root": {"name": "A", "children": [{"name": "B", "materials": ["X"]}]}})", "at /root/children/0/materials/0"},
      {R"({"meshes": {"M": {"primitive": "torus"}}, "root": {"name": "A"}})", "unknown primitive 'torus'"},
      {R"({"meshes": {"M": {"positions": [0, 0, 0], "indices": [0, 1, 2]}}, "root": {"name": "A"}})", "past the last vertex"},
      {R"({"materials": {"M": {"blend": "Glow"}}, "root": {"name": "A"}})", "unknown blend 'Glow'"},
      {R"({"materials": {"M": "missing/File.json"}, "root": {"name": "A"}})", "does not load"},
      {R"({"meshes": {}})", "a root node is needed"},
      {R"({"root": {"name": "A", "position": [0, 0]}})", "an array of 3 numbers"},
      {R"({"root": {"position": [0, 0, 0]}})", "every node needs a name at /root/name"},
  };
  for (const Case& c : cases) {
    // A new capture for each row, so that a message from an earlier row cannot satisfy this one.
    engine::CaptureLog log;
    // No file is read: "Bad.json" is merely the name the messages must carry.
    EXPECT_EQ(engine::ParseModel(nlohmann::ordered_json::parse(c.json), "Bad.json"), nullptr) << c.json;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "RENDER: Bad.json")) << c.json;
    EXPECT_TRUE(log.Contains(c.logged)) << c.json << " logged: " << (log.lines().empty() ? "" : log.lines().back().message);
  }
  engine::CaptureLog log;
  EXPECT_EQ(engine::LoadModel("no/such/Model.json"), nullptr);
  EXPECT_TRUE(log.Contains("RENDER: cannot read 'no/such/Model.json'"));
}

}  // namespace
