/*
 * Checks how a texture tells a holder of an older copy what to upload again. Writes grow one
 * rectangle, ForgetChanges starts a new one, and ChangedSince answers only for the version current
 * at that point; for an older one it returns false, meaning a full upload.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Texture.h"

namespace {

// A backend's copy of the version it last uploaded learns which texels changed since; a copy of
// any other version, or a change of the whole texture, needs everything again.
TEST(TextureTest, WritesSinceACopyAreOneRectangleForThatCopyOnly) {
  // Four bytes for each texel of a 3 x 2 block.
  const std::vector<uint8_t> block(4 * 3 * 2, 255);
  struct Case {
    const char* name;
    void (*write)(engine::Texture&, const uint8_t*);
    bool partial;
    // Minimum corner, then maximum corner, the latter exclusive: a 3 x 2 block at (2, 1) gives (2,
    // 1, 5, 3). Joined with one at (10, 8) it becomes (2, 1, 13, 10), the box around both.
    glm::ivec4 rect;
  };
  const Case cases[] = {
      {"one block", [](engine::Texture& t, const uint8_t* b) { t.SetPixels(2, 1, 3, 2, b); }, true, {2, 1, 5, 3}},
      {"two blocks join", [](engine::Texture& t, const uint8_t* b) { t.SetPixels(2, 1, 3, 2, b), t.SetPixels(10, 8, 3, 2, b); },
       true, {2, 1, 13, 10}},
      {"a block cut at the edge", [](engine::Texture& t, const uint8_t* b) { t.SetPixels(14, 15, 3, 2, b); }, true, {14, 15, 16, 16}},
      {"a block outside", [](engine::Texture& t, const uint8_t* b) { t.SetPixels(20, 1, 3, 2, b); }, false, {}},
      {"a pixel, then MarkChanged", [](engine::Texture& t, const uint8_t*) { t.SetPixel(3, 3, {1, 2, 3, 4}), t.MarkChanged(); },
       true, {0, 0, 16, 16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Texture texture(16, 16);
    texture.ForgetChanges();  // as after the first upload
    const uint64_t copy = texture.version();
    c.write(texture, block.data());
    glm::ivec4 rect(-1);
    EXPECT_EQ(texture.ChangedSince(copy, rect), c.partial);
    // The rectangle is only looked at when the answer is true.
    if (c.partial) EXPECT_EQ(rect, c.rect);
    EXPECT_FALSE(texture.ChangedSince(copy - 1, rect)) << "an older copy needs everything";
  }
}

TEST(TextureTest, AnUpdatedCopyStartsANewRegion) {
  const std::vector<uint8_t> block(4 * 2 * 2, 255);
  engine::Texture texture(16, 16);
  texture.ForgetChanges();
  const uint64_t first = texture.version();
  texture.SetPixels(0, 0, 2, 2, block.data());
  texture.ForgetChanges();  // a backend took it
  const uint64_t second = texture.version();
  texture.SetPixels(8, 8, 2, 2, block.data());
  glm::ivec4 rect;
  ASSERT_TRUE(texture.ChangedSince(second, rect));
  EXPECT_EQ(rect, glm::ivec4(8, 8, 10, 10)) << "the first block is not in it";
  EXPECT_FALSE(texture.ChangedSince(first, rect)) << "a copy that missed the first block needs everything";
  texture.ForgetChanges();
  // False here means that there is no region to report, so callers must compare versions first to
  // tell it from the need for a full upload.
  EXPECT_FALSE(texture.ChangedSince(texture.version(), rect)) << "nothing changed since";
}

}  // namespace
