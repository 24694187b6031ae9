// WAV files in memory: the 16-bit PCM writer shared by the sound generator and by
// clips made from samples (the mixer decodes them like any file).
#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace engine {

// A complete RIFF/WAVE file holding 16-bit PCM, interleaved when channels is 2.
std::string EncodeWav(std::span<const int16_t> samples, int sampleRate, int channels);

}  // namespace engine
