/*
 * Keeps the descriptions of classes and answers lookups by name or C++ type. Classes are linked by
 * base pointers, and member lookups walk that chain from the class itself upwards, so a derived
 * field hides one of the same name in a base. Duplicate class names and duplicate or badly formed
 * provider folders throw std::logic_error at registration.
 */
#include "engine/reflect/TypeRegistry.h"

#include <stdexcept>

namespace engine {

bool ClassInfo::IsA(const ClassInfo& other) const {
  // Compares addresses, so both descriptions must come from the same registry.
  for (const ClassInfo* c = this; c; c = c->base)
    if (c == &other) return true;
  return false;
}

const FieldInfo* ClassInfo::FindField(std::string_view field) const {
  for (const ClassInfo* c = this; c; c = c->base)
    for (auto& f : c->fields)
      if (f.name == field) return &f;
  return nullptr;
}

const MethodInfo* ClassInfo::FindMethod(std::string_view method) const {
  for (const ClassInfo* c = this; c; c = c->base)
    for (auto& m : c->methods)
      if (m.name == method) return &m;
  return nullptr;
}

// An overload of another arity hides nothing here: the walk goes on through the bases until name
// and arity both match.
const MethodInfo* ClassInfo::FindMethod(std::string_view method, size_t arity) const {
  for (const ClassInfo* c = this; c; c = c->base)
    for (auto& m : c->methods)
      if (m.name == method && m.arity == arity) return &m;
  return nullptr;
}

void ClassInfo::ForEachField(const std::function<void(const FieldInfo&)>& f) const {
  if (base) base->ForEachField(f);
  for (auto& field : fields) f(field);
}

ClassInfo& TypeRegistry::AddClass(ClassInfo info) {
  if (byName_.count(info.name)) throw std::logic_error("class registered twice: " + info.name);
  // Each ClassInfo has its own allocation, so the returned reference and base pointers stay valid
  // while classes_ grows.
  auto owned = std::make_unique<ClassInfo>(std::move(info));
  ClassInfo* raw = owned.get();
  classes_.push_back(std::move(owned));
  byName_[raw->name] = raw;
  byType_[raw->type] = raw;
  return *raw;
}

const ClassInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const ClassInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

void TypeRegistry::ForEach(const std::function<void(const ClassInfo&)>& f) const {
  for (auto& c : classes_) f(*c);
}

void TypeRegistry::AddAssetProvider(AssetProvider provider) {
  if (provider.folder.empty() || provider.folder.back() != '/')
    throw std::logic_error("an asset provider's folder ends with '/': " + provider.folder);
  for (auto& p : providers_)
    if (p.folder == provider.folder) throw std::logic_error("asset provider registered twice: " + provider.folder);
  providers_.push_back(std::move(provider));
}

const AssetProvider* TypeRegistry::FindAssetProvider(std::string_view path) const {
  // The trailing '/' keeps folder "maps/" from matching "mapset/a". A path shorter than the folder
  // is compared whole and does not match.
  for (auto& p : providers_)
    if (path.substr(0, p.folder.size()) == p.folder) return &p;
  return nullptr;
}

}  // namespace engine
