#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/reflect/LoadContext.h"

namespace engine {

class Object;
class Component;
struct ClassInfo;
class World;

// Builds prototype hierarchies from the OBJECT entries of a template or scene file, in two
// passes: first every object and component (so references can point anywhere in the file),
// then every field.
class DocumentLoader {
 public:
  DocumentLoader(World& world, LoadContext& context);

  // Builds one object (and its subtree) under parent, or as a new root when parent is null.
  // basePath is the JSON path of the entry, for messages; the context must be scoped to it.
  std::unique_ptr<Object> BuildRoot(const nlohmann::json& entry, std::vector<std::string> basePath);
  void BuildChild(Object& parent, const nlohmann::json& entry, std::vector<std::string> basePath);
  // References "/..." resolve from base: "/" is base itself, "/A/B" its descendant A/B.
  void LoadFields(Object& base);

 private:
  struct Pending {
    Component* component;
    const ClassInfo* info;
    const nlohmann::json* json;
    std::vector<std::string> path;  // JSON path of the component entry
  };
  void Fill(Object& object, const nlohmann::json& entry, std::vector<std::string>& path);
  void ApplyTransform(Object& object, const nlohmann::json& entry);
  void FillInstance(Object& object, const nlohmann::json& entry, std::vector<std::string>& path);

  World& world_;
  LoadContext& context_;
  std::vector<Pending> pending_;
};

}  // namespace engine
