/*
 * Turns template and scene JSON into live node trees, copies live trees, and keeps the tables of
 * component types and fields that both jobs look up. Building creates nodes and components while a
 * FieldContext collects the Handle references; these are resolved once the tree exists, and
 * PropagateEnabled comes last. A failed build is marked by a non-empty error list, not by a null
 * node, because the partial tree is handed back to be destroyed. Component types, transform
 * readers and the layer resolver live in process-wide statics, so they must be registered before
 * content that uses them is built.
 */
#include "engine/assets/ComponentRegistry.h"

#include <algorithm>
#include <cstdio>

#include "engine/assets/AssetStore.h"
#include "engine/assets/JsonAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// A function-local static is built on first use, so registration does not depend on the order in
// which source files initialise their globals.
std::unordered_map<std::string, TransformReader>& TransformReaders() {
  static std::unordered_map<std::string, TransformReader> readers;
  return readers;
}

// Empty until SetLayerNameResolver runs; ReadPlacement tests for that before calling it, and until
// then refuses layer names but still takes numbers.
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

// ReadPlacement rejects a key that is neither here nor a registered transform member.
// "components", "children" and "template" are listed only so that they pass that check; Build
// reads them itself. A new node member needs an entry here as well as a branch that reads it.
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
  // Build calls now open. Nested templates run through the same builder, so their levels add to
  // those of the tree around them.
  int depth = 0;

  // Returns false so that a caller can report and leave in one statement.
  bool Fail(const FieldContext& ctx, const std::string& what) {
    errors.push_back(ctx.file() + ": node '" + ctx.nodePath + "': " + what);
    return false;
  }

  // Reads node members other than components and children.
  bool ReadPlacement(Node& node, const Json& j, FieldContext& ctx) {
    std::string error;
    // Members are applied in the order the JSON lists them, since Json is an ordered_json. The
    // first bad one ends the loop, with the earlier ones already set on the node.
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
        // Numbers 0 to 31 are layers as they stand; 32, a negative or a fraction falls through to
        // the error. A name counts only when the resolver gives it a result of 0 or more.
        if (it->is_number_unsigned() && it->get<uint64_t>() < 32) {
          node.SetLayer(static_cast<int>(it->get<uint64_t>()));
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

  // Returns the node even when something below it failed, so that the partial tree can be
  // destroyed; nullptr means that no node was made. Callers must look at `errors` to tell success.
  Node* Build(const Json& j, Node* parent, FieldContext& ctx, const std::string& path) {
    if (!j.is_object()) {
      Fail(ctx, "a node must be an object");
      return nullptr;
    }
    // Stops a template that contains itself, which would otherwise recurse without end. Child
    // levels and templates both count: a node made from a template uses two levels, one for itself
    // and one for the template's root.
    if (++depth > 64) {
      Fail(ctx, "templates nest too deep");
      return nullptr;
    }
    Node* node = nullptr;
    // A name that is not text is reported by ReadPlacement; until then the node keeps a plain one.
    const auto name = j.find("name");
    const bool textName = name != j.end() && name->is_string();
    if (auto nested = j.find("template"); nested != j.end()) {
      // The template's root becomes this node. The members below are then applied on top of it:
      // placement overrides the template's, while components and children are added to those it
      // brought.
      node = BuildNested(*nested, parent, ctx);
      if (!node) return --depth, nullptr;
    } else {
      node = scene.CreateNode(textName ? name->get<std::string>() : "Node", parent);
    }
    const std::string& shownName = textName ? name->get_ref<const std::string&>() : node->name();
    ctx.nodePath = path.empty() ? shownName : path + "/" + shownName;
    // Kept apart from the context because each child's Build overwrites ctx.nodePath. With path
    // "Root" and a node named "Arm" this is "Root/Arm", the prefix for the children's own paths.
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
        // Set before the component joins the node. The field reader skips "type" and "enabled", so
        // this is where the flag takes effect.
        if (auto enabled = c.find("enabled"); enabled != c.end() && enabled->is_boolean() && !enabled->get<bool>())
          made->SetEnabled(false);
        std::string error;
        // Attached before its fields are read: a Handle field defers a fixup holding the field's
        // address, so the component must already be the object that stays in the tree.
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
        // The error list is shared by the whole build, so one failure deep in a child also stops
        // its siblings and the levels above.
        if (!errors.empty()) return --depth, node;
      }
    }
    --depth;
    return node;
  }

  // Content is data: a converter that throws on an odd value fails the load like any bad field.
  Node* SafeBuild(const Json& j, Node* parent, FieldContext& ctx) {
    // Refers to the live list, which grows as Build adds the node. With three siblings beforehand
    // the new node is at index 3, which is how the handler finds it after an exception has lost
    // Build's return value.
    const auto& siblings = parent ? parent->children() : scene.roots();
    const size_t before = siblings.size();
    try {
      return Build(j, parent, ctx, "");
    } catch (const std::exception& e) {
      Fail(ctx, e.what());
      // The exception skipped the decrements in the open Build calls; this is the outermost call,
      // so the level is zero again.
      depth = 0;
      // The half-built node is the one added under the parent; the caller destroys it.
      return siblings.size() > before ? siblings[before].get() : nullptr;
    }
  }

  // Another template instanced as this node; its references resolve within itself.
  Node* BuildNested(const Json& key, Node* parent, FieldContext& outer) {
    if (!key.is_string() || !store) {
      Fail(outer, "\"template\" must name a template");
      return nullptr;
    }
    // Held until the end of the function, because Build reads the asset's JSON by reference.
    auto asset = store->LoadBlocking<JsonAsset>(key.get<std::string>());
    if (!asset || asset->kind != AssetKind::Template) {
      Fail(outer, "no template '" + key.get<std::string>() + "'");
      return nullptr;
    }
    // A context of its own makes messages name the template's file and gives the template its own
    // list of deferred references.
    FieldContext inner(asset->file, store);
    Node* node = Build(asset->json, parent, inner, "");
    // Resolved now, against the template's own root, before the outer node applies its name or
    // adds its children.
    if (node && errors.empty()) inner.ResolveDeferred(*node, errors);
    return node;
  }
};

