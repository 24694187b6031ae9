#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/ScreenBatch.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// The bend of ShaderGlobals.h, shared by the two world shaders. Without BEND (a frame whose
// bend is zero) positions pass through as they would bent by nothing, for less vertex work.
constexpr const char* kBendGlsl = R"(
#ifndef BEND
vec3 Bend(vec3 w) { return w; }
#else
uniform vec3 uCameraPos;
uniform vec4 uCurveBend;
uniform vec4 uCurveBias;
uniform vec4 uCurvePivot;
uniform int uCurved;
const float kBendScale = 0.001;
vec3 Bend(vec3 w) {
  if (uCurved == 0) return w;
  float d = w.z - (uCameraPos.z + uCurvePivot.z);
  float down = max(0.0, d - uCurveBias.x);
  float side = max(0.0, d - uCurveBias.y);
  return vec3(w.x + uCurveBend.y * kBendScale * side * side, w.y + uCurveBend.x * kBendScale * down * down, w.z);
}
#endif
)";

constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec3 aNormal0;
layout(location = 8) in vec3 aNormal1;
layout(location = 9) in vec3 aNormal2;
uniform mat4 uViewProj;
uniform vec2 uTexScale;
#ifdef VERTEX_LIGHT
uniform int uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec3 vLight;
#else
out vec3 vNormal;
#endif
out vec2 vUv;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec3 world = Bend((model * vec4(aPosition, 1.0)).xyz);
  vec3 normal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
#ifdef VERTEX_LIGHT
  vLight = uLit != 0 ? uAmbient + uLightColor * max(dot(normalize(normal), -uLightDir), 0.0) : vec3(1.0);
#else
  vNormal = normal;
#endif
  vUv = aUv * uTexScale;
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

constexpr const char* kMeshFragment = R"(
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
#ifdef VERTEX_LIGHT
in vec3 vLight;
#else
in vec3 vNormal;
uniform int uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#endif
out vec4 fragColor;
void main() {
#ifdef TEXTURED
  vec4 c = texture(uTexture, vUv) * uColor;
#else
  vec4 c = uColor;
#endif
#ifdef VERTEX_LIGHT
  c.rgb *= vLight;
#else
  if (uLit != 0) {
    float ndl = max(dot(normalize(vNormal), -uLightDir), 0.0);
    c.rgb *= uAmbient + uLightColor * ndl;
  }
#endif
  fragColor = c;
}
)";

constexpr const char* kDynamicVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(Bend(aPosition), 1.0);
}
)";

constexpr const char* kColorFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor * uColor; }
)";

constexpr const char* kScreenVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

struct Program {
  GLuint id = 0;
  // What this program's uniforms hold now in the frame being drawn; nullptr: unknown.
  const CameraPass* pass = nullptr;
  const Material* material = nullptr;
  GLint viewProj = -1, cameraPos = -1, bend = -1, bias = -1, pivot = -1, curved = -1;
  GLint texScale = -1, texture = -1, color = -1, lit = -1, lightDir = -1, lightColor = -1, ambient = -1, screenSize = -1;
};

GLuint Compile(GLenum type, const std::string& source, const char* name) {
  const GLuint shader = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    LogError(std::string("RENDER: the ") + name + " shader does not compile: " + log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

bool Link(Program& p, const std::string& vertex, const std::string& fragment, const char* name) {
  const std::string header = "#version 330 core\n";
  const GLuint vs = Compile(GL_VERTEX_SHADER, header + vertex, name);
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, header + fragment, name);
  if (!vs || !fs) return false;
  p.id = glCreateProgram();
  glAttachShader(p.id, vs);
  glAttachShader(p.id, fs);
  glLinkProgram(p.id);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
    LogError(std::string("RENDER: the ") + name + " shader does not link: " + log);
    return false;
  }
  auto at = [&](const char* uniform) { return glGetUniformLocation(p.id, uniform); };
  p.viewProj = at("uViewProj"), p.cameraPos = at("uCameraPos"), p.bend = at("uCurveBend"), p.bias = at("uCurveBias");
  p.pivot = at("uCurvePivot"), p.curved = at("uCurved"), p.texScale = at("uTexScale"), p.texture = at("uTexture");
  p.color = at("uColor"), p.lit = at("uLit"), p.lightDir = at("uLightDir"), p.lightColor = at("uLightColor");
  p.ambient = at("uAmbient"), p.screenSize = at("uScreenSize");
  glUseProgram(p.id);
  glUniform1i(p.texture, 0);
  return true;
}

