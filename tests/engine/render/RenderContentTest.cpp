#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderContent.h"

namespace {

const std::filesystem::path kHere = std::filesystem::path(__FILE__).parent_path();

engine::Catalog FixtureCatalog() {
  engine::Catalog catalog;
  catalog.Add({"Lamp", "fixtures/Lamp.json", engine::AssetKind::Mesh, {}, "lamp"});
  catalog.Add({"Light", "fixtures/Light.material.json", engine::AssetKind::Material, {}, "light"});
  return catalog;
}

TEST(RenderContentTest, TemplatesSetRenderComponentsFromContent) {
  engine::Engine engine;
  engine::AssetStore store(kHere, FixtureCatalog());
  const auto tree = engine::Json::parse(R"({
    "name": "Stage",
    "components": [
      {"type": "Camera", "fieldOfViewDeg": 40, "clearFlags": "DepthOnly", "backgroundColor": "#336699",
       "cullingMask": 5, "targetTexture": {"width": 128, "height": 64}}
    ],
    "children": [
      {"name": "Prop", "components": [{"type": "MeshRenderer", "mesh": "Lamp", "material": "Light"}]},
      {"name": "Floor", "components": [{"type": "MeshRenderer", "mesh": {"primitive": "plane", "width": 4, "depth": 4},
                                        "materials": [{"color": [0, 1, 0, 1], "lit": false}]}]},
      {"name": "Fx", "components": [{"type": "ParticleSystem", "bursts": [{"timeSec": 0, "count": 3}],
                                     "lifetimeSec": {"min": 1, "max": 2}, "simulationSpace": "Local"}]}
    ]
  })");
  engine::Node* stage = engine::InstantiateTree(tree, "Stage.json", engine.activeScene(), nullptr, &store);
  ASSERT_NE(stage, nullptr);
  const auto* camera = stage->GetComponent<engine::Camera>();
  EXPECT_FLOAT_EQ(camera->fieldOfViewDeg, 40.0f);
  EXPECT_EQ(camera->clearFlags, engine::CameraClear::DepthOnly);
  EXPECT_EQ(camera->cullingMask, 5u);
  ASSERT_NE(camera->targetTexture, nullptr);
  EXPECT_EQ(camera->targetTexture->width(), 128);

  const auto* prop = stage->Find("Prop")->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(prop->mesh, nullptr);
  EXPECT_EQ(prop->mesh->name, "Lamp") << "a model key gives its first mesh";
  EXPECT_EQ(prop->material()->renderOrder, 2);
  const auto lamp = store.LoadBlocking<engine::MeshAsset>("Lamp");
  ASSERT_NE(lamp->model, nullptr);
  EXPECT_EQ(lamp->model->root.name, "Lamp");

  const auto* floor = stage->Find("Floor")->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(floor->mesh->vertices.size(), 121u);
  EXPECT_FALSE(floor->material()->lit);

  const auto* fx = stage->Find("Fx")->GetComponent<engine::ParticleSystem>();
  ASSERT_EQ(fx->bursts.size(), 1u);
  EXPECT_EQ(fx->bursts[0].count, 3);
  EXPECT_FLOAT_EQ(fx->lifetimeSec.max, 2.0f);
  EXPECT_EQ(fx->simulationSpace, engine::ParticleSpace::Local);
}

TEST(RenderContentTest, BadRenderFieldsAreRefused) {
  engine::Engine engine;
  engine::AssetStore store(kHere, FixtureCatalog());
  const char* cases[] = {
      R"({"name": "A", "components": [{"type": "MeshRenderer", "mesh": "Nowhere"}]})",
      R"({"name": "A", "components": [{"type": "MeshRenderer", "mesh": "Light"}]})",
      R"({"name": "A", "components": [{"type": "MeshRenderer", "mesh": {"primitive": "cone"}}]})",
      R"({"name": "A", "components": [{"type": "Camera", "clearFlags": "Skybox"}]})",
      R"({"name": "A", "components": [{"type": "Camera", "targetTexture": {"width": 0, "height": 4}}]})",
  };
  for (const char* json : cases) {
    engine::CaptureLog log;
    EXPECT_EQ(engine::InstantiateTree(engine::Json::parse(json), "Bad.json", engine.activeScene(), nullptr, &store), nullptr) << json;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Bad.json")) << json;
  }
}

}  // namespace
