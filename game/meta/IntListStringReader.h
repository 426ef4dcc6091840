#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/events/Variable.h"
#include "engine/reflect/ReflectFwd.h"

namespace game {

// Lists of whole numbers kept as text, such as "-3-0-1": cut at every separator, the pieces
// that are decimal integers taken in order, anything else skipped.
class IntListStringReader : public engine::Component {
 public:
  std::string separator = ",";  // only its first character counts
  engine::ValueList<int>* outputList = nullptr;
  std::vector<engine::Variable<int>*> outputElementList;      // the first elements, in order
  std::vector<engine::Variable<float>*> outputElementListFloat;

  static void Reflect(engine::ClassBuilder<IntListStringReader>& c);

  static std::vector<int> ReadString(std::string_view value, char separator);
  // The same reading, but nothing when a non-empty piece is no integer (for stored lists,
  // where such a piece means the text was damaged).
  static bool ReadStrict(std::string_view value, char separator, std::vector<int>& out);

  // Parses value and writes the list and its first elements to the outputs that are set.
  void Read(const std::string& value);
};

}  // namespace game
