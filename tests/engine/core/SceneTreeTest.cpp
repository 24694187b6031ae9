#include <gtest/gtest.h>

#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace {

using engine::Engine;
using engine::Node;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A parent moved, turned and scaled, so that any slip in the local/world conversion shows.
Node* MakePlacedParent(Engine& engine, const char* name) {
  Node* parent = engine.activeScene().CreateNode(name);
  parent->transform().SetPosition({10, 0, -4});
  parent->transform().SetEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale(glm::vec3(2.0f));
  return parent;
}

TEST(WorldPlacement, ReparentingKeepsTheWorldPlacementOnlyWhenAsked) {
  Engine engine;
  Node* from = MakePlacedParent(engine, "From");
  Node* to = engine.activeScene().CreateNode("To");
  to->transform().SetPosition({-3, 5, 1});
  to->transform().SetEulerAngles({0, 0, 45});

  Node* child = from->CreateChild("Child");
  child->transform().SetLocalPosition({1, 2, 3});
  const glm::vec3 world = child->transform().position();
  const glm::vec3 forward = child->transform().forward();

  child->SetParent(to, true);
  EXPECT_EQ(child->parent(), to);
  ExpectNear(child->transform().position(), world);
  ExpectNear(child->transform().forward(), forward);

  // Without worldPositionStays the local values carry over and the world placement follows the new parent.
  const glm::vec3 local = child->transform().localPosition();
  child->SetParent(from, false);
  ExpectNear(child->transform().localPosition(), local);
  ExpectNear(child->transform().position(), from->transform().TransformPoint(local));

  // Back to a root: the world placement is kept, so local equals world.
  const glm::vec3 placed = child->transform().position();
  child->SetParent(nullptr, true);
  EXPECT_EQ(child->parent(), nullptr);
  ExpectNear(child->transform().position(), placed);
  ExpectNear(child->transform().localPosition(), placed);
}

TEST(WorldPlacement, AGrandchildFollowsWhenAnAncestorIsReparented) {
  Engine engine;
  Node* from = MakePlacedParent(engine, "From");
  Node* to = engine.activeScene().CreateNode("To");
  to->transform().SetPosition({0, 7, 0});
  Node* middle = from->CreateChild("Middle");
  Node* leaf = middle->CreateChild("Leaf");
  leaf->transform().SetLocalPosition({0, 0, 1});
  const glm::vec3 before = leaf->transform().position();
  const uint64_t stamp = leaf->transform().changeStamp();

  middle->SetParent(to, false);  // the subtree keeps its local values and moves with its new parent
  EXPECT_NE(leaf->transform().changeStamp(), stamp) << "caches keyed on the stamp must see the move";
  ExpectNear(leaf->transform().position(), to->transform().TransformPoint(middle->transform().localPosition() +
                                                                          glm::vec3(0, 0, 1)));
  middle->SetParent(from, false);
  ExpectNear(leaf->transform().position(), before);
}

TEST(SceneSwitch, PersistentNodesSurviveAndTheOldSceneIsDestroyed) {
  Engine engine;
  Node* keep = engine.activeScene().CreateNode("Keep");
  Node* child = keep->CreateChild("Child");
  Node* holder = engine.activeScene().CreateNode("Holder");
  Node* nested = holder->CreateChild("Nested");
  nested->DontDestroyOnLoad();  // made a root of the persistent scene first
  keep->DontDestroyOnLoad();
  Node* gone = engine.activeScene().CreateNode("Gone");
  const engine::Handle<Node> keepHandle(keep), childHandle(child), nestedHandle(nested), goneHandle(gone),
      holderHandle(holder);

  engine.ReplaceActiveScene("Next");

  EXPECT_TRUE(keepHandle && childHandle && nestedHandle);
  EXPECT_FALSE(goneHandle);
  EXPECT_FALSE(holderHandle);
  EXPECT_EQ(nested->parent(), nullptr);
  EXPECT_EQ(keep->scene(), &engine.persistentScene());
  EXPECT_EQ(nested->scene(), &engine.persistentScene());
  EXPECT_EQ(engine.activeScene().name(), "Next");
  EXPECT_EQ(engine.activeScene().Find("Gone"), nullptr);
  EXPECT_EQ(engine.persistentScene().Find("Keep/Child"), child);

  engine.ReplaceActiveScene("Again");  // and again: they are not tied to the scene they came from
  EXPECT_TRUE(keepHandle && childHandle && nestedHandle);
}

TEST(DestroyImmediateInAFrame, IsRefusedWithALineAndTheNodeGoesAtTheEndOfTheFrame) {
  class SelfDestroyer : public engine::Component {
   public:
    explicit SelfDestroyer(bool* stillWhole) : stillWhole_(stillWhole) {}
    void Update() override {
      engine::DestroyImmediate(&node());
      *stillWhole_ = !node().children().empty();  // the node (and this component) were not freed under us
    }

   private:
    bool* stillWhole_;
  };
  Engine engine;
  Node* node = engine.activeScene().CreateNode("Doomed");
  node->CreateChild("Child");
  bool stillWhole = false;
  node->AddComponent<SelfDestroyer>(&stillWhole);
  const engine::Handle<Node> handle(node);
  engine::CaptureLog log;
  engine.Step(1 / 60.0f);
  EXPECT_TRUE(stillWhole);
  EXPECT_FALSE(handle);
  EXPECT_EQ(engine.activeScene().Find("Doomed"), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "use Destroy()"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);

  // Outside a frame it is immediate, without a line.
  Node* other = engine.activeScene().CreateNode("Other");
  engine::DestroyImmediate(other);
  EXPECT_EQ(engine.activeScene().Find("Other"), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST(CurrentEngine, NeverPointsAtADeadEngineWhateverOrderTheyDieIn) {
  auto first = std::make_unique<Engine>();
  auto second = std::make_unique<Engine>();
  EXPECT_EQ(Engine::current(), second.get());
  first->Step(1 / 60.0f);  // a frame of the older engine runs with it current, then gives it back
  EXPECT_EQ(Engine::current(), second.get());
  first.reset();  // the older one dies first
  EXPECT_EQ(Engine::current(), second.get());
  second.reset();
  EXPECT_EQ(Engine::current(), nullptr);

  auto third = std::make_unique<Engine>();
  auto fourth = std::make_unique<Engine>();
  fourth.reset();  // the newer one dies first
  EXPECT_EQ(Engine::current(), third.get());
}

}  // namespace