// Copies a live tree in two passes: every node and component first, then the
// fields, so a reference can retarget to a copy made later in the walk.
struct TreeCopier {
  // Work left for the second pass. The pointers own nothing: the components belong to their nodes
  // and the type to the registry.
  struct Pair {
    const Component* from;
    Component* to;
    const ComponentRegistry::Type* type;
  };
  Scene& scene;
  // Maps source nodes and components to their copies. It must be complete before any field is
  // copied, as a Handle whose target is not in it keeps pointing at the source.
  CopyContext ctx;
  std::vector<Pair> components;
  // Every node copied so far, so that the walk can recognise its own output.
  std::vector<const Node*> made;

  Node* CopyNode(const Node& source, Node* parent) {
    Node* copy = scene.CreateNode(source.name(), parent);
    ctx.Map(source, *copy);
    made.push_back(copy);
    copy->SetLayer(source.layer());
    copy->SetActive(source.activeSelf());
    source.transform().CopyPlacementTo(*copy);
    for (const auto& component : source.components()) {
      if (component->IsDestroyed()) continue;
      const std::string* name = ComponentRegistry::Instance().NameOf(*component);
      const ComponentRegistry::Type* type = name ? ComponentRegistry::Instance().Find(*name) : nullptr;
      if (!type) {
        LogWarning("ASSETS: Instantiate: " + source.Path() + " has a " + std::string(component->TypeName()) +
                   ", which is not registered for content; the copy has none");
        continue;
      }
      // Hides the node list of the same name until the end of this loop body.
      std::unique_ptr<Component> made = type->make();
      if (!component->enabled()) made->SetEnabled(false);
      Component* added = copy->AddComponent(std::move(made), false);
      ctx.Map(*component, *added);
      // Only noted here; Instantiate copies the fields after the whole walk.
      components.push_back({component.get(), added, type});
    }
    // Index loop: a copy placed inside its own source joins these lists, and is not copied again.
    for (size_t i = 0; i < source.childCount(); ++i) {
      const Node* child = source.GetChild(i);
      // Take a node with two children copied under itself: its copy becomes a third child, so the
      // loop reaches index 2, finds that child in `made` and passes over it. Without the test the
      // copying would never end.
      if (!child->IsDestroyed() && std::find(made.begin(), made.end(), child) == made.end()) CopyNode(*child, copy);
    }
    return copy;
  }
};

}  // namespace

bool FieldConverter<glm::vec4>::Read(const Json& j, glm::vec4& out, FieldContext&, std::string& error) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return error = "expected #RRGGBB or #RRGGBBAA", false;
    // Alpha stays 1 when the text has only six digits.
    float c[4] = {1, 1, 1, 1};
    // Each step reads the two digits after position i into channel i / 2. "#FF8000" has size 7, so
    // i takes 0, 2 and 4 and gives 255/255, 128/255 and 0; a nine-character text adds i = 6 for
    // alpha.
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

