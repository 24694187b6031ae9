// Offline synthesis for generated sound content: tones built from simple oscillators,
// envelopes, noise and filters, and note patterns that tile into seamless loops.
// Rendering is deterministic: the same recipe gives the same samples on every run,
// because all noise comes from the recipe's seed.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine::synth {

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// Attack to full level, decay to the sustain level, held while the gate is open, then
// the release to silence.
struct Envelope {
  float attackSec = 0.005f;
  float decaySec = 0.0f;
  float sustain = 1.0f;  // 0..1
  float releaseSec = 0.02f;
};

// One sounding event of a recipe.
struct Tone {
  Wave wave = Wave::Sine;
  float startSec = 0.0f;
  float lengthSec = 0.1f;  // the open gate; the release sounds after it
  float freqHz = 440.0f;
  float endFreqHz = 0.0f;  // exponential glide to this over the gate; 0 keeps freqHz
  float gain = 0.5f;
  Envelope envelope{};
  float vibratoHz = 0.0f;
  float vibratoSemitones = 0.0f;
  float pulseWidth = 0.5f;    // share of the period a Square is high
  float lowPassHz = 0.0f;     // two-pole low-pass cut-off; 0 leaves it open
  float endLowPassHz = 0.0f;  // glide of the cut-off over the gate; 0 keeps lowPassHz
  float highPassHz = 0.0f;    // one-pole high-pass cut-off; 0 leaves it open
};

// One instrument playing a line of steps, repeated to fill the recipe. Steps are separated
// by spaces: a note name ("C4", "F#3", "Bb2") starts a note, "-" holds the note before,
// "x" is a hit at the instrument's own pitch and length, "." rests and "|" (a bar line)
// is skipped.
struct Pattern {
  Tone instrument{};  // startSec is set per step; freqHz and lengthSec per note
  std::string_view steps{};
  float legato = 0.8f;  // share of its held steps a note's gate stays open
};

struct Recipe {
  float lengthSec = 1.0f;
  bool loop = false;  // sound past the end wraps to the start, so the loop has no seam
  float bpm = 120.0f;
  int stepsPerBeat = 4;
  std::vector<Tone> tones{};
  std::vector<Pattern> patterns{};
  uint32_t seed = 1;
  float peak = 0.8f;  // the loudest sample after normalising, 0..1
};

// The frequency of a note name ("A4" is 440 Hz); 0 and one "AUDIO:" line for a bad name.
float NoteHz(std::string_view name);

// Renders a recipe into mono samples at `sampleRate`, normalised to its peak.
std::vector<float> Render(const Recipe& recipe, int sampleRate);

// 16-bit samples, clipped at full scale.
std::vector<int16_t> ToPcm16(std::span<const float> samples);

}  // namespace engine::synth
