/*
 * Locates the content and data folders and reads, replaces and sets aside whole files. The two
 * folders are process-wide variables, and the data folder is chosen and created lazily unless
 * SetDataFolder ran first. WriteWholeFile and RemoveStaleTemporaryFiles share one naming scheme
 * for temporary files, so a change to the name in one must be matched in the other. Failures come
 * back as empty results, false or log lines.
 */
#include "engine/core/Paths.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

fs::path contentRoot = LANERUN_CONTENT_DIR;
fs::path dataFolder;

fs::path DefaultDataFolder() {
  // A variable that is set but empty counts as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "lanerun";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/lanerun";
  return fs::current_path() / "lanerun-data";
}

}  // namespace

const fs::path& ContentRoot() { return contentRoot; }
void SetContentRoot(const fs::path& root) { contentRoot = root; }

const fs::path& DataFolder() {
  if (dataFolder.empty()) SetDataFolder(DefaultDataFolder());
  return dataFolder;
}

void SetDataFolder(const fs::path& folder) {
  dataFolder = folder;
  std::error_code ec;
  fs::create_directories(dataFolder, ec);
  if (ec) LogError("PLATFORM: cannot create the data folder " + dataFolder.string() + ": " + ec.message());
}

std::optional<std::string> ReadWholeFile(const fs::path& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  // fread returns 0 both at the end of the file and on an error; only ferror tells them apart, and
  // a partial read must not pass as the whole file.
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return std::nullopt;
  return bytes;
}

bool WriteWholeFile(const fs::path& path, std::string_view bytes, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  // A bare name such as "prefs.json" has no parent path. The temporary file must share the
  // target's folder because rename cannot cross file systems.
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  std::string tmpl = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return fail("cannot create a temporary file beside " + path.string() + ": " + std::strerror(errno));
  size_t written = 0;
  // write may accept fewer bytes than asked, so the loop goes on from where it stopped and retries
  // when a signal interrupts it.
  while (written < bytes.size()) {
    const ssize_t w = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (w < 0) {
      if (errno == EINTR) continue;
      // Saved first, because close and unlink may overwrite errno.
      const std::string why = std::strerror(errno);
      ::close(fd);
      ::unlink(tmpl.c_str());
      return fail("cannot write " + path.string() + ": " + why);
    }
    written += static_cast<size_t>(w);
  }
  // Closed whether or not the flush worked, so a failing disk does not use up descriptors.
  const bool synced = ::fsync(fd) == 0;
  const int syncErrno = errno;
  const bool closed = ::close(fd) == 0;
  if (!synced || !closed) {
    // A failed flush is reported with the errno saved before close; otherwise the error is the one
    // from close.
    const std::string why = std::strerror(synced ? errno : syncErrno);
    ::unlink(tmpl.c_str());
    return fail("cannot flush " + path.string() + ": " + why);
  }
  ::chmod(tmpl.c_str(), 0644);
  if (std::rename(tmpl.c_str(), path.c_str()) != 0) {
    const std::string why = std::strerror(errno);
    ::unlink(tmpl.c_str());
    return fail("cannot replace " + path.string() + ": " + why);
  }
  return true;
}

void RemoveStaleTemporaryFiles(const fs::path& path) {
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  // For "prefs.json" the prefix is ".prefs.json.", 12 characters, so a matching name such as
  // ".prefs.json.a1B2c3" has 18.
  const std::string prefix = "." + path.filename().string() + ".";
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // mkstemp's names: the prefix and exactly six letters or digits.
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    if (!std::all_of(name.begin() + prefix.size(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
      continue;
    // Separate error codes keep a failure on one entry from ending the loop, which tests ec.
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    std::error_code removeError;
    if (fs::remove(it->path(), removeError))
      LogInfo("PLATFORM: removed " + it->path().string() + ", left by a save that did not finish");
    else if (removeError)
      LogWarning("PLATFORM: cannot remove " + it->path().string() + ": " + removeError.message());
  }
}

std::optional<fs::path> MoveAside(const fs::path& path, const std::string& tag) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  // The first try has no number; later ones add "-1", "-2" and so on, up to "-999", when the name
  // is taken.
  for (int i = 0; i < 1000; ++i) {
    fs::path target = path;
    target += "." + tag + "-" + stamp + (i ? "-" + std::to_string(i) : std::string());
    std::error_code ec;
    if (fs::exists(target, ec)) continue;
    // link() refuses to replace an existing file, so nothing is ever overwritten.
    if (::link(path.c_str(), target.c_str()) == 0) {
      ::unlink(path.c_str());
      return target;
    }
    // Another process took the name after the exists check, so the next number is tried. Other
    // link errors, such as a file system without hard links, fall back to rename.
    if (errno == EEXIST) continue;
    fs::rename(path, target, ec);
    if (!ec) return target;
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace engine
