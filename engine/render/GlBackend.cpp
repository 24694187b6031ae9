#include <cstddef>
#include <string>
#include <unordered_map>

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

// The bend of ShaderGlobals.h, shared by the two world shaders.
constexpr const char* kBendGlsl = R"(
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
)";

constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProj;
uniform vec2 uTexScale;
out vec3 vNormal;
out vec2 vUv;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec3 world = Bend((model * vec4(aPosition, 1.0)).xyz);
  vNormal = transpose(inverse(mat3(model))) * aNormal;
  vUv = aUv * uTexScale;
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

constexpr const char* kMeshFragment = R"(
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform int uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
  vec4 c = texture(uTexture, vUv) * uColor;
  if (uLit != 0) {
    float ndl = max(dot(normalize(vNormal), -uLightDir), 0.0);
    c.rgb *= uAmbient + uLightColor * ndl;
  }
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

// Grows a stream buffer when needed and writes `bytes` to its start.
void Upload(GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  if (bytes > capacity) {
    capacity = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  }
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Points attribute `location` at `size` floats, `offset` bytes into each `stride`-byte vertex of the bound buffer.
void FloatAttribute(GLuint location, GLint size, size_t stride, size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride), reinterpret_cast<void*>(offset));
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

void SetBlend(BlendMode mode) {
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

class GlBackend final : public RenderBackend {
 public:
  bool Init();
  ~GlBackend() override;
  BackendKind kind() const override { return BackendKind::GL; }
  void Draw(const RenderFrame& frame, const ScreenBatch& screen) override;
  void Finish() override { glFinish(); }

 private:
  struct GpuMesh {
    uint64_t version = 0;
    GLuint vao = 0, vbo = 0, ebo = 0;
  };
  struct GpuTexture {
    uint64_t version = 0;
    GLuint texture = 0, fbo = 0, depth = 0;
  };

  static void Delete(GpuMesh& g);
  static void Delete(GpuTexture& g);
  GpuMesh& MeshFor(const Mesh& mesh);
  GpuTexture& TextureFor(const Texture& texture);
  void ReleaseFreed();
  void SetPassUniforms(const Program& p, const RenderFrame& frame, const CameraPass& pass);
  void SetMaterial(const Program& p, const Material& m, const Texture& texture);
  void DrawPass(const RenderFrame& frame, const CameraPass& pass);
  void DrawScreen(const RenderFrame& frame, const ScreenBatch& screen);

  Program mesh_, dynamic_, screen_;
  GLuint instanceVbo_ = 0, dynamicVao_ = 0, dynamicVbo_ = 0, screenVao_ = 0, screenVbo_ = 0;
  size_t instanceCapacity_ = 0, dynamicCapacity_ = 0, screenCapacity_ = 0;
  std::unordered_map<uint64_t, GpuMesh> meshes_;
  std::unordered_map<uint64_t, GpuTexture> textures_;
  bool errorLogged_ = false;
};

bool GlBackend::Init() {
  if (!Link(mesh_, std::string(kBendGlsl) + kMeshVertex, kMeshFragment, "mesh") ||
      !Link(dynamic_, std::string(kBendGlsl) + kDynamicVertex, kColorFragment, "line and particle") ||
      !Link(screen_, kScreenVertex, kColorFragment, "screen"))
    return false;
  glGenBuffers(1, &instanceVbo_);
  glGenBuffers(1, &dynamicVbo_);
  glGenBuffers(1, &screenVbo_);
  dynamicVao_ = MakeColorVertexArray<ColorVertex>(dynamicVbo_);
  screenVao_ = MakeColorVertexArray<ScreenVertex>(screenVbo_);
  glBindVertexArray(0);
  detail::SetGpuTracking(true);
  return true;
}

GlBackend::~GlBackend() {
  detail::SetGpuTracking(false);
  for (auto& [uid, m] : meshes_) Delete(m);
  for (auto& [uid, t] : textures_) Delete(t);
  const GLuint buffers[] = {instanceVbo_, dynamicVbo_, screenVbo_};
  glDeleteBuffers(3, buffers);
  glDeleteVertexArrays(1, &dynamicVao_);
  glDeleteVertexArrays(1, &screenVao_);
  for (const Program* p : {&mesh_, &dynamic_, &screen_})
    if (p->id) glDeleteProgram(p->id);
}

void GlBackend::Delete(GpuMesh& g) {
  glDeleteVertexArrays(1, &g.vao);
  glDeleteBuffers(1, &g.vbo);
  glDeleteBuffers(1, &g.ebo);
}

void GlBackend::Delete(GpuTexture& g) {
  glDeleteTextures(1, &g.texture);
  if (g.fbo) glDeleteFramebuffers(1, &g.fbo);
  if (g.depth) glDeleteRenderbuffers(1, &g.depth);
}

void GlBackend::ReleaseFreed() {
  for (uint64_t uid : detail::ReleasedMeshes())
    if (auto it = meshes_.find(uid); it != meshes_.end()) {
      Delete(it->second);
      meshes_.erase(it);
    }
  for (uint64_t uid : detail::ReleasedTextures())
    if (auto it = textures_.find(uid); it != textures_.end()) {
      Delete(it->second);
      textures_.erase(it);
    }
  detail::ReleasedMeshes().clear();
  detail::ReleasedTextures().clear();
}

GlBackend::GpuMesh& GlBackend::MeshFor(const Mesh& mesh) {
  GpuMesh& g = meshes_[mesh.uid()];
  if (g.version == mesh.version()) return g;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    FloatAttribute(0, 3, sizeof(Vertex), offsetof(Vertex, position));
    FloatAttribute(1, 3, sizeof(Vertex), offsetof(Vertex, normal));
    FloatAttribute(2, 2, sizeof(Vertex), offsetof(Vertex, uv));
    for (GLuint loc = 3; loc < 7; ++loc) {
      glEnableVertexAttribArray(loc);
      glVertexAttribDivisor(loc, 1);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  } else {
    glBindVertexArray(g.vao);
  }
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)), mesh.vertices.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
               GL_STATIC_DRAW);
  g.version = mesh.version();
  return g;
}

