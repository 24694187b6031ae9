/*
 * Turns JSON into models, meshes and materials, and turns a parsed model into scene nodes. Parsing
 * threads one Reader through every nested call: it checks fields, resolves file names and keeps
 * the first error, so after a failure the remaining reads fall back to defaults and the result is
 * dropped at the end. Meshes and materials are read before the node tree, which refers to them by
 * name and stores their indices. InstantiateModel then walks that tree and creates nodes whose
 * renderers share the model's meshes and materials.
 */
#include "engine/render/Model.h"

#include <initializer_list>
#include <map>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Used for the path a caller passes in; names found inside the JSON go through Reader::Resolve,
// whose root may be a different folder.
std::filesystem::path FromContent(const std::filesystem::path& path) {
  return path.is_relative() ? ContentRoot() / path : path;
}

// Reads one file's JSON; keeps the first error, with the file and the place in it.
class Reader {
 public:
  explicit Reader(std::string source, std::filesystem::path root = ContentRoot()) : source_(std::move(source)), root_(std::move(root)) {}

  // A file named in the content, from the content folder this file was read from.
  std::filesystem::path Resolve(const std::filesystem::path& path) const { return path.is_relative() ? root_ / path : path; }
  const std::filesystem::path& root() const { return root_; }

  // An empty message is the success state, so Fail must leave a non-empty text, which its fixed
  // prefix guarantees.
  bool ok() const { return error_.empty(); }
  // Later errors are dropped because they are often consequences of the first. Callers can
  // therefore go on reading and test ok() once at the end. An empty location, the top of the
  // document, is written as "/".
  void Fail(const std::string& where, const std::string& what) {
    if (error_.empty()) error_ = "RENDER: " + source_ + ": " + what + " at " + (where.empty() ? "/" : where);
  }
  void LogFailure() const { LogError(error_); }
  const std::string& error() const { return error_; }

  // Rejecting unknown fields turns a misspelt optional key into an error instead of a silent
  // default. The result is ok() for the whole reader, so an error recorded earlier also makes this
  // false.
  bool ExpectObject(const Json& j, const std::string& where, std::initializer_list<std::string_view> fields) {
    if (!j.is_object()) {
      Fail(where, "an object is needed");
      return false;
    }
    for (const auto& [key, value] : j.items()) {
      bool known = false;
      for (std::string_view f : fields) known = known || key == f;
      if (!known) Fail(where, "unknown field '" + key + "'");
    }
    return ok();
  }
  // An absent key is no error and gives the fallback. A wrong type records one, and the ok() test
  // then keeps get() from being called on a value it would throw for. Integer, Bool and String
  // work the same way.
  float Number(const Json& j, const char* key, float fallback, const std::string& where) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) Fail(where + "/" + key, "a number is needed");
    return ok() ? j[key].get<float>() : fallback;
  }
  int Integer(const Json& j, const char* key, int fallback, const std::string& where) {
    if (!j.contains(key)) return fallback;
    // A number written with a fraction or exponent is stored as a float, so even 8.0 is refused
    // here.
    if (!j[key].is_number_integer()) Fail(where + "/" + key, "an integer is needed");
    return ok() ? j[key].get<int>() : fallback;
  }
  bool Bool(const Json& j, const char* key, bool fallback, const std::string& where) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_boolean()) Fail(where + "/" + key, "true or false is needed");
    return ok() ? j[key].get<bool>() : fallback;
  }
  std::string String(const Json& j, const char* key, const std::string& fallback, const std::string& where) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_string()) Fail(where + "/" + key, "a string is needed");
    return ok() ? j[key].get<std::string>() : fallback;
  }
  // A vector of `n` numbers (n up to 4); a colour may leave out its alpha.
  glm::vec4 Vector(const Json& j, const char* key, glm::vec4 fallback, size_t n, const std::string& where, size_t minimum = 0) {
    if (!j.contains(key)) return fallback;
    const Json& a = j[key];
    // A minimum of 0 asks for exactly n numbers. ReadMaterial passes n = 4 and minimum = 3 for a
    // colour, so both [1, 0, 0] and [1, 0, 0, 0.5] are accepted.
    const size_t least = minimum ? minimum : n;
    if (!a.is_array() || a.size() < least || a.size() > n) {
      Fail(where + "/" + key, "an array of " + std::to_string(n) + " numbers is needed");
      return fallback;
    }
    // Starting from the fallback fills in what the array leaves out: [1, 0, 0] with a fallback of
    // all ones becomes (1, 0, 0, 1).
    glm::vec4 v = fallback;
    for (size_t i = 0; i < a.size(); ++i) {
      if (!a[i].is_number()) {
        Fail(where + "/" + key, "an array of numbers is needed");
        return fallback;
      }
      v[static_cast<int>(i)] = a[i].get<float>();
    }
    return v;
  }
  template <class T>
  bool Numbers(const Json& j, const char* key, std::vector<T>& out, const std::string& where) {
    // An absent key succeeds with an empty list, which is how ReadMesh tells that normals or uvs
    // were left out.
    out.clear();
    if (!j.contains(key)) return true;
    // A value of the wrong type isn't returned on at once; the ok() test in the loop stops before
    // any element is converted.
    if (!j[key].is_array()) Fail(where + "/" + key, "an array of numbers is needed");
    for (const Json& v : j[key]) {
      if (!ok()) break;
      // For an integer T, fractions and negative numbers are refused, since -1 would wrap to a
      // huge index. The signed case is tested as well because JSON built in code from an int is
      // stored as signed even when it is not negative.
      if (!v.is_number() || (std::is_integral_v<T> && !v.is_number_unsigned() && !(v.is_number_integer() && v.get<long long>() >= 0)))
        Fail(where + "/" + key, "an array of numbers is needed");
      else
        out.push_back(v.get<T>());
    }
    return ok();
  }

 private:
  std::string source_;
  std::filesystem::path root_;
  std::string error_;
};

