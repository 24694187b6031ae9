/*
 * Connects JSON content to the render types. Loaders turn catalogued files into mesh, material,
 * texture and sprite assets, and field tables map JSON names to component members. Between them,
 * the FieldConverter specializations turn a field's JSON into a shared pointer, either by loading
 * an asset by key or by building a definition written in place. Failures travel as a null or false
 * result with the reason in `error`. The specializations must stay above RegisterComponents,
 * because C++ requires them to be declared before the first use that would instantiate them.
 */
#include "engine/render/RenderContent.h"

#include <optional>
#include <string>
#include <unordered_map>

#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Paths.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

// These strings are the spellings content uses, so renaming one breaks files that hold it. The
// array size must grow with the list: a size larger than the list would leave entries with a null
// name.
template <>
struct EnumNames<CameraClear> {
  static constexpr std::array<std::pair<CameraClear, const char*>, 3> values{
      {{CameraClear::Color, "Color"}, {CameraClear::DepthOnly, "DepthOnly"}, {CameraClear::Nothing, "Nothing"}}};
};
template <>
struct EnumNames<ParticleSpace> {
  static constexpr std::array<std::pair<ParticleSpace, const char*>, 2> values{
      {{ParticleSpace::Local, "Local"}, {ParticleSpace::World, "World"}}};
};

namespace {
// Files named inside content come from the store's content folder.
std::filesystem::path RootOf(const FieldContext& ctx) { return ctx.store() ? ctx.store()->contentRoot() : ContentRoot(); }

// Finds the content folder by removing one trailing part of `file` for each part of the entry's
// path. With entry.file "models/Gold.json" and file "/game/content/models/Gold.json", two steps up
// give "/game/content". This relies on `file` ending in entry.file.
std::filesystem::path RootOf(const CatalogEntry& entry, std::filesystem::path file) {
  const std::filesystem::path relative(entry.file);
  for (auto it = relative.begin(); it != relative.end(); ++it) file = file.parent_path();
  return file;
}
// Equal definitions written in place (the two arms of a figure, every copy of a template) become
// one mesh or material, so that their renderers draw as one instanced batch. Loaded meshes and
// materials are not changed afterwards; one that goes out of use leaves the table on a later load.
template <class T, class Parse>
std::shared_ptr<T> Shared(const Json& j, const std::filesystem::path& root, Parse parse) {
  // Weak pointers let the table find a definition in use without keeping it alive. Each
  // instantiation has its own table, so a mesh and a material with the same text can't collide.
  static std::unordered_map<std::string, std::weak_ptr<T>> table;
  // The root is part of the key because the same text under another root can name different files.
  // Equality is by dumped text, not by meaning: a radius of 1 and one of 1.0 make two entries.
  std::string key = root.string() + '\n' + j.dump();
  if (std::shared_ptr<T> known = table[key].lock()) return known;
  std::shared_ptr<T> made = parse();
  // The lookup above has already inserted an empty entry, so a failure removes it. The next read
  // of the same definition parses again and reports its own error.
  if (!made) {
    table.erase(key);
    return nullptr;
  }
  // Sweeps only expired entries, so the table can stay above 256 while that many definitions are
  // in use. It may also drop the still empty entry for this key, which is why the store comes
  // after it.
  if (table.size() > 256)
    std::erase_if(table, [](const auto& entry) { return entry.second.expired(); });
  table[std::move(key)] = made;
  return made;
}
}  // namespace

