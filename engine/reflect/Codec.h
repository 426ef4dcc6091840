/*
 * Gives each supported field type a Codec, whose Load reads JSON into an existing value and whose
 * Copy fills a clone's value from the original. Containers and records pass each element or field
 * on to its own codec, so nested types combine freely. Load reports a mismatch to the LoadContext
 * and returns instead of throwing, so loading can go on to the next field. Copy carries the
 * CloneContext down to handles and asset pointers, where references are redirected, while plain
 * values are simply assigned. A record's field list comes from its static Reflect and is built
 * once.
 */
#pragma once
// How each field type is read from authored JSON and copied when a hierarchy is cloned.
#include <array>
#include <cmath>
#include <limits>
#include <string_view>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/LoadContext.h"
#include "engine/reflect/ResponseList.h"
#include "engine/reflect/SmallFunction.h"

namespace engine {

class Object;
class Component;

using Json = nlohmann::json;

// Declared but not defined, so a field whose type matches no specialization below fails to
// compile. The Enable parameter lets specializations select whole families of types, such as all
// integers.
template <class T, class Enable = void>
struct Codec;

const char* JsonTypeName(const Json& j);
// "#RRGGBB" (opaque) or "#RRGGBBAA", hex digits only, as 0xRRGGBBAA; false for anything else.
bool ParseHexColour(std::string_view text, uint32_t& rgba);

// --- records: plain structs that list their fields in a static Reflect(RecordBuilder<T>&) ---

template <class T>
class RecordBuilder;

// One field of T with its member type hidden behind two functions, so fields of different types
// fit in one list.
template <class T>
struct RecordField {
  std::string name;
  SmallFunction<void(T&, const Json&, LoadContext&)> load;
  SmallFunction<void(T&, const T&, CloneContext&)> copy;
};

template <class T>
struct RecordInfo {
  std::vector<RecordField<T>> fields;
  // Immutable once built: field lists are facts about the type.
  static const RecordInfo& Get();
};

template <class T>
class RecordBuilder {
 public:
  explicit RecordBuilder(RecordInfo<T>& info) : info_(info) {}
  // The lambdas capture the member pointer, not an object, so one entry serves every T. Returning
  // the builder lets Reflect chain its calls, and the order of the calls is the order in which
  // fields are copied.
  template <class F>
  RecordBuilder& Field(std::string name, F T::*member) {
    info_.fields.push_back({std::move(name),
                            [member](T& o, const Json& j, LoadContext& c) { Codec<F>::Load(o.*member, j, c); },
                            [member](T& d, const T& s, CloneContext& c) { Codec<F>::Copy(d.*member, s.*member, c); }});
    return *this;
  }

