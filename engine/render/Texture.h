// Images as data: RGBA8 pixels kept on the CPU (so headless runs and tests can
// read them), uploaded by the GL backend when their version changes. Rows are
// stored bottom row first, so texture coordinate v = 0 is the bottom of the image.
// A RenderTexture is a texture that a camera draws into; UI raw images show it.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class TextureFilter { Linear, Point };
enum class TextureWrap { Repeat, Clamp };

class Texture {
 public:
  Texture(int width, int height);
  virtual ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  std::string name;
  TextureFilter filter = TextureFilter::Linear;
  TextureWrap wrap = TextureWrap::Repeat;

  int width() const { return width_; }
  int height() const { return height_; }
  // RGBA8, bottom row first; empty for a render texture (its pixels live on the GPU).
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  glm::u8vec4 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, glm::u8vec4 rgba);
  // Writes a block of RGBA8 pixels (bottom row first) at (x, y); parts outside are cut.
  void SetPixels(int x, int y, int width, int height, const uint8_t* rgba);
  // Call after SetPixel (all of the texture counts as changed); SetPixels does it itself,
  // for the block it wrote.
  void MarkChanged() { NoteChanged({0, 0, width_, height_}); }
  // The texels written since the last ForgetChanges (x0, y0, x1, y1, ends excluded), when
  // `version` is the version they were written over: a copy of that version needs only them.
  // False when nothing was written since, or the copy is of another version.
  bool ChangedSince(uint64_t version, glm::ivec4& rect) const;
  // A backend's copy is up to date: later writes start a new changed region.
  void ForgetChanges() const { changed_ = glm::ivec4(0); }

  virtual bool IsRenderTarget() const { return false; }
  uint64_t uid() const { return uid_; }
  uint64_t version() const { return version_; }
  // Where the GPU backend keeps its copy (0: nowhere yet), so that a draw finds it without a lookup.
  mutable uint32_t gpuSlot = 0;

  // A texture of one colour, for materials without an image.
  static std::shared_ptr<Texture> Solid(int width, int height, glm::u8vec4 rgba);
  // The shared 1 x 1 white texture.
  static const std::shared_ptr<Texture>& White();

 protected:
  Texture(int width, int height, bool keepPixels);

 private:
  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
  uint64_t uid_;
  uint64_t version_ = 1;
  mutable glm::ivec4 changed_{0};    // empty when x0 >= x1
  mutable uint64_t changedFrom_ = 0;  // the version the changed region was written over

  void NoteChanged(const glm::ivec4& rect);
};

class RenderTexture final : public Texture {
 public:
  // A colour target with a depth buffer, for a camera's targetTexture.
  RenderTexture(int width, int height) : Texture(width, height, false) { wrap = TextureWrap::Clamp; }
  bool IsRenderTarget() const override { return true; }
};

// Loads a PNG (or any format SDL_image reads). On failure: nullptr and one "RENDER:" log line,
// or, with `error`, the reason there instead of the log.
std::shared_ptr<Texture> LoadTexture(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace engine
