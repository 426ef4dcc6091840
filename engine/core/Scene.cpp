/*
 * Finds objects by name from a scene's roots, leaving the path after the first slash to
 * Object::Find.
 */
#include "engine/core/Scene.h"

#include "engine/core/Object.h"

namespace engine {

Scene::Scene(World& world, std::string name, int handle) : world_(world), name_(std::move(name)), handle_(handle) {}

Scene::~Scene() = default;

Object* Scene::FindRoot(std::string_view name) const {
  for (auto& root : roots_)
    if (root->Name() == name && !root->IsDestroyPending()) return root.get();
  return nullptr;
}

Object* Scene::Find(std::string_view path) const {
  const auto slash = path.find('/');
  Object* root = FindRoot(path.substr(0, slash));
  // Without a slash, substr(0, npos) was the whole path, so the root is the answer.
  if (!root || slash == std::string_view::npos) return root;
  return root->Find(path.substr(slash + 1));
}

}  // namespace engine
