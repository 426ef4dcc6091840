#pragma once
#include <optional>
#include <typeindex>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
template <class T>
class ClassBuilder;
}

namespace Vorlund {

// Registers a component with the world's instance locator, under the component's own class,
// while this component is enabled.
class VL_RegisterToInstanceLocator : public engine::Component {
 public:
  engine::Handle<engine::Component> component;

  static void Reflect(engine::ClassBuilder<VL_RegisterToInstanceLocator>& c);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::optional<std::type_index> registered_;  // the class registered on enable
};

}  // namespace Vorlund