// Writes `bytes` to the start of a stream buffer, into fresh storage (grown when needed), so
// the write never waits for draws of the previous frame that may still read the old contents.
void Upload(GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
  if (!bytes) return;
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  if (bytes > capacity) capacity = bytes * 2;
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Points attribute `location` at `size` floats, `offset` bytes into each `stride`-byte vertex of the bound buffer.
void FloatAttribute(GLuint location, GLint size, size_t stride, size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride), reinterpret_cast<void*>(offset));
}

// True when no triangle of `vertices` shows its texture smaller than one texel per pixel: then
// GL samples only the top level (the magnification filter), so mipmaps change nothing there.
bool NeverMinified(const ScreenVertex* vertices, size_t count, glm::vec2 textureSize) {
  for (size_t i = 0; i + 2 < count; i += 3) {
    const glm::vec2 p1 = vertices[i + 1].position - vertices[i].position, p2 = vertices[i + 2].position - vertices[i].position;
    const glm::vec2 t1 = (vertices[i + 1].uv - vertices[i].uv) * textureSize, t2 = (vertices[i + 2].uv - vertices[i].uv) * textureSize;
    const float det = p1.x * p2.y - p2.x * p1.y;
    if (det == 0.0f) continue;  // covers no pixel
    // Texels per pixel along screen x and y: the columns of T * inverse(P).
    const glm::vec2 alongX = (t1 * p2.y - t2 * p1.y) / det, alongY = (t2 * p1.x - t1 * p2.x) / det;
    // A little margin below 1, so that rounding in the rasteriser cannot reach a smaller level.
    if (glm::max(glm::dot(alongX, alongX), glm::dot(alongY, alongY)) > 0.98f) return false;
  }
  return true;
}

// Fills the texels `r` (x0, y0, x1, y1, ends excluded) of a mip level `w` texels wide, each the
// mean of the 2 x 2 texels above it in the level `aw` x `ah` (as glGenerateMipmap filters); a side
// of one texel has no second row or column: it repeats the first.
void Downsample(const uint8_t* above, int aw, int ah, uint8_t* out, int w, const glm::ivec4& r) {
  for (int y = r.y; y < r.w; ++y) {
    const uint8_t* row0 = above + static_cast<size_t>(2 * y) * aw * 4;
    const uint8_t* row1 = above + static_cast<size_t>(glm::min(2 * y + 1, ah - 1)) * aw * 4;
    uint8_t* texel = out + static_cast<size_t>(y) * w * 4;
    for (int x = r.x; x < r.z; ++x) {
      const size_t a = static_cast<size_t>(2 * x) * 4, b = static_cast<size_t>(glm::min(2 * x + 1, aw - 1)) * 4;
      for (size_t c = 0; c < 4; ++c) texel[x * 4 + c] = static_cast<uint8_t>((row0[a + c] + row0[b + c] + row1[a + c] + row1[b + c] + 2) / 4);
    }
  }
}

