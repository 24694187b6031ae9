/*
 * Checks that JSON templates fill in cameras, mesh renderers and particle systems, resolving asset
 * keys through a store built on a small catalog. A mesh or material may be given as a key or
 * written out in place, and both ways are covered. The sharing test goes one step further and runs
 * a frame through a render system, since sharing shows in the number of batches. The last test
 * feeds in bad fields and expects the whole tree to be refused with a logged error.
 */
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
#include "engine/render/RenderSystem.h"

namespace {

// The store resolves the catalog's paths against this folder, so no content root has to be set.
const std::filesystem::path kHere = std::filesystem::path(__FILE__).parent_path();

// Holds one mesh asset and one material asset, so a test can also ask for a key of the wrong kind.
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
  // The null argument means no parent, so the tree becomes a root of the scene. The store is what
  // turns keys such as "Lamp" into assets.
  engine::Node* stage = engine::InstantiateTree(tree, "Stage.json", engine.activeScene(), nullptr, &store);
  ASSERT_NE(stage, nullptr);
  const auto* camera = stage->GetComponent<engine::Camera>();
  EXPECT_FLOAT_EQ(camera->fieldOfViewDeg, 40.0f);
  EXPECT_EQ(camera->clearFlags, engine::CameraClear::DepthOnly);
  EXPECT_EQ(camera->cullingMask, 5u);
  // Ends the test if no texture was made, because the next line reads its width.
  ASSERT_NE(camera->targetTexture, nullptr);
  EXPECT_EQ(camera->targetTexture->width(), 128);

  const auto* prop = stage->Find("Prop")->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(prop->mesh, nullptr);
  EXPECT_EQ(prop->mesh->name, "Lamp") << "a model key gives its first mesh";
  // The template names the material by its key, so this value comes from the catalog's material
  // file and not from the template.
  EXPECT_EQ(prop->material()->renderOrder, 2);
  // The same key also leads to the whole model, of which the renderer took just one mesh.
  const auto lamp = store.LoadBlocking<engine::MeshAsset>("Lamp");
  ASSERT_NE(lamp->model, nullptr);
  EXPECT_EQ(lamp->model->root.name, "Lamp");

  const auto* floor = stage->Find("Floor")->GetComponent<engine::MeshRenderer>();
  // The template gives no segment counts, so the defaults apply: 121 is 11 * 11 vertices, or ten
  // segments along each side.
  EXPECT_EQ(floor->mesh->vertices.size(), 121u);
  // Set in the in-place material, so it shows that a definition in the list is read field by field
  // and not only looked up.
  EXPECT_FALSE(floor->material()->lit);

  const auto* fx = stage->Find("Fx")->GetComponent<engine::ParticleSystem>();
  ASSERT_EQ(fx->bursts.size(), 1u);
  EXPECT_EQ(fx->bursts[0].count, 3);
  EXPECT_FLOAT_EQ(fx->lifetimeSec.max, 2.0f);
  EXPECT_EQ(fx->simulationSpace, engine::ParticleSpace::Local);
}

