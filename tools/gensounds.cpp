// Generates every sound of the game from the recipes below and writes them as 16-bit
// mono WAV files at 22050 Hz: "gensounds [folder]", by default content/sounds.
// Each recipe starts from its one-line description; nothing recorded or downloaded.
// The output is the same on every run, so the committed files can be checked against it.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/synth/Synth.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace {

using engine::synth::Envelope;
using engine::synth::Pattern;
using engine::synth::Recipe;
using engine::synth::Tone;
using engine::synth::Wave;

// Used for rendering, for the WAV header and for the printed duration, so all three must keep
// using this one value: a header with another rate would change both the pitch and the length of
// every sound on playback. It also bounds what a recipe can ask for. Nothing above 11025 Hz can be
// represented, and the low-pass cutoff is capped at 0.45 of the rate, which is 9922.5 Hz.
constexpr int kSampleRate = 22050;

// One output file. The table entries fill the members by position, so their order here is part of
// the table's format. The two pointers refer to string literals, which live as long as the
// program.
struct Sound {
  // Becomes the file name as it stands, with ".wav" added, so case and spaces count: "Blow his
  // whistle" gives "Blow his whistle.wav". Two entries with the same name would overwrite each
  // other, and the later one would remain.
  const char* name;
  // Printed in the run's listing and not read by the synthesis, so it has to be kept in step with
  // the recipe by hand.
  const char* description;
  // Everything that decides the samples. Gains only set the balance between layers, because the
  // finished mix is scaled until its loudest sample equals peak: with .peak = 0.7f that sample
  // comes out near 0.7 * 32767 = 22937, whatever the gains add up to.
  Recipe recipe;
};

// Seconds of `bars` bars of four beats.
constexpr float Bars(int bars, float bpm) { return static_cast<float>(bars) * 4.0f * 60.0f / bpm; }

// Drum voices shared by the music loops.
Tone Kick(float fromHz, float gain) {
  // The pitch drop is exponential and spans the 0.08 s gate, then the 0.06 s release stays at 45
  // Hz. Kick(160, 0.9f) passes through sqrt(160 * 45), about 85 Hz, at 0.04 s, and the whole hit
  // takes 0.14 s. The frequency and length set here hold only for "x" steps; a note name in the
  // pattern would replace the frequency, scale the end frequency with it and take the length from
  // the steps.
  return {.wave = Wave::Sine, .lengthSec = 0.08f, .freqHz = fromHz, .endFreqHz = 45.0f, .gain = gain,
          .envelope = {.attackSec = 0.001f, .releaseSec = 0.06f}};
}
// A filter argument of 0 switches that filter off: the hats pass 0 as lowPassHz to keep all the
// top end, and the footsteps pass 0 as highPassHz to keep the low end. All five parameters are
// floats, so swapped arguments still compile; note that low-pass comes before high-pass.
Tone NoiseHit(float lengthSec, float releaseSec, float lowPassHz, float highPassHz, float gain) {
  // The release is added after the length, so NoiseHit(0.05f, 0.08f, ...) sounds for 0.13 s in
  // all. The members must be named in the order Tone declares them, which is why the envelope
  // stands before the filters. No frequency is given because noise does not use one.
  return {.wave = Wave::Noise, .lengthSec = lengthSec, .gain = gain,
          .envelope = {.attackSec = 0.001f, .releaseSec = releaseSec}, .lowPassHz = lowPassHz,
          .highPassHz = highPassHz};
}