// Goes on after a failure so that every broken reference is reported at once. The fixups write
// through raw addresses of Handle fields, so the tree must still be alive and its lists must not
// have been resized since reading.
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

// Checks the store, then the catalog, then the load, so that each cause gets its own message. A
// null result always comes with `error` set.
AssetPtr LoadAssetForField(const std::string& key, FieldContext& ctx, std::string& error) {
  if (!ctx.store()) return error = "no asset store to load '" + key + "'", nullptr;
  if (!ctx.store()->Locate(key)) return error = "no asset '" + key + "' in the catalog", nullptr;
  AssetPtr asset = ctx.store()->LoadBlocking(key);
  if (!asset) error = "asset '" + key + "' failed to load";
  return asset;
}

Node* FindInTree(Node& root, const std::string& path) {
  if (path.empty() || path == ".") return &root;
  // A leading slash leaves this tree and searches the whole scene: "/Root/Child" looks up
  // "Root/Child" there.
  if (path[0] == '/') return root.scene()->Find(path.substr(1));
  return root.Find(path);
}

ComponentRegistry& ComponentRegistry::Instance() {
  static ComponentRegistry registry;
  return registry;
}

void ComponentRegistry::Add(Type type) {
  if (auto it = byName_.find(type.name); it != byName_.end()) {
    // Keeps the first registration, so Type pointers already handed out still describe the same
    // field table.
    if (it->second.type == type.type) return;
    std::fprintf(stderr, "ASSETS: component type '%s' registered twice\n", type.name.c_str());
  }
  // Must come before the next line, which moves the name out of `type`.
  byType_[type.type] = type.name;
  byName_[type.name] = std::move(type);
}

// The pointer stays valid while more types are added, since an unordered_map does not move its
// elements when it grows.
const ComponentRegistry::Type* ComponentRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : &it->second;
}

const std::string* ComponentRegistry::NameOf(const Component& component) const {
  // typeid gives the object's actual class, so a class derived from a registered one is not found
  // unless it is registered itself.
  auto it = byType_.find(std::type_index(typeid(component)));
  return it == byType_.end() ? nullptr : &it->second;
}

const ComponentRegistry::Type* ComponentRegistry::TypeOf(const Component& component) const {
  const std::string* name = NameOf(component);
  return name ? Find(*name) : nullptr;
}

// Stops at the first bad member, leaving the earlier ones written. Each level puts its place in
// front of the message, so a bad number in a list of structs reads "field 'entries': [1] field
// 'speed': expected a number".
bool detail::ReadFields(const FieldSlots& slots, void* object, const Json& j, FieldContext& ctx, std::string& error,
                        bool componentKeys) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (componentKeys && (it.key() == "type" || it.key() == "enabled")) continue;
    auto slot = slots.find(it.key());
    if (slot == slots.end()) return error = "unknown field '" + it.key() + "'", false;
    // Set before the read because a Handle field copies this path into the message its fixup may
    // give later.
    ctx.fieldPath = it.key();
    if (!slot->second.read(object, slot->second, it.value(), ctx, error))
      return error = "field '" + it.key() + "': " + error, false;
  }
  return true;
}

// Reading looks fields up by name in slots_, while copying and listing follow registration order.
// The two targets differ for a setter field: reading calls the setter, copying uses the stored
// member or a copy function.
void detail::FieldTableBase::Add(const char* name, FieldSlot::Reader read, const FieldTarget& readTarget, TextOf textOf,
                                 Copy copy, const FieldTarget& copyTarget) {
  FieldSlot slot;
  slot.read = read;
  static_assert(sizeof slot.target == sizeof readTarget.bytes);
  std::memcpy(slot.target, readTarget.bytes, sizeof slot.target);
  slots_.emplace(name, slot);
  entries_.push_back(Entry{name, textOf, readTarget});
  copiers_.push_back(Copier{copy, copyTarget});
}

void detail::FieldTableBase::CopyAllOf(const void* from, void* to, const CopyContext& ctx) const {
  for (const Copier& copier : copiers_) copier.copy(from, to, copier.target, ctx);
}

