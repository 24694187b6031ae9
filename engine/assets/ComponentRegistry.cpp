#include "engine/assets/ComponentRegistry.h"

#include <cstdio>

#include "engine/assets/AssetStore.h"
#include "engine/assets/JsonAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

std::unordered_map<std::string, TransformReader>& TransformReaders() {
  static std::unordered_map<std::string, TransformReader> readers;
  return readers;
}

std::function<int(std::string_view)>& LayerResolver() {
  static std::function<int(std::string_view)> resolver;
  return resolver;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

constexpr const char* kNodeKeys[] = {"name", "active", "layer", "position", "rotation", "scale", "components", "children", "template"};

bool IsNodeKey(const std::string& key) {
  for (const char* k : kNodeKeys)
    if (key == k) return true;
  return TransformReaders().count(key) != 0;
}

struct TreeBuilder {
  Scene& scene;
  AssetStore* store;
  std::vector<std::string> errors;
  int depth = 0;

  bool Fail(const FieldContext& ctx, const std::string& what) {
    errors.push_back(ctx.file() + ": node '" + ctx.nodePath + "': " + what);
    return false;
  }

  // Reads node members other than components and children.
  bool ReadPlacement(Node& node, const Json& j, FieldContext& ctx) {
    std::string error;
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      if (!IsNodeKey(key)) return Fail(ctx, "unknown member '" + key + "'");
      ctx.fieldPath = key;
      if (key == "name") {
        if (!it->is_string()) return Fail(ctx, "name must be a text");
        node.SetName(it->get<std::string>());
      } else if (key == "active") {
        if (!it->is_boolean()) return Fail(ctx, "active must be true or false");
        node.SetActive(it->get<bool>());
      } else if (key == "layer") {
        if (it->is_number_integer() && it->get<int>() >= 0 && it->get<int>() < 32) {
          node.SetLayer(it->get<int>());
        } else if (it->is_string() && LayerResolver() && LayerResolver()(it->get<std::string>()) >= 0) {
          node.SetLayer(LayerResolver()(it->get<std::string>()));
        } else {
          return Fail(ctx, "unknown layer " + it->dump());
        }
      } else if (key == "position") {
        glm::vec3 p;
        if (!ReadField(*it, p, ctx, error)) return Fail(ctx, "position: " + error);
        node.transform().SetLocalPosition(p);
      } else if (key == "rotation") {
        glm::quat q;
        if (!ReadField(*it, q, ctx, error)) return Fail(ctx, "rotation: " + error);
        node.transform().SetLocalRotation(q);
      } else if (key == "scale") {
        glm::vec3 s;
        if (!ReadField(*it, s, ctx, error)) return Fail(ctx, "scale: " + error);
        node.transform().SetLocalScale(s);
      } else if (auto reader = TransformReaders().find(key); reader != TransformReaders().end()) {
        if (!reader->second(node, *it, ctx, error)) return Fail(ctx, key + ": " + error);
      }
    }
    return true;
  }

  Node* Build(const Json& j, Node* parent, FieldContext& ctx, const std::string& path) {
    if (!j.is_object()) {
      Fail(ctx, "a node must be an object");
      return nullptr;
    }
    if (++depth > 64) {
      Fail(ctx, "templates nest too deep");
      return nullptr;
    }
    Node* node = nullptr;
    if (auto nested = j.find("template"); nested != j.end()) {
      node = BuildNested(*nested, parent, ctx);
      if (!node) return --depth, nullptr;
    } else {
      node = scene.CreateNode(j.value("name", "Node"), parent);
    }
    ctx.nodePath = path.empty() ? j.value("name", node->name()) : path + "/" + j.value("name", node->name());
    const std::string nodePath = ctx.nodePath;
    if (!ReadPlacement(*node, j, ctx)) return --depth, node;
    if (auto components = j.find("components"); components != j.end()) {
      if (!components->is_array()) return Fail(ctx, "components must be a list"), --depth, node;
      for (const Json& c : *components) {
        ctx.nodePath = nodePath;
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
          Fail(ctx, "a component needs a \"type\"");
          return --depth, node;
        }
        const std::string type = c["type"].get<std::string>();
        const ComponentRegistry::Type* registered = ComponentRegistry::Instance().Find(type);
        if (!registered) {
          Fail(ctx, "unknown component type '" + type + "'");
          return --depth, node;
        }
        std::unique_ptr<Component> made = registered->make();
        if (auto enabled = c.find("enabled"); enabled != c.end() && enabled->is_boolean() && !enabled->get<bool>())
          made->SetEnabled(false);
        std::string error;
        Component* component = node->AddComponent(std::move(made), false);
        if (!registered->Read(*component, c, ctx, error)) {
          Fail(ctx, type + ": " + error);
          return --depth, node;
        }
      }
    }
    if (auto children = j.find("children"); children != j.end()) {
      if (!children->is_array()) return Fail(ctx, "children must be a list"), --depth, node;
      for (const Json& child : *children) {
        Build(child, node, ctx, nodePath);
        if (!errors.empty()) return --depth, node;
      }
    }
    --depth;
    return node;
  }

  // Another template instanced as this node; its references resolve within itself.
  Node* BuildNested(const Json& key, Node* parent, FieldContext& outer) {
    if (!key.is_string() || !store) {
      Fail(outer, "\"template\" must name a template");
      return nullptr;
    }
    auto asset = store->LoadBlocking<JsonAsset>(key.get<std::string>());
    if (!asset || asset->kind != AssetKind::Template) {
      Fail(outer, "no template '" + key.get<std::string>() + "'");
      return nullptr;
    }
    FieldContext inner(asset->file, store);
    Node* node = Build(asset->json, parent, inner, "");
    if (node && errors.empty()) inner.ResolveDeferred(*node, errors);
    return node;
  }
};

}  // namespace

