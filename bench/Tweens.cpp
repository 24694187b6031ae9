// Frame cost of 10,000 running tweens (target: under 1 ms per frame).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/motion/Tween.h"
#include "engine/motion/TweenSystem.h"

namespace {

constexpr int kTweens = 10000;
constexpr float kDt = 1.0f / 60.0f;

// Gives the getter and setter pair in StartTweens a field to animate, so the mixed run also covers
// tweens that reach their value through the caller's lambdas.
class Fill : public engine::Component {
 public:
  float amount = 0.0f;
};

// Every tween loops forever, so the count stays at 10,000 for the whole run.
void StartTweens(engine::Scene& scene, bool mixed) {
  for (int i = 0; i < kTweens; ++i) {
    engine::Node* node = scene.CreateNode("n");
    engine::Transform& t = node->transform();
    // Spreads the durations from 0.5 to 0.999 in 500 steps, so the loops do not all turn round on
    // the same frame: i = 1250 leaves 250 and gives 0.75.
    const float d = 0.5f + 0.001f * static_cast<float>(i % 500);
    // Without mixed the selector stays 0 and every tween is a local move; with it each of the four
    // kinds gets 2,500 tweens.
    switch (mixed ? i % 4 : 0) {
      case 0: engine::Tween::LocalMove(t, {1, 2, 3}, d).SetLoops(-1, engine::LoopType::Yoyo); break;
      case 1: engine::Tween::Scale(t, 2.0f, d).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::OutQuart); break;
      case 2: engine::Tween::LocalRotate(t, {0, 0, 90}, d).SetLoops(-1, engine::LoopType::Restart); break;
      case 3: {
        Fill* fill = node->AddComponent<Fill>();
        engine::Tween::To(fill, [fill] { return fill->amount; }, [fill](float v) { fill->amount = v; }, 1.0f, d)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .OnUpdate([] {});
        break;
      }
    }
  }
}

// Calls Animate directly instead of running engine frames, so the timed loop holds the tween step
// alone; nodes and tweens are created before it.
void Run(benchmark::State& state, bool mixed) {
  engine::Engine engine;
  engine::TweenSystem tweens(kTweens);
  engine.AddSystem(&tweens);
  StartTweens(engine.activeScene(), mixed);
  tweens.Animate(kDt);  // first steps read the start values
  for (auto _ : state) tweens.Animate(kDt);
  state.counters["tweens"] = static_cast<double>(tweens.activeCount());
}

void BM_TenThousandLocalMoves(benchmark::State& state) { Run(state, false); }
void BM_TenThousandMixedTweens(benchmark::State& state) { Run(state, true); }

}  // namespace

BENCHMARK(BM_TenThousandLocalMoves)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TenThousandMixedTweens)->Unit(benchmark::kMicrosecond);
