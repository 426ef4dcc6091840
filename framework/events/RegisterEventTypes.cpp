/*
 * Registers the child channel and the simple listener for each payload type the framework
 * supports, so that both can be created and filled in through reflection. One template does the
 * work for a single payload type, and the public function runs it once per type. A new payload
 * type needs just one more call there.
 */
#include "engine/reflect/ClassBuilder.h"
#include "framework/FrameworkTypes.h"
#include "framework/events/VL_ChannelReference.h"
#include "framework/events/VL_SimpleChannelListener.h"
#include "framework/events/VL_ValueReference.h"

namespace Vorlund {
namespace {

// The name goes into the middle of both class names: "Bool" registers VL_BoolChildChannel and
// VL_SimpleBoolListener.
template <class T>
void RegisterKinds(engine::TypeRegistry& registry, const std::string& name) {
  {
    auto& info = engine::RegisterClass<VL_ChildChannel<T>, engine::EventChannel<T>>(registry, "VL_" + name + "ChildChannel");
    engine::ClassBuilder<VL_ChildChannel<T>>(info).Field("mainEvent", &VL_ChildChannel<T>::mainEvent);
  }
  {
    auto& info = engine::RegisterClass<VL_SimpleChannelListener<T>, engine::Component>(registry, "VL_Simple" + name + "Listener");
    engine::ClassBuilder<VL_SimpleChannelListener<T>>(info)
        .Field("eventReferences", &VL_SimpleChannelListener<T>::eventReferences)
        .Field("onRaise", &VL_SimpleChannelListener<T>::onRaise);
  }
}

}  // namespace

void RegisterEventTypes(engine::TypeRegistry& registry) {
  RegisterKinds<bool>(registry, "Bool");
  RegisterKinds<float>(registry, "Float");
  RegisterKinds<int>(registry, "Int");
  RegisterKinds<std::string>(registry, "String");
  RegisterKinds<glm::vec2>(registry, "Vector2");
  RegisterKinds<glm::vec3>(registry, "Vector3");
  RegisterKinds<engine::Handle<engine::Object>>(registry, "SceneObject");
  RegisterKinds<engine::Void>(registry, "Void");
}

}  // namespace Vorlund
