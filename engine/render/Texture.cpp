/*
 * Holds an image as a byte array and tracks which block of it was written, so that a copy
 * elsewhere can be refreshed in part. SetPixels copies a clipped block and passes its bounds to
 * NoteChanged, which grows one changed rectangle and raises the version; ChangedSince compares
 * that record with the version a copy holds. SetPixel only stores bytes, so its callers finish
 * with MarkChanged. The destructor releases the GPU copy by uid and slot.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstring>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/core/Log.h"
#include "engine/render/RenderRegistry.h"

namespace engine {
namespace {
uint64_t nextTextureUid = 1;
}

Texture::Texture(int width, int height) : Texture(width, height, true) {}

// Sizes below 1 become 1, so a texture has at least one texel. Without kept pixels the array stays
// empty, which the pixel methods test for before they touch it.
Texture::Texture(int width, int height, bool keepPixels)
    : width_(std::max(1, width)), height_(std::max(1, height)), uid_(nextTextureUid++) {
  if (keepPixels) pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
}

Texture::~Texture() { detail::ReleaseGpuTexture({uid_, gpuSlot}); }

glm::u8vec4 Texture::GetPixel(int x, int y) const {
  if (pixels_.empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  // Widened to size_t before multiplying. In a texture 4 wide, texel (1, 2) starts at byte (2 * 4
  // + 1) * 4 = 36.
  const uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

void Texture::SetPixel(int x, int y, glm::u8vec4 rgba) {
  if (pixels_.empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
  p[0] = rgba.r, p[1] = rgba.g, p[2] = rgba.b, p[3] = rgba.a;
}

void Texture::SetPixels(int x, int y, int width, int height, const uint8_t* rgba) {
  if (pixels_.empty()) return;
  // Cuts the block to the texture: x = -2 and width = 5 on a texture 10 wide give columns 0 to 3,
  // end excluded.
  const int x0 = std::max(0, x), x1 = std::min(width_, x + width);
  if (x0 >= x1) return;
  for (int row = std::max(0, y); row < std::min(height_, y + height); ++row) {
    // The source keeps its uncut row length, so the offset steps by width and skips the x0 - x
    // columns cut on the left.
    const uint8_t* src = rgba + (static_cast<size_t>(row - y) * width + (x0 - x)) * 4;
    std::memcpy(pixels_.data() + (static_cast<size_t>(row) * width_ + x0) * 4, src, static_cast<size_t>(x1 - x0) * 4);
  }
  const int y0 = std::max(0, y), y1 = std::min(height_, y + height);
  if (y0 < y1) NoteChanged({x0, y0, x1, y1});
}

void Texture::NoteChanged(const glm::ivec4& rect) {
  // The first write after a reset remembers the version it started from; later writes only widen
  // the rectangle. Two writes over version 5 leave changedFrom_ at 5 and version_ at 7.
  if (changed_.x >= changed_.z) {
    changedFrom_ = version_;
    changed_ = rect;
  } else {
    changed_ = glm::ivec4(glm::min(glm::ivec2(changed_), glm::ivec2(rect)), glm::max(glm::ivec2(changed_.z, changed_.w), glm::ivec2(rect.z, rect.w)));
  }
  ++version_;
}

bool Texture::ChangedSince(uint64_t version, glm::ivec4& rect) const {
  // The versions must match exactly: a copy taken between two writes gets false, since the region
  // does not say which part it already has.
  if (changed_.x >= changed_.z || changedFrom_ != version) return false;
  rect = changed_;
  return true;
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, glm::u8vec4 rgba) {
  auto texture = std::make_shared<Texture>(width, height);
  for (int y = 0; y < texture->height(); ++y)
    for (int x = 0; x < texture->width(); ++x) texture->SetPixel(x, y, rgba);
  texture->MarkChanged();
  return texture;
}

const std::shared_ptr<Texture>& Texture::White() {
  static const std::shared_ptr<Texture> white = [] {
    auto t = Solid(1, 1, {255, 255, 255, 255});
    t->name = "White";
    return t;
  }();
  return white;
}

std::shared_ptr<Texture> LoadTexture(const std::filesystem::path& path, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error)
      *error = why;
    else
      LogError("RENDER: " + why);
    return nullptr;
  };
  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  if (!loaded) return fail("cannot load the texture '" + path.string() + "': " + IMG_GetError());
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  // Freed before the result is tested, so a failed conversion does not leak the loaded surface.
  SDL_FreeSurface(loaded);
  if (!rgba) return fail("cannot convert the texture '" + path.string() + "': " + SDL_GetError());
  auto texture = std::make_shared<Texture>(rgba->w, rgba->h);
  texture->name = path.stem().string();
  SDL_LockSurface(rgba);
  // Image files start at the top row; textures keep the bottom row first.
  std::vector<uint8_t> row(static_cast<size_t>(rgba->w) * 4);
  for (int y = 0; y < rgba->h; ++y) {
    // Steps by pitch, because SDL may pad each row beyond width * 4 bytes.
    std::memcpy(row.data(), static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch, row.size());
    texture->SetPixels(0, rgba->h - 1 - y, rgba->w, 1, row.data());
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return texture;
}

}  // namespace engine
