// Times a runtime frame in the real window beside the least a frame of that window
// costs (clear colour and depth, swap, wait for the GPU), turn about, so both see
// the same load on the machine. Reports floor_ms, frame_ms, ratio and cpu_ratio (the
// same in CPU time of the whole process, which the software rasteriser's threads
// spend and which other work on the machine hardly moves).
#pragma once
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

#include <epoxy/gl.h>

#include "engine/platform/Window.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"

namespace bench {

class FrameVsFloor {
 public:
  // One bare frame, then one runtime frame; the benchmark's manual time is the runtime frame.
  void Time(engine::Window& window, engine::Runtime& runtime, benchmark::State& state) {
    const Clock::time_point start = Clock::now();
    const double cpuStart = ProcessCpuSeconds();
    BareFrame(window);
    const Clock::time_point mid = Clock::now();
    const double cpuMid = ProcessCpuSeconds();
    runtime.Frame(1.0f / 60.0f);
    runtime.render().Finish();
    const Clock::time_point end = Clock::now();
    const double cpuEnd = ProcessCpuSeconds();
    floorSec_ += Seconds(mid - start);
    frameSec_ += Seconds(end - mid);
    floorCpuSec_ += cpuMid - cpuStart;
    frameCpuSec_ += cpuEnd - cpuMid;
    state.SetIterationTime(Seconds(end - mid));
  }

  void Report(benchmark::State& state) const {
    if (state.iterations() == 0) return;
    const double n = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = floorSec_ / n * 1e3;
    state.counters["frame_ms"] = frameSec_ / n * 1e3;
    state.counters["ratio"] = floorSec_ > 0.0 ? frameSec_ / floorSec_ : 0.0;
    state.counters["cpu_ratio"] = floorCpuSec_ > 0.0 ? frameCpuSec_ / floorCpuSec_ : 0.0;
  }

 private:
  using Clock = std::chrono::steady_clock;

  static double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

  static double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  }

  static void BareFrame(engine::Window& window) {
    const glm::ivec2 size = window.drawableSize();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, size.x, size.y);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    window.Present();
    glFinish();
  }

  double floorSec_ = 0.0, frameSec_ = 0.0, floorCpuSec_ = 0.0, frameCpuSec_ = 0.0;
};

// What the last collected frame sent to GL: draws, mesh instances, triangles and the vertices
// the vertex stage runs (every index of an instanced mesh, every vertex of the CPU-built ones).
inline void ReportDrawn(benchmark::State& state, const engine::RenderFrame& frame) {
  double instances = 0.0, triangles = 0.0, vertices = 0.0;
  for (const engine::DrawBatch& b : frame.batches) {
    if (b.kind == engine::DrawKind::MeshInstances) {
      const double indices = static_cast<double>(b.mesh->GetSubMesh(b.subMesh).indexCount) * b.count;
      instances += b.count;
      vertices += indices;
      triangles += indices / 3.0;
    } else {
      vertices += b.count;
      triangles += b.count / 3.0;
    }
  }
  state.counters["draws"] = static_cast<double>(frame.batches.size());
  state.counters["instances"] = instances;
  state.counters["triangles"] = triangles;
  state.counters["vertices"] = vertices;
}

}  // namespace bench
