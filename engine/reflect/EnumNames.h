/*
 * Translates between an enum's values and the names authored files may use for them. The primary
 * template stands for enums without names: lookups by name fail and the count is -1.
 * SQUAD_ENUM_NAMES replaces it for one enum with a specialization whose functions all read one
 * array, where a name's position is its value.
 */
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace engine {

// Names of an enum's values 0..N-1 so that authored data may write "E" instead of 1.
// Declared next to the enum with SQUAD_ENUM_NAMES(Enum, "A", "B", ...).
template <class E>
struct EnumNames {
  static int Find(std::string_view) { return -1; }
  static std::string Choices() { return ""; }
  static constexpr int Count() { return -1; }  // unnamed: any number of the underlying type
  static const char* Name(E) { return ""; }
};

}  // namespace engine

// List the names in enumerator order from 0 without gaps, since the index is the value. With "A",
// "B", Find("B") gives 1, Find("C") gives -1 and Choices() gives " (one of A B)". Name() casts to
// size_t, so a negative value becomes huge and yields "" like one past the end. Use it at global
// scope, before anything instantiates EnumNames for that enum.
#define SQUAD_ENUM_NAMES(E, ...)                                                       \
  template <>                                                                          \
  struct engine::EnumNames<E> {                                                        \
    static constexpr std::array kNames{__VA_ARGS__};                                   \
    static constexpr int Count() { return static_cast<int>(kNames.size()); }           \
    static int Find(std::string_view name) {                                           \
      for (size_t i = 0; i < kNames.size(); ++i)                                       \
        if (name == kNames[i]) return static_cast<int>(i);                             \
      return -1;                                                                       \
    }                                                                                  \
    static std::string Choices() {                                                     \
      std::string s = " (one of";                                                      \
      for (auto* n : kNames) s += std::string(" ") + n;                                \
      return s + ")";                                                                  \
    }                                                                                  \
    static const char* Name(E value) {                                                 \
      const auto i = static_cast<size_t>(value);                                       \
      return i < kNames.size() ? kNames[i] : "";                                       \
    }                                                                                  \
  }