// A looping recipe needs a length that is a whole number of steps, or the rhythm stumbles at the
// seam. "run" has 200 bpm and one step per beat, so a step is 60 / 200 = 0.3 s and four of them
// fill its 1.2 s. A pattern with fewer steps than the recipe starts over; one with more is cut
// off. In a pattern "x" plays the instrument as it is, a note name sets its pitch, "-" holds the
// note before it, "." is a rest, and "|" is only there for the reader.
std::vector<Sound> Sounds() {
  // Tails that run past the end wrap to the start in a looping recipe and are cut in the others,
  // so a one-shot needs room for its last release. The second blip of "coin" ends at 0.055 + 0.05
  // + 0.04 = 0.145 s, inside its 0.15 s. Noise is seeded from the recipe's seed and the position
  // of the tone or pattern, so moving a noise layer within its list changes the output even when
  // its numbers stay the same. Add new layers at the end of a list to leave the existing noise as
  // it was.
  return {
      {"BGM",
       "main run loop: bright and driving, C major, 128 bpm, 2 bars of C G Am F; pulse lead, triangle bass, "
       "kick, snare and hats; seamless",
       {.lengthSec = Bars(2, 128), .loop = true, .bpm = 128,
        .patterns = {
            {Kick(160, 0.9f), "x . . . x . . . x . . . x . . ."},
            {NoiseHit(0.05f, 0.08f, 6000, 1000, 0.35f), ". . . . x . . . . . . . x . . ."},
            {NoiseHit(0.01f, 0.03f, 0, 7000, 0.15f), ". . x . . . x . . . x . . . x ."},
            {{.wave = Wave::Triangle, .gain = 0.5f,
              .envelope = {.attackSec = 0.005f, .decaySec = 0.05f, .sustain = 0.8f, .releaseSec = 0.03f}},
             "C2 . C3 . C2 . C3 . G1 . G2 . G1 . G2 . | A1 . A2 . A1 . A2 . F1 . F2 . F1 . G2 ."},
            {{.wave = Wave::Square, .gain = 0.22f,
              .envelope = {.attackSec = 0.005f, .decaySec = 0.08f, .sustain = 0.6f, .releaseSec = 0.05f},
              .vibratoHz = 5, .vibratoSemitones = 0.1f, .pulseWidth = 0.25f, .lowPassHz = 3500},
             "E5 - G5 - C6 - B5 A5 G5 - - . D5 - G5 - | E5 - A5 - C6 - B5 A5 F5 - E5 - D5 - - ."},
        },
        .seed = 11, .peak = 0.7f}},
      {"BGM_Sewer",
       "sewer loop: slow and murky, A minor, 100 bpm, 2 bars; low-passed saw bass, a sine bell lead with "
       "vibrato, water drips, a soft kick and a shaker; seamless",
       {.lengthSec = Bars(2, 100), .loop = true, .bpm = 100,
        .patterns = {
            {Kick(110, 0.6f), "x . . . . . . . x . . . . . . ."},
            {NoiseHit(0.02f, 0.04f, 6000, 3000, 0.08f), ". . x . . . x . . . x . . . x x"},
            {{.wave = Wave::Sine, .lengthSec = 0.03f, .freqHz = 1900, .endFreqHz = 700, .gain = 0.25f,
              .envelope = {.attackSec = 0.002f, .releaseSec = 0.05f}},
             ". . . . . . x . . . . . . . . . | . . . x . . . . . . . . . . x ."},
            {{.wave = Wave::Saw, .gain = 0.5f,
              .envelope = {.attackSec = 0.01f, .decaySec = 0.1f, .sustain = 0.7f, .releaseSec = 0.08f},
              .lowPassHz = 500},
             "A1 - - - . . A1 . C2 - - - B1 - . . | F1 - - - . . F1 . E1 - - - G#1 - . ."},
            {{.wave = Wave::Sine, .gain = 0.35f,
              .envelope = {.attackSec = 0.01f, .decaySec = 0.3f, .sustain = 0.4f, .releaseSec = 0.3f},
              .vibratoHz = 5, .vibratoSemitones = 0.15f},
             "A4 - - - . . . . C5 - - - B4 - - - | A4 - - - . . E4 - F4 - - - E4 - - -"},
        },
        .seed = 23, .peak = 0.7f}},
      {"BGM_Roof",
       "rooftop loop: fast and airy, D major, 150 bpm, 2 bars of D A Bm G; triangle arpeggios, a thin pulse "
       "lead, square bass, four-on-the-floor kick, claps and open hats; seamless",
       {.lengthSec = Bars(2, 150), .loop = true, .bpm = 150,
        .patterns = {
            {Kick(150, 0.8f), "x . . . x . . . x . . . x . . ."},
            {NoiseHit(0.03f, 0.1f, 4000, 1200, 0.3f), ". . . . x . . . . . . . x . . ."},
            {NoiseHit(0.04f, 0.08f, 0, 8000, 0.12f), ". . x . . . x . . . x . . . x ."},
            {{.wave = Wave::Triangle, .gain = 0.25f,
              .envelope = {.attackSec = 0.002f, .decaySec = 0.05f, .sustain = 0.4f, .releaseSec = 0.04f}},
             "D4 F#4 A4 D5 A4 F#4 A4 D5 A3 C#4 E4 A4 E4 C#4 E4 A4 | "
             "B3 D4 F#4 B4 F#4 D4 F#4 B4 G3 B3 D4 G4 D4 B3 D4 G4",
             0.9f},
            {{.wave = Wave::Square, .gain = 0.35f,
              .envelope = {.attackSec = 0.005f, .decaySec = 0.05f, .sustain = 0.7f, .releaseSec = 0.03f},
              .lowPassHz = 700},
             "D2 . D2 . D2 . D3 . A1 . A1 . A1 . A2 . | B1 . B1 . B1 . B2 . G1 . G1 . A1 . A2 ."},
            {{.wave = Wave::Square, .gain = 0.18f,
              .envelope = {.attackSec = 0.01f, .decaySec = 0.1f, .sustain = 0.7f, .releaseSec = 0.1f},
              .vibratoHz = 6, .vibratoSemitones = 0.1f, .pulseWidth = 0.125f, .lowPassHz = 5000},
             "F#5 - - - E5 - D5 - E5 - - - . . A4 - | B4 - - - D5 - F#5 - G5 - - - F#5 - E5 -"},
        },
        .seed = 37, .peak = 0.7f}},
      {"coin", "two quick rising sine blips, 880 then 1320 Hz, with a faint triangle octave, 0.15 s",
       {.lengthSec = 0.15f,
        .tones = {
            {.freqHz = 880, .gain = 0.6f, .envelope = {.attackSec = 0.002f, .releaseSec = 0.015f}},
            {.wave = Wave::Triangle, .freqHz = 1760, .gain = 0.15f,
             .envelope = {.attackSec = 0.002f, .releaseSec = 0.015f}},
            {.startSec = 0.055f, .lengthSec = 0.05f, .freqHz = 1320, .gain = 0.6f,
             .envelope = {.attackSec = 0.002f, .decaySec = 0.03f, .sustain = 0.6f, .releaseSec = 0.04f}},
            {.wave = Wave::Triangle, .startSec = 0.055f, .lengthSec = 0.05f, .freqHz = 2640, .gain = 0.12f,
             .envelope = {.attackSec = 0.002f, .decaySec = 0.03f, .sustain = 0.6f, .releaseSec = 0.04f}},
        },
        .seed = 1, .peak = 0.85f}},
      {"ui_select", "a soft short blip, sine falling from 1000 to 800 Hz, 0.06 s",
       {.lengthSec = 0.06f,
        .tones = {{.lengthSec = 0.04f, .freqHz = 1000, .endFreqHz = 800, .gain = 0.6f,
                   .envelope = {.attackSec = 0.002f, .decaySec = 0.02f, .sustain = 0.5f, .releaseSec = 0.015f}}},
        .seed = 2, .peak = 0.7f}},
      {"ui_wrong", "two low buzzy square notes falling, 220 then 165 Hz, low-passed at 1500 Hz, 0.3 s",
       {.lengthSec = 0.3f,
        .tones = {
            {.wave = Wave::Square, .lengthSec = 0.11f, .freqHz = 220, .gain = 0.5f,
             .envelope = {.attackSec = 0.004f, .releaseSec = 0.03f}, .lowPassHz = 1500},
            {.wave = Wave::Square, .startSec = 0.14f, .lengthSec = 0.12f, .freqHz = 165, .gain = 0.5f,
             .envelope = {.attackSec = 0.004f, .releaseSec = 0.03f}, .lowPassHz = 1500},
        },
        .seed = 3, .peak = 0.5f}},
      {"get_props",
       "a bright power-up: a thin square arpeggio C5 E5 G5 C6 in 0.06 s steps over a sine glide from 400 to "
       "1600 Hz, 0.4 s",
       {.lengthSec = 0.4f,
        .tones = {
            {.lengthSec = 0.3f, .freqHz = 400, .endFreqHz = 1600, .gain = 0.3f,
             .envelope = {.attackSec = 0.01f, .releaseSec = 0.08f}},
            {.wave = Wave::Square, .lengthSec = 0.05f, .freqHz = 523.25f, .gain = 0.25f,
             .envelope = {.attackSec = 0.002f, .releaseSec = 0.03f}, .pulseWidth = 0.25f, .lowPassHz = 5000},
            {.wave = Wave::Square, .startSec = 0.06f, .lengthSec = 0.05f, .freqHz = 659.26f, .gain = 0.25f,
             .envelope = {.attackSec = 0.002f, .releaseSec = 0.03f}, .pulseWidth = 0.25f, .lowPassHz = 5000},
            {.wave = Wave::Square, .startSec = 0.12f, .lengthSec = 0.05f, .freqHz = 783.99f, .gain = 0.25f,
             .envelope = {.attackSec = 0.002f, .releaseSec = 0.03f}, .pulseWidth = 0.25f, .lowPassHz = 5000},
            {.wave = Wave::Square, .startSec = 0.18f, .lengthSec = 0.12f, .freqHz = 1046.5f, .gain = 0.25f,
             .envelope = {.attackSec = 0.002f, .decaySec = 0.05f, .sustain = 0.6f, .releaseSec = 0.08f},
             .pulseWidth = 0.25f, .lowPassHz = 5000},
        },
        .seed = 4, .peak = 0.85f}},
      {"resurrection",
       "a rising shimmer: a triangle arpeggio C4 E4 G4 C5 E5 G5 C6 with gentle vibrato, a sine swell gliding "
       "from 200 to 800 Hz and airy high-passed noise, 1.2 s",
       {.lengthSec = 1.2f, .bpm = 150, .stepsPerBeat = 4,
        .tones = {
            {.lengthSec = 0.8f, .freqHz = 200, .endFreqHz = 800, .gain = 0.3f,
             .envelope = {.attackSec = 0.3f, .releaseSec = 0.3f}},
            {.wave = Wave::Noise, .lengthSec = 0.7f, .gain = 0.08f, .envelope = {.attackSec = 0.4f, .releaseSec = 0.4f},
             .lowPassHz = 9000, .highPassHz = 4000},
        },
        .patterns = {{{.wave = Wave::Triangle, .gain = 0.3f,
                       .envelope = {.attackSec = 0.005f, .decaySec = 0.1f, .sustain = 0.6f, .releaseSec = 0.25f},
                       .vibratoHz = 6, .vibratoSemitones = 0.15f},
                      "C4 E4 G4 C5 E5 G5 C6 - . . . .",
                      1.5f}},
        .seed = 5, .peak = 0.85f}},
      {"impact", "a heavy thud: a sine dropping from 140 to 40 Hz under a short low-passed noise burst, 0.4 s",
       {.lengthSec = 0.4f,
        .tones = {
            {.lengthSec = 0.25f, .freqHz = 140, .endFreqHz = 40, .gain = 0.8f,
             .envelope = {.attackSec = 0.002f, .decaySec = 0.1f, .sustain = 0.5f, .releaseSec = 0.12f}},
            {.wave = Wave::Noise, .lengthSec = 0.08f, .gain = 0.5f, .envelope = {.attackSec = 0.001f, .releaseSec = 0.1f},
             .lowPassHz = 900, .endLowPassHz = 200},
        },
        .seed = 6, .peak = 0.9f}},
      {"sliding",
       "a scraping whoosh: noise through a low-pass opening from 500 to 3000 Hz, high-passed at 300 Hz, "
       "swelling and fading, with a thin gritty layer, 0.6 s",
       {.lengthSec = 0.6f,
        .tones = {
            {.wave = Wave::Noise, .lengthSec = 0.4f, .gain = 0.6f, .envelope = {.attackSec = 0.12f, .releaseSec = 0.18f},
             .lowPassHz = 500, .endLowPassHz = 3000, .highPassHz = 300},
            {.wave = Wave::Noise, .lengthSec = 0.35f, .gain = 0.15f,
             .envelope = {.attackSec = 0.05f, .releaseSec = 0.15f}, .lowPassHz = 2000, .highPassHz = 1200},
        },
        .seed = 7, .peak = 0.8f}},
      {"Blow his whistle",
       "a referee's whistle: a short and a long blast of a 2600 Hz sine with a fast 30 Hz trill and a breath of "
       "high-passed noise, 0.9 s",
       {.lengthSec = 0.9f,
        .tones = {
            {.lengthSec = 0.18f, .freqHz = 2600, .gain = 0.6f, .envelope = {.attackSec = 0.01f, .releaseSec = 0.03f},
             .vibratoHz = 30, .vibratoSemitones = 0.7f},
            {.wave = Wave::Noise, .lengthSec = 0.18f, .gain = 0.08f,
             .envelope = {.attackSec = 0.01f, .releaseSec = 0.03f}, .lowPassHz = 8000, .highPassHz = 3000},
            {.startSec = 0.28f, .lengthSec = 0.52f, .freqHz = 2600, .gain = 0.6f,
             .envelope = {.attackSec = 0.01f, .releaseSec = 0.06f}, .vibratoHz = 30, .vibratoSemitones = 0.7f},
            {.wave = Wave::Noise, .startSec = 0.28f, .lengthSec = 0.52f, .gain = 0.08f,
             .envelope = {.attackSec = 0.01f, .releaseSec = 0.06f}, .lowPassHz = 8000, .highPassHz = 3000},
        },
        .seed = 8, .peak = 0.55f}},
      {"run",
       "running footsteps: four soft thumps in a 1.2 s loop, each low-passed noise over a 90 Hz body, with a "
       "light scuff on alternate feet; seamless",
       {.lengthSec = 1.2f, .loop = true, .bpm = 200, .stepsPerBeat = 1,
        .patterns = {
            {NoiseHit(0.03f, 0.06f, 600, 0, 0.6f), "x x x x"},
            {{.wave = Wave::Sine, .lengthSec = 0.04f, .freqHz = 90, .endFreqHz = 55, .gain = 0.5f,
              .envelope = {.attackSec = 0.002f, .releaseSec = 0.05f}},
             "x x x x"},
            {NoiseHit(0.02f, 0.04f, 5000, 2000, 0.1f), "x . x ."},
        },
        .seed = 9, .peak = 0.6f}},
  };
}

}  // namespace