// Logs its own failures, so callers need only pass the empty result on.
std::optional<Json> ReadJson(const std::filesystem::path& path, const std::string& source) {
  const auto text = ReadWholeFile(path);
  if (!text) {
    LogError("RENDER: cannot read '" + source + "'");
    return std::nullopt;
  }
  // With exceptions turned off, a syntax error comes back as a discarded value, which has to be
  // tested before use.
  Json json = Json::parse(*text, nullptr, false);
  if (json.is_discarded()) {
    LogError("RENDER: '" + source + "' is not valid JSON");
    return std::nullopt;
  }
  return json;
}

// Accepts either a named primitive with its sizes or explicit vertex data. A null result always
// comes with an error recorded in the reader, which callers rely on when they stop at null without
// reporting anything.
std::shared_ptr<Mesh> ReadMesh(Reader& r, const Json& j, const std::string& where) {
  if (!j.is_object()) {
    r.Fail(where, "a mesh object is needed");
    return nullptr;
  }
  if (j.contains("primitive")) {
    const std::string kind = r.String(j, "primitive", "", where);
    std::shared_ptr<Mesh> m;
    // Each kind allows only its own fields. If that check fails, the chain runs on to its last
    // branch, where r.ok() is false, so the field error isn't replaced by "unknown primitive".
    if (kind == "box" && r.ExpectObject(j, where, {"primitive", "size"}))
      m = MakeBox(glm::vec3(r.Vector(j, "size", glm::vec4(1.0f), 3, where)));
    else if (kind == "sphere" && r.ExpectObject(j, where, {"primitive", "radius", "segments", "rings"}))
      m = MakeSphere(r.Number(j, "radius", 0.5f, where), r.Integer(j, "segments", 24, where), r.Integer(j, "rings", 16, where));
    else if (kind == "cylinder" && r.ExpectObject(j, where, {"primitive", "radius", "height", "segments"}))
      m = MakeCylinder(r.Number(j, "radius", 0.5f, where), r.Number(j, "height", 2.0f, where), r.Integer(j, "segments", 24, where));
    else if (kind == "capsule" && r.ExpectObject(j, where, {"primitive", "radius", "height", "segments", "rings"}))
      m = MakeCapsule(r.Number(j, "radius", 0.5f, where), r.Number(j, "height", 2.0f, where), r.Integer(j, "segments", 24, where),
                      r.Integer(j, "rings", 8, where));
    else if (kind == "plane" && r.ExpectObject(j, where, {"primitive", "width", "depth", "subdivisions", "columns"}))
      m = MakePlane(r.Number(j, "width", 10.0f, where), r.Number(j, "depth", 10.0f, where), r.Integer(j, "subdivisions", 10, where),
                    r.Integer(j, "columns", 0, where));
    else if (kind == "quad" && r.ExpectObject(j, where, {"primitive", "width", "height"}))
      m = MakeQuad(r.Number(j, "width", 1.0f, where), r.Number(j, "height", 1.0f, where));
    else if (r.ok())
      r.Fail(where + "/primitive", "unknown primitive '" + kind + "'");
    // A bad size has already been replaced by its default and a mesh built from it; that mesh is
    // discarded here.
    return r.ok() ? m : nullptr;
  }
  if (!r.ExpectObject(j, where, {"positions", "normals", "uvs", "indices", "subMeshes"})) return nullptr;
  std::vector<float> positions, normals, uvs;
  std::vector<uint32_t> indices;
  if (!r.Numbers(j, "positions", positions, where) || !r.Numbers(j, "normals", normals, where) || !r.Numbers(j, "uvs", uvs, where) ||
      !r.Numbers(j, "indices", indices, where))
    return nullptr;
  // The lists are flat: 12 position numbers make 4 vertices, which then need 12 normal numbers and
  // 8 uv numbers if those lists are given.
  const size_t n = positions.size() / 3;
  if (positions.size() % 3 != 0 || n == 0) r.Fail(where + "/positions", "three numbers per vertex are needed");
  else if (!normals.empty() && normals.size() != n * 3) r.Fail(where + "/normals", "one normal per vertex is needed");
  else if (!uvs.empty() && uvs.size() != n * 2) r.Fail(where + "/uvs", "one uv per vertex is needed");
  else if (indices.size() % 3 != 0) r.Fail(where + "/indices", "three indices per triangle are needed");
  // Has to come before the normals are computed, because that step uses the indices to address
  // vertices without further checks.
  for (uint32_t i : indices)
    if (r.ok() && i >= n) r.Fail(where + "/indices", "index " + std::to_string(i) + " is past the last vertex");
  if (!r.ok()) return nullptr;
  auto m = std::make_shared<Mesh>();
  m->vertices.resize(n);
  for (size_t i = 0; i < n; ++i) {
    m->vertices[i].position = {positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2]};
    if (!uvs.empty()) m->vertices[i].uv = {uvs[i * 2], uvs[i * 2 + 1]};
  }
  m->indices = std::move(indices);
  if (!normals.empty()) {
    for (size_t i = 0; i < n; ++i) m->vertices[i].normal = {normals[i * 3], normals[i * 3 + 1], normals[i * 3 + 2]};
  } else {
    // Smooth normals from the faces around each vertex.
    for (Vertex& v : m->vertices) v.normal = glm::vec3(0.0f);
    for (size_t t = 0; t + 2 < m->indices.size(); t += 3) {
      Vertex* v[3] = {&m->vertices[m->indices[t]], &m->vertices[m->indices[t + 1]], &m->vertices[m->indices[t + 2]]};
      // The cross product is left unnormalised: its length is twice the triangle's area, so larger
      // faces weigh more in the sum. Its direction is the front side, so the normals follow the
      // winding.
      const glm::vec3 face = glm::cross(v[1]->position - v[0]->position, v[2]->position - v[0]->position);
      for (Vertex* p : v) p->normal += face;
    }
    // A vertex used by no triangle, or whose faces cancel out, has a sum near zero that can't be
    // normalised; it gets an upward normal instead.
    for (Vertex& v : m->vertices) v.normal = glm::length(v.normal) > 1e-9f ? glm::normalize(v.normal) : glm::vec3(0, 1, 0);
  }
  if (j.contains("subMeshes")) {
    const Json& subs = j["subMeshes"];
    if (!subs.is_array()) r.Fail(where + "/subMeshes", "an array of [firstIndex, indexCount] pairs is needed");
    for (size_t s = 0; r.ok() && s < subs.size(); ++s) {
      const Json& pair = subs[s];
      // The range has to end inside the index list: with 36 indices, [30, 6] is accepted and [30,
      // 9] is refused. An empty "subMeshes" array adds nothing, which leaves one sub-mesh over all
      // indices.
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number_unsigned() || !pair[1].is_number_unsigned() ||
          pair[0].get<size_t>() + pair[1].get<size_t>() > m->indices.size()) {
        r.Fail(where + "/subMeshes/" + std::to_string(s), "a [firstIndex, indexCount] pair inside the indices is needed");
        break;
      }
      m->subMeshes.push_back({pair[0].get<uint32_t>(), pair[1].get<uint32_t>()});
    }
  }
  if (!r.ok()) return nullptr;
  // Last, because it derives the bounds and flat-normal flag from the finished lists. Primitives
  // have had this done in Finish.
  m->MarkChanged();
  return m;
}

