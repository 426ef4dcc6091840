#pragma once
#include <memory>

#include "engine/content/Asset.h"
#include "engine/core/Object.h"

namespace engine {

// An object template: a prototype hierarchy that never runs (it stands in no scene) and is
// copied by World::Instantiate. Loaded from content or built in code (an asset provider).
class Template final : public Asset {
 public:
  Object* Root() const { return root_.get(); }
  // Makes an empty prototype root to build on; replaces any earlier one.
  Object& CreateRoot(World& world, std::string name) {
    root_ = std::make_unique<Object>(world, std::move(name));
    return *root_;
  }
  void SetRoot(std::unique_ptr<Object> root) { root_ = std::move(root); }

 private:
  std::unique_ptr<Object> root_;
};

}  // namespace engine
