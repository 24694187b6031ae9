/*
 * Builds a WAV image in a string: a 44-byte header, then the samples. Numbers are written byte by
 * byte, lowest first, so the host's byte order does not matter.
 */
#include "engine/audio/WavFile.h"

namespace engine {

namespace {

void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void PutU16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

}  // namespace

std::string EncodeWav(std::span<const int16_t> samples, int sampleRate, int channels) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
  const uint16_t blockAlign = static_cast<uint16_t>(channels * sizeof(int16_t));
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // The RIFF size leaves out the 8 bytes up to its own end, hence 36 and not 44: 1000 data bytes
  // give 1036.
  PutU32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, static_cast<uint16_t>(channels));
  PutU32(out, static_cast<uint32_t>(sampleRate));
  // Bytes per second: 44100 Hz with 4-byte frames gives 176400.
  PutU32(out, static_cast<uint32_t>(sampleRate) * blockAlign);
  PutU16(out, blockAlign);
  PutU16(out, 16);
  out += "data";
  PutU32(out, dataBytes);
  for (int16_t s : samples) PutU16(out, static_cast<uint16_t>(s));  // little-endian on every host
  return out;
}

}  // namespace engine