// Fills a new material field by field, with defaults for absent keys, and drops it at the end if
// any of them was wrong.
std::shared_ptr<Material> ReadMaterial(Reader& r, const Json& j, const std::string& where) {
  if (!r.ExpectObject(j, where, {"color", "texture", "textureScale", "lit", "blend", "curved", "renderOrder"})) return nullptr;
  auto m = std::make_shared<Material>();
  m->color = r.Vector(j, "color", glm::vec4(1.0f), 4, where, 3);
  m->textureScale = glm::vec2(r.Vector(j, "textureScale", glm::vec4(1.0f), 2, where));
  m->lit = r.Bool(j, "lit", true, where);
  m->curved = r.Bool(j, "curved", true, where);
  m->renderOrder = r.Integer(j, "renderOrder", 0, where);
  const std::string blend = r.String(j, "blend", "Opaque", where);
  if (blend == "Opaque") m->blend = BlendMode::Opaque;
  else if (blend == "Alpha") m->blend = BlendMode::Alpha;
  else if (blend == "Additive") m->blend = BlendMode::Additive;
  else r.Fail(where + "/blend", "unknown blend '" + blend + "' (Opaque, Alpha or Additive)");
  const std::string texture = r.String(j, "texture", "", where);
  // The texture is loaded only if all earlier fields were valid, so a broken material causes no
  // file access. Its name is resolved from the content folder, not from the folder of the
  // material's own file.
  if (r.ok() && !texture.empty()) {
    m->texture = LoadTexture(r.Resolve(texture));
    if (!m->texture) r.Fail(where + "/texture", "the texture '" + texture + "' does not load");
  }
  return r.ok() ? m : nullptr;
}

