// A particle effect: emits particles at a rate and in bursts from a cone along
// its node's up axis, moves them with their speed and gravity, and fades their
// colour and size over their lifetime. The render system simulates it in the
// animate phase (headless too) and draws the live particles as camera-facing quads.
// The pool holds maxParticles, filled up front; when it is full, new particles are dropped.
// The same seed gives the same particles, frame for frame.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

struct FloatRange {
  float min = 0.0f;
  float max = 0.0f;
};

struct ParticleBurst {
  float timeSec = 0.0f;  // from the start of each cycle
  int count = 0;
};

enum class ParticleSpace { Local, World };

struct Particle {
  glm::vec3 position{0.0f};  // in the system's simulation space
  glm::vec3 velocity{0.0f};
  float ageSec = 0.0f;
  float lifetimeSec = 1.0f;
  float size = 1.0f;
  bool alive = false;
};

class ParticleSystem : public RenderComponent {
 public:
  // Emission.
  float durationSec = 5.0f;   // one cycle; bursts repeat each cycle while looping
  bool looping = true;
  bool playOnAwake = true;    // plays each time it is enabled
  float emissionRate = 10.0f; // particles per second while playing
  std::vector<ParticleBurst> bursts;
  int maxParticles = 256;
  uint32_t seed = 1;

  // Each new particle draws its start values from these ranges.
  FloatRange lifetimeSec{1.0f, 1.0f};
  FloatRange speed{2.0f, 2.0f};
  FloatRange size{0.3f, 0.3f};
  float coneAngleDeg = 25.0f;  // around the node's up axis
  float shapeRadius = 0.0f;    // start points within this distance of the node
  float gravity = 0.0f;        // units per second squared, along world -y
  ParticleSpace simulationSpace = ParticleSpace::World;

  // Over each particle's life, colour goes from startColor to endColor and size is multiplied
  // from 1 to endSizeFactor.
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
  float endSizeFactor = 1.0f;
  std::shared_ptr<Material> material;  // none: an additive soft dot

  // Starts a new cycle from the seed, clearing what is alive.
  void Play();
  // Stops emitting; live particles finish their lives unless `clear`.
  void Stop(bool clear = false);
  void Clear();
  // Emits particles at once, playing or not.
  void Emit(int count);
  // Advances the simulation; the render system calls it with the frame time.
  void Simulate(float dtSec);

  bool isPlaying() const { return playing_; }
  // True while playing or while particles are alive.
  bool isAlive() const { return playing_ || aliveCount_ > 0; }
  int particleCount() const { return aliveCount_; }
  // The pool: dead entries have alive == false.
  const std::vector<Particle>& particles() const { return pool_; }
  float timeSec() const { return timeSec_; }
  // The colour and size a particle has now.
  glm::vec4 ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void EmitOne();
  void FillPool();

  std::vector<Particle> pool_;
  Random random_;
  float timeSec_ = 0.0f;
  float emitDebt_ = 0.0f;  // fractional particles owed by the rate
  size_t nextSlot_ = 0;  // where the search for a free pool entry starts
  int aliveCount_ = 0;
  bool playing_ = false;
  // Play seeds at the first emission, so a seed set in the same frame as Play counts.
  bool reseed_ = true;
};

// The soft round dot that particles draw with by default.
const std::shared_ptr<Texture>& SoftDotTexture();
// Unlit, additive, the soft dot: what a particle system without a material draws with.
const std::shared_ptr<Material>& DefaultParticleMaterial();

}  // namespace engine
