// A small world for the framework's managers: an engine on a hand-driven wall clock,
// the null audio backend, the shared asset store over the real content and the asset
// manager with bare sound addresses, as the game scene sets it.
#pragma once
#include <memory>

#include <gtest/gtest.h>

#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/render/RenderContent.h"
#include "game/framework/AssetsManager.h"

namespace game::testing {

class FrameworkFixture : public ::testing::Test {
 protected:
  FrameworkFixture() {
    engine.AddSystem(&store);
    engine.AddSystem(&audio);
    assets = AssetsManager::Init(nullptr);
    assets->AudioPath = "";
  }
  ~FrameworkFixture() override {
    assets->ReleaseAll();
  }

  static constexpr float kDtSec = 1 / 60.0f;
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kDtSec);
  }
  // Moves the wall clock on, then runs one frame so that real-time waits due by then resume.
  void AfterMs(int ms) {
    clock->AdvanceMs(ms);
    engine.Step(kDtSec);
  }
  // Frames until `done` holds, at most `limit`; the number of frames it took, or -1.
  template <class Pred>
  int FramesUntil(Pred done, int limit) {
    for (int i = 1; i <= limit; ++i) {
      engine.Step(kDtSec);
      if (done()) return i;
    }
    return -1;
  }

  engine::ManualClock* clock = new engine::ManualClock;
  engine::Engine engine{std::unique_ptr<engine::WallClock>(clock)};
  engine::AudioSystem audio{engine, engine::AudioBackendKind::Null};
  engine::AssetStore store{engine::ContentRoot()};
  AssetsManager* assets = nullptr;
};

}  // namespace game::testing
