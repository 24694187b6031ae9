// Sound files on disk: reading one, telling WAV from OGG, and what its headers say
// about length and layout. Shared by both backends so they accept the same files.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct ClipFileInfo {
  float lengthSec = 0.0f;
  int sampleRate = 0;
  int channels = 0;
};

// The bytes of a WAV or OGG file; nothing after one "AUDIO:" line when the file cannot
// be read or is neither.
std::optional<std::string> ReadClipFile(const std::filesystem::path& path);

// Length and layout from a WAV or OGG file's headers; nothing after one "AUDIO:" line
// naming `path` when they are damaged.
std::optional<ClipFileInfo> ReadClipInfo(std::string_view bytes, const std::filesystem::path& path);

// A clip's name: the file name without its extension.
std::string ClipName(const std::filesystem::path& path);

}  // namespace engine