// The two arms of a figure are written alike in place: they share one mesh and one material, so
// they draw as one instanced batch; a part written differently keeps its own.
TEST(RenderContentTest, EqualDefinitionsInPlaceShareOneMeshAndMaterial) {
  engine::Engine engine;
  // The null backend still builds the frame's passes, batches and instances, which lets the test
  // count them without a graphics device. It has to exist before the step below.
  auto render = engine::RenderSystem::Create(engine, engine::BackendKind::Null);
  engine::AssetStore store(kHere, FixtureCatalog());
  const auto tree = engine::Json::parse(R"({
    "name": "Figure",
    "components": [{"type": "Camera"}],
    "children": [
      {"name": "ArmL", "position": [-1, 0, 5], "components": [{"type": "MeshRenderer", "mesh": {"primitive": "capsule", "radius": 0.1, "height": 0.5, "segments": 8, "rings": 2},
                                        "materials": [{"color": [0, 0, 1, 1]}]}]},
      {"name": "ArmR", "position": [1, 0, 5], "components": [{"type": "MeshRenderer", "mesh": {"primitive": "capsule", "radius": 0.1, "height": 0.5, "segments": 8, "rings": 2},
                                        "materials": [{"color": [0, 0, 1, 1]}]}]},
      {"name": "Leg", "position": [0, -1, 5], "components": [{"type": "MeshRenderer", "mesh": {"primitive": "capsule", "radius": 0.1, "height": 0.6, "segments": 8, "rings": 2},
                                        "materials": [{"color": [0, 0, 1, 1]}]}]},
      {"name": "Hand", "position": [0, 1, 5], "components": [{"type": "MeshRenderer", "mesh": {"primitive": "capsule", "radius": 0.1, "height": 0.5, "segments": 8, "rings": 2},
                                        "materials": [{"color": [1, 0.8, 0.6, 1]}]}]}
    ]
  })");
  engine::Node* figure = engine::InstantiateTree(tree, "Figure.json", engine.activeScene(), nullptr, &store);
  ASSERT_NE(figure, nullptr);
  // Looks a part up by name. The comparisons that follow are between pointers, so equal contents
  // in two separate objects would not pass.
  auto part = [&](const char* name) { return figure->Find(name)->GetComponent<engine::MeshRenderer>(); };
  EXPECT_EQ(part("ArmL")->mesh, part("ArmR")->mesh);
  EXPECT_EQ(part("ArmL")->material(), part("ArmR")->material());
  EXPECT_NE(part("ArmL")->mesh, part("Leg")->mesh) << "another height";
  EXPECT_EQ(part("ArmL")->material(), part("Leg")->material());
  // Hand differs from the arms in colour alone, so it shares their mesh but not their material.
  // The two are matched independently of each other.
  EXPECT_EQ(part("ArmL")->mesh, part("Hand")->mesh);
  EXPECT_NE(part("ArmL")->material(), part("Hand")->material()) << "another colour";

  // The frame examined below is produced by this step.
  engine.Step(1 / 60.0f);
  const engine::RenderFrame& frame = render->frame();
  // One camera gives one pass. A failure stops here, as the counts below would then mean little.
  ASSERT_EQ(frame.passes.size(), 1u);
  // A batch needs the same mesh and the same material: Leg fails on the mesh and Hand on the
  // material, which gives 1 + 1 + 1.
  EXPECT_EQ(frame.batches.size(), 3u) << "the arms in one batch, the leg and the hand in their own";
  // Sharing a batch does not merge the parts: 2 arms, 1 leg and 1 hand still make 4 instances.
  EXPECT_EQ(frame.instances.size(), 4u);
}

TEST(RenderContentTest, BadRenderFieldsAreRefused) {
  engine::Engine engine;
  engine::AssetStore store(kHere, FixtureCatalog());
  // In turn: a key that is not in the catalog, a key that exists but names a material where a mesh
  // is wanted, an unknown primitive, an unknown clear mode and a texture with zero width.
  const char* cases[] = {
      R"({"name": "A", "components": [{"type": "MeshRenderer", "mesh": "Nowhere"}]})",
      R"({"name": "A", "components": [{"type": "MeshRenderer", "mesh": "Light"}]})",
      R"({"name": "A", "components": [{"type": "MeshRenderer", "mesh": {"primitive": "cone"}}]})",
      R"({"name": "A", "components": [{"type": "Camera", "clearFlags": "Skybox"}]})",
      R"({"name": "A", "components": [{"type": "Camera", "targetTexture": {"width": 0, "height": 4}}]})",
  };
  for (const char* json : cases) {
    // Made anew for each case, so that an error logged for one cannot pass for another.
    engine::CaptureLog log;
    // A single bad field gives null for the tree as a whole, rather than a node with that
    // component left at its defaults.
    EXPECT_EQ(engine::InstantiateTree(engine::Json::parse(json), "Bad.json", engine.activeScene(), nullptr, &store), nullptr) << json;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Bad.json")) << json;
  }
}

}  // namespace
