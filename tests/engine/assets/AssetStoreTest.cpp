/*
 * Runs the asset store against the small fixture files kept beside this source. The tests look up
 * catalog entries, build templates into nodes, load assets at once or over frames, and replace the
 * active scene. A test component registered by name receives the fields written in the fixtures,
 * which shows what the loader passed on. The store is added to the engine as a system, so stepping
 * the engine is what completes waiting loads. Broken fixtures are checked through the captured
 * log, where each must leave one error line and no nodes.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace {

namespace fs = std::filesystem;

enum class SpinMode { Slow, Fast };

}  // namespace

// A specialisation must stand in a namespace that encloses the template, so the unnamed namespace
// is closed before it and opened again after. The texts are what content files write for the
// enum's values.
template <>
struct engine::EnumNames<SpinMode> {
  static constexpr std::array<std::pair<SpinMode, const char*>, 2> values{{{SpinMode::Slow, "Slow"}, {SpinMode::Fast, "Fast"}}};
};

namespace {

// Has one field of each kind the fixtures fill in: number, enum, colour, node reference and list
// of texts.
class TestSpinner : public engine::Component {
 public:
  float speed = 0;
  SpinMode mode = SpinMode::Slow;
  glm::vec4 tint{1};
  engine::Handle<engine::Node> target;
  std::vector<std::string> words;
  // A count rather than a flag, so a second `OnCreated` call would show up as 2.
  int created = 0;
  void OnCreated() override { ++created; }
};

// The constant exists only to run the lambda during static initialisation, before the tests start.
// The quoted names are the keys used in the fixtures; any other key, such as 'sped', is reported
// as an unknown field.
const bool registerSpinner = [] {
  engine::RegisterComponent<TestSpinner>(engine::ComponentRegistry::Instance(), "TestSpinner", [](auto& f) {
    f.Field("speed", &TestSpinner::speed);
    f.Field("mode", &TestSpinner::mode);
    f.Field("tint", &TestSpinner::tint);
    f.Field("target", &TestSpinner::target);
    f.Field("words", &TestSpinner::words);
  });
  return true;
}();

// Built from the path this file was compiled under, so the source tree must still be there when
// the tests run.
const fs::path kFixtures = fs::path(__FILE__).parent_path() / "fixtures";

// GoogleTest makes a new fixture object for each test, so loaded assets and nodes do not carry
// over.
class AssetStoreTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  engine::AssetStore store{kFixtures, engine::BuildCatalog(kFixtures)};
  void SetUp() override { engine.AddSystem(&store); }
};

TEST_F(AssetStoreTest, CatalogPlacesFilesByFolder) {
  const auto* spinner = store.Locate("Spinner");
  ASSERT_NE(spinner, nullptr);
  EXPECT_EQ(spinner->kind, engine::AssetKind::Template);
  const auto* holder = store.Locate("ui/Holder");
  ASSERT_NE(holder, nullptr);
  // The labels are the folders on the way to the file. The key leaves out the "templates" folder
  // and the extension, while the text asset below keeps its extension.
  EXPECT_EQ(holder->labels, (std::vector<std::string>{"templates", "ui"}));
  EXPECT_EQ(store.Locate("Data/TbSmall.csv")->kind, engine::AssetKind::TextAsset);
  EXPECT_EQ(store.Locate("Tiny")->kind, engine::AssetKind::Scene);
  EXPECT_EQ(store.Locate(holder->id), holder) << "stable ids find the same entry";
  EXPECT_EQ(store.Locations({"ui"}).size(), 1u);
}

TEST_F(AssetStoreTest, TemplateFieldsAndReferencesReachComponents) {
  engine::Node* node = store.Instantiate("ui/Holder", nullptr);
  ASSERT_NE(node, nullptr);
  auto* holder = node->GetComponent<TestSpinner>();
  EXPECT_EQ(holder->words, (std::vector<std::string>{"a", "b"}));
  engine::Node* inner = node->Find("Inner");
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(holder->target.get(), inner);
  EXPECT_EQ(inner->transform().localPosition(), glm::vec3(0, 0, 9)) << "overrides apply over the nested template";
  auto* spinner = inner->GetComponent<TestSpinner>();
  EXPECT_FLOAT_EQ(spinner->speed, 2.5f);
  EXPECT_EQ(spinner->mode, SpinMode::Fast);
  // An alpha of 128 out of 255 is about 0.502, hence a comparison with a tolerance.
  EXPECT_NEAR(spinner->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(spinner->target.get(), inner->Find("Arm/Tip")) << "nested references resolve inside the nested template";
  EXPECT_EQ(spinner->created, 1);
  auto* tip = inner->Find("Arm/Tip")->GetComponent<TestSpinner>();
  EXPECT_EQ(tip->created, 0) << "a component under an inactive node is created when it is first activated";
  inner->Find("Arm/Tip")->SetActive(true);
  EXPECT_EQ(tip->created, 1);
}

// Being disabled in content is not the same as being under an inactive node: here `OnCreated`
// still runs once and the other fields are still read.
TEST_F(AssetStoreTest, AComponentLeftOffInContentIsCreatedButNotEnabled) {
  const auto tree = engine::Json::parse(R"({"name": "Off", "components": [{"type": "TestSpinner", "enabled": false, "speed": 3}]})");
  engine::Node* node = engine::InstantiateTree(tree, "inline", engine.activeScene(), nullptr, &store);
  ASSERT_NE(node, nullptr);
  auto* spinner = node->GetComponent<TestSpinner>();
  EXPECT_FALSE(spinner->enabled());
  EXPECT_EQ(spinner->created, 1);
  EXPECT_FLOAT_EQ(spinner->speed, 3.0f);
}

TEST_F(AssetStoreTest, TemplateErrorsNameTheFileAndTheNodePath) {
  struct Case {
    const char* key;
    const char* expected;
  };
  // A node whose name cannot be read appears as 'Node' in the path. The layer 4294967299 is 2^32 +
  // 3, which would turn into a plausible 3 if it were cut to 32 bits before being checked. The
  // last case gives only the start of its message.
  const Case cases[] = {
      {"BadField", "templates/BadField.json: node 'Root/Child': TestSpinner: unknown field 'sped'"},
      {"BadType", "templates/BadType.json: node 'Root/Child': unknown component type 'NoSuchThing'"},
      {"BadRef", "templates/BadRef.json: node 'Root', field 'target': no node at path 'Missing/Node'"},
      {"BadName", "templates/BadName.json: node 'Node': name must be a text"},
      {"BadChildName", "templates/BadChildName.json: node 'Root/Child/Node': name must be a text"},
      {"BadLayer", "templates/BadLayer.json: node 'Root': unknown layer 4294967299"},
      {"BadNumber", "templates/BadNumber.json: node 'Root': TestSpinner:"},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps the count of one error from including earlier cases.
    engine::CaptureLog log;
    EXPECT_EQ(store.Instantiate(c.key, nullptr), nullptr) << c.key;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.expected)) << c.key << ": " << (log.lines().empty() ? "" : log.lines()[0].message);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << c.key;
  }
  EXPECT_TRUE(engine.activeScene().roots().empty()) << "a failed template leaves nothing behind";
}

TEST_F(AssetStoreTest, AsyncLoadsCompleteOnALaterFrameNeverInsideTheCall) {
  auto handle = store.LoadAsync("Data/TbSmall.csv");
  EXPECT_FALSE(handle.IsDone());
  engine.Step(1 / 60.0f);  // the request was made before this frame began
  ASSERT_TRUE(handle.IsDone());
  // The cast gives null for another asset type, so the assert below checks the type as well as the
  // load.
  auto text = std::dynamic_pointer_cast<engine::TextAsset>(handle.Result());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "Id,Name\n1,one\n");
}

TEST_F(AssetStoreTest, AnAsyncLoadCountsTheFramesOfItsOwnEngine) {
  engine::Engine other;  // made later, so the one current outside a frame
  // The other engine is now three frames ahead of the fixture's, which has run none. A request
  // stamped with frame 3 would still look too new after the fixture engine's first step.
  for (int i = 0; i < 3; ++i) other.Step(1 / 60.0f);
  auto handle = store.LoadAsync("Data/TbSmall.csv");
  engine.Step(1 / 60.0f);
  EXPECT_TRUE(handle.IsDone()) << "the other engine's frame count does not hold it back";
}

TEST_F(AssetStoreTest, ATestChoosesTheCompletionOrder) {
  store.SetManualCompletion(true);
  std::vector<std::string> order;
  // The callback copies `key`, as the loop variable has moved on by the time it runs. `order` is
  // shared by reference and records the completions.
  for (const char* key : {"Spinner", "ui/Holder", "Data/TbSmall.csv"})
    store.LoadAsync(key).OnCompleted([&order, key](engine::AssetPtr) { order.push_back(key); });
  // With manual completion on, a step no longer finishes loads; all three stay pending until named
  // below, in an order unlike that of the requests.
  engine.Step(1 / 60.0f);
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(store.PendingKeys().size(), 3u);
  ASSERT_TRUE(store.CompletePending("Data/TbSmall.csv"));
  ASSERT_TRUE(store.CompletePending("Spinner"));
  ASSERT_TRUE(store.CompletePending("ui/Holder"));
  EXPECT_EQ(order, (std::vector<std::string>{"Data/TbSmall.csv", "Spinner", "ui/Holder"}));
}

TEST_F(AssetStoreTest, FailedLoadsCompleteWithNothingAndOneLine) {
  engine::CaptureLog log;
  EXPECT_EQ(store.LoadBlocking("nope"), nullptr);
  EXPECT_TRUE(log.Contains("ASSETS: no key 'nope' in the catalog"));
  bool completed = false;
  // The flag turns true only if the callback runs and is handed null, so one check covers both.
  store.LoadAsync("nope").OnCompleted([&](engine::AssetPtr a) { completed = a == nullptr; });
  engine.Step(1 / 60.0f);
  EXPECT_TRUE(completed);
}

// Writes to `out` only once the load has finished on a later frame, so the store, the parent and
// the pointer's target must outlive the wait.
engine::Task<> InstanceLater(engine::AssetStore& store, engine::Node* parent, engine::Node** out) {
  *out = co_await store.InstantiateAsync("Spinner", parent);
}

TEST_F(AssetStoreTest, ReleaseDropsTheAssetWhenNoReferenceIsLeft) {
  engine::Node* parent = engine.activeScene().CreateNode("parent");
  engine::Node* made = nullptr;
  InstanceLater(store, parent, &made).Detach();
  EXPECT_EQ(made, nullptr);
  engine.Step(1 / 60.0f);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->parent(), parent);
  EXPECT_TRUE(store.IsLoaded("Spinner"));
  // The instance held the only reference to the template, so releasing it also unloads the asset.
  store.ReleaseInstance(made);
  EXPECT_FALSE(store.IsLoaded("Spinner"));
}

TEST_F(AssetStoreTest, ScenesLoadInPlaceAndPersistentObjectsSurvive) {
  engine::Node* kept = engine.activeScene().CreateNode("Kept");
  kept->DontDestroyOnLoad();
  engine::Node* dropped = engine.activeScene().CreateNode("Dropped");
  // The scene load destroys this node, so a handle is kept, which can be tested afterwards where
  // the raw pointer could not.
  engine::Handle<engine::Node> droppedHandle(dropped);
  ASSERT_TRUE(engine::LoadScene(engine, store, "Tiny"));
  EXPECT_FALSE(droppedHandle);
  EXPECT_EQ(engine.activeScene().name(), "Tiny");
  EXPECT_NE(engine.activeScene().Find("A"), nullptr);
  EXPECT_NE(engine.activeScene().Find("Spinner/Arm"), nullptr);
  EXPECT_EQ(engine.persistentScene().Find("Kept"), kept);
}

// A scene file that does not fit fails its load with one line, never an exception.
TEST_F(AssetStoreTest, MalformedScenesFailWithOneLineNamingTheFile) {
  struct Case {
    const char* key;
    const char* expected;
  };
  const Case cases[] = {
      {"BadListScene", "ASSETS: scenes/BadListScene.json: a scene must be an object"},
      {"BadNameScene", "ASSETS: scenes/BadNameScene.json: \"name\" must be a text"},
      {"BadNodeScene", "ASSETS: scenes/BadNodeScene.json: node 'Node': name must be a text"},
  };
  for (const Case& c : cases) {
    engine::CaptureLog log;
    EXPECT_FALSE(engine::LoadScene(engine, store, c.key)) << c.key;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.expected)) << c.key << ": " << (log.lines().empty() ? "" : log.lines()[0].message);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << c.key;
    // A refused scene leaves the active scene without roots, so the next case starts from the same
    // state.
    EXPECT_TRUE(engine.activeScene().roots().empty()) << c.key;
  }
}

}  // namespace
