/*
 * Runs authored calls by looking an operation up by name and argument count through reflection.
 * Loading and invoking share the same lookup: OnLoaded uses it to drop actions that cannot be
 * bound, and Invoke repeats it for each action before converting the stored arguments and making
 * the call.
 */
#include "framework/callbacks/VL_CallbackList.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/LoadContext.h"
#include "engine/reflect/TypeRegistry.h"

namespace Vorlund {

namespace {
struct CallbackBinding {
  engine::Reflectable* target = nullptr;
  const engine::MethodInfo* method = nullptr;
};

// The object's own operation of that name and argument count, else the first component's.
CallbackBinding BindCallback(const VL_CallbackAction& action) {
  engine::Object* o = action.o.Get();
  if (!o) return {};
  const engine::TypeRegistry& types = o->GetWorld().Types();
  // The argument count is part of the match, so "SetActive" stored with one parameter finds only
  // an operation taking one.
  const size_t arity = action.parameters.size();
  auto find = [&](const engine::Reflectable& on) -> const engine::MethodInfo* {
    const engine::ClassInfo* info = types.ClassOf(on);
    return info ? info->FindMethod(action.method, arity) : nullptr;
  };
  if (const engine::MethodInfo* m = find(*o)) return {o, m};
  for (size_t k = 0; k < o->ComponentCount(); ++k)
    if (const engine::MethodInfo* m = find(*o->ComponentAt(k))) return {o->ComponentAt(k), m};
  return {};
}
}  // namespace

// On false, out is left as it was. Enums travel as plain ints and colours as four floats.
bool VL_CallbackParameter::ToValue(engine::Value& out) const {
  switch (type) {
    case Type::Int:
    case Type::Enum: out = IntValue(); return true;
    case Type::Float: out = FloatValue(); return true;
    case Type::String: out = stringValue; return true;
    case Type::Bool: out = boolValue; return true;
    case Type::Vector2: out = Vector2Value(); return true;
    case Type::Vector3: out = Vector3Value(); return true;
    case Type::Vector4:
    case Type::Color: out = Vector4Value(); return true;
    // An empty reference still counts as a valid argument and is passed on as an empty handle.
    case Type::ObjectReference: out = engine::Handle<engine::Reflectable>(objectReferenceValue.Get()); return true;
    case Type::Vector2Int: out = Vector2IntValue(); return true;
    case Type::Vector3Int: return false;
  }
  return false;
}

void VL_CallbackList::OnLoaded(engine::LoadContext& c) {
  engine::LoadContext::Scope scope(c, "actions");
  size_t index = 0;
  std::erase_if(actions, [&](const VL_CallbackAction& action) {
    // index counts authored positions, not surviving ones: if action 1 of 0, 1, 2 is dropped, a
    // warning about the last still names 2.
    engine::LoadContext::Scope at(c, index++);
    if (!action.o) return false;  // no target: a call that does nothing, as authored
    if (!BindCallback(action).method) {
      c.Warning("dropped: '" + action.o.Get()->Name() + "' has no operation '" + action.method + "' taking " +
                std::to_string(action.parameters.size()) + " argument(s)");
      return true;
    }
    engine::Value unused;
    for (const VL_CallbackParameter& p : action.parameters)
      if (!p.ToValue(unused)) {
        c.Warning("dropped: '" + action.method + "' has an argument of a kind no operation takes");
        return true;
      }
    return false;
  });
}

void VL_CallbackList::Invoke() const {
  std::vector<engine::Value> args;
  for (const VL_CallbackAction& action : actions) {
    // Bound afresh on each call, so no target pointer is kept between invocations; a target or
    // operation that is gone skips just this action.
    const CallbackBinding binding = BindCallback(action);
    if (!binding.method) continue;
    // Resets every slot, so nothing from the previous action's arguments carries over.
    args.assign(action.parameters.size(), engine::Value());
    for (size_t i = 0; i < args.size(); ++i) action.parameters[i].ToValue(args[i]);
    binding.method->invoke(*binding.target, args.data());
  }
}

}  // namespace Vorlund
