/*
 * Turns member pointers into type-erased entries that load, copy and call members through
 * Reflectable. RegisterClass fills in a ClassInfo, adds it to the registry and then, where the
 * class has a suitable static Reflect, runs it with a ClassBuilder that appends to the added
 * entry. The entries downcast with static_cast and no check, so they must be given only objects of
 * the class that declared them or of a class derived from it.
 */
#pragma once
// Declaring a class to the registry, once, next to the class:
//
//   void Spinner::Reflect(engine::ClassBuilder<Spinner>& c) {
//     c.Field("speed", &Spinner::speed)
//      .Method("Reverse", &Spinner::Reverse);
//   }
//   registry.Add<Spinner, engine::Component>("Spinner");
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/reflect/Arg.h"
#include "engine/reflect/Codec.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

class Component;
class Object;

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  template <class F>
  ClassBuilder& Field(std::string name, F T::*member) {
    info_.fields.push_back(
        {std::move(name),
         [member](Reflectable& o, const Json& j, LoadContext& c) { Codec<F>::Load(static_cast<T&>(o).*member, j, c); },
         [member](Reflectable& d, const Reflectable& s, CloneContext& c) {
           // Copying goes through the codec rather than plain assignment, so that handles are
           // remapped to the cloned objects.
           Codec<F>::Copy(static_cast<T&>(d).*member, static_cast<const T&>(s).*member, c);
         }});
    return *this;
  }

  // A field loaded and copied through its setter, so the setter's checks and effects run.
  template <class G, class S>
  ClassBuilder& Property(std::string name, G (T::*getter)() const, void (T::*setter)(S)) {
    using V = std::decay_t<S>;
    info_.fields.push_back({std::move(name),
                            [getter, setter](Reflectable& o, const Json& j, LoadContext& c) {
                              T& t = static_cast<T&>(o);
                              // Loading starts from the current value. A codec that reports an
                              // error and leaves v alone makes the setter receive that same value
                              // again.
                              V v = (t.*getter)();
                              Codec<V>::Load(v, j, c);
                              (t.*setter)(v);
                            },
                            [getter, setter](Reflectable& d, const Reflectable& s, CloneContext& c) {
                              V v{};
                              Codec<V>::Copy(v, (static_cast<const T&>(s).*getter)(), c);
                              (static_cast<T&>(d).*setter)(v);
                            }});
    return *this;
  }

  template <class R, class... A>
  ClassBuilder& Method(std::string name, R (T::*method)(A...)) {
    // The arguments are held as decayed copies, so a parameter such as const std::string& refers
    // to a value that lives for the whole call. The method's result is discarded.
    AddMethod<A...>(std::move(name), [method](T& t, std::decay_t<A>... args) { (t.*method)(args...); });
    return *this;
  }
  // Pointers to const methods are a distinct type and need their own overload.
  template <class R, class... A>
  ClassBuilder& Method(std::string name, R (T::*method)(A...) const) {
    AddMethod<A...>(std::move(name), [method](T& t, std::decay_t<A>... args) { (t.*method)(args...); });
    return *this;
  }

 private:
  template <class... A, class Call>
  void AddMethod(std::string name, Call call) {
    MethodInfo m;
    m.name = std::move(name);
    m.arity = sizeof...(A);
    // Turns a run-time index into a compile-time type by stepping through the parameters. For a
    // method taking (int, float), index 1 skips int and runs Arg<float>::Parse. An index past the
    // last parameter matches nothing and gives false.
    m.parseArg = [](size_t index, const Json& j, LoadContext& c, Value& out) {
      bool ok = false;
      size_t i = 0;
      ((i++ == index ? (ok = Arg<std::decay_t<A>>::Parse(j, c, out), 0) : 0), ...);
      return ok;
    };
    // args must point to at least arity Values, in parameter order; the count is not checked here.
    m.invoke = [call](Reflectable& self, const Value* args) {
      InvokeWith<A...>(call, static_cast<T&>(self), args, std::index_sequence_for<A...>{});
    };
    info_.methods.push_back(std::move(m));
  }
  template <class... A, class Call, size_t... I>
  static void InvokeWith(const Call& call, T& self, const Value* args, std::index_sequence<I...>) {
    call(self, Arg<std::decay_t<A>>::From(args[I])...);
  }

  ClassInfo& info_;
};

template <class T>
ClassKind KindOf() {
  if constexpr (std::is_base_of_v<Component, T>)
    return ClassKind::Component;
  else if constexpr (std::is_base_of_v<Asset, T>)
    return ClassKind::Asset;
  else if constexpr (std::is_same_v<Object, T>)
    return ClassKind::Object;
  else
    return ClassKind::Other;
}

// A Reflect inherited from a base that takes ClassBuilder<Base>& does not match, since
// ClassBuilder<T> does not convert to it. The base's fields are therefore not entered a second
// time under T.
template <class T>
concept HasClassReflect = requires(ClassBuilder<T>& b) { T::Reflect(b); };

// Registers T under name, below Base (registered before it; void for a root class).
template <class T, class Base = void>
ClassInfo& RegisterClass(TypeRegistry& registry, std::string name) {
  ClassInfo info;
  info.name = std::move(name);
  info.type = typeid(T);
  info.kind = KindOf<T>();
  if constexpr (!std::is_void_v<Base>) {
    static_assert(std::is_base_of_v<Base, T>);
    info.base = registry.Find(typeid(Base));
    if (!info.base) throw std::logic_error("base of " + info.name + " is not registered");
  }
  // Abstract classes and those without a default constructor get no create function; Cloner
  // reports such components and skips them.
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
    info.create = [] { return std::unique_ptr<Reflectable>(new T()); };
  info.isInstance = [](const Reflectable& r) { return dynamic_cast<const T*>(&r) != nullptr; };
  // info is moved from here, so the builder must work on the registry's own entry.
  ClassInfo& added = registry.AddClass(std::move(info));
  if constexpr (HasClassReflect<T>) {
    ClassBuilder<T> builder(added);
    T::Reflect(builder);
  }
  return added;
}

}  // namespace engine
