// Frame cost of the engine core: a Step over 10,000 updating components, and
// instancing a 200-node template.
#include <benchmark/benchmark.h>

#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace {

class Spin : public engine::Component {
 public:
  float angle = 0;
  void Update() override { angle += 1.0f; }
};

// The benchmark's own component, registered as a module registers its own.
const bool registerSpin = [] {
  engine::RegisterComponent<Spin>(engine::ComponentRegistry::Instance(), "BenchSpin",
                                  [](engine::FieldTable<Spin>& f) { f.Field("angle", &Spin::angle); });
  return true;
}();

void BM_Step10000Components(benchmark::State& state) {
  engine::Engine engine;
  for (int i = 0; i < 10000; ++i) engine.activeScene().CreateNode("n")->AddComponent<Spin>();
  engine.Step(1 / 60.0f);
  for (auto _ : state) engine.Step(1 / 60.0f);
}
BENCHMARK(BM_Step10000Components)->Unit(benchmark::kMicrosecond);

engine::Json MakeTree(int count) {
  engine::Json root = {{"name", "Root"}, {"components", engine::Json::array({{{"type", "BenchSpin"}}})}};
  engine::Json children = engine::Json::array();
  for (int i = 1; i < count; ++i)
    children.push_back({{"name", "N" + std::to_string(i)}, {"position", {i, 0, 0}},
                        {"components", engine::Json::array({{{"type", "BenchSpin"}, {"angle", i}}})}});
  root["children"] = children;
  return root;
}

void BM_Instantiate200NodeTemplate(benchmark::State& state) {
  engine::Engine engine;
  const engine::Json tree = MakeTree(200);
  for (auto _ : state) {
    engine::Node* node = engine::InstantiateTree(tree, "bench", engine.activeScene(), nullptr, nullptr);
    state.PauseTiming();
    engine::DestroyImmediate(node);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Instantiate200NodeTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
