// Writes content/catalog.json from the content tree (see BuildCatalog).
// Usage: catalog [CONTENT_DIR]
#include <cstdio>

#include "engine/assets/Catalog.h"
#include "engine/core/Paths.h"

int main(int argc, char** argv) {
  const std::filesystem::path root = argc > 1 ? std::filesystem::path(argv[1]) : engine::ContentRoot();
  std::vector<std::string> errors;
  const engine::Catalog catalog = engine::BuildCatalog(root, &errors);
  // Content errors don't stop the write: the catalog is still saved with what was built, and the
  // exit code becomes 1 at the end. A failed write returns at once, before the asset count is
  // printed.
  for (const std::string& e : errors) std::fprintf(stderr, "catalog: %s\n", e.c_str());
  std::string error;
  if (!engine::WriteWholeFile(root / "catalog.json", catalog.ToText(), &error)) {
    std::fprintf(stderr, "catalog: %s\n", error.c_str());
    return 1;
  }
  std::printf("catalog: %zu assets\n", catalog.entries().size());
  return errors.empty() ? 0 : 1;
}