 private:
  RecordInfo<T>& info_;
};

template <class T>
const RecordInfo<T>& RecordInfo<T>::Get() {
  // A function-local static: Reflect runs on the first call only, and the language makes that
  // initialization thread-safe. Later calls return the same list.
  static const RecordInfo<T> info = [] {
    RecordInfo<T> built;
    RecordBuilder<T> builder(built);
    T::Reflect(builder);
    return built;
  }();
  return info;
}

// True for any type whose static Reflect accepts a RecordBuilder; this is what selects the record
// codec further down.
template <class T>
concept IsRecord = requires(RecordBuilder<T>& b) { T::Reflect(b); };

// --- codecs ---------------------------------------------------------------------------------

template <>
struct Codec<bool> {
  static void Load(bool& v, const Json& j, LoadContext& c) {
    if (j.is_boolean())
      v = j.get<bool>();
    else
      c.Error(std::string("expected a boolean, found ") + JsonTypeName(j));
  }
  static void Copy(bool& d, const bool& s, CloneContext&) { d = s; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Load(T& v, const Json& j, LoadContext& c) {
    // A number written with a fraction or exponent, such as 3.0, is stored as floating point and
    // is refused here even if its value is whole.
    if (!j.is_number_integer()) {
      c.Error(std::string("expected an integer, found ") + JsonTypeName(j));
      return;
    }
    // A value the field cannot hold is an error, never a silent wrap.
    using Limits = std::numeric_limits<T>;
    // The parser stores non-negative integers as unsigned and negative ones as signed, and each
    // kind is compared in its own type. For a uint8_t, 300 fails against 255 and -1 fails against
    // 0. The INT64_MAX test spares 64-bit unsigned fields the last comparison, where their maximum
    // cast to int64_t would turn into -1.
    const bool fits = j.is_number_unsigned()
                          ? j.get<uint64_t>() <= static_cast<uint64_t>(Limits::max())
                          : j.get<int64_t>() >= static_cast<int64_t>(Limits::min()) &&
                                (Limits::max() > static_cast<uint64_t>(INT64_MAX) ||
                                 j.get<int64_t>() <= static_cast<int64_t>(Limits::max()));
    if (!fits) {
      c.Error("the integer " + j.dump() + " is out of range (" + std::to_string(Limits::min()) + " to " +
              std::to_string(Limits::max()) + ")");
      return;
    }
    v = j.is_number_unsigned() ? static_cast<T>(j.get<uint64_t>()) : static_cast<T>(j.get<int64_t>());
  }
  static void Copy(T& d, const T& s, CloneContext&) { d = s; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Load(T& v, const Json& j, LoadContext& c) {
    if (!j.is_number()) {
      c.Error(std::string("expected a number, found ") + JsonTypeName(j));
      return;
    }
    const double d = j.get<double>();
    // Checked as a double before narrowing: 1e39 is a valid double but exceeds the largest float,
    // about 3.4e38, and is refused for a float field.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) {
      c.Error("the number " + j.dump() + " is out of range");
      return;
    }
    v = static_cast<T>(d);
  }
  static void Copy(T& d, const T& s, CloneContext&) { d = s; }
};

template <>
struct Codec<std::string> {
  static void Load(std::string& v, const Json& j, LoadContext& c) {
    if (j.is_string())
      v = j.get<std::string>();
    else
      c.Error(std::string("expected a string, found ") + JsonTypeName(j));
  }
  static void Copy(std::string& d, const std::string& s, CloneContext&) { d = s; }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Load(E& v, const Json& j, LoadContext& c) {
    if (j.is_number_integer()) {
      // Only the numbers of named values: anything else would be a value no code handles.
      using U = std::underlying_type_t<E>;
      constexpr int count = EnumNames<E>::Count();
      // A value above INT64_MAX has no int64_t form, so it is flagged here and n takes -1 in place
      // of a wrapped number; the flag alone makes both range checks below fail.
      const bool unsignedBig = j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX);
      const int64_t n = unsignedBig ? -1 : j.get<int64_t>();
      // With names registered, the number must be one of their indexes: three names accept 0 to 2
      // and refuse 3. A negative count leaves the limits of the underlying type as the test.
      const bool fits = count >= 0 ? !unsignedBig && n >= 0 && n < count
                                   : !unsignedBig && n >= static_cast<int64_t>(std::numeric_limits<U>::min()) &&
                                         static_cast<uint64_t>(n) <= static_cast<uint64_t>(std::numeric_limits<U>::max());
      if (!fits) {
        c.Error("the value " + j.dump() + " is out of range" + EnumNames<E>::Choices());
        return;
      }
      v = static_cast<E>(n);
      return;
    }
    if (j.is_string()) {
      // The index of the name becomes the value itself, so the names must be listed in value order
      // starting from 0. "Sink" is at index 2 of ResourceFlowType's names and gives Sink = 2.
      int index = EnumNames<E>::Find(j.get<std::string>());
      if (index >= 0) {
        v = static_cast<E>(index);
        return;
      }
      c.Error("unknown value '" + j.get<std::string>() + "'" + EnumNames<E>::Choices());
      return;
    }
    c.Error(std::string("expected a name or an integer, found ") + JsonTypeName(j));
  }
  static void Copy(E& d, const E& s, CloneContext&) { d = s; }
};

// Reads exactly N numbers into v. Components are written one at a time as they pass, so a bad
// third element is reported after the first two have been stored.
template <class V, int N>
void LoadVector(V& v, const Json& j, LoadContext& c) {
  // Appended rather than "text" + std::to_string(N): GCC 12 warns falsely about that sum
  // (-Wstringop-overflow, -Warray-bounds in its inlined insert).
  auto fail = [&c] {
    std::string message = "expected an array of ";
    message += std::to_string(N);
    message += " numbers";
    c.Error(message);
  };
  if (!j.is_array() || j.size() != static_cast<size_t>(N)) {
    fail();
    return;
  }
  for (int i = 0; i < N; ++i) {
    if (!j[static_cast<size_t>(i)].is_number()) {
      fail();
      return;
    }
    const double d = j[static_cast<size_t>(i)].get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
      c.Error("the number " + j[static_cast<size_t>(i)].dump() + " is out of range");
      return;
    }
    v[i] = static_cast<typename V::value_type>(d);
  }
}

