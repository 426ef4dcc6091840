#pragma once
#include <functional>
#include <memory>

#include "engine/content/Asset.h"
#include "engine/core/Object.h"

namespace engine {

// An object template: a prototype hierarchy that never runs (it stands in no scene) and is
// copied by World::Instantiate. Loaded from content or built in code (an asset provider).
// A loaded template builds its prototype when it is first asked for: a world that only points
// at a template (a catalogue of pieces, the list of levels) never builds it.
class Template final : public Asset {
 public:
  Object* Root() const {
    if (build_) Build();
    return root_.get();
  }
  // Makes an empty prototype root to build on; replaces any earlier one.
  Object& CreateRoot(World& world, std::string name) {
    root_ = std::make_unique<Object>(world, std::move(name));
    return *root_;
  }
  void SetRoot(std::unique_ptr<Object> root) { root_ = std::move(root); }
  std::unique_ptr<Object> TakeRoot() {
    Root();
    return std::move(root_);
  }
  // How the prototype is built on first use (it sets the root); replaces an earlier one.
  using Builder = std::function<void(Template&)>;
  void SetBuilder(Builder build) { build_ = std::move(build); }
  bool Built() const { return !build_; }

 private:
  void Build() const {
    Builder build = std::move(build_);
    build_ = nullptr;  // asked for again while building (a template inside itself): no root yet
    build(const_cast<Template&>(*this));
  }

  mutable Builder build_;
  std::unique_ptr<Object> root_;
};

}  // namespace engine
