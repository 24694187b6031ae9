/*
 * Runs particles through a fixed-size pool whose entries are reused. Play resets the pool and
 * clock; Simulate ages and moves live entries, then walks the emission cycle; bursts, rate and
 * direct Emit calls all end in EmitOne, which fills one free entry. aliveCount_ must match the
 * entries flagged alive, since EmitOne refuses work by it.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Node.h"

namespace engine {

const std::shared_ptr<Texture>& SoftDotTexture() {
  static const std::shared_ptr<Texture> dot = [] {
    constexpr int kSize = 32;
    auto t = std::make_shared<Texture>(kSize, kSize);
    t->name = "SoftDot";
    t->wrap = TextureWrap::Clamp;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const glm::vec2 d = (glm::vec2(x, y) + 0.5f) / float(kSize) * 2.0f - 1.0f;
        // Alpha falls with the square of the distance from the rim: a pixel beside the centre has
        // a = 0.956 and alpha 233, while the corners clamp to 0.
        const float a = glm::clamp(1.0f - glm::length(d), 0.0f, 1.0f);
        t->SetPixel(x, y, {255, 255, 255, static_cast<uint8_t>(std::lround(a * a * 255.0f))});
      }
    t->MarkChanged();
    return t;
  }();
  return dot;
}

const std::shared_ptr<Material>& DefaultParticleMaterial() {
  static const std::shared_ptr<Material> material = [] {
    auto m = std::make_shared<Material>();
    m->name = "DefaultParticle";
    m->lit = false;
    m->blend = BlendMode::Additive;
    m->texture = SoftDotTexture();
    return m;
  }();
  return material;
}

// Discards live particles, so changing maxParticles during an effect clears it at the next Emit or
// Simulate. A negative limit gives an empty pool.
void ParticleSystem::FillPool() {
  const size_t count = static_cast<size_t>(std::max(0, maxParticles));
  pool_.assign(count, Particle{});
  aliveCount_ = 0;
  nextSlot_ = 0;
}

void ParticleSystem::Play() {
  FillPool();
  reseed_ = true;
  timeSec_ = 0.0f;
  emitDebt_ = 0.0f;
  nextSlot_ = 0;
  playing_ = true;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() {
  for (Particle& p : pool_) p.alive = false;
  aliveCount_ = 0;
}

void ParticleSystem::Emit(int count) {
  if (pool_.size() != static_cast<size_t>(std::max(0, maxParticles))) FillPool();
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  if (aliveCount_ >= static_cast<int>(pool_.size())) return;
  if (reseed_) {
    random_.Seed(seed);
    reseed_ = false;
  }
  // Live particles are few next to the frame's work; a scan from the last free slot is enough.
  Particle* slot = nullptr;
  for (size_t i = 0; i < pool_.size(); ++i) {
    const size_t index = (nextSlot_ + i) % pool_.size();
    if (!pool_[index].alive) {
      slot = &pool_[index];
      // May equal the pool size; the modulo in the search wraps it to 0.
      nextSlot_ = index + 1;
      break;
    }
  }
  if (!slot) return;
  // The order of the random draws is part of the effect: adding or moving one changes the
  // particles a seed gives.
  const float theta = glm::radians(random_.Range(0.0f, coneAngleDeg));
  const float phi = random_.Range(0.0f, glm::two_pi<float>());
  const glm::vec3 direction(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
  glm::vec3 offset(0.0f);
  if (shapeRadius > 0.0f) {
    const glm::vec3 v(random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f));
    // A near-zero vector has no direction to normalize, so that particle gets no offset.
    offset = glm::length(v) > 1e-6f ? glm::normalize(v) * (shapeRadius * random_.Value()) : glm::vec3(0.0f);
  }
  const float startSpeed = random_.Range(speed.min, speed.max);
  Particle& p = *slot;
  p.alive = true;
  p.ageSec = 0.0f;
  // Kept above zero because ColorOf and SizeOf divide by it.
  p.lifetimeSec = std::max(1e-3f, random_.Range(lifetimeSec.min, lifetimeSec.max));
  p.size = random_.Range(size.min, size.max);
  // World particles take the node's pose once, here, and don't follow it later.
  if (simulationSpace == ParticleSpace::World) {
    const Transform& t = transform();
    p.position = t.TransformPoint(offset);
    p.velocity = t.rotation() * direction * startSpeed;
  } else {
    p.position = offset;
    p.velocity = direction * startSpeed;
  }
  ++aliveCount_;
}

void ParticleSystem::Simulate(float dtSec) {
  if (dtSec < 0.0f) return;
  if (pool_.size() != static_cast<size_t>(std::max(0, maxParticles))) FillPool();
  // Existing particles move before emission, so new ones first age and move in the next call.
  for (Particle& p : pool_) {
    if (!p.alive) continue;
    p.ageSec += dtSec;
    if (p.ageSec >= p.lifetimeSec) {
      p.alive = false;
      --aliveCount_;
      continue;
    }
    p.velocity.y -= gravity * dtSec;
    p.position += p.velocity * dtSec;
  }
  const float cycle = std::max(0.01f, durationSec);
  float remaining = dtSec;
  while (playing_ && remaining > 0.0f) {
    // Splits a frame at the cycle's end: at 4.9 of 5 seconds, a 0.3 frame runs 0.1, wraps, then
    // runs 0.2.
    const float step = std::min(remaining, cycle - timeSec_);
    const float end = timeSec_ + step;
    // The range is half open, so a burst on a step boundary fires once per cycle, and one at or
    // past the cycle length doesn't fire.
    for (const ParticleBurst& burst : bursts)
      if (burst.timeSec >= timeSec_ && burst.timeSec < end) Emit(burst.count);
    // At 10 per second and 0.016 s steps the debt grows by 0.16; the seventh step reaches 1.12,
    // emits one and keeps 0.12.
    emitDebt_ += std::max(0.0f, emissionRate) * step;
    const int due = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(due);
    Emit(due);
    timeSec_ = end;
    remaining -= step;
    if (timeSec_ >= cycle) {
      if (looping)
        timeSec_ = 0.0f;
      else
        playing_ = false;
    }
  }
}

glm::vec4 ParticleSystem::ColorOf(const Particle& p) const {
  return glm::mix(startColor, endColor, glm::clamp(p.ageSec / p.lifetimeSec, 0.0f, 1.0f));
}

float ParticleSystem::SizeOf(const Particle& p) const {
  return p.size * glm::mix(1.0f, endSizeFactor, glm::clamp(p.ageSec / p.lifetimeSec, 0.0f, 1.0f));
}

void ParticleSystem::OnEnabled() {
  if (detail::RenderRegistry* lists = detail::ListsOf(*this)) lists->particles.Add(this);
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisabled() {
  if (detail::RenderRegistry* lists = detail::ListsOf(*this)) lists->particles.Remove(this);
}

}  // namespace engine
