/*
 * Checks the content tree through its catalog: the committed catalog must equal a freshly built
 * one, each entry must load, and templates and scenes must also build without logging an error.
 * The last two tests each start a headless runtime and walk the store's catalog, with a new log
 * for each entry so that a message is reported against the right key.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Catalog.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Paths.h"
#include "engine/runtime/Runtime.h"

namespace {

TEST(CatalogContent, CatalogFileMatchesTheContentTree) {
  std::vector<std::string> errors;
  const engine::Catalog built = engine::BuildCatalog(engine::ContentRoot(), &errors);
  EXPECT_TRUE(errors.empty()) << errors.front();
  const auto committed = engine::ReadWholeFile(engine::ContentRoot() / "catalog.json");
  ASSERT_TRUE(committed.has_value()) << "content/catalog.json is missing";
  // The comparison is on the exact text, so a difference in order or formatting fails as well as a
  // missing entry.
  EXPECT_EQ(*committed, built.ToText()) << "content/catalog.json is stale: run build/debug/tools/catalog";
}

TEST(CatalogContent, EveryEntryLoads) {
  engine::Runtime runtime(engine::RuntimeOptions{});  // headless, with every module's loaders
  engine::AssetStore& store = runtime.store();
  ASSERT_FALSE(store.catalog().entries().empty());
  for (const engine::CatalogEntry& entry : store.catalog().entries()) {
    engine::CaptureLog log;
    EXPECT_NE(store.LoadBlocking(entry.key), nullptr) << entry.key << ": " << (log.lines().empty() ? "" : log.lines()[0].message);
    // Gives back what was just loaded, so the loop does not hold the whole catalog at once.
    store.Release(entry.key);
  }
}

// Instancing resolves every key a template names (nested templates, asset fields,
// references inside the tree), so each template and scene is built once, headless.
TEST(CatalogContent, EveryTemplateAndSceneInstancesWithoutAnError) {
  engine::Runtime runtime(engine::RuntimeOptions{});
  engine::AssetStore& store = runtime.store();
  for (const engine::CatalogEntry& entry : store.catalog().entries()) {
    if (entry.kind != engine::AssetKind::Template && entry.kind != engine::AssetKind::Scene) continue;
    engine::CaptureLog log;
    if (entry.kind == engine::AssetKind::Template) {
      engine::Node* node = store.Instantiate(entry.key, nullptr);
      EXPECT_NE(node, nullptr) << entry.key;
      store.ReleaseInstance(node);
    } else {
      EXPECT_TRUE(engine::LoadScene(runtime.engine(), store, entry.key)) << entry.key;
    }
    // The error count is read after this frame, so errors logged while it runs count too.
    runtime.Frame(1 / 60.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << entry.key << ": " << (log.lines().empty() ? "" : log.lines()[0].message);
  }
}

}  // namespace