// Fills `out` and its subtree depth first. The two maps give each name's position in the model's
// lists, and the node stores these numbers, so those lists must keep their order afterwards. On
// failure `out` is left partly filled and the caller has to discard it.
bool ReadNode(Reader& r, const Json& j, const std::string& where, const std::map<std::string, int>& meshes,
              const std::map<std::string, int>& materials, ModelNode& out) {
  if (!r.ExpectObject(j, where, {"name", "active", "layer", "position", "rotation", "scale", "mesh", "materials", "children"})) return false;
  out.name = r.String(j, "name", "", where);
  if (r.ok() && out.name.empty()) r.Fail(where + "/name", "every node needs a name");
  out.active = r.Bool(j, "active", true, where);
  out.layer = r.Integer(j, "layer", 0, where);
  if (r.ok() && (out.layer < 0 || out.layer > 31)) r.Fail(where + "/layer", "a layer from 0 to 31 is needed");
  out.position = glm::vec3(r.Vector(j, "position", glm::vec4(0.0f), 3, where));
  out.rotationDeg = glm::vec3(r.Vector(j, "rotation", glm::vec4(0.0f), 3, where));
  out.scale = glm::vec3(r.Vector(j, "scale", glm::vec4(1.0f), 3, where));
  const std::string mesh = r.String(j, "mesh", "", where);
  // A node without a mesh keeps the index that ModelNode starts with; Build makes a renderer only
  // for indices of 0 or more.
  if (r.ok() && !mesh.empty()) {
    auto it = meshes.find(mesh);
    if (it == meshes.end()) r.Fail(where + "/mesh", "no mesh '" + mesh + "' in \"meshes\"");
    else out.mesh = it->second;
  }
  if (r.ok() && j.contains("materials")) {
    const Json& list = j["materials"];
    if (!list.is_array()) r.Fail(where + "/materials", "an array of material names is needed");
    for (size_t i = 0; r.ok() && i < list.size(); ++i) {
      // An entry that isn't a string is treated like an unknown name, so get() is never called on
      // the wrong type.
      auto it = list[i].is_string() ? materials.find(list[i].get<std::string>()) : materials.end();
      if (it == materials.end()) r.Fail(where + "/materials/" + std::to_string(i), "no such material in \"materials\"");
      else out.materials.push_back(it->second);
    }
  }
  if (r.ok() && j.contains("children")) {
    const Json& children = j["children"];
    if (!children.is_array()) r.Fail(where + "/children", "an array of nodes is needed");
    // The child is created in place and filled through the reference. The recursion adds only to
    // the child's own list, so this list doesn't grow while the reference is in use. The location
    // gains one step per level, as in /root/children/0/children/2.
    for (size_t i = 0; r.ok() && i < children.size(); ++i)
      ReadNode(r, children[i], where + "/children/" + std::to_string(i), meshes, materials, out.children.emplace_back());
  }
  return r.ok();
}

