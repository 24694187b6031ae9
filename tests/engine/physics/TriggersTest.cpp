#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::Rigidbody;
using engine::SphereCollider;
using physics_test::ContactRecorder;
using physics_test::PhysicsTest;
using Strings = std::vector<std::string>;

// A runner body with a solid sphere, and pickups: triggers without bodies.
class TriggersTest : public PhysicsTest {
 protected:
  TriggersTest() {
    runnerNode = MakeNode("Runner", {0, 0, 0});
    runnerNode->AddComponent<Rigidbody>();
    runner = runnerNode->AddComponent<SphereCollider>();
    runnerRecorder = Record(runnerNode);
  }
  SphereCollider* MakeCoin(const std::string& name, glm::vec3 position) {
    auto* coin = MakeCollider<SphereCollider>(name, position);
    coin->isTrigger = true;
    Record(&coin->node());
    return coin;
  }
  engine::Node* runnerNode = nullptr;
  SphereCollider* runner = nullptr;
  ContactRecorder* runnerRecorder = nullptr;
};

TEST_F(TriggersTest, EnterAndExitComeInPairs) {
  SphereCollider* coin = MakeCoin("Coin", {5, 0, 0});
  Frame();
  runnerNode->transform().SetPosition({4.5f, 0, 0});
  Frame();
  Frame();
  runnerNode->transform().SetPosition({0, 0, 0});
  Frame();
  EXPECT_EQ(journal, (Strings{"Runner enter Coin", "Coin enter Runner", "Runner exit Coin", "Coin exit Runner"}));
  (void)coin;
}

TEST_F(TriggersTest, LeavingTheWorldRaisesTheExitAtTheNextPass) {
  struct Case {
    const char* name;
    void (*leave)(SphereCollider&);
    void (*back)(SphereCollider&);
    Strings exits;  // an inactive coin node hears nothing itself
  };
  const Case cases[] = {
      {"collider disabled", [](SphereCollider& c) { c.SetEnabled(false); }, [](SphereCollider& c) { c.SetEnabled(true); },
       {"Runner exit Coin", "Coin exit Runner"}},
      {"node deactivated", [](SphereCollider& c) { c.node().SetActive(false); },
       [](SphereCollider& c) { c.node().SetActive(true); }, {"Runner exit Coin"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SphereCollider* coin = MakeCoin("Coin", {0.5f, 0, 0});
    Frame();
    journal.clear();
    c.leave(*coin);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(physics.Raycast({0.9f, 5, 0}, {0, -1, 0}));  // only the coin lies under this ray
    Frame();
    Frame();
    EXPECT_EQ(journal, c.exits);
    journal.clear();
    c.back(*coin);
    Frame();
    EXPECT_EQ(journal, (Strings{"Runner enter Coin", "Coin enter Runner"}));
    engine::DestroyImmediate(&coin->node());
    journal.clear();
  }
}

TEST_F(TriggersTest, ADestroyedColliderRaisesItsExitsBeforeItIsFreed) {
  SphereCollider* coin = MakeCoin("Coin", {0.5f, 0, 0});
  Frame();
  journal.clear();
  engine::Destroy(&coin->node());
  EXPECT_FALSE(physics.Raycast({0.9f, 5, 0}, {0, -1, 0}));  // gone from queries at once
  Frame();  // the collision pass of this frame raises the exit; the coin is freed at its end
  EXPECT_EQ(journal, (Strings{"Runner exit Coin"}));
  Frame();
  EXPECT_EQ(journal.size(), 1u);
}

TEST_F(TriggersTest, ADestroyedColliderOutsideThePassRaisesItsExitsAtTheEndOfTheFrame) {
  SphereCollider* coin = MakeCoin("Coin", {0.5f, 0, 0});
  Frame();
  journal.clear();
  // Destroyed in Update, after this frame's pass.
  struct Destroyer : engine::Component {
    engine::Handle<engine::Node> target;
    void Update() override {
      if (engine::Node* n = target.get()) engine::Destroy(n);
    }
  };
  runnerNode->AddComponent<Destroyer>()->target = &coin->node();
  Frame();  // starts the destroyer
  Frame();
  EXPECT_EQ(journal, (Strings{"Runner exit Coin"}));
}

TEST_F(TriggersTest, AHandlerThatDestroysTheOtherObjectIsSafe) {
  struct Case {
    const char* name;
    void (*destroy)(engine::Object*);
  };
  const Case cases[] = {{"Destroy", engine::Destroy}, {"DestroyImmediate", engine::DestroyImmediate}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    // Both coins overlap the runner; the runner collects whatever it enters.
    SphereCollider* first = MakeCoin("First", {0.5f, 0, 0});
    SphereCollider* second = MakeCoin("Second", {-0.5f, 0, 0});
    auto destroy = c.destroy;
    const engine::Handle<engine::Collider> secondHandle(second);
    runnerRecorder->onTriggerEnter = [destroy, secondHandle](engine::Collider& other) {
      destroy(&other.node());
      // The second coin goes too, before its own enter is raised.
      if (engine::Collider* s = secondHandle.get()) destroy(&s->node());
    };
    (void)first;
    Frame();
    Frame();
    // The runner heard the first coin come and go; the first coin's own node was gone
    // before its side of the enter, and the second coin's enter was dropped with its exit.
    EXPECT_EQ(journal, (Strings{"Runner enter First", "Runner exit First"}));
    EXPECT_EQ(physics.colliderCount(), 1u);
    engine::RaycastHit hits[4];
    EXPECT_EQ(physics.RaycastAll({0, 0, 5}, {0, 0, -1}, hits, 10.0f), 1);
    runnerRecorder->onTriggerEnter = nullptr;
  }
}

TEST_F(TriggersTest, AHandlerThatMovesTheOtherObjectEndsThePairAtTheNextPass) {
  SphereCollider* coin = MakeCoin("Coin", {0.5f, 0, 0});
  runnerRecorder->onTriggerEnter = [](engine::Collider& other) { other.node().transform().SetPosition({50, 0, 0}); };
  Frame();
  runnerRecorder->onTriggerEnter = nullptr;
  Frame();
  EXPECT_EQ(journal, (Strings{"Runner enter Coin", "Coin enter Runner", "Runner exit Coin", "Coin exit Runner"}));
  (void)coin;
}

TEST_F(TriggersTest, EventsGoToEnabledComponentsOfTheColliderAndBodyNodes) {
  // The runner's collider on a child: the child and the body's node both hear it.
  engine::Node* child = MakeNode("Feet", {0, 0, 0}, runnerNode);
  child->AddComponent<SphereCollider>()->center = {0, 0, 3};
  ContactRecorder* feet = Record(child);
  ContactRecorder* muted = child->AddComponent<ContactRecorder>(journal, "Muted");
  muted->SetEnabled(false);
  MakeCoin("Coin", {0, 0, 3.5f});
  Frame();
  EXPECT_EQ(journal, (Strings{"Feet enter Coin", "Runner enter Coin", "Coin enter Feet"}));
  (void)feet;
}

}  // namespace
