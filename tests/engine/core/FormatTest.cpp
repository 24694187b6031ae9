/*
 * Checks engine::Format with the arguments "a" and 7: "{1}{0}{1}" gives "7a7", doubled braces
 * become single ones, and a stray brace or an index without an argument stays as written.
 */
#include <gtest/gtest.h>

#include "engine/core/Format.h"

namespace {

struct FormatCase {
  const char* pattern;
  const char* expected;
};

TEST(Format, IndexedPlaceholdersAndStrayBraces) {
  const FormatCase cases[] = {
      {"{0} -> {1}", "a -> 7"},
      {"{1}{0}{1}", "7a7"},
      {"{{0}}", "{0}"},
      {"open { brace", "open { brace"},
      {"close } brace", "close } brace"},
      {"{2} missing", "{2} missing"},
      {"{x}", "{x}"},
      {"{0:N0}", "a"},
      {"tail {", "tail {"},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::Format(c.pattern, "a", 7), c.expected) << c.pattern;
}

}  // namespace