// A definition inline, or the name of a file holding one.
template <class T, class ReadFn>
std::shared_ptr<T> Definition(Reader& r, const Json& j, const std::string& where, ReadFn read) {
  // Only one step of indirection is followed: the file's content goes straight to `read`, so a
  // file that holds just another file's name is an error.
  if (!j.is_string()) return read(r, j, where);
  const std::string file = j.get<std::string>();
  const auto json = ReadJson(r.Resolve(file), file);
  if (!json) {
    r.Fail(where, "the file '" + file + "' does not load");
    return nullptr;
  }
  // A second reader makes errors name the inner file and places within it. It takes over the same
  // root, so file names inside that file resolve as they do in the outer one.
  Reader inner(file, r.root());
  auto result = read(inner, *json, "");
  if (!inner.ok()) {
    // The detailed message is logged here because the outer reader keeps only a short one, placed
    // where the file was named.
    inner.LogFailure();
    r.Fail(where, "the file '" + file + "' is not valid");
  }
  return result;
}

// Creates the node's parts first, then its children, by recursion. Indices are used unchecked,
// since ReadNode took them from the maps of the same model; a ModelNode filled in by hand must
// keep to the same ranges.
void Build(const Model& model, const ModelNode& source, Node& node) {
  Transform& t = node.transform();
  t.SetLocalPosition(source.position);
  t.SetLocalEulerAngles(source.rotationDeg);
  t.SetLocalScale(source.scale);
  node.SetLayer(source.layer);
  if (source.mesh >= 0) {
    auto* renderer = node.AddComponent<MeshRenderer>();
    // Copies the shared pointer, not the geometry, so every instance of the model shares one mesh,
    // and changing it or a material shows in all of them.
    renderer->mesh = model.meshes[static_cast<size_t>(source.mesh)];
    for (int m : source.materials) renderer->materials.push_back(model.materials[static_cast<size_t>(m)]);
  }
  for (const ModelNode& child : source.children) Build(model, child, *node.CreateChild(child.name));
  // Deactivated only after its components and children exist, so an inactive subtree is built as
  // completely as an active one.
  if (!source.active) node.SetActive(false);
}

}  // namespace

// Uses the default content folder and logs the error that the longer overload hands back through
// `error`.
std::shared_ptr<Model> ParseModel(const Json& json, const std::string& source) {
  std::string error;
  auto model = ParseModel(json, source, error, ContentRoot());
  if (!model) LogError(error);
  return model;
}

