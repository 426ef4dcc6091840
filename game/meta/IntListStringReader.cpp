/*
 * Turns delimited text into whole numbers and hands them to output variables. ForEachIntListPiece
 * does the cutting for both readers: ReadString skips pieces that do not parse, while ReadStrict
 * stops at the first one. Read uses the lenient form.
 */
#include "game/meta/IntListStringReader.h"

#include <charconv>

#include "engine/reflect/ClassBuilder.h"

namespace game {

void IntListStringReader::Reflect(engine::ClassBuilder<IntListStringReader>& c) {
  c.Field("separator", &IntListStringReader::separator)
      .Field("outputList", &IntListStringReader::outputList)
      .Field("outputElementList", &IntListStringReader::outputElementList)
      .Field("outputElementListFloat", &IntListStringReader::outputElementListFloat)
      .Method("Read", &IntListStringReader::Read);
}

namespace {

// Calls piece for every non-empty piece; false as soon as piece does.
template <class F>
bool ForEachIntListPiece(std::string_view value, char separator, F piece) {
  size_t start = 0;
  // With '-' as separator, "-3-0-1" gives an empty piece, then 3, 0 and 1. After a trailing
  // separator start equals the size; that last empty piece is passed over and the loop ends.
  while (start <= value.size()) {
    size_t end = value.find(separator, start);
    if (end == std::string_view::npos) end = value.size();
    const std::string_view text = value.substr(start, end - start);
    if (!text.empty() && !piece(text)) return false;
    start = end + 1;
  }
  return true;
}

bool ParseIntListPiece(std::string_view text, int& out) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // from_chars takes a leading minus but not a plus.
  if (first != last && *first == '+') ++first;
  const auto [ptr, ec] = std::from_chars(first, last, out);
  // Refuses trailing characters, as in "3a", and numbers too large for an int.
  return ec == std::errc() && ptr == last;
}

}  // namespace

std::vector<int> IntListStringReader::ReadString(std::string_view value, char separator) {
  std::vector<int> out;
  ForEachIntListPiece(value, separator, [&](std::string_view text) {
    int n = 0;
    if (ParseIntListPiece(text, n)) out.push_back(n);
    return true;
  });
  return out;
}

bool IntListStringReader::ReadStrict(std::string_view value, char separator, std::vector<int>& out) {
  out.clear();
  // Empty text counts as valid and gives an empty list.
  return ForEachIntListPiece(value, separator, [&](std::string_view text) {
    int n = 0;
    if (!ParseIntListPiece(text, n)) return false;
    out.push_back(n);
    return true;
  });
}

void IntListStringReader::Read(const std::string& value) {
  const std::vector<int> list = ReadString(value, separator.empty() ? ',' : separator[0]);
  if (outputList) {
    outputList->Clear();
    for (int n : list) outputList->Add(n);
  }
  // Variables beyond the end of a short list keep their old value.
  for (size_t i = 0; i < outputElementList.size() && i < list.size(); ++i)
    if (outputElementList[i]) outputElementList[i]->SetValue(list[i]);
  for (size_t i = 0; i < outputElementListFloat.size() && i < list.size(); ++i)
    if (outputElementListFloat[i]) outputElementListFloat[i]->SetValue(static_cast<float>(list[i]));
}

}  // namespace game
