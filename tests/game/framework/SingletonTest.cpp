/*
 * Checks three kinds of singleton: one registered by a component in a scene, one that creates
 * itself on first use, and a plain one without an engine. Each scene-bound test builds its own
 * Engine, because registration there follows the life of a node, while the plain kind keeps its
 * object until DestroyInstance is called.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/framework/Singleton.h"

namespace game_test {

// The tests compare the log text and the node name with the literal game_test::Radar, so renaming
// this class or its namespace breaks them.
class Radar : public game::SceneSingleton<Radar> {};
class Lazy : public game::LazySceneSingleton<Lazy> {};
struct Counter {
  int value = 0;
};

}  // namespace game_test

namespace {

using game_test::Counter;
using game_test::Lazy;
using game_test::Radar;

TEST(SceneSingleton, AbsentInstanceLogsOneErrorAndHaveInstanceLogsNothing) {
  engine::Engine engine;
  engine::CaptureLog log;
  EXPECT_FALSE(Radar::haveInstance());
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(Radar::Instance(), nullptr);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].message, "SceneSingleton is null. Name:game_test::Radar");
}

TEST(SceneSingleton, InitRegistersAtOnceUnderTheParent) {
  engine::Engine engine;
  engine::Node* parent = engine.activeScene().CreateNode("root");
  Radar* radar = Radar::Init(parent);
  EXPECT_EQ(Radar::Instance(), radar);
  EXPECT_EQ(radar->node().parent(), parent);
  EXPECT_EQ(radar->node().name(), "game_test::Radar");
}

TEST(SceneSingleton, DestroyingAReplacedInstanceKeepsTheLiveOneRegistered) {
  engine::Engine engine;
  Radar* first = engine.activeScene().CreateNode("a")->AddComponent<Radar>();
  // The second component takes the registration over. Tearing down the first must therefore clear
  // it only if it still points to the first, or second would be lost.
  Radar* second = engine.activeScene().CreateNode("b")->AddComponent<Radar>();
  EXPECT_EQ(Radar::Instance(), second);
  engine::Destroy(&first->node());
  engine.Step(1 / 60.0f);
  EXPECT_EQ(Radar::Instance(), second);
  engine::Destroy(&second->node());
  // No Step comes before this check: the registration has to end with the Destroy call itself.
  EXPECT_FALSE(Radar::haveInstance());
}

TEST(Singleton, SameInstanceUntilDestroyed) {
  Counter& a = game::Singleton<Counter>::Instance();
  a.value = 7;
  EXPECT_EQ(&game::Singleton<Counter>::GetInstance(), &a);
  // The reference a dangles from here on. Reading 0 instead of the 7 stored above shows that a new
  // object was built.
  game::Singleton<Counter>::DestroyInstance();
  EXPECT_EQ(game::Singleton<Counter>::Instance().value, 0);
}

TEST(LazySceneSingleton, CreatedOnFirstUseUnderAPersistentRoot) {
  engine::Engine engine;
  EXPECT_FALSE(Lazy::haveInstance());
  Lazy* lazy = Lazy::Instance();
  EXPECT_TRUE(Lazy::haveInstance());
  EXPECT_EQ(Lazy::Instance(), lazy);
  EXPECT_EQ(lazy->node().parent()->name(), "LazySceneSingleton");
  EXPECT_EQ(lazy->node().scene(), &engine.persistentScene());
  engine.ReplaceActiveScene("Next");
  EXPECT_EQ(Lazy::Instance(), lazy) << "kept across a scene switch";
}

}  // namespace
