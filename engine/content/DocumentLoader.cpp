/*
 * Turns JSON object entries into live objects with components, in two passes joined by pending_.
 * BuildRoot and BuildChild run Fill, which recurses through children, attaches components and
 * queues their JSON instead of reading the fields. Entries that name a template go through
 * FillInstance, which clones the template and queues its overrides the same way. LoadFields then
 * drains the queue, so it has to run after the builds, while the JSON document and the built
 * objects are still alive. Errors go to the LoadContext rather than stopping the load.
 */
#include "engine/content/DocumentLoader.h"

#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
#include "engine/core/Clone.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/Codec.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

// Re-enters a JSON path recorded in pass one, so pass-two errors point at the right place.
class PathScopes {
 public:
  PathScopes(LoadContext& c, const std::vector<std::string>& path) {
    for (auto& p : path) scopes_.push_back(std::make_unique<LoadContext::Scope>(c, p));
  }
  // Scopes nest, so they must close innermost first. A vector does not promise that order for its
  // elements, hence the explicit popping from the back.
  ~PathScopes() {
    while (!scopes_.empty()) scopes_.pop_back();
  }

 private:
  std::vector<std::unique_ptr<LoadContext::Scope>> scopes_;
};

// A new object field has to be listed here as well as read below, or Fill reports it as unknown.
const char* const kObjectKeys[] = {"name", "active", "tag", "layer", "position", "rotation", "scale",
                                   "components", "children", "template", "set"};

bool IsObjectKey(const std::string& key) {
  for (auto* k : kObjectKeys)
    if (key == k) return true;
  return false;
}

}  // namespace

DocumentLoader::DocumentLoader(World& world, LoadContext& context) : world_(world), context_(context) {}

// Returns an object even when the entry is malformed, so a caller learns of a failure from the
// context and not from the pointer.
std::unique_ptr<Object> DocumentLoader::BuildRoot(const nlohmann::json& entry, std::vector<std::string> basePath) {
  // Fill gives the authored name (value("name") would throw on one that is not a text).
  auto root = std::make_unique<Object>(world_, "Object");
  Fill(*root, entry, basePath);
  return root;
}

void DocumentLoader::BuildChild(Object& parent, const nlohmann::json& entry, std::vector<std::string> basePath) {
  Object* child = world_.CreateObject("Object", &parent);
  Fill(*child, entry, basePath);
}

// Changes only what the entry mentions. FillInstance relies on this when it applies an entry on
// top of a cloned template: keys left out keep the values already there.
void DocumentLoader::ApplyTransform(Object& object, const nlohmann::json& entry) {
  Transform& t = object.GetTransform();
  if (entry.contains("position")) {
    LoadContext::Scope s(context_, "position");
    glm::vec3 v = t.LocalPosition();
    Codec<glm::vec3>::Load(v, entry["position"], context_);
    t.SetLocalPosition(v);
  }
  if (entry.contains("rotation")) {
    LoadContext::Scope s(context_, "rotation");
    glm::quat q = t.LocalRotation();
    Codec<glm::quat>::Load(q, entry["rotation"], context_);
    t.SetLocalRotation(q);
  }
  if (entry.contains("scale")) {
    LoadContext::Scope s(context_, "scale");
    glm::vec3 v = t.LocalScale();
    Codec<glm::vec3>::Load(v, entry["scale"], context_);
    t.SetLocalScale(v);
  }
  if (entry.contains("active")) {
    LoadContext::Scope s(context_, "active");
    bool active = true;
    Codec<bool>::Load(active, entry["active"], context_);
    object.SetActive(active);
  }
  if (entry.contains("name") && entry["name"].is_string()) object.SetName(entry["name"].get<std::string>());
  if (entry.contains("tag") && entry["tag"].is_string()) object.SetTag(entry["tag"].get<std::string>());
  if (entry.contains("layer") && entry["layer"].is_number_integer()) object.SetLayer(entry["layer"].get<int>());
}

