/*
 * Turns recipes into samples by adding tones into one float buffer. Render mixes the plain tones
 * first, then the patterns, whose steps each become a tone, and both routes end in AddTone.
 * Scaling to the recipe's peak comes last because it needs the loudest sample of the full mix, and
 * ToPcm16 then converts the result. Oscillator, filter and noise state is local to each tone, so
 * the same recipe and rate start from the same state on every call.
 */
#include "tools/synth/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace engine::synth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Small, fast and the same everywhere: noise must not depend on the standard library.
class Noise {
 public:
  explicit Noise(uint64_t seed) : state_(seed) {}
  float Next() {  // -1..1
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits divided by 2^23 give 0 to just under 2, so the result can be -1 but never
    // reaches 1.
    return static_cast<float>(static_cast<double>(z >> 40) / static_cast<double>(1ull << 23) - 1.0);
  }

 private:
  uint64_t state_;
};

// Attack and decay run from the tone's start, and release from the end of the gate. With attack
// 0.002, decay 0.03, sustain 0.6 and a gate of 0.05 s, the level is 0.8 at 0.017 s, 0.6 at the
// gate's end and, with a 0.04 s release, 0.3 at 0.07 s.
double EnvelopeLevel(const Envelope& e, double t, double gateSec) {
  const auto held = [&e](double u) {
    if (u < e.attackSec) return u / e.attackSec;
    if (u < e.attackSec + e.decaySec) return 1.0 - (1.0 - e.sustain) * (u - e.attackSec) / e.decaySec;
    return static_cast<double>(e.sustain);
  };
  if (t < gateSec) return held(t);
  if (e.releaseSec <= 0.0f) return 0.0;
  // Fades from the level reached at the gate's end, so a note shorter than its attack does not
  // jump.
  return held(gateSec) * std::max(0.0, 1.0 - (t - gateSec) / e.releaseSec);
}

// Moves by equal ratios, which the ear hears as even: 400 to 1600 is at 800 halfway. A target of 0
// means no glide.
double Glide(double from, double to, double progress) {
  return to > 0.0 ? from * std::pow(to / from, progress) : from;
}

double Oscillator(Wave wave, double phase, float pulseWidth, Noise& noise) {
  switch (wave) {
    case Wave::Sine: return std::sin(kTwoPi * phase);
    case Wave::Square: return phase < pulseWidth ? 1.0 : -1.0;
    case Wave::Saw: return 2.0 * phase - 1.0;
    case Wave::Triangle: return 1.0 - 4.0 * std::abs(phase - 0.5);
    case Wave::Noise: return noise.Next();
  }
  return 0.0;
}

// Adds one tone into `out`; with `loop`, samples past the end wrap to the start.
void AddTone(const Tone& tone, uint64_t seed, bool loop, int sampleRate, std::vector<float>& out) {
  const long total = static_cast<long>(out.size());
  const long start = std::lround(tone.startSec * sampleRate);
  const double gateSec = tone.lengthSec;
  const long count = std::lround((gateSec + tone.envelope.releaseSec) * sampleRate);
  Noise noise(seed);
  double phase = 0.0, low1 = 0.0, low2 = 0.0, highState = 0.0;
  const double highCoeff = tone.highPassHz > 0.0f ? 1.0 - std::exp(-kTwoPi * tone.highPassHz / sampleRate) : 0.0;
  for (long i = 0; i < count; ++i) {
    long at = start + i;
    // Adding the tail to the start is what makes a loop seamless.
    if (at >= total) {
      if (!loop || total == 0) break;
      at %= total;
    }
    const double t = static_cast<double>(i) / sampleRate;
    const double progress = gateSec > 0.0 ? std::min(1.0, t / gateSec) : 1.0;
    double freq = Glide(tone.freqHz, tone.endFreqHz, progress);
    if (tone.vibratoSemitones != 0.0f)
      freq *= std::pow(2.0, tone.vibratoSemitones / 12.0 * std::sin(kTwoPi * tone.vibratoHz * t));
    double x = Oscillator(tone.wave, phase, tone.pulseWidth, noise);
    // Phase is accumulated, not computed as frequency times time, so glides and vibrato cause no
    // jumps. It must stay within 0..1 for the square, saw and triangle formulas.
    phase += freq / sampleRate;
    phase -= std::floor(phase);
    if (tone.lowPassHz > 0.0f) {
      const double cutoff = std::min(Glide(tone.lowPassHz, tone.endLowPassHz, progress), 0.45 * sampleRate);
      const double a = 1.0 - std::exp(-kTwoPi * cutoff / sampleRate);
      low1 += a * (x - low1);
      low2 += a * (low1 - low2);
      x = low2;
    }
    // Subtracting the slow-moving part of the signal leaves the highs.
    if (highCoeff > 0.0) {
      highState += highCoeff * (x - highState);
      x -= highState;
    }
    out[static_cast<size_t>(at)] += static_cast<float>(x * EnvelopeLevel(tone.envelope, t, gateSec) * tone.gain);
  }
}