template <int N, class T, glm::qualifier Q>
struct Codec<glm::vec<N, T, Q>> {
  static void Load(glm::vec<N, T, Q>& v, const Json& j, LoadContext& c) {
    // Decided at compile time: the colour form exists only for vectors of four floating-point
    // components, and for others a string falls through to LoadVector's error.
    if constexpr (N == 4 && std::is_floating_point_v<T>) {
      // Colours may be written "#RRGGBB" or "#RRGGBBAA".
      if (j.is_string()) {
        uint32_t rgba = 0;
        if (ParseHexColour(j.get<std::string>(), rgba)) {
          // Takes the bytes from the top down as red, green, blue and alpha and scales each to
          // 0..1. "#FF8000" gives rgba 0xFF8000FF and so about (1, 0.502, 0, 1).
          v = glm::vec4((rgba >> 24) & 0xFF, (rgba >> 16) & 0xFF, (rgba >> 8) & 0xFF, rgba & 0xFF) / 255.0f;
          return;
        }
        c.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\" (hex digits) or an array of 4 numbers, not " +
                j.dump());
        return;
      }
    }
    LoadVector<glm::vec<N, T, Q>, N>(v, j, c);
  }
  static void Copy(glm::vec<N, T, Q>& d, const glm::vec<N, T, Q>& s, CloneContext&) { d = s; }
};

// Rotations are authored as Euler degrees [x, y, z].
template <>
struct Codec<glm::quat> {
  static void Load(glm::quat& v, const Json& j, LoadContext& c) {
    // Starts at zero because LoadVector can return without filling it, and the rotation is
    // computed from it either way.
    glm::vec3 e(0);
    LoadVector<glm::vec3, 3>(e, j, c);
    v = EulerDegrees(e);
  }
  static void Copy(glm::quat& d, const glm::quat& s, CloneContext&) { d = s; }
};

template <class T>
struct Codec<std::vector<T>> {
  static void Load(std::vector<T>& v, const Json& j, LoadContext& c) {
    // Null is accepted as an empty list, whereas the array and map codecs refuse it.
    if (j.is_null()) {
      v.clear();
      return;
    }
    if (!j.is_array()) {
      c.Error(std::string("expected an array, found ") + JsonTypeName(j));
      return;
    }
    // Clearing before resizing makes every element start from its default. Without it, a record
    // element that omits a field would keep the value of the element formerly at that index.
    v.clear();
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      LoadContext::Scope scope(c, i);
      if constexpr (std::is_same_v<T, bool>) {  // std::vector<bool> has no element references
        bool b = false;
        Codec<bool>::Load(b, j[i], c);
        v[i] = b;
      } else {
        Codec<T>::Load(v[i], j[i], c);
      }
    }
  }
  // Copies element by element, not by assigning the whole vector, because elements may be or
  // contain references that have to be remapped. Only bool, which has no references, is assigned
  // at once.
  static void Copy(std::vector<T>& d, const std::vector<T>& s, CloneContext& c) {
    if constexpr (std::is_same_v<T, bool>) {
      d = s;
    } else {
      d.clear();
      d.resize(s.size());
      for (size_t i = 0; i < s.size(); ++i) Codec<T>::Copy(d[i], s[i], c);
    }
  }
};

template <class T, size_t N>
struct Codec<std::array<T, N>> {
  static void Load(std::array<T, N>& v, const Json& j, LoadContext& c) {
    // The length must match exactly and is checked before anything is written, so a wrong length
    // leaves the old values in place.
    if (!j.is_array() || j.size() != N) {
      c.Error("expected an array of " + std::to_string(N) + " values");
      return;
    }
    for (size_t i = 0; i < N; ++i) {
      LoadContext::Scope scope(c, i);
      Codec<T>::Load(v[i], j[i], c);
    }
  }
  static void Copy(std::array<T, N>& d, const std::array<T, N>& s, CloneContext& c) {
    for (size_t i = 0; i < N; ++i) Codec<T>::Copy(d[i], s[i], c);
  }
};

template <class T>
struct Codec<std::map<std::string, T>> {
  static void Load(std::map<std::string, T>& v, const Json& j, LoadContext& c) {
    if (!j.is_object()) {
      c.Error(std::string("expected an object, found ") + JsonTypeName(j));
      return;
    }
    v.clear();
    for (auto it = j.begin(); it != j.end(); ++it) {
      LoadContext::Scope scope(c, it.key());
      // The index operator creates the entry before its value is read, so a key whose value is
      // refused remains in the map with a default value.
      Codec<T>::Load(v[it.key()], it.value(), c);
    }
  }
  static void Copy(std::map<std::string, T>& d, const std::map<std::string, T>& s, CloneContext& c) {
    d.clear();
    for (auto& [k, val] : s) Codec<T>::Copy(d[k], val, c);
  }
};

// Loads the fields of a record or class from a JSON object, refusing unknown keys.
template <class Lookup, class LoadOne>
void LoadFields(const Json& j, LoadContext& c, Lookup&& has, LoadOne&& loadOne) {
  if (!j.is_object()) {
    c.Error(std::string("expected an object, found ") + JsonTypeName(j));
    return;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    LoadContext::Scope scope(c, it.key());
    if (!has(it.key())) {
      c.Error("unknown field '" + it.key() + "'");
      continue;
    }
    loadOne(it.key(), it.value());
  }
}

