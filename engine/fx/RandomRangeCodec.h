/*
 * Reads a RandomRange from JSON and copies it for clones.
 */
#pragma once
// Authored random ranges: a number for a constant, or [min, max].
#include "engine/fx/ParticleSystem.h"
#include "engine/reflect/Codec.h"

namespace engine {

template <>
struct Codec<RandomRange> {
  static void Load(RandomRange& v, const Json& j, LoadContext& c) {
    if (j.is_number()) {
      v = RandomRange(j.get<float>());
      return;
    }
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
      const float a = j[0].get<float>(), b = j[1].get<float>();
      // The bounds are sorted even after the error is reported, so [5, 2] is stored as 2 to 5 and
      // min never exceeds max.
      if (a > b) c.Error("a range [min, max] needs min <= max");
      v = RandomRange(std::min(a, b), std::max(a, b));
      return;
    }
    // Nothing is assigned here, so v keeps the value it came in with.
    c.Error(std::string("expected a number or [min, max], found ") + JsonTypeName(j));
  }
  static void Copy(RandomRange& d, const RandomRange& s, CloneContext&) { d = s; }
};

}  // namespace engine
