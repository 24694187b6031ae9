/*
 * Checks that controllers, curves and eases arrive correctly when they are loaded as content:
 * through an asset store, and as component fields in a node template. The fixture writes
 * controller files to a temporary folder and catalogs them, and the tests then build nodes from
 * JSON with that store. A test component registered at start-up provides the curve and ease
 * fields.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Curve.h"
#include "engine/motion/Ease.h"

namespace {

// A component with the motion field kinds that game components carry.
class RiseProfile : public engine::Component {
 public:
  engine::Curve rise;
  engine::Ease ease = engine::Ease::Unset;
};

// The lambda runs while this namespace-scope constant is initialised, so the type name is
// registered before a test needs it. The value itself carries no information; the registration is
// the point.
const bool registerRiseProfile = [] {
  engine::RegisterComponent<RiseProfile>(engine::ComponentRegistry::Instance(), "MotionTestRiseProfile", [](auto& f) {
    f.Field("rise", &RiseProfile::rise);
    f.Field("ease", &RiseProfile::ease);
  });
  return true;
}();

class MotionContentTest : public ::testing::Test {
 protected:
  MotionContentTest() {
    std::filesystem::create_directories(root / "anim");
    engine::WriteWholeFile(root / "anim/Door.json", R"({
      "parameters": [{"name": "Open", "type": "trigger"}],
      "states": [{"name": "Shut"}, {"name": "Opening", "length": 1}],
      "anyState": [{"to": "Opening", "when": [{"param": "Open"}]}]
    })");
    // Valid JSON without "states", so it fails in the controller loader and not in the parser.
    engine::WriteWholeFile(root / "anim/Broken.json", R"({"parameters": []})");
    engine::Catalog catalog;
    catalog.Add({"Door", "anim/Door.json", engine::AssetKind::AnimatorController, {"anim"}, "1"});
    catalog.Add({"Broken", "anim/Broken.json", engine::AssetKind::AnimatorController, {"anim"}, "2"});
    // Built in the body because it needs the finished catalog. The paths in the catalog are
    // relative to root.
    store = std::make_unique<engine::AssetStore>(root, catalog);
    engine.AddSystem(&animators);
  }
  ~MotionContentTest() override { engine.RemoveSystem(&animators); }

  const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "motion_content";
  engine::Engine engine;
  engine::AnimatorSystem animators;
  std::unique_ptr<engine::AssetStore> store;
};

TEST_F(MotionContentTest, TemplatesSetAnimatorsCurvesAndEases) {
  const auto json = engine::Json::parse(R"({
    "name": "Door",
    "components": [
      {"type": "Animator", "controller": "Door", "speed": 2},
      {"type": "MotionTestRiseProfile", "ease": "OutQuart",
       "rise": {"tangents": "linear", "keys": [{"t": 0, "v": 0}, {"t": 1, "v": 3}]}}
    ]
  })");
  // The template names the controller by its catalog key, which is why the store is passed in.
  engine::Node* door = engine::InstantiateTree(json, "Door.json", engine.activeScene(), nullptr, store.get());
  ASSERT_NE(door, nullptr);
  auto* animator = door->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  ASSERT_NE(animator->controller(), nullptr);
  EXPECT_EQ(animator->controller()->key, "Door");
  EXPECT_FLOAT_EQ(animator->speed, 2.0f);
  animator->SetTrigger("Open");
  // One step enters Shut, takes the any-state transition and plays 0.125 s at speed 2, which gives
  // 0.25 s in Opening.
  engine.Step(0.125f);
  EXPECT_TRUE(animator->IsInState("Opening"));
  EXPECT_FLOAT_EQ(animator->stateTimeSec(), 0.25f);

  auto* profile = door->GetComponent<RiseProfile>();
  EXPECT_FLOAT_EQ(profile->rise.Evaluate(0.5f), 1.5f);
  EXPECT_EQ(profile->ease, engine::Ease::OutQuart);
}

TEST_F(MotionContentTest, ABrokenControllerOrCurveIsOneClearLine) {
  engine::CaptureLog log;
  EXPECT_EQ(store->LoadBlocking("Broken"), nullptr);
  // The store's line already contains the loader's reason, so one failure gives one line and not
  // one from each layer.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ASSETS: cannot load 'Broken': "));
  EXPECT_TRUE(log.Contains("Broken.json: states: missing")) << log.lines()[0].message;

  // Drops the line from the first half, so that the next count covers the template alone.
  log.Clear();
  const auto json = engine::Json::parse(R"({"name": "P", "components": [
      {"type": "MotionTestRiseProfile", "rise": {"keys": [{"t": 1, "v": 0}, {"t": 0, "v": 1}]}}]})");
  // One bad field fails the whole tree: the result is null, not a node with an empty curve.
  EXPECT_EQ(engine::InstantiateTree(json, "P.json", engine.activeScene(), nullptr, store.get()), nullptr);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains("keys[1].t: keys must not go back in time")) << log.lines()[0].message;
}

}  // namespace
