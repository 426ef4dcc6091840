#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/events/Variable.h"
#include "engine/reflect/ClassBuilder.h"

namespace Vorlund {

// Lets authored callbacks add objects to and remove them from a shared list of scene objects.
class SceneObjectListAdapter : public engine::Component {
 public:
  engine::ValueList<engine::Handle<engine::Object>>* list = nullptr;

  void Add(engine::Object* o) {
    if (list) list->Add(engine::Handle<engine::Object>(o));
  }
  void Remove(engine::Object* o) {
    if (list) list->Remove(engine::Handle<engine::Object>(o));
  }

  static void Reflect(engine::ClassBuilder<SceneObjectListAdapter>& c) {
    c.Field("list", &SceneObjectListAdapter::list)
        .Method("Add", &SceneObjectListAdapter::Add)
        .Method("Remove", &SceneObjectListAdapter::Remove);
  }
};

}  // namespace Vorlund