// The mip levels below the top one, kept on the CPU so that a later write to part of the texture
// updates just the texels it reaches; `rect` is what changed in the level above (all of it at
// first). Built here because Mesa's software GL makes its levels by drawing into the texture,
// and then every frame that samples two such textures waits for the rasteriser in the middle.
// Uploads each level into the bound texture, whole or the changed part.
void UploadMipLevels(const Texture& texture, std::vector<std::vector<uint8_t>>& levels, glm::ivec4 rect, bool whole) {
  const uint8_t* above = texture.pixels().data();
  int aw = texture.width(), ah = texture.height();
  for (size_t level = 0; aw > 1 || ah > 1; ++level) {
    const int w = glm::max(1, aw / 2), h = glm::max(1, ah / 2);
    if (whole) {
      levels.resize(level + 1);
      levels[level].resize(static_cast<size_t>(w) * h * 4);
    }
    // The texels whose 2 x 2 block above holds a changed one.
    rect = glm::ivec4(rect.x / 2, rect.y / 2, glm::min(w, (rect.z + 1) / 2), glm::min(h, (rect.w + 1) / 2));
    if (rect.x >= rect.z || rect.y >= rect.w) return;
    std::vector<uint8_t>& out = levels[level];
    Downsample(above, aw, ah, out.data(), w, rect);
    const GLint mip = static_cast<GLint>(level + 1);
    if (whole) {
      glTexImage2D(GL_TEXTURE_2D, mip, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    } else {
      glPixelStorei(GL_UNPACK_ROW_LENGTH, w);
      glTexSubImage2D(GL_TEXTURE_2D, mip, rect.x, rect.y, rect.z - rect.x, rect.w - rect.y, GL_RGBA, GL_UNSIGNED_BYTE,
                      out.data() + (static_cast<size_t>(rect.y) * w + rect.x) * 4);
      glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    above = out.data();
    aw = w, ah = h;
  }
}

// A vertex array over `buffer` for vertices with a position (location 0), a uv (2) and a colour (3).
template <class V>
GLuint MakeColorVertexArray(GLuint buffer) {
  GLuint vao = 0;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  FloatAttribute(0, static_cast<GLint>(sizeof(V::position) / sizeof(float)), sizeof(V), offsetof(V, position));
  FloatAttribute(2, 2, sizeof(V), offsetof(V, uv));
  FloatAttribute(3, 4, sizeof(V), offsetof(V, color));
  return vao;
}

// The GPU copies of meshes or textures, in slots the objects remember (slot 0 is never used),
// so a draw reaches its copy without a lookup; a slot whose uid differs belongs to another object.
template <class Gpu>
struct GpuSlots {
  std::vector<Gpu> slots = std::vector<Gpu>(1);
  std::vector<uint32_t> free;

  template <class T>
  Gpu& For(const T& object) {
    const uint32_t s = object.gpuSlot;
    if (s && s < slots.size() && slots[s].uid == object.uid()) return slots[s];
    uint32_t slot;
    if (!free.empty()) {
      slot = free.back();
      free.pop_back();
    } else {
      slot = static_cast<uint32_t>(slots.size());
      slots.emplace_back();
    }
    slots[slot] = Gpu{};
    slots[slot].uid = object.uid();
    object.gpuSlot = slot;
    return slots[slot];
  }
  // The copy of a freed object, or nullptr when it has none here; the slot is free again after.
  Gpu* Freed(const detail::GpuRelease& freed) {
    if (freed.slot >= slots.size() || slots[freed.slot].uid != freed.uid) return nullptr;
    free.push_back(freed.slot);
    return &slots[freed.slot];
  }
};

class GlBackend final : public RenderBackend {
 public:
  bool Init();
  ~GlBackend() override;
  BackendKind kind() const override { return BackendKind::GL; }
  void Draw(const RenderFrame& frame, const ScreenBatch& screen) override;
  void Finish() override { glFinish(); }

 private:
  struct GpuMesh {
    uint64_t uid = 0;
    uint64_t version = 0;
    GLuint vao = 0, vbo = 0, ebo = 0;
  };
  struct GpuTexture {
    uint64_t uid = 0;
    uint64_t version = 0;
    GLuint texture = 0, fbo = 0, depth = 0;
    std::vector<std::vector<uint8_t>> mips;  // the levels below the top, when it has them
  };
  // The GL state the frame set last, so a draw that needs the same sets nothing; -1 and nullptr: unknown.
  struct State {
    int blend = -1;
    int depthMask = -1;
    int cull = -1;
    const Program* program = nullptr;
    GLuint vao = ~0u;
    GLuint texture = ~0u;
    GLuint sampler = ~0u;
  };

  static void Delete(GpuMesh& g);
  static void Delete(GpuTexture& g);
  GpuMesh& MeshFor(const Mesh& mesh);
  GpuTexture& TextureFor(const Texture& texture);
  void ReleaseFreed();
  std::array<Program*, 11> AllPrograms() {
    return {&meshPrograms_[0][0][0], &meshPrograms_[0][0][1], &meshPrograms_[0][1][0], &meshPrograms_[0][1][1],
            &meshPrograms_[1][0][0], &meshPrograms_[1][0][1], &meshPrograms_[1][1][0], &meshPrograms_[1][1][1],
            &dynamic_[0],            &dynamic_[1],            &screen_};
  }
  void SetBlend(BlendMode mode);
  void SetDepthMask(bool on);
  void SetCull(bool on);
  void UseProgram(const Program& p);
  void BindVertexArray(GLuint vao);
  void BindTexture(GLuint texture);
  void BindSampler(GLuint sampler);
  void SetPassUniforms(Program& p, const RenderFrame& frame, const CameraPass& pass);
  // Sets the material's uniforms and binds `texture` (none: the program samples nothing).
  void SetMaterial(Program& p, const Material& m, const Texture* texture);
  void DrawPass(const RenderFrame& frame, const CameraPass& pass);
  void DrawScreen(const RenderFrame& frame, const ScreenBatch& screen);

  Program meshPrograms_[2][2][2];  // [bent][textured][lit per vertex]
  Program dynamic_[2], screen_;    // [bent]
  // Bilinear without mipmaps, by wrap mode: a software sampler does much less per pixel
  // when it need not find the level, and UI text is drawn at its own size.
  GLuint topLevelSamplers_[2] = {0, 0};  // [clamp]
  GLuint instanceVbo_ = 0, normalVbo_ = 0, dynamicVao_ = 0, dynamicVbo_ = 0, screenVao_ = 0, screenVbo_ = 0;
  size_t instanceCapacity_ = 0, normalCapacity_ = 0, dynamicCapacity_ = 0, screenCapacity_ = 0;
  GpuSlots<GpuMesh> meshes_;
  GpuSlots<GpuTexture> textures_;
  State state_;
  bool errorLogged_ = false;
};

bool GlBackend::Init() {
  // Eight mesh programs, so that a draw runs only what changes its pixels: untextured materials
  // (the white texture) skip the sampler, flat meshes are lit per vertex, and a frame without a
  // bend skips it.
  for (int bent = 0; bent < 2; ++bent) {
    const std::string bend = bent ? "#define BEND\n" : "";
    for (int textured = 0; textured < 2; ++textured)
      for (int vertexLight = 0; vertexLight < 2; ++vertexLight) {
        const std::string defines = bend + (textured ? "#define TEXTURED\n" : "") + (vertexLight ? "#define VERTEX_LIGHT\n" : "");
        if (!Link(meshPrograms_[bent][textured][vertexLight], defines + kBendGlsl + kMeshVertex, defines + kMeshFragment, "mesh"))
          return false;
      }
    if (!Link(dynamic_[bent], bend + kBendGlsl + kDynamicVertex, kColorFragment, "line and particle")) return false;
  }
  if (!Link(screen_, kScreenVertex, kColorFragment, "screen")) return false;
  glGenBuffers(1, &instanceVbo_);
  glGenBuffers(1, &normalVbo_);
  glGenBuffers(1, &dynamicVbo_);
  glGenBuffers(1, &screenVbo_);
  glGenSamplers(2, topLevelSamplers_);
  for (int clamp = 0; clamp < 2; ++clamp) {
    const GLint wrap = clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glSamplerParameteri(topLevelSamplers_[clamp], GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(topLevelSamplers_[clamp], GL_TEXTURE_WRAP_T, wrap);
    glSamplerParameteri(topLevelSamplers_[clamp], GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(topLevelSamplers_[clamp], GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
  dynamicVao_ = MakeColorVertexArray<ColorVertex>(dynamicVbo_);
  screenVao_ = MakeColorVertexArray<ScreenVertex>(screenVbo_);
  glBindVertexArray(0);
  detail::SetGpuTracking(true);
  return true;
}

GlBackend::~GlBackend() {
  detail::SetGpuTracking(false);
  for (GpuMesh& m : meshes_.slots)
    if (m.vao) Delete(m);
  for (GpuTexture& t : textures_.slots)
    if (t.texture) Delete(t);
  const GLuint buffers[] = {instanceVbo_, normalVbo_, dynamicVbo_, screenVbo_};
  glDeleteBuffers(4, buffers);
  glDeleteSamplers(2, topLevelSamplers_);
  glDeleteVertexArrays(1, &dynamicVao_);
  glDeleteVertexArrays(1, &screenVao_);
  for (const Program* p : AllPrograms())
    if (p->id) glDeleteProgram(p->id);
}

void GlBackend::Delete(GpuMesh& g) {
  glDeleteVertexArrays(1, &g.vao);
  glDeleteBuffers(1, &g.vbo);
  glDeleteBuffers(1, &g.ebo);
  g = GpuMesh{};
}

void GlBackend::Delete(GpuTexture& g) {
  glDeleteTextures(1, &g.texture);
  if (g.fbo) glDeleteFramebuffers(1, &g.fbo);
  if (g.depth) glDeleteRenderbuffers(1, &g.depth);
  g = GpuTexture{};
}

void GlBackend::ReleaseFreed() {
  for (const detail::GpuRelease& freed : detail::ReleasedMeshes())
    if (GpuMesh* g = meshes_.Freed(freed)) Delete(*g);
  for (const detail::GpuRelease& freed : detail::ReleasedTextures())
    if (GpuTexture* g = textures_.Freed(freed)) Delete(*g);
  detail::ReleasedMeshes().clear();
  detail::ReleasedTextures().clear();
}

GlBackend::GpuMesh& GlBackend::MeshFor(const Mesh& mesh) {
  GpuMesh& g = meshes_.For(mesh);
  if (g.version == mesh.version()) return g;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    BindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    FloatAttribute(0, 3, sizeof(Vertex), offsetof(Vertex, position));
    FloatAttribute(1, 3, sizeof(Vertex), offsetof(Vertex, normal));
    FloatAttribute(2, 2, sizeof(Vertex), offsetof(Vertex, uv));
    // Per instance: the world matrix (3 to 6) and the normal matrix (7 to 9).
    for (GLuint loc = 3; loc < 10; ++loc) {
      glEnableVertexAttribArray(loc);
      glVertexAttribDivisor(loc, 1);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  } else {
    BindVertexArray(g.vao);
  }
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)), mesh.vertices.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
               GL_STATIC_DRAW);
  g.version = mesh.version();
  return g;
}

GlBackend::GpuTexture& GlBackend::TextureFor(const Texture& texture) {
  GpuTexture& g = textures_.For(texture);
  if (g.version == texture.version()) return g;
  const bool first = g.texture == 0;
  if (first) glGenTextures(1, &g.texture);
  BindTexture(g.texture);
  const bool target = texture.IsRenderTarget();
  // One texel reads the same under any filter, and nearest is by far the cheapest sampler
  // of a software rasteriser: untextured materials all draw with the 1 x 1 white texture.
  const bool point = texture.filter == TextureFilter::Point || (texture.width() == 1 && texture.height() == 1);
  const bool mipmaps = !target && !point;
  // A write to part of it since this copy (a glyph added to an atlas page): only that part goes up.
  glm::ivec4 changed;
  if (!first && !target && texture.ChangedSince(g.version, changed) && (!mipmaps || !g.mips.empty())) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, texture.width());
    glTexSubImage2D(GL_TEXTURE_2D, 0, changed.x, changed.y, changed.z - changed.x, changed.w - changed.y, GL_RGBA, GL_UNSIGNED_BYTE,
                    texture.pixels().data() + (static_cast<size_t>(changed.y) * texture.width() + changed.x) * 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (mipmaps) UploadMipLevels(texture, g.mips, changed, false);
    g.version = texture.version();
    texture.ForgetChanges();
    return g;
  }
  const GLint wrap = texture.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               target ? nullptr : texture.pixels().data());
  if (mipmaps) UploadMipLevels(texture, g.mips, glm::ivec4(0, 0, texture.width(), texture.height()), true);
  else g.mips.clear();
  if (target && first) {
    glGenRenderbuffers(1, &g.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, g.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, texture.width(), texture.height());
    glGenFramebuffers(1, &g.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      LogError("RENDER: the render texture '" + texture.name + "' cannot be drawn into");
  }
  g.version = texture.version();
  texture.ForgetChanges();
  return g;
}

void GlBackend::SetBlend(BlendMode mode) {
  if (state_.blend == static_cast<int>(mode)) return;
  state_.blend = static_cast<int>(mode);
  if (mode == BlendMode::Opaque) {
    glDisable(GL_BLEND);
    return;
  }
  glEnable(GL_BLEND);
  if (mode == BlendMode::Additive)
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlBackend::SetDepthMask(bool on) {
  if (state_.depthMask == int(on)) return;
  state_.depthMask = on;
  glDepthMask(on ? GL_TRUE : GL_FALSE);
}

void GlBackend::SetCull(bool on) {
  if (state_.cull == int(on)) return;
  state_.cull = on;
  if (on)
    glEnable(GL_CULL_FACE);
  else
    glDisable(GL_CULL_FACE);
}

void GlBackend::UseProgram(const Program& p) {
  if (state_.program == &p) return;
  state_.program = &p;
  glUseProgram(p.id);
}

void GlBackend::BindVertexArray(GLuint vao) {
  if (state_.vao == vao) return;
  state_.vao = vao;
  glBindVertexArray(vao);
}

void GlBackend::BindTexture(GLuint texture) {
  if (state_.texture == texture) return;
  state_.texture = texture;
  glBindTexture(GL_TEXTURE_2D, texture);
}

void GlBackend::BindSampler(GLuint sampler) {
  if (state_.sampler == sampler) return;
  state_.sampler = sampler;
  glBindSampler(0, sampler);
}

void GlBackend::SetPassUniforms(Program& p, const RenderFrame& frame, const CameraPass& pass) {
  UseProgram(p);
  if (p.pass == &pass) return;
  p.pass = &pass;
  const glm::mat4 viewProj = pass.projection * pass.view;
  glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, &viewProj[0][0]);
  glUniform3fv(p.cameraPos, 1, &pass.cameraPosition[0]);
  glUniform4fv(p.bend, 1, &frame.curve.bend[0]);
  glUniform4fv(p.bias, 1, &frame.curve.bias[0]);
  glUniform4fv(p.pivot, 1, &frame.curve.pivot[0]);
  if (p.lightDir >= 0) {
    const glm::vec3 dir = glm::normalize(pass.light.direction);
    glUniform3fv(p.lightDir, 1, &dir[0]);
    glUniform3fv(p.lightColor, 1, &pass.light.color[0]);
    glUniform3fv(p.ambient, 1, &pass.light.ambient[0]);
  }
}

void GlBackend::SetMaterial(Program& p, const Material& m, const Texture* texture) {
  if (p.material != &m) {
    p.material = &m;
    glUniform4fv(p.color, 1, &m.color[0]);
    glUniform1i(p.curved, m.curved ? 1 : 0);
    if (p.lit >= 0) glUniform1i(p.lit, m.lit ? 1 : 0);
    if (p.texScale >= 0) glUniform2fv(p.texScale, 1, &m.textureScale[0]);
  }
  if (texture) BindTexture(TextureFor(*texture).texture);
}

void GlBackend::DrawPass(const RenderFrame& frame, const CameraPass& pass) {
  glBindFramebuffer(GL_FRAMEBUFFER, pass.target ? TextureFor(*pass.target).fbo : 0);
  glViewport(pass.viewport.x, pass.viewport.y, pass.viewport.z, pass.viewport.w);
  glScissor(pass.viewport.x, pass.viewport.y, pass.viewport.z, pass.viewport.w);
  glEnable(GL_SCISSOR_TEST);
  SetDepthMask(true);
  if (pass.clear == CameraClear::Color) {
    glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (pass.clear == CameraClear::DepthOnly) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Front faces wind clockwise on screen: the view mirrors z (see Camera::ViewMatrix).
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);

  const Texture* white = Texture::White().get();
  // Bent by nothing, a position stays exactly where it is: the programs without the bend draw the same.
  const int bent = frame.curve.bend.x != 0.0f || frame.curve.bend.y != 0.0f;
  const uint32_t end = pass.firstBatch + pass.opaqueCount + pass.transparentCount;
  for (uint32_t i = pass.firstBatch; i < end; ++i) {
    const DrawBatch& b = frame.batches[i];
    const bool transparent = i >= pass.firstBatch + pass.opaqueCount;
    SetBlend(transparent ? b.material->blend : BlendMode::Opaque);
    SetDepthMask(!transparent);
    const bool mesh = b.kind == DrawKind::MeshInstances;
    const bool untextured = mesh && b.texture == white;
    Program& program = mesh ? meshPrograms_[bent][!untextured][b.mesh->flatNormals()] : dynamic_[bent];
    SetPassUniforms(program, frame, pass);
    SetMaterial(program, *b.material, untextured ? nullptr : b.texture);
    if (b.kind == DrawKind::MeshInstances) {
      SetCull(true);
      const GpuMesh& g = MeshFor(*b.mesh);
      BindVertexArray(g.vao);
      glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
      for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                              reinterpret_cast<void*>(b.first * sizeof(glm::mat4) + c * sizeof(glm::vec4)));
      glBindBuffer(GL_ARRAY_BUFFER, normalVbo_);
      for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(7 + c, 3, GL_FLOAT, GL_FALSE, sizeof(glm::mat3),
                              reinterpret_cast<void*>(b.first * sizeof(glm::mat3) + c * sizeof(glm::vec3)));
      const SubMesh sub = b.mesh->GetSubMesh(b.subMesh);
      glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                              reinterpret_cast<void*>(sub.firstIndex * sizeof(uint32_t)), static_cast<GLsizei>(b.count));
    } else {
      SetCull(false);
      BindVertexArray(dynamicVao_);
      glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
    }
  }
  SetDepthMask(true);
}

