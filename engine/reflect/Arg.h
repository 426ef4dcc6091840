/*
 * Carries one argument of a bound method from JSON to the C++ call in two steps. Parse reads it
 * through the type's Codec and stores it in a Value; From later turns that Value back into the
 * parameter type. Enums travel as int and pointers as Handle<Reflectable>, so Value needs no
 * alternative for each enum or class. From reports no errors: a Value of an unsuitable kind yields
 * a default value or null.
 */
#pragma once
// Arguments of bound operations: parsed from authored JSON into a Value, and turned back into
// the parameter's C++ type when the operation is called.
#include <type_traits>

#include "engine/core/Asset.h"
#include "engine/core/Object.h"
#include "engine/reflect/Codec.h"
#include "engine/reflect/Value.h"

namespace engine {

// Only declared, so a method with a parameter type that has no specialisation fails to compile.
template <class P, class Enable = void>
struct Arg;

template <class P>
struct ValueArg {
  static bool Parse(const Json& j, LoadContext& c, Value& out) {
    P v{};
    // Codecs report errors to the context and return nothing, so failure shows only as a higher
    // error count.
    const size_t before = c.ErrorCount();
    Codec<P>::Load(v, j, c);
    if (c.ErrorCount() != before) return false;
    out = v;
    return true;
  }
  static P From(const Value& v) {
    if (auto* p = std::get_if<P>(&v)) return *p;
    // Numbers convert between int and float, as an authored argument would.
    if constexpr (std::is_same_v<P, float>)
      if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
    // The cast drops the fraction: 2.9 becomes 2.
    if constexpr (std::is_same_v<P, int>)
      if (auto* f = std::get_if<float>(&v)) return static_cast<int>(*f);
    return P{};
  }
};

template <>
struct Arg<bool> : ValueArg<bool> {};
template <>
struct Arg<int> : ValueArg<int> {};
template <>
struct Arg<float> : ValueArg<float> {};
template <>
struct Arg<std::string> : ValueArg<std::string> {};
template <>
struct Arg<glm::vec2> : ValueArg<glm::vec2> {};
template <>
struct Arg<glm::vec3> : ValueArg<glm::vec3> {};
template <>
struct Arg<glm::vec4> : ValueArg<glm::vec4> {};
template <>
struct Arg<glm::ivec2> : ValueArg<glm::ivec2> {};

template <class E>
struct Arg<E, std::enable_if_t<std::is_enum_v<E>>> {
  static bool Parse(const Json& j, LoadContext& c, Value& out) {
    E v{};
    const size_t before = c.ErrorCount();
    Codec<E>::Load(v, j, c);
    if (c.ErrorCount() != before) return false;
    out = static_cast<int>(v);
    return true;
  }
  static E From(const Value& v) {
    if (auto* i = std::get_if<int>(&v)) return static_cast<E>(*i);
    return E{};
  }
};

// Pointers to assets, objects or components, passed as handles.
template <class T>
struct Arg<T*, std::enable_if_t<std::is_base_of_v<Reflectable, T>>> {
  static bool Parse(const Json& j, LoadContext& c, Value& out) {
    const size_t before = c.ErrorCount();
    if constexpr (std::is_base_of_v<Asset, T>) {
      T* v = nullptr;
      Codec<T*>::Load(v, j, c);
      // out is set even when loading failed, here and in the branch below, so callers must go by
      // the returned bool.
      out = Handle<Reflectable>(v);
    } else {
      Handle<T> v;
      Codec<Handle<T>>::Load(v, j, c);
      out = Handle<Reflectable>(v.Get());
    }
    return c.ErrorCount() == before;
  }
  static T* From(const Value& v) {
    // An object of another class gives null, so a bound method with a pointer parameter must be
    // ready for it.
    if (auto* h = std::get_if<Handle<Reflectable>>(&v)) return dynamic_cast<T*>(h->Get());
    return nullptr;
  }
};

template <class T>
struct Arg<Handle<T>> {
  static bool Parse(const Json& j, LoadContext& c, Value& out) { return Arg<T*>::Parse(j, c, out); }
  static Handle<T> From(const Value& v) { return Handle<T>(Arg<T*>::From(v)); }
};

}  // namespace engine