// A mesh field: an asset key, or a definition written in place.
template <>
struct FieldConverter<std::shared_ptr<Mesh>> {
  // Null clears the field, an object is a definition in place and a string is an asset key. A
  // failed definition leaves `out` null, while a failed key leaves it as it was.
  static bool Read(const Json& j, std::shared_ptr<Mesh>& out, FieldContext& ctx, std::string& error) {
    if (j.is_null()) {
      out = nullptr;
      return true;
    }
    if (j.is_object()) {
      // ctx.Where() only serves a fresh parse; a repeated definition returns the earlier mesh
      // without parsing.
      out = Shared<Mesh>(j, RootOf(ctx), [&] { return ParseMesh(j, ctx.Where(), error, RootOf(ctx)); });
      return out != nullptr;
    }
    if (!j.is_string()) return error = "expected a mesh key or definition", false;
    const auto asset = std::dynamic_pointer_cast<MeshAsset>(LoadAssetForField(j.get<std::string>(), ctx, error));
    // The cast gives null both for a failed load and for an asset of another kind. An error
    // already set by the load is kept; otherwise the key named the wrong kind of asset.
    if (!asset) return error.empty() ? (error = "'" + j.get<std::string>() + "' is not a mesh", false) : false;
    out = asset->mesh;
    return true;
  }
};

template <>
struct FieldConverter<std::shared_ptr<Material>> {
  // Follows the same three cases as the mesh converter, with materials shared through their own
  // table.
  static bool Read(const Json& j, std::shared_ptr<Material>& out, FieldContext& ctx, std::string& error) {
    if (j.is_null()) {
      out = nullptr;
      return true;
    }
    if (j.is_object()) {
      out = Shared<Material>(j, RootOf(ctx), [&] { return ParseMaterial(j, ctx.Where(), error, RootOf(ctx)); });
      return out != nullptr;
    }
    if (!j.is_string()) return error = "expected a material key or definition", false;
    const auto asset = std::dynamic_pointer_cast<MaterialAsset>(LoadAssetForField(j.get<std::string>(), ctx, error));
    if (!asset) return error.empty() ? (error = "'" + j.get<std::string>() + "' is not a material", false) : false;
    out = asset->material;
    return true;
  }
};

template <>
struct FieldConverter<std::shared_ptr<Sprite>> {
  // Sprites have no in-place form, so an object is refused here.
  static bool Read(const Json& j, std::shared_ptr<Sprite>& out, FieldContext& ctx, std::string& error) {
    if (j.is_null()) {
      out = nullptr;
      return true;
    }
    if (!j.is_string()) return error = "expected a sprite key", false;
    const auto asset = std::dynamic_pointer_cast<SpriteAsset>(LoadAssetForField(j.get<std::string>(), ctx, error));
    if (!asset) return error.empty() ? (error = "'" + j.get<std::string>() + "' is not a sprite", false) : false;
    out = asset->sprite;
    return true;
  }
};

template <>
struct FieldConverter<std::shared_ptr<RenderTexture>> {
  static bool Read(const Json& j, std::shared_ptr<RenderTexture>& out, FieldContext&, std::string& error) {
    if (j.is_null()) {
      out = nullptr;
      return true;
    }
    // The size test together with both contains tests refuses extra fields, such as a third
    // "depth". The contains tests must come first, since reading a missing key from a const JSON
    // object is undefined. Sizes of 0, -1 and 256.0 are refused.
    if (!j.is_object() || j.size() != 2 || !j.contains("width") || !j.contains("height") || !j["width"].is_number_unsigned() ||
        !j["height"].is_number_unsigned() || j["width"].get<int>() <= 0 || j["height"].get<int>() <= 0)
      return error = "expected {\"width\": W, \"height\": H} with positive sizes", false;
    // Made anew on each read instead of through Shared, so two fields of equal size get separate
    // targets.
    out = std::make_shared<RenderTexture>(j["width"].get<int>(), j["height"].get<int>());
    return true;
  }
};