GlBackend::GpuTexture& GlBackend::TextureFor(const Texture& texture) {
  GpuTexture& g = textures_[texture.uid()];
  if (g.version == texture.version()) return g;
  const bool first = g.texture == 0;
  if (first) glGenTextures(1, &g.texture);
  glBindTexture(GL_TEXTURE_2D, g.texture);
  const bool target = texture.IsRenderTarget();
  const bool mipmaps = !target && texture.filter == TextureFilter::Linear;
  const GLint wrap = texture.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, texture.filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  texture.filter == TextureFilter::Point ? GL_NEAREST : mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               target ? nullptr : texture.pixels().data());
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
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
  return g;
}

void GlBackend::SetPassUniforms(const Program& p, const RenderFrame& frame, const CameraPass& pass) {
  glUseProgram(p.id);
  const glm::mat4 viewProj = pass.projection * pass.view;
  glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, &viewProj[0][0]);
  glUniform3fv(p.cameraPos, 1, &pass.cameraPosition[0]);
  glUniform4fv(p.bend, 1, &frame.curve.bend[0]);
  glUniform4fv(p.bias, 1, &frame.curve.bias[0]);
  glUniform4fv(p.pivot, 1, &frame.curve.pivot[0]);
  if (p.lightDir >= 0) {
    const glm::vec3 dir = glm::normalize(frame.light.direction);
    glUniform3fv(p.lightDir, 1, &dir[0]);
    glUniform3fv(p.lightColor, 1, &frame.light.color[0]);
    glUniform3fv(p.ambient, 1, &frame.light.ambient[0]);
  }
}

void GlBackend::SetMaterial(const Program& p, const Material& m, const Texture& texture) {
  glUniform4fv(p.color, 1, &m.color[0]);
  glUniform1i(p.curved, m.curved ? 1 : 0);
  if (p.lit >= 0) glUniform1i(p.lit, m.lit ? 1 : 0);
  if (p.texScale >= 0) glUniform2fv(p.texScale, 1, &m.textureScale[0]);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, TextureFor(texture).texture);
}