// The path grows and shrinks with the recursion and must be back to its old length on return,
// because siblings share the one vector.
void DocumentLoader::Fill(Object& object, const nlohmann::json& entry, std::vector<std::string>& path) {
  if (!entry.is_object()) {
    context_.Error("expected an object entry");
    return;
  }
  // Unknown keys are reported without giving up on the entry, so one load can show several
  // mistakes.
  for (auto it = entry.begin(); it != entry.end(); ++it)
    if (!IsObjectKey(it.key())) {
      LoadContext::Scope s(context_, it.key());
      context_.Error("unknown field '" + it.key() + "'");
    }
  // An instance gets its components and children from the template, so the code below that reads
  // those keys is not reached.
  if (entry.contains("template")) {
    FillInstance(object, entry, path);
    return;
  }
  ApplyTransform(object, entry);
  const TypeRegistry& types = world_.Types();
  if (entry.contains("components")) {
    LoadContext::Scope s(context_, "components");
    const auto& list = entry["components"];
    if (!list.is_array()) context_.Error("expected an array of components");
    // The array test is repeated here because size() on a JSON object counts its members, and
    // indexing those by number would throw.
    for (size_t i = 0; list.is_array() && i < list.size(); ++i) {
      LoadContext::Scope si(context_, i);
      const auto& c = list[i];
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
        context_.Error("a component needs a \"type\"");
        continue;
      }
      const std::string type = c["type"].get<std::string>();
      const ClassInfo* info = types.Find(type);
      // The kind check is what makes the static_cast to Component below valid.
      if (!info || info->kind != ClassKind::Component || !info->create) {
        LoadContext::Scope st(context_, "type");
        context_.Error("unknown component type '" + type + "'");
        continue;
      }
      auto made = info->create();
      auto* component = static_cast<Component*>(made.release());
      // The object owns the component from here on; the raw pointer stays behind for the queue.
      object.AddComponent(std::unique_ptr<Component>(component));
      if (c.contains("enabled") && c["enabled"].is_boolean()) component->SetEnabled(c["enabled"].get<bool>());
      // The full path is stored because the scopes open now are gone by pass two. The third
      // component of a root's second child gets basePath followed by children, 1, components, 2.
      std::vector<std::string> where = path;
      where.push_back("components");
      where.push_back(std::to_string(i));
      // Keeps a pointer into the caller's JSON, not a copy.
      pending_.push_back({component, info, &c, std::move(where)});
    }
  }
  if (entry.contains("children")) {
    LoadContext::Scope s(context_, "children");
    const auto& list = entry["children"];
    if (!list.is_array()) context_.Error("expected an array of children");
    for (size_t i = 0; list.is_array() && i < list.size(); ++i) {
      LoadContext::Scope si(context_, i);
      path.push_back("children");
      path.push_back(std::to_string(i));
      Object* child = world_.CreateObject("Object", &object);
      Fill(*child, list[i], path);
      path.pop_back();
      path.pop_back();
    }
  }
}

