// Where things live on disk: the authored content folder and the player's data folder.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The content folder (the build's source content unless SetContentRoot changed it).
const std::filesystem::path& ContentRoot();
void SetContentRoot(const std::filesystem::path& root);

// The player's data folder: $XDG_DATA_HOME/lanerun, else ~/.local/share/lanerun,
// unless SetDataFolder chose another. Created on first use.
const std::filesystem::path& DataFolder();
void SetDataFolder(const std::filesystem::path& folder);

// Reads a whole file as bytes; nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Writes a whole file safely: a temporary file in the same folder, flushed, then
// renamed over the old one, so a crash never leaves half a file. On failure the
// old file is untouched, `error` says why, and the result is false.
bool WriteWholeFile(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

// Removes the temporary files that WriteWholeFile leaves beside `path` when the process
// dies mid-write; run at start-up, before anything writes that file. Logs each removal.
void RemoveStaleTemporaryFiles(const std::filesystem::path& path);

// Moves an unreadable file aside (never overwriting anything) and returns where it went;
// nothing when it could not be moved.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, const std::string& tag);

}  // namespace engine
