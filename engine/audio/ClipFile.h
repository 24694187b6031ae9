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

// The bytes of a WAV or OGG file; nothing, with the reason in `error`, when the file
// cannot be read or is neither.
std::optional<std::string> ReadClipFile(const std::filesystem::path& path, std::string& error);

// Length and layout from a WAV or OGG file's headers; nothing, with the reason naming
// `where` in `error`, when they are damaged.
std::optional<ClipFileInfo> ReadClipInfo(std::string_view bytes, const std::string& where, std::string& error);

// A clip's name: the file name without its extension.
std::string ClipName(const std::filesystem::path& path);

}  // namespace engine