// A record opts in by declaring a static kShorthand that holds the name of one of its fields.
template <class T>
concept HasShorthand = requires { T::kShorthand; };

template <IsRecord T>
struct Codec<T> {
  static void Load(T& v, const Json& j, LoadContext& c) {
    const auto& info = RecordInfo<T>::Get();
    // A record that names a shorthand field may be written as that field's bare value:
    // "fadeDuration": 0.5 for a value reference whose inline value is 0.5.
    if constexpr (HasShorthand<T>) {
      if (!j.is_object()) {
        // The bare form starts from a fresh T, so the fields it does not mention return to their
        // defaults. The object form below leaves unmentioned fields untouched.
        v = T{};
        for (auto& f : info.fields)
          if (f.name == T::kShorthand) f.load(v, j, c);
        return;
      }
    }
    // Searches the list by name and gives null for an unknown key. The second lambda below can use
    // the result unchecked because LoadFields calls it only after the first has accepted the key.
    auto find = [&](const std::string& key) -> const RecordField<T>* {
      for (auto& f : info.fields)
        if (f.name == key) return &f;
      return nullptr;
    };
    LoadFields(
        j, c, [&](const std::string& key) { return find(key) != nullptr; },
        [&](const std::string& key, const Json& value) { find(key)->load(v, value, c); });
  }
  // Copies only the fields named in Reflect; a member left out of it keeps whatever value d
  // already had.
  static void Copy(T& d, const T& s, CloneContext& c) {
    for (auto& f : RecordInfo<T>::Get().fields) f.copy(d, s, c);
  }
};

// --- references -----------------------------------------------------------------------------

// An asset by path: "channels/onDoorOpened"; null for none.
template <class T>
struct Codec<T*, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
  static void Load(T*& v, const Json& j, LoadContext& c) {
    if (j.is_null()) {
      v = nullptr;
      return;
    }
    if (!j.is_string()) {
      c.Error(std::string("expected an asset path, found ") + JsonTypeName(j));
      return;
    }
    Asset* asset = c.LoadAsset(j.get<std::string>());
    // No asset came back, so v keeps its previous value, as it also does when the asset is of
    // another kind.
    if (!asset) return;
    T* typed = dynamic_cast<T*>(asset);
    if (!typed) {
      c.Error("asset '" + j.get<std::string>() + "' is not of the expected kind");
      return;
    }
    v = typed;
  }
  // Asks the context which asset the copy should point to instead of assigning the pointer
  // directly.
  static void Copy(T*& d, T* const& s, CloneContext& c) { d = c.Remapped(s); }
};

// An object or component of the same document: "/" is the root, "/Body/Gun" a descendant,
// "/Body/Gun:DefaultShooting" picks a component by class; null for none.
template <class T>
struct Codec<Handle<T>, std::enable_if_t<!std::is_base_of_v<Asset, T>>> {
  static void Load(Handle<T>& v, const Json& j, LoadContext& c) {
    if (j.is_null()) {
      v = nullptr;
      return;
    }
    if (!j.is_string() || j.get<std::string>().empty() || j.get<std::string>()[0] != '/') {
      c.Error("expected a reference \"/path\" to an object of the same file");
      return;
    }
    // The lambda tells Resolve what to take from an object: the object itself for a Handle to
    // Object, otherwise its component of type T.
    Reflectable* found = c.Resolve(j.get<std::string>(), [](Object& o) -> Reflectable* {
      if constexpr (std::is_same_v<T, Object>)
        return &o;
      else
        return o.GetComponent<T>();
    });
    if (!found) return;
    // The check is needed because a path can name a component class explicitly, and that component
    // need not be a T.
    T* typed = dynamic_cast<T*>(found);
    if (!typed) {
      c.Error("reference '" + j.get<std::string>() + "' is not of the expected kind");
      return;
    }
    v = typed;
  }
  // An empty handle stays empty. Otherwise the context supplies the counterpart of the original,
  // and the dynamic_cast turns a result that is not a T into null.
  static void Copy(Handle<T>& d, const Handle<T>& s, CloneContext& c) {
    T* original = s.Get();
    d = original ? static_cast<T*>(dynamic_cast<T*>(c.Remap(original))) : nullptr;
  }
};

// Response lists: see ResponseList.h.
template <class... P>
struct Codec<ResponseList<P...>> {
  // Passes the number of the list's parameter types along, since the shared loader is not given
  // the types themselves.
  static void Load(ResponseList<P...>& v, const Json& j, LoadContext& c) {
    LoadResponses(v.responses, j, c, sizeof...(P));
  }
  static void Copy(ResponseList<P...>& d, const ResponseList<P...>& s, CloneContext& c) {
    CopyResponses(d.responses, s.responses, c);
  }
};

}  // namespace engine