// Returns either a complete model or nullptr with `error` set; a half-read model is never handed
// out. `error` is left untouched on success.
std::shared_ptr<Model> ParseModel(const Json& json, const std::string& source, std::string& error,
                                  const std::filesystem::path& contentRoot) {
  Reader r(source, contentRoot);
  if (!r.ExpectObject(json, "", {"meshes", "materials", "root"})) {
    error = r.error();
    return nullptr;
  }
  auto model = std::make_shared<Model>();
  model->name = source;
  std::map<std::string, int> meshNames, materialNames;
  // The fixed order here, not the order in the JSON, decides what is read first. Both name maps
  // must be full before the node tree looks names up.
  for (const char* section : {"meshes", "materials"}) {
    if (!json.contains(section)) continue;
    const Json& defs = json[section];
    if (!defs.is_object()) r.Fail(std::string("/") + section, "an object of named definitions is needed");
    // If the section isn't an object, r.ok() is already false and the body never runs; calling
    // key() on an array's iterator would throw.
    for (auto it = defs.begin(); r.ok() && it != defs.end(); ++it) {
      const std::string where = std::string("/") + section + "/" + it.key();
      if (section == std::string_view("meshes")) {
        auto mesh = Definition<Mesh>(r, it.value(), where, ReadMesh);
        // The reader holds the error by now, so leaving the loop is enough: the checks below skip
        // the root and return nullptr.
        if (!mesh) break;
        // The key replaces the name a primitive was given, so a box defined as "crate" is called
        // "crate" and not "Box".
        mesh->name = it.key();
        // The size before the push is the index the new entry will get: 0 for the first mesh, 1
        // for the second.
        meshNames[it.key()] = static_cast<int>(model->meshes.size());
        model->meshes.push_back(std::move(mesh));
      } else {
        auto material = Definition<Material>(r, it.value(), where, ReadMaterial);
        if (!material) break;
        material->name = it.key();
        materialNames[it.key()] = static_cast<int>(model->materials.size());
        model->materials.push_back(std::move(material));
      }
    }
  }
  // Tested before json["root"] is read, because operator[] on a const object requires the key to
  // exist.
  if (r.ok() && !json.contains("root")) r.Fail("/root", "a root node is needed");
  if (r.ok()) ReadNode(r, json["root"], "/root", meshNames, materialNames, model->root);
  if (!r.ok()) {
    error = r.error();
    return nullptr;
  }
  return model;
}

// Messages and the model's name use the path as the caller gave it, while the file is opened at
// its resolved place.
std::shared_ptr<Model> LoadModel(const std::filesystem::path& path) {
  const auto json = ReadJson(FromContent(path), path.string());
  return json ? ParseModel(*json, path.string()) : nullptr;
}

namespace {

// A mesh or material file: read, named after the file; nullptr and one log line on failure.
template <class T, class Read>
std::shared_ptr<T> LoadDefinition(const std::filesystem::path& path, Read read) {
  // The file's content is passed directly to `read`, so unlike ParseDefinition this doesn't accept
  // a file that merely names another one.
  const auto json = ReadJson(FromContent(path), path.string());
  if (!json) return nullptr;
  Reader r(path.string());
  auto value = read(r, *json, "");
  if (!r.ok()) r.LogFailure();
  // The name is the file name without folder or extension: "props/crate.json" gives "crate".
  if (value) value->name = path.stem().string();
  return r.ok() ? value : nullptr;
}

// A mesh or material given as JSON; nullptr with `error` set on failure.
template <class T, class Read>
std::shared_ptr<T> ParseDefinition(const Json& json, const std::string& source, std::string& error,
                                   const std::filesystem::path& contentRoot, Read read) {
  Reader r(source, contentRoot);
  // Going through Definition lets the JSON be a string naming a file. In that case a file that
  // fails also writes its details to the log, and `error` gets the short message.
  auto value = Definition<T>(r, json, "", read);
  if (!r.ok()) error = r.error();
  return r.ok() ? value : nullptr;
}

}  // namespace

std::shared_ptr<Mesh> LoadMesh(const std::filesystem::path& path) { return LoadDefinition<Mesh>(path, ReadMesh); }

std::shared_ptr<Material> LoadMaterial(const std::filesystem::path& path) {
  return LoadDefinition<Material>(path, ReadMaterial);
}

std::shared_ptr<Mesh> ParseMesh(const Json& json, const std::string& source, std::string& error,
                                const std::filesystem::path& contentRoot) {
  return ParseDefinition<Mesh>(json, source, error, contentRoot, ReadMesh);
}

std::shared_ptr<Material> ParseMaterial(const Json& json, const std::string& source, std::string& error,
                                        const std::filesystem::path& contentRoot) {
  return ParseDefinition<Material>(json, source, error, contentRoot, ReadMaterial);
}

// Creates the root under `parent` and fills it from the model, which is only read and can be
// instantiated again. The renderers hold shared pointers, so meshes and materials stay alive even
// if the Model is released first.
Node* InstantiateModel(const Model& model, Scene& scene, Node* parent) {
  Node* root = scene.CreateNode(model.root.name, parent);
  Build(model, model.root, *root);
  return root;
}

}  // namespace engine