// Works through the whole table even after a failure, so one run reports all the problems. The
// exit code tells a calling script whether every sound was rendered without a log line and
// written.
int main(int argc, char** argv) {
  // The first argument replaces the whole default path, so no "sounds" is appended to it. Further
  // arguments are not read.
  const std::filesystem::path folder = argc > 1 ? std::filesystem::path(argv[1]) : engine::ContentRoot() / "sounds";
  std::error_code error;
  // Creates missing parent folders too, and a folder that is already there is no error. This form
  // does not throw; the exit code depends on the writes below.
  std::filesystem::create_directories(folder, error);
  // Counts sounds, not messages: a recipe with three bad notes adds one.
  int failures = 0;
  for (const Sound& sound : Sounds()) {
    // Declared inside the loop and before rendering, because NoteHz logs while a pattern is
    // rendered and the lines must belong to this sound alone.
    engine::CaptureLog log;  // a bad note name must fail the run, not slip into the content
    // Rendering works in floats so that layers can add up beyond 1 before the final scaling; only
    // then are the samples rounded to 16 bits. "ui_select" gives 0.06 * 22050 = 1323 samples.
    const std::vector<int16_t> pcm = engine::synth::ToPcm16(engine::synth::Render(sound.recipe, kSampleRate));
    const std::filesystem::path file = folder / (std::string(sound.name) + ".wav");
    std::string why;
    // The last argument of EncodeWav is the channel count, matching the single channel that Render
    // produces.
    const bool written = engine::WriteWholeFile(file, engine::EncodeWav(pcm, kSampleRate, 1), &why);
    // A note warning names only the note, so the sound's name is put in front to lead back to the
    // recipe. Problems go to stderr, which keeps the listing on stdout free of them.
    for (const auto& line : log.lines()) std::fprintf(stderr, "gensounds: %s: %s\n", sound.name, line.message.c_str());
    if (!written) std::fprintf(stderr, "gensounds: cannot write %s: %s\n", file.string().c_str(), why.c_str());
    // One sound can fail both ways and is still counted once. Skipping the rest leaves it out of
    // the listing.
    if (!written || !log.lines().empty()) {
      ++failures;
      continue;
    }
    // The duration comes from the samples really made, not from the recipe. Without the cast the
    // division would be between integers and 3.75 s would print as 3. The width of 18 pads short
    // names but does not cut longer ones.
    std::printf("%-18s %5.2f s  %s\n", (std::string(sound.name) + ".wav").c_str(),
                static_cast<double>(pcm.size()) / kSampleRate, sound.description);
  }
  return failures == 0 ? 0 : 1;
}