namespace {

// The file's JSON; nothing, with `error` set, when it cannot be read or parsed.
std::optional<Json> ReadJsonFile(const std::filesystem::path& file, std::string& error) {
  const auto text = ReadWholeFile(file);
  if (!text) {
    error = "cannot read the file";
    return std::nullopt;
  }
  // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
  // turns into an error.
  Json json = Json::parse(*text, nullptr, false);
  if (json.is_discarded()) {
    error = "not valid JSON";
    return std::nullopt;
  }
  return json;
}

// Accepts a whole model or a single mesh definition, told apart by a "root" field. For a model,
// its first mesh stands for the asset and `model` receives the rest. A model without meshes yields
// an empty Mesh, because the loader takes null as a failure.
std::shared_ptr<Mesh> MeshOf(const CatalogEntry& entry, const std::filesystem::path& file, std::string& error,
                             std::shared_ptr<Model>& model) {
  const std::optional<Json> read = ReadJsonFile(file, error);
  if (!read) return nullptr;
  const Json& json = *read;
  if (json.is_object() && json.contains("root")) {
    model = ParseModel(json, entry.file, error, RootOf(entry, file));
    if (!model) return nullptr;
    return model->meshes.empty() ? std::make_shared<Mesh>() : model->meshes.front();
  }
  return ParseMesh(json, entry.file, error, RootOf(entry, file));
}

void RegisterLoaders() {
  AssetStore::RegisterLoader(AssetKind::Mesh, [](const CatalogEntry& entry, const std::filesystem::path& file, std::string& error) -> AssetPtr {
    auto asset = std::make_shared<MeshAsset>();
    asset->mesh = MeshOf(entry, file, error, asset->model);
    if (!asset->mesh) return nullptr;
    // For a model file this is the same object as the model's first mesh, so its authored name is
    // replaced there too.
    asset->mesh->name = entry.key;
    return asset;
  });
  AssetStore::RegisterLoader(AssetKind::Material, [](const CatalogEntry& entry, const std::filesystem::path& file, std::string& error) -> AssetPtr {
    const std::optional<Json> json = ReadJsonFile(file, error);
    if (!json) return nullptr;
    auto asset = std::make_shared<MaterialAsset>();
    asset->material = ParseMaterial(*json, entry.file, error, RootOf(entry, file));
    if (!asset->material) return nullptr;
    asset->material->name = entry.key;
    return asset;
  });
  auto loadTexture = [](const std::filesystem::path& file, std::string& error) { return LoadTexture(file, &error); };
  AssetStore::RegisterLoader(AssetKind::Texture, [loadTexture](const CatalogEntry& entry, const std::filesystem::path& file, std::string& error) -> AssetPtr {
    auto asset = std::make_shared<TextureAsset>();
    asset->texture = loadTexture(file, error);
    if (!asset->texture) return nullptr;
    asset->texture->name = entry.key;
    return asset;
  });
  AssetStore::RegisterLoader(AssetKind::Sprite, [loadTexture](const CatalogEntry& entry, const std::filesystem::path& file, std::string& error) -> AssetPtr {
    auto texture = loadTexture(file, error);
    if (!texture) return nullptr;
    // The name must be set before the move below, which leaves `texture` empty.
    texture->name = entry.key;
    auto asset = std::make_shared<SpriteAsset>();
    asset->sprite = Sprite::FromTexture(std::move(texture));
    return asset;
  });
}

void RegisterComponents(ComponentRegistry& registry) {
  // Describes the nested values that ParticleSystem's ranges and bursts are made of.
  RegisterStruct<FloatRange>([](FieldTable<FloatRange>& f) {
    f.Field("min", &FloatRange::min);
    f.Field("max", &FloatRange::max);
  });
  RegisterStruct<ParticleBurst>([](FieldTable<ParticleBurst>& f) {
    f.Field("timeSec", &ParticleBurst::timeSec);
    f.Field("count", &ParticleBurst::count);
  });
  RegisterComponent<MeshRenderer>(registry, "MeshRenderer", [](FieldTable<MeshRenderer>& f) {
    f.Field("mesh", &MeshRenderer::mesh);
    f.Field("materials", &MeshRenderer::materials);
    // Lets content give one material by value; it goes through SetMaterial instead of being
    // written straight to a member.
    f.Setter<std::shared_ptr<Material>>("material", [](MeshRenderer& r, const std::shared_ptr<Material>& m) { r.SetMaterial(m); },
                                          &MeshRenderer::materials);
  });
  RegisterComponent<Camera>(registry, "Camera", [](FieldTable<Camera>& f) {
    f.Field("fieldOfViewDeg", &Camera::fieldOfViewDeg);
    f.Field("nearClip", &Camera::nearClip);
    f.Field("farClip", &Camera::farClip);
    f.Field("clearFlags", &Camera::clearFlags);
    f.Field("backgroundColor", &Camera::backgroundColor);
    f.Field("cullingMask", &Camera::cullingMask);
    f.Field("depth", &Camera::depth);
    f.Field("targetTexture", &Camera::targetTexture);
    f.Field("viewportRect", &Camera::viewportRect);
    f.Field("light", &Camera::light);
  });
  RegisterComponent<DirectionalLight>(registry, "DirectionalLight", [](FieldTable<DirectionalLight>& f) {
    f.Field("color", &DirectionalLight::color);
    f.Field("intensity", &DirectionalLight::intensity);
    f.Field("ambientColor", &DirectionalLight::ambientColor);
    f.Field("cameraOnly", &DirectionalLight::cameraOnly);
  });
  RegisterComponent<LineRenderer>(registry, "LineRenderer", [](FieldTable<LineRenderer>& f) {
    f.Field("positions", &LineRenderer::positions);
    f.Field("useWorldSpace", &LineRenderer::useWorldSpace);
    f.Field("startWidth", &LineRenderer::startWidth);
    f.Field("endWidth", &LineRenderer::endWidth);
    f.Field("startColor", &LineRenderer::startColor);
    f.Field("endColor", &LineRenderer::endColor);
    f.Field("material", &LineRenderer::material);
  });
  RegisterComponent<SpriteRenderer>(registry, "SpriteRenderer", [](FieldTable<SpriteRenderer>& f) {
    f.Field("sprite", &SpriteRenderer::sprite);
    f.Field("color", &SpriteRenderer::color);
    f.Field("flipX", &SpriteRenderer::flipX);
    f.Field("flipY", &SpriteRenderer::flipY);
    f.Field("sortingOrder", &SpriteRenderer::sortingOrder);
    f.Field("material", &SpriteRenderer::material);
  });
  RegisterComponent<ParticleSystem>(registry, "ParticleSystem", [](FieldTable<ParticleSystem>& f) {
    f.Field("durationSec", &ParticleSystem::durationSec);
    f.Field("looping", &ParticleSystem::looping);
    f.Field("playOnAwake", &ParticleSystem::playOnAwake);
    f.Field("emissionRate", &ParticleSystem::emissionRate);
    f.Field("bursts", &ParticleSystem::bursts);
    f.Field("maxParticles", &ParticleSystem::maxParticles);
    f.Field("seed", &ParticleSystem::seed);
    f.Field("lifetimeSec", &ParticleSystem::lifetimeSec);
    f.Field("speed", &ParticleSystem::speed);
    f.Field("size", &ParticleSystem::size);
    f.Field("coneAngleDeg", &ParticleSystem::coneAngleDeg);
    f.Field("shapeRadius", &ParticleSystem::shapeRadius);
    f.Field("gravity", &ParticleSystem::gravity);
    f.Field("simulationSpace", &ParticleSystem::simulationSpace);
    f.Field("startColor", &ParticleSystem::startColor);
    f.Field("endColor", &ParticleSystem::endColor);
    f.Field("endSizeFactor", &ParticleSystem::endSizeFactor);
    f.Field("material", &ParticleSystem::material);
  });
}

}  // namespace

// Loaders are registered on AssetStore itself, but components only in the registry passed in, so
// each further registry needs its own call before it can resolve these component names.
void RegisterRenderContent(ComponentRegistry& registry) {
  RegisterLoaders();
  RegisterComponents(registry);
}

}  // namespace engine
