// Frame cost of the engine core against the node count (1,000 to 100,000), so
// that growth faster than linear shows: a Step over nodes with an updating
// component, instancing a template of that many nodes, and creating and
// destroying such a tree within one frame. `per_node` is the time per node.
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

void CountPerNode(benchmark::State& state) {
  state.counters["per_node"] =
      benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void NodeCounts(benchmark::internal::Benchmark* b) {
  for (int n : {1000, 3000, 10000, 30000, 100000}) b->Arg(n);
}

void BM_Step(benchmark::State& state) {
  engine::Engine engine;
  for (int i = 0; i < state.range(0); ++i) engine.activeScene().CreateNode("n")->AddComponent<Spin>();
  engine.Step(1 / 60.0f);
  for (auto _ : state) engine.Step(1 / 60.0f);
  CountPerNode(state);
}
BENCHMARK(BM_Step)->Apply(NodeCounts)->Unit(benchmark::kMicrosecond);

engine::Json MakeTree(int count) {
  engine::Json root = {{"name", "Root"}, {"components", engine::Json::array({{{"type", "BenchSpin"}}})}};
  engine::Json children = engine::Json::array();
  for (int i = 1; i < count; ++i)
    children.push_back({{"name", "N" + std::to_string(i)}, {"position", {i, 0, 0}},
                        {"components", engine::Json::array({{{"type", "BenchSpin"}, {"angle", i}}})}});
  root["children"] = children;
  return root;
}

// Instancing alone; the tree is destroyed and the frame ended outside the timing.
void BM_InstantiateTemplate(benchmark::State& state) {
  engine::Engine engine;
  const engine::Json tree = MakeTree(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    engine::Node* node = engine::InstantiateTree(tree, "bench", engine.activeScene(), nullptr, nullptr);
    state.PauseTiming();
    engine::DestroyImmediate(node);
    engine.Step(1 / 60.0f);
    state.ResumeTiming();
  }
  CountPerNode(state);
}
BENCHMARK(BM_InstantiateTemplate)->Arg(200)->Apply(NodeCounts)->Unit(benchmark::kMicrosecond);

// A tree instanced and destroyed before its starts ran, then the frame that ends it.
void BM_CreateAndDestroyInOneFrame(benchmark::State& state) {
  engine::Engine engine;
  const engine::Json tree = MakeTree(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    engine::DestroyImmediate(engine::InstantiateTree(tree, "bench", engine.activeScene(), nullptr, nullptr));
    engine.Step(1 / 60.0f);
  }
  CountPerNode(state);
}
BENCHMARK(BM_CreateAndDestroyInOneFrame)->Apply(NodeCounts)->Unit(benchmark::kMicrosecond);

}  // namespace