void DocumentLoader::FillInstance(Object& object, const nlohmann::json& entry, std::vector<std::string>& path) {
  // A value that is not text becomes empty, so it shares the error for an empty path.
  const std::string wanted = entry["template"].is_string() ? entry["template"].get<std::string>() : "";
  Template* source = nullptr;
  {
    LoadContext::Scope s(context_, "template");
    if (wanted.empty()) {
      context_.Error("expected a template path");
      return;
    }
    source = dynamic_cast<Template*>(context_.LoadAsset(wanted));
    if (!source || !source->Root()) {
      // Adds this message only while the context holds no error at all, so it does not pile onto
      // one already reported.
      if (!source && context_.ErrorCount() == 0) context_.Error("'" + wanted + "' is not a template");
      return;
    }
  }
  // The order gives the entry the last word: with a template root named Crate, an entry named Box
  // ends up as Box, and one without a name stays Crate.
  object.SetName(source->Root()->Name());
  CloneInto(world_, *source->Root(), object);
  ApplyTransform(object, entry);
  if (!entry.contains("set")) return;
  // Field overrides: {"ClassName": {...}} for the instance root, {"Child/Path:ClassName": {...}}.
  LoadContext::Scope s(context_, "set");
  const auto& set = entry["set"];
  if (!set.is_object()) {
    context_.Error("expected an object of overrides");
    return;
  }
  const TypeRegistry& types = world_.Types();
  for (auto it = set.begin(); it != set.end(); ++it) {
    LoadContext::Scope sk(context_, it.key());
    std::string key = it.key();
    std::string childPath;
    // Splits at the last colon: "Door/Lock:Opener" gives the child path "Door/Lock" and the class
    // "Opener". Without a colon the target is the instance itself.
    if (auto colon = key.rfind(':'); colon != std::string::npos) {
      childPath = key.substr(0, colon);
      key = key.substr(colon + 1);
    }
    Object* target = childPath.empty() ? &object : object.Find(childPath);
    Component* component = nullptr;
    const ClassInfo* info = nullptr;
    // Takes the first component whose class name matches exactly. A child path that finds nothing
    // skips the loop and ends in the same error as a missing component.
    for (size_t i = 0; target && i < target->ComponentCount(); ++i) {
      const ClassInfo* ci = types.ClassOf(*target->ComponentAt(i));
      if (ci && ci->name == key) {
        component = target->ComponentAt(i);
        info = ci;
        break;
      }
    }
    if (!component) {
      context_.Error("the instance has no component '" + it.key() + "'");
      continue;
    }
    if (!it.value().is_object()) {
      context_.Error("expected an object of fields");
      continue;
    }
    std::vector<std::string> where = path;
    where.push_back("set");
    where.push_back(it.key());
    // The clone already exists, so pass two loads just the listed fields over the copied ones.
    pending_.push_back({component, info, &it.value(), std::move(where)});
  }
}

// The resolver holds base by reference, so base must outlive its use. Queued paths begin with
// basePath, so the context must not still be scoped to the entry here.
void DocumentLoader::LoadFields(Object& base) {
  context_.SetResolver([&base](std::string_view path, const LoadContext::Picker& pick,
                               std::string& error) -> Reflectable* {
    // Expects a leading slash and drops it. "/A/B:Door" then splits into the object path "A/B" and
    // the type "Door"; "/:Door" means the Door on base itself.
    std::string_view p = path.substr(1);
    std::string_view type;
    if (auto colon = p.find(':'); colon != std::string_view::npos) {
      type = p.substr(colon + 1);
      p = p.substr(0, colon);
    }
    Object* target = p.empty() ? &base : base.Find(p);
    if (!target) {
      error = "broken reference '" + std::string(path) + "': no such object";
      return nullptr;
    }
    if (!type.empty()) {
      const TypeRegistry& types = base.GetWorld().Types();
      for (size_t i = 0; i < target->ComponentCount(); ++i) {
        Component* c = target->ComponentAt(i);
        const ClassInfo* ci = types.ClassOf(*c);
        if (ci && ci->name == type) return c;
      }
      error = "broken reference '" + std::string(path) + "': no component " + std::string(type);
      return nullptr;
    }
    // With no type given, the field being loaded decides through pick which part of the object it
    // wants.
    Reflectable* picked = pick(*target);
    if (!picked) error = "broken reference '" + std::string(path) + "': nothing of the expected kind there";
    return picked;
  });
  for (auto& p : pending_) {
    PathScopes scopes(context_, p.path);
    for (auto it = p.json->begin(); it != p.json->end(); ++it) {
      // Pass one has already used these two keys of a component entry, and they are not looked up
      // as declared fields.
      if (it.key() == "type" || it.key() == "enabled") continue;
      LoadContext::Scope s(context_, it.key());
      const FieldInfo* field = p.info->FindField(it.key());
      if (!field) {
        context_.Error("unknown field '" + it.key() + "'");
        continue;
      }
      field->load(*p.component, it.value(), context_);
    }
  }
  // Drops the pointers into the JSON, and keeps a later call from loading the same entries again.
  pending_.clear();
}

}  // namespace engine