std::vector<std::string_view> SplitSteps(std::string_view steps) {
  std::vector<std::string_view> out;
  size_t at = 0;
  while (at < steps.size()) {
    const size_t end = std::min(steps.find(' ', at), steps.size());
    const std::string_view step = steps.substr(at, end - at);
    if (!step.empty() && step != "|") out.push_back(step);
    at = end + 1;
  }
  return out;
}

uint64_t MixSeed(uint32_t seed, uint64_t index) { return (static_cast<uint64_t>(seed) << 32) ^ (index * 0x632BE59BD9B4E019ull); }

void AddPattern(const Pattern& pattern, size_t patternIndex, const Recipe& recipe, int sampleRate,
                std::vector<float>& out) {
  const std::vector<std::string_view> steps = SplitSteps(pattern.steps);
  if (steps.empty()) return;
  const double stepSec = 60.0 / (recipe.bpm * recipe.stepsPerBeat);
  const long stepCount = std::lround(recipe.lengthSec / stepSec);
  const auto stepAt = [&steps](long s) { return steps[static_cast<size_t>(s) % steps.size()]; };
  for (long s = 0; s < stepCount; ++s) {
    const std::string_view step = stepAt(s);
    if (step == "." || step == "-") continue;
    Tone tone = pattern.instrument;
    tone.startSec = static_cast<float>(s * stepSec);
    if (step != "x") {
      const float hz = NoteHz(step);
      if (hz <= 0.0f) continue;
      // Keeps the glide's ratio, so it must run before freqHz is replaced: 1000 to 800 played at
      // 500 ends at 400.
      if (tone.endFreqHz > 0.0f) tone.endFreqHz *= hz / tone.freqHz;
      tone.freqHz = hz;
      long held = 1;
      while (s + held < stepCount && stepAt(s + held) == "-") ++held;
      tone.lengthSec = static_cast<float>(held * stepSec * pattern.legato);
    }
    // The large factor keeps a pattern's seeds apart from the small indices of plain tones, and
    // the step number gives each hit its own noise.
    AddTone(tone, MixSeed(recipe.seed, (patternIndex + 1) * 1000003ull + static_cast<uint64_t>(s)), recipe.loop,
            sampleRate, out);
  }
}

}  // namespace

float NoteHz(std::string_view name) {
  constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  const auto bad = [name] {
    LogWarning(Format("AUDIO: '{0}' is not a note name", name));
    return 0.0f;
  };
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return bad();
  int semitone = kSemitone[name[0] - 'A'];
  size_t at = 1;
  if (name[at] == '#' || name[at] == 'b') semitone += name[at++] == '#' ? 1 : -1;
  if (at + 1 != name.size() || name[at] < '0' || name[at] > '9') return bad();
  // The added 1 puts C4 at 60, so A4 is 5 * 12 + 9 = 69 and gives exactly 440 Hz.
  const int midi = (name[at] - '0' + 1) * 12 + semitone;
  return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

std::vector<float> Render(const Recipe& recipe, int sampleRate) {
  std::vector<float> out(static_cast<size_t>(std::max(0L, std::lround(recipe.lengthSec * sampleRate))), 0.0f);
  for (size_t i = 0; i < recipe.tones.size(); ++i)
    AddTone(recipe.tones[i], MixSeed(recipe.seed, i), recipe.loop, sampleRate, out);
  for (size_t i = 0; i < recipe.patterns.size(); ++i) AddPattern(recipe.patterns[i], i, recipe, sampleRate, out);
  float loudest = 0.0f;
  for (float s : out) loudest = std::max(loudest, std::abs(s));
  // A silent mix is left alone, since scaling it would divide by zero.
  if (loudest > 0.0f)
    for (float& s : out) s *= recipe.peak / loudest;
  return out;
}

std::vector<int16_t> ToPcm16(std::span<const float> samples) {
  std::vector<int16_t> out(samples.size());
  for (size_t i = 0; i < samples.size(); ++i)
    out[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
  return out;
}

}  // namespace engine::synth
