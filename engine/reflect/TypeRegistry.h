#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Reflectable.h"
#include "engine/reflect/SmallFunction.h"
#include "engine/reflect/Value.h"

namespace engine {

class LoadContext;
class CloneContext;
class World;

struct FieldInfo {
  std::string name;
  SmallFunction<void(Reflectable&, const nlohmann::json&, LoadContext&)> load;
  SmallFunction<void(Reflectable& dst, const Reflectable& src, CloneContext&)> copy;
};

struct MethodInfo {
  std::string name;
  size_t arity = 0;
  // Turns an authored argument into a Value of the parameter's type; records an error if it cannot.
  SmallFunction<bool(size_t index, const nlohmann::json&, LoadContext&, Value&)> parseArg;
  SmallFunction<void(Reflectable&, const Value* args)> invoke;
};

enum class ClassKind { Object, Component, Asset, Other };

// What the engine knows of one class: how to make it, its fields, its bindable operations.
struct ClassInfo {
  std::string name;
  std::type_index type = typeid(void);
  const ClassInfo* base = nullptr;
  ClassKind kind = ClassKind::Other;
  SmallFunction<std::unique_ptr<Reflectable>()> create;  // empty for abstract classes
  SmallFunction<bool(const Reflectable&)> isInstance;  // the object is of this class or derived
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  bool IsA(const ClassInfo& other) const;
  const FieldInfo* FindField(std::string_view field) const;
  const MethodInfo* FindMethod(std::string_view method) const;
  // Operations may be overloaded by their number of arguments.
  const MethodInfo* FindMethod(std::string_view method, size_t arity) const;
  // Base classes' fields first.
  void ForEachField(const std::function<void(const FieldInfo&)>& f) const;
};

// Authored files of a format of their own, kept in one folder below the content folder and made
// into assets by the program (for example a folder of text files made into templates). The folder belongs to its
// provider: the asset at "<folder><name>" is read from "<folder><name><extension>".
struct AssetProvider {
  std::string folder;     // "maps/"
  std::string extension;  // ".map"
  // Makes the asset at path from the text of file (shown as "content/..." in messages); errors,
  // each starting with that file, are appended to errors. Null when nothing could be made.
  // errors is the asset database's own list, which outlives the asset: a template that builds
  // its prototype on first use reports there too.
  std::function<std::unique_ptr<Asset>(World& world, const std::string& path, const std::string& text,
                                       const std::string& file, std::vector<std::string>& errors)>
      make;
};

// Assets made in code on first use under a path prefix ("builtin/cube"), instead of read from a
// file; null when the maker has nothing under that path.
struct AssetMaker {
  std::string prefix;
  std::function<Asset*(World& world, const std::string& path)> make;
};

// The classes of one program. Built once at start by each layer's registration function and
// then only read; worlds share it.
class TypeRegistry {
 public:
  TypeRegistry() = default;
  TypeRegistry(const TypeRegistry&) = delete;
  TypeRegistry& operator=(const TypeRegistry&) = delete;

  ClassInfo& AddClass(ClassInfo info);
  const ClassInfo* Find(std::string_view name) const;
  const ClassInfo* Find(std::type_index type) const;
  const ClassInfo* ClassOf(const Reflectable& object) const { return Find(typeid(object)); }
  template <class T>
  const ClassInfo* Of() const {
    return Find(typeid(T));
  }
  size_t Count() const { return classes_.size(); }
  void ForEach(const std::function<void(const ClassInfo&)>& f) const;

  void AddAssetProvider(AssetProvider provider);
  // The provider whose folder holds path, or null.
  const AssetProvider* FindAssetProvider(std::string_view path) const;
  const std::vector<AssetProvider>& AssetProviders() const { return providers_; }
  // Every world's asset database asks these makers (in the order added) before the files.
  void AddAssetMaker(std::string prefix, std::function<Asset*(World&, const std::string&)> make) {
    makers_.push_back({std::move(prefix), std::move(make)});
  }
  const std::vector<AssetMaker>& AssetMakers() const { return makers_; }

 private:
  std::vector<AssetProvider> providers_;
  std::vector<AssetMaker> makers_;
  std::vector<std::unique_ptr<ClassInfo>> classes_;
  std::unordered_map<std::string, ClassInfo*> byName_;
  std::unordered_map<std::type_index, ClassInfo*> byType_;
};

}  // namespace engine
