/*
 * Renders short recipes at one shared sample rate and judges the samples by exact comparison, by
 * loudest value and by the energy inside chosen time windows. Silence is checked as an energy of
 * exactly zero, so the windows keep a small distance from the edges of notes. The last two tests
 * leave rendering aside: one looks at note names and the warnings bad ones log, the other sends
 * hand-made samples through the WAV encoder and has SDL read them back.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/synth/Synth.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

namespace {

using namespace engine::synth;

constexpr int kRate = 22050;

// The kinds of layer the sound generator uses: noise through swept filters, a pitch
// glide with vibrato, and drum and note patterns.
Recipe Mixed(uint32_t seed) {
  return {.lengthSec = 0.6f, .bpm = 200, .stepsPerBeat = 2,
          .tones = {{.wave = Wave::Noise, .lengthSec = 0.4f, .gain = 0.6f,
                     .envelope = {.attackSec = 0.1f, .releaseSec = 0.15f}, .lowPassHz = 500, .endLowPassHz = 3000,
                     .highPassHz = 300},
                    {.wave = Wave::Square, .lengthSec = 0.3f, .freqHz = 400, .endFreqHz = 1600, .gain = 0.3f,
                     .vibratoHz = 6, .vibratoSemitones = 0.2f, .pulseWidth = 0.25f}},
          .patterns = {{{.wave = Wave::Noise, .lengthSec = 0.02f, .gain = 0.2f, .highPassHz = 6000}, "x . x x"},
                       {{.wave = Wave::Triangle, .gain = 0.3f}, "C4 - E4 ."}},
          .seed = seed};
}

// Sums the squares from the first sample up to, but not including, the last, so positive and
// negative samples can't cancel. Times are cut down to whole samples, 0.11 s giving sample 2425,
// and a window past the end of the buffer is clipped.
float Energy(const std::vector<float>& samples, float fromSec, float toSec) {
  float sum = 0.0f;
  const size_t end = std::min(samples.size(), static_cast<size_t>(toSec * kRate));
  for (size_t i = static_cast<size_t>(fromSec * kRate); i < end; ++i) sum += samples[i] * samples[i];
  return sum;
}

TEST(Synth, TheSameRecipeRendersTheSameBytes) {
  const std::string first = engine::EncodeWav(ToPcm16(Render(Mixed(7), kRate)), kRate, 1);
  const std::string second = engine::EncodeWav(ToPcm16(Render(Mixed(7), kRate)), kRate, 1);
  EXPECT_EQ(first, second);
  for (const bool withPatterns : {true, false}) {
    SCOPED_TRACE(withPatterns ? "tones and patterns" : "tones only");
    Recipe a = Mixed(7), b = Mixed(8);
    if (!withPatterns) {
      a.patterns.clear();
      b.patterns.clear();
    }
    // The recipes differ in nothing but the seed. Without patterns the swept noise tone has to
    // make the difference, so both sources of noise get tested.
    EXPECT_NE(Render(a, kRate), Render(b, kRate)) << "the seed drives the noise";
  }
}

TEST(Synth, LoopsWrapTheirTailsToTheStart) {
  for (const bool loop : {false, true}) {
    SCOPED_TRACE(loop ? "loop" : "one-shot");
    // The tone runs from 0.9 s to 1.1 s in a one-second recipe, leaving 0.1 s over: a loop carries
    // it to the start, a one-shot drops it. The zero release keeps a fade from blurring that edge.
    const Recipe recipe{.lengthSec = 1.0f, .loop = loop,
                        .tones = {{.startSec = 0.9f, .lengthSec = 0.2f, .envelope = {.releaseSec = 0.0f}}}};
    const std::vector<float> out = Render(recipe, kRate);
    ASSERT_EQ(out.size(), static_cast<size_t>(kRate));
    EXPECT_EQ(Energy(out, 0.0f, 0.1f) > 0.0f, loop);
    EXPECT_EQ(Energy(out, 0.11f, 0.89f), 0.0f);
    float loudest = 0.0f;
    for (float v : out) loudest = std::max(loudest, std::abs(v));
    EXPECT_NEAR(loudest, recipe.peak, 1e-6);
  }
}

TEST(Synth, PatternStepsPlaceHoldAndRestNotes) {
  // One step per second; the pattern repeats to fill six steps.
  const Recipe recipe{.lengthSec = 6.0f, .bpm = 60, .stepsPerBeat = 1,
                      .patterns = {{{.envelope = {.releaseSec = 0.0f}}, "A4 - | . x", 1.0f}}};
  const std::vector<float> out = Render(recipe, kRate);
  EXPECT_GT(Energy(out, 0.0f, 1.0f), 0.0f);
  EXPECT_GT(Energy(out, 1.0f, 1.99f), 0.0f) << "'-' holds the note";
  // The zero release lets the held note end at 2 s, and the window starts 0.01 s later to stay
  // clear of the edge.
  EXPECT_EQ(Energy(out, 2.01f, 3.0f), 0.0f) << "'.' rests";
  EXPECT_GT(Energy(out, 3.0f, 3.1f), 0.0f) << "'x' hits with the instrument's own length";
  EXPECT_EQ(Energy(out, 3.11f, 4.0f), 0.0f);
  EXPECT_GT(Energy(out, 4.0f, 5.0f), 0.0f) << "'|' is no step, so the pattern repeats from step 4";
}

TEST(Synth, NoteNames) {
  struct Case {
    const char* name;
    float hz;
  };
  const Case cases[] = {{"A4", 440.0f}, {"C4", 261.63f}, {"F#3", 185.0f}, {"Bb2", 116.54f}, {"C0", 16.35f},
                        {"H2", 0.0f},   {"A", 0.0f},     {"A#", 0.0f},    {"A10", 0.0f},   {"x4", 0.0f}};
  // A frequency of 0 marks a name that must be refused with one warning. Each case has its own
  // log, so the counts don't add up.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::CaptureLog log;
    EXPECT_NEAR(NoteHz(c.name), c.hz, 0.01f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.hz == 0.0f ? 1 : 0);
  }
}

TEST(Synth, WavFilesReadBackAsWritten) {
  // Half scale is 16383.5 and rounds away from zero to 16384. Values beyond ±1 are clamped first,
  // so -2 gives -32767.
  const std::vector<int16_t> pcm = ToPcm16(std::vector<float>{0.0f, 0.5f, -0.5f, 1.5f, -2.0f, 1.0f});
  EXPECT_EQ(pcm, (std::vector<int16_t>{0, 16384, -16384, 32767, -32767, 32767}));
  const std::string wav = engine::EncodeWav(pcm, kRate, 2);
  // A 44-byte header and two bytes a sample: 56 bytes for these six samples, or three stereo
  // frames.
  ASSERT_EQ(wav.size(), 44 + pcm.size() * 2);

  SDL_AudioSpec layout;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1, &layout, &buffer, &length),
            nullptr)
      << SDL_GetError();
  EXPECT_EQ(layout.freq, kRate);
  EXPECT_EQ(layout.channels, 2);
  EXPECT_EQ(layout.format, AUDIO_S16LSB);
  // This has to hold before the buffer is read as pcm.size() samples below, or the read could run
  // past its end.
  ASSERT_EQ(length, pcm.size() * 2);
  EXPECT_EQ(std::vector<int16_t>(reinterpret_cast<int16_t*>(buffer), reinterpret_cast<int16_t*>(buffer) + pcm.size()),
            pcm);
  SDL_FreeWAV(buffer);
}

}  // namespace