void detail::AddComponentType(ComponentRegistry& registry, const char* name, std::type_index type,
                              std::unique_ptr<Component> (*make)(), std::unique_ptr<FieldTableBase> table,
                              void* (*cast)(Component&),
                              bool (*readFields)(const void*, Component&, const Json&, FieldContext&, std::string&),
                              void (*copyFields)(const void*, const Component&, Component&, const CopyContext&)) {
  ComponentRegistry::Type entry;
  entry.name = name;
  entry.type = type;
  entry.make = make;
  for (const FieldTableBase::Entry& field : table->entries()) {
    ComponentField f{field.name, name, nullptr};
    // Other fields keep an empty function, which is what IsText tests. The lambda holds its own
    // copy of the entry, so it does not depend on the table's list.
    if (field.textOf)
      f.text = [field, cast](Component& c) -> std::string* {
        void* component = cast(c);
        return component ? field.Text(component) : nullptr;
      };
    entry.fields.push_back(std::move(f));
  }
  // Moved only after the loop above has read its entries. The shared pointer lets copies of the
  // Type use one table and still deletes it as a FieldTableBase once its type is hidden behind
  // void.
  entry.table = std::shared_ptr<const FieldTableBase>(std::move(table));
  entry.readFields = readFields;
  entry.copyFields = copyFields;
  registry.Add(std::move(entry));
}

// Also makes `member` an accepted node key. Registering the same member again replaces its reader.
void RegisterTransformReader(const std::string& member, TransformReader reader) {
  TransformReaders()[member] = std::move(reader);
}

void SetLayerNameResolver(std::function<int(std::string_view name)> resolver) { LayerResolver() = std::move(resolver); }

Node* InstantiateTree(const Json& json, const std::string& file, Scene& scene, Node* parent, AssetStore* store,
                      bool runHooks) {
  TreeBuilder builder{scene, store, {}};
  FieldContext ctx(file, store);
  Node* root = builder.SafeBuild(json, parent, ctx);
  // Skipped after an error, since the references may aim at nodes that were never built.
  if (root && builder.errors.empty()) ctx.ResolveDeferred(*root, builder.errors);
  if (!builder.errors.empty()) {
    for (const std::string& e : builder.errors) LogError("ASSETS: " + e);
    DestroyUnbuiltTree(root);
    return nullptr;
  }
  // `root` cannot be null here: each path that returns no node also records an error.
  if (runHooks) root->PropagateEnabled();
  return root;
}

bool InstantiateRoots(const Json& roots, const std::string& file, Scene& scene, AssetStore* store) {
  TreeBuilder builder{scene, store, {}};
  if (!roots.is_array()) {
    LogError("ASSETS: " + file + ": \"nodes\" must be a list");
    return false;
  }
  // One context per root, because a relative path is resolved from the root it was read under.
  std::vector<std::pair<Node*, std::unique_ptr<FieldContext>>> built;
  for (const Json& j : roots) {
    auto ctx = std::make_unique<FieldContext>(file, store);
    Node* root = builder.SafeBuild(j, nullptr, *ctx);
    // Recorded even when the build failed, so that the cleanup below reaches the partial tree too.
    if (root) built.emplace_back(root, std::move(ctx));
    if (!builder.errors.empty()) break;
  }
  if (builder.errors.empty())
    for (auto& [root, ctx] : built) ctx->ResolveDeferred(*root, builder.errors);
  if (!builder.errors.empty()) {
    for (const std::string& e : builder.errors) LogError("ASSETS: " + e);
    for (auto& [root, ctx] : built) DestroyUnbuiltTree(root);
    return false;
  }
  // A separate loop, so that no root's hooks run while another root still has unresolved
  // references.
  for (auto& [root, ctx] : built) root->PropagateEnabled();
  return true;
}

Node* Instantiate(const Node& source, Node* parent) {
  if (source.IsDestroyed() || (parent && parent->IsDestroyed())) {
    LogError("ASSETS: Instantiate: the node to copy or its new parent is destroyed");
    return nullptr;
  }
  // The parent decides the scene, so a copy can be placed in a scene other than its source's.
  Scene& scene = parent ? *parent->scene() : *source.scene();
  TreeCopier copier{scene, {}, {}, {}};
  Node* root = copier.CopyNode(source, parent);
  // By now each copied object is in copier.ctx, whatever its place in the walk.
  for (const TreeCopier::Pair& pair : copier.components) pair.type->Copy(*pair.from, *pair.to, copier.ctx);
  root->PropagateEnabled();
  return root;
}

}  // namespace engine
