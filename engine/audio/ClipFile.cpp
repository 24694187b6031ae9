/*
 * Reads sound files and works out their length, rate and channel count without keeping decoded
 * samples. The format is told from the leading bytes, not from the extension; a WAV is then parsed
 * by SDL, and an Ogg file by reading its first and last pages directly.
 */
#include "engine/audio/ClipFile.h"

#include <SDL.h>

#include <cstdint>

#include "engine/core/Format.h"
#include "engine/core/Paths.h"

namespace engine {

namespace {

enum class ClipFormat { Unknown, Wav, Ogg };

ClipFormat DetectFormat(std::string_view bytes) {
  // Bytes 4 to 7 hold the RIFF size and are skipped. The length is tested first, so short input
  // falls through to Unknown.
  if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE") return ClipFormat::Wav;
  if (bytes.size() >= 4 && bytes.substr(0, 4) == "OggS") return ClipFormat::Ogg;
  return ClipFormat::Unknown;
}

// Assembles from the highest byte down, so the host's byte order does not matter: bytes 44 AC 00
// 00 give 0xAC44, or 44100. The caller must have checked that at + size lies within the data.
uint64_t ReadLe(std::string_view bytes, size_t at, int size) {
  uint64_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
  return v;
}

std::optional<ClipFileInfo> WavInfo(std::string_view bytes) {
  SDL_AudioSpec layout;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!SDL_LoadWAV_RW(rw, 1, &layout, &buffer, &length)) return std::nullopt;
  SDL_FreeWAV(buffer);
  const uint32_t frameBytes = SDL_AUDIO_BITSIZE(layout.format) / 8 * layout.channels;
  if (frameBytes == 0 || layout.freq <= 0) return std::nullopt;
  // Counts whole frames: 176400 bytes of 16-bit stereo at 44100 Hz are 44100 frames of 4 bytes, or
  // 1 second.
  return ClipFileInfo{static_cast<float>(static_cast<double>(length / frameBytes) / layout.freq), layout.freq,
                      layout.channels};
}

// Vorbis in Ogg: the first page carries the identification header (channels, rate) and
// the last page's granule position is the number of samples, which gives the length.
std::optional<ClipFileInfo> OggInfo(std::string_view bytes) {
  constexpr size_t kPageHeader = 27;
  if (bytes.size() < kPageHeader) return std::nullopt;
  // The last byte of the fixed header counts the segment table entries, one byte each, so the
  // first packet starts right after them.
  const size_t segments = static_cast<uint8_t>(bytes[26]);
  const size_t packet = kPageHeader + segments;
  // The 16 bytes reach through the rate: 7 of signature, 4 of version, 1 of channels and 4 of
  // rate.
  if (bytes.size() < packet + 16 || bytes.substr(packet, 7) != "\x01vorbis") return std::nullopt;
  const int channels = static_cast<int>(static_cast<uint8_t>(bytes[packet + 11]));
  const int rate = static_cast<int>(ReadLe(bytes, packet + 12, 4));
  const uint64_t stream = ReadLe(bytes, 14, 4);
  if (channels <= 0 || rate <= 0) return std::nullopt;
  for (size_t at = bytes.rfind("OggS"); at != std::string_view::npos; at = bytes.rfind("OggS", at - 1)) {
    // The four letters may also occur inside sound data, so a hit counts only with a whole header,
    // version 0 and the first page's stream serial.
    const bool page = at + kPageHeader <= bytes.size() && bytes[at + 4] == 0 && ReadLe(bytes, at + 14, 4) == stream;
    if (page) {
      const uint64_t granule = ReadLe(bytes, at + 6, 8);
      // All ones means that no packet ends on this page, so it tells no length.
      if (granule == ~uint64_t{0}) return std::nullopt;
      return ClipFileInfo{static_cast<float>(static_cast<double>(granule) / rate), rate, channels};
    }
    // From 0, at - 1 would wrap to npos and the search would start from the end again, without
    // end.
    if (at == 0) break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadClipFile(const std::filesystem::path& path, std::string& error) {
  std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) {
    error = Format("cannot read '{0}'", path.string());
    return std::nullopt;
  }
  if (DetectFormat(*bytes) == ClipFormat::Unknown) {
    error = Format("'{0}' is not a WAV or OGG file", path.string());
    return std::nullopt;
  }
  return bytes;
}

std::optional<ClipFileInfo> ReadClipInfo(std::string_view bytes, const std::string& where, std::string& error) {
  std::optional<ClipFileInfo> info;
  switch (DetectFormat(bytes)) {
    case ClipFormat::Wav: info = WavInfo(bytes); break;
    case ClipFormat::Ogg: info = OggInfo(bytes); break;
    case ClipFormat::Unknown: break;
  }
  if (!info) error = Format("'{0}' has damaged sound headers", where);
  return info;
}

std::string ClipName(const std::filesystem::path& path) { return path.stem().string(); }

}  // namespace engine