void GlBackend::DrawScreen(const RenderFrame& frame, const ScreenBatch& screen) {
  if (screen.empty()) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, frame.screenSize.x, frame.screenSize.y);
  glDisable(GL_DEPTH_TEST);
  SetCull(false);
  SetBlend(BlendMode::Alpha);
  Upload(screenVbo_, screenCapacity_, screen.vertices().data(), screen.vertices().size() * sizeof(ScreenVertex));
  UseProgram(screen_);
  const glm::vec2 size(frame.screenSize);
  glUniform2fv(screen_.screenSize, 1, &size[0]);
  const glm::vec4 white(1.0f);
  glUniform4fv(screen_.color, 1, &white[0]);
  BindVertexArray(screenVao_);
  bool clipped = false;
  for (const ScreenCommand& c : screen.commands()) {
    if (c.clipped) {
      if (!clipped) glEnable(GL_SCISSOR_TEST);
      glScissor(static_cast<GLint>(c.clip.x), static_cast<GLint>(c.clip.y), static_cast<GLsizei>(glm::max(0.0f, c.clip.z)),
                static_cast<GLsizei>(glm::max(0.0f, c.clip.w)));
    } else if (clipped) {
      glDisable(GL_SCISSOR_TEST);
    }
    clipped = c.clipped;
    BindTexture(TextureFor(*c.texture).texture);
    // Only a texture with mipmaps samples differently with the top-level sampler; where nothing
    // is shown smaller than its texels, the picture is the same.
    const Texture& t = *c.texture;
    const bool mipmapped = !t.IsRenderTarget() && t.filter == TextureFilter::Linear && (t.width() > 1 || t.height() > 1);
    BindSampler(mipmapped && NeverMinified(screen.vertices().data() + c.firstVertex, c.vertexCount,
                                           glm::vec2(t.width(), t.height()))
                    ? topLevelSamplers_[t.wrap == TextureWrap::Clamp]
                    : 0);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(c.firstVertex), static_cast<GLsizei>(c.vertexCount));
  }
  glDisable(GL_SCISSOR_TEST);
  BindSampler(0);
}