bool FieldConverter<glm::vec4>::Read(const Json& j, glm::vec4& out, FieldContext&, std::string& error) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return error = "expected #RRGGBB or #RRGGBBAA", false;
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
      const int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
      if (hi < 0 || lo < 0) return error = "bad colour '" + s + "'", false;
      c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  return ReadFloats<4>(j, &out.x, error);
}

bool FieldContext::ResolveDeferred(Node& root, std::vector<std::string>& errors) {
  bool ok = true;
  for (auto& fixup : deferred_) {
    std::string error = fixup(root);
    if (!error.empty()) {
      errors.push_back(error);
      ok = false;
    }
  }
  deferred_.clear();
  return ok;
}

AssetPtr LoadAssetForField(const std::string& key, FieldContext& ctx, std::string& error) {
  if (!ctx.store()) return error = "no asset store to load '" + key + "'", nullptr;
  if (!ctx.store()->Locate(key)) return error = "no asset '" + key + "' in the catalog", nullptr;
  AssetPtr asset = ctx.store()->LoadBlocking(key);
  if (!asset) error = "asset '" + key + "' failed to load";
  return asset;
}

Node* FindInTree(Node& root, const std::string& path) {
  if (path.empty() || path == ".") return &root;
  if (path[0] == '/') return root.scene()->Find(path.substr(1));
  return root.Find(path);
}

ComponentRegistry& ComponentRegistry::Instance() {
  static ComponentRegistry registry;
  return registry;
}

void ComponentRegistry::Add(Type type) {
  if (auto it = byName_.find(type.name); it != byName_.end()) {
    if (it->second.type == type.type) return;
    std::fprintf(stderr, "ASSETS: component type '%s' registered twice\n", type.name.c_str());
  }
  byType_[type.type] = type.name;
  byName_[type.name] = std::move(type);
}

const ComponentRegistry::Type* ComponentRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : &it->second;
}

const std::string* ComponentRegistry::NameOf(const Component& component) const {
  auto it = byType_.find(std::type_index(typeid(component)));
  return it == byType_.end() ? nullptr : &it->second;
}

bool detail::ReadFields(const FieldSlots& slots, void* object, const Json& j, FieldContext& ctx, std::string& error,
                        bool componentKeys) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (componentKeys && (it.key() == "type" || it.key() == "enabled")) continue;
    auto slot = slots.find(it.key());
    if (slot == slots.end()) return error = "unknown field '" + it.key() + "'", false;
    ctx.fieldPath = it.key();
    if (!slot->second.read(object, slot->second, it.value(), ctx, error))
      return error = "field '" + it.key() + "': " + error, false;
  }
  return true;
}

void RegisterTransformReader(const std::string& member, TransformReader reader) {
  TransformReaders()[member] = std::move(reader);
}

void SetLayerNameResolver(std::function<int(std::string_view name)> resolver) { LayerResolver() = std::move(resolver); }

Node* InstantiateTree(const Json& json, const std::string& file, Scene& scene, Node* parent, AssetStore* store,
                      bool runHooks) {
  TreeBuilder builder{scene, store, {}};
  FieldContext ctx(file, store);
  Node* root = builder.Build(json, parent, ctx, "");
  if (root && builder.errors.empty()) ctx.ResolveDeferred(*root, builder.errors);
  if (!builder.errors.empty()) {
    for (const std::string& e : builder.errors) LogError("ASSETS: " + e);
    if (root) DestroyImmediate(root);
    return nullptr;
  }
  if (runHooks) root->PropagateEnabled();
  return root;
}

bool InstantiateRoots(const Json& roots, const std::string& file, Scene& scene, AssetStore* store) {
  TreeBuilder builder{scene, store, {}};
  if (!roots.is_array()) {
    LogError("ASSETS: " + file + ": \"nodes\" must be a list");
    return false;
  }
  std::vector<std::pair<Node*, std::unique_ptr<FieldContext>>> built;
  for (const Json& j : roots) {
    auto ctx = std::make_unique<FieldContext>(file, store);
    Node* root = builder.Build(j, nullptr, *ctx, "");
    if (root) built.emplace_back(root, std::move(ctx));
    if (!builder.errors.empty()) break;
  }
  if (builder.errors.empty())
    for (auto& [root, ctx] : built) ctx->ResolveDeferred(*root, builder.errors);
  if (!builder.errors.empty()) {
    for (const std::string& e : builder.errors) LogError("ASSETS: " + e);
    for (auto& [root, ctx] : built) DestroyImmediate(root);
    return false;
  }
  for (auto& [root, ctx] : built) root->PropagateEnabled();
  return true;
}

}  // namespace engine
