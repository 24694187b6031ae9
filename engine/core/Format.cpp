/*
 * One left-to-right pass copies the pattern and swaps in arguments as it meets them; inserted text
 * is not scanned again, so braces inside an argument stay as they are.
 */
#include "engine/core/Format.h"

namespace engine {

std::string FormatArgs(std::string_view pattern, std::span<const std::string> args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
      out += '}';
      i += 2;
      continue;
    }
    if (c == '{') {
      // "{n}" or "{n:format}"; the format part is ignored.
      size_t j = i + 1;
      size_t index = 0;
      bool digits = false;
      while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9') {
        index = index * 10 + static_cast<size_t>(pattern[j] - '0');
        digits = true;
        ++j;
      }
      size_t close = j;
      // In "{0:N2}" j stops at the colon, 2, and the search moves close to the brace at 5.
      if (close < pattern.size() && pattern[close] == ':') close = pattern.find('}', close);
      // When a check fails, only the opening brace is copied and scanning resumes right after it.
      if (digits && close != std::string_view::npos && close < pattern.size() && pattern[close] == '}' &&
          index < args.size()) {
        out += args[index];
        i = close + 1;
        continue;
      }
    }
    out += c;
    ++i;
  }
  return out;
}

}  // namespace engine