void GlBackend::Draw(const RenderFrame& frame, const ScreenBatch& screen) {
  ReleaseFreed();
  // Others may have touched the context between frames (screenshots, benchmarks): forget what was set.
  state_ = State{};
  for (Program* p : AllPrograms()) p->pass = nullptr, p->material = nullptr;
  glActiveTexture(GL_TEXTURE0);

  // The screen starts black where no camera clears it. Each clear costs a full pass over the
  // pixels in a software rasteriser, so when the first camera on the screen clears all of it,
  // its clear is the only one.
  const CameraPass* firstOnScreen = nullptr;
  for (const CameraPass& pass : frame.passes)
    if (!pass.target) {
      firstOnScreen = &pass;
      break;
    }
  const bool cameraClearsScreen = firstOnScreen && firstOnScreen->clear == CameraClear::Color &&
                                  firstOnScreen->viewport == glm::ivec4(0, 0, frame.screenSize.x, frame.screenSize.y);
  if (!cameraClearsScreen) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, frame.screenSize.x, frame.screenSize.y);
    SetDepthMask(true);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  Upload(instanceVbo_, instanceCapacity_, frame.instances.data(), frame.instances.size() * sizeof(glm::mat4));
  Upload(normalVbo_, normalCapacity_, frame.normals.data(), frame.normals.size() * sizeof(glm::mat3));
  Upload(dynamicVbo_, dynamicCapacity_, frame.vertices.data(), frame.vertices.size() * sizeof(ColorVertex));
  for (size_t i = 0; i < frame.passes.size(); ++i)
    if (!ClearsDepthForNothing(frame, i)) DrawPass(frame, frame.passes[i]);
  glDisable(GL_SCISSOR_TEST);
  DrawScreen(frame, screen);
  BindVertexArray(0);

  if (!errorLogged_) {
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
      LogError("RENDER: GL error " + std::to_string(error) + " while drawing a frame");
      errorLogged_ = true;
    }
  }
}

}  // namespace

std::unique_ptr<RenderBackend> MakeGlBackend() {
  if (!SDL_GL_GetCurrentContext() || epoxy_gl_version() < 33) {
    LogError("RENDER: no OpenGL 3.3 context is current");
    return nullptr;
  }
  auto backend = std::make_unique<GlBackend>();
  if (!backend->Init()) return nullptr;
  return backend;
}

}  // namespace engine
