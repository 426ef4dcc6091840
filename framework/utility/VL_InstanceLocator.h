#pragma once
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Handle.h"
#include "engine/core/Reflectable.h"
#include "engine/core/System.h"

namespace engine {
class World;
}

namespace Vorlund {

// At most one object per type, so code can find "the" instance of a type without a reference.
// One locator per world (world.Get<VL_InstanceLocator>()); it survives scene changes. Types
// match exactly: an object registered under a derived type is not found under its base.
// Entries are weak: an object destroyed without unregistering reads as not registered.
class VL_InstanceLocator final : public engine::System {
 public:
  using engine::System::System;

  static VL_InstanceLocator& Of(engine::World& world);

  // Empties the map.
  void Init() { objects_.clear(); }
  void Clear() { objects_.clear(); }

  // Ignores a missing thing; warns when the type already has an object, then replaces it.
  void Register(std::type_index type, engine::Reflectable* thing);
  template <class T>
  void Register(T* thing) {
    Register(typeid(T), thing);
  }

  engine::Reflectable* GetRegistered(std::type_index type) const;
  template <class T>
  T* GetRegistered() const {
    return dynamic_cast<T*>(GetRegistered(typeid(T)));
  }

  bool IsRegistered(std::type_index type) const { return GetRegistered(type) != nullptr; }
  template <class T>
  bool IsRegistered() const {
    return IsRegistered(typeid(T));
  }

  void Unregister(std::type_index type) { objects_.erase(type); }
  template <class T>
  void Unregister() {
    Unregister(typeid(T));
  }

 private:
  std::unordered_map<std::type_index, engine::Handle<engine::Reflectable>> objects_;
};

}  // namespace Vorlund
