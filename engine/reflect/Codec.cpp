/*
 * Implements the codec helpers that need no template: JSON type names for error messages, and the
 * hex colour parser.
 */
#include "engine/reflect/Codec.h"

namespace engine {

const char* JsonTypeName(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "boolean";
    // The library stores signed and unsigned integers as separate types; authors see one name for
    // both.
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "integer";
    case Json::value_t::number_float:
      return "number";
    case Json::value_t::string:
      return "string";
    case Json::value_t::array:
      return "array";
    case Json::value_t::object:
      return "object";
    default:
      return "value";
  }
}

bool ParseHexColour(std::string_view text, uint32_t& rgba) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  uint32_t bits = 0;
  for (char ch : text.substr(1)) {
    int digit = -1;
    if (ch >= '0' && ch <= '9') digit = ch - '0';
    else if (ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
    else if (ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
    if (digit < 0) return false;
    // Each digit fills the low four bits and moves the earlier ones up.
    bits = (bits << 4) | static_cast<uint32_t>(digit);
  }
  // Six digits get an opaque alpha: "#FF8000" becomes 0xFF8000FF.
  rgba = text.size() == 9 ? bits : (bits << 8) | 0xFF;
  return true;
}

}  // namespace engine