void GlBackend::DrawPass(const RenderFrame& frame, const CameraPass& pass) {
  glBindFramebuffer(GL_FRAMEBUFFER, pass.target ? TextureFor(*pass.target).fbo : 0);
  glViewport(pass.viewport.x, pass.viewport.y, pass.viewport.z, pass.viewport.w);
  glScissor(pass.viewport.x, pass.viewport.y, pass.viewport.z, pass.viewport.w);
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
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

  const Program* bound = nullptr;
  const uint32_t end = pass.firstBatch + pass.opaqueCount + pass.transparentCount;
  for (uint32_t i = pass.firstBatch; i < end; ++i) {
    const DrawBatch& b = frame.batches[i];
    const bool transparent = i >= pass.firstBatch + pass.opaqueCount;
    SetBlend(transparent ? b.material->blend : BlendMode::Opaque);
    glDepthMask(transparent ? GL_FALSE : GL_TRUE);
    const Program& program = b.kind == DrawKind::MeshInstances ? mesh_ : dynamic_;
    if (bound != &program) {
      SetPassUniforms(program, frame, pass);
      bound = &program;
    }
    SetMaterial(program, *b.material, *b.texture);
    if (b.kind == DrawKind::MeshInstances) {
      glEnable(GL_CULL_FACE);
      const GpuMesh& g = MeshFor(*b.mesh);
      glBindVertexArray(g.vao);
      glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
      for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                              reinterpret_cast<void*>(b.first * sizeof(glm::mat4) + c * sizeof(glm::vec4)));
      const SubMesh sub = b.mesh->GetSubMesh(b.subMesh);
      glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                              reinterpret_cast<void*>(sub.firstIndex * sizeof(uint32_t)), static_cast<GLsizei>(b.count));
    } else {
      glDisable(GL_CULL_FACE);
      glBindVertexArray(dynamicVao_);
      glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
    }
  }
  glDepthMask(GL_TRUE);
}

void GlBackend::DrawScreen(const RenderFrame& frame, const ScreenBatch& screen) {
  if (screen.empty()) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, frame.screenSize.x, frame.screenSize.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  SetBlend(BlendMode::Alpha);
  Upload(screenVbo_, screenCapacity_, screen.vertices().data(), screen.vertices().size() * sizeof(ScreenVertex));
  glUseProgram(screen_.id);
  const glm::vec2 size(frame.screenSize);
  glUniform2fv(screen_.screenSize, 1, &size[0]);
  const glm::vec4 white(1.0f);
  glUniform4fv(screen_.color, 1, &white[0]);
  glBindVertexArray(screenVao_);
  glActiveTexture(GL_TEXTURE0);
  for (const ScreenCommand& c : screen.commands()) {
    if (c.clipped) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(static_cast<GLint>(c.clip.x), static_cast<GLint>(c.clip.y), static_cast<GLsizei>(glm::max(0.0f, c.clip.z)),
                static_cast<GLsizei>(glm::max(0.0f, c.clip.w)));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, TextureFor(*c.texture).texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(c.firstVertex), static_cast<GLsizei>(c.vertexCount));
  }
  glDisable(GL_SCISSOR_TEST);
}

void GlBackend::Draw(const RenderFrame& frame, const ScreenBatch& screen) {
  ReleaseFreed();
  // The screen starts black, whatever the cameras cover.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, frame.screenSize.x, frame.screenSize.y);
  glDepthMask(GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  Upload(instanceVbo_, instanceCapacity_, frame.instances.data(), frame.instances.size() * sizeof(glm::mat4));
  Upload(dynamicVbo_, dynamicCapacity_, frame.vertices.data(), frame.vertices.size() * sizeof(ColorVertex));
  for (const CameraPass& pass : frame.passes) DrawPass(frame, pass);
  glDisable(GL_SCISSOR_TEST);
  DrawScreen(frame, screen);
  glBindVertexArray(0);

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
