/*
 * Converts the four board directions to and from grid steps, world vectors, angles, letters and
 * arrows. Grid y corresponds to world z, so N is +y on the board and +z in the world. The switches
 * treat W as their default case, so an out-of-range value behaves as W there. The text parsers
 * instead report bad input through an empty optional or false.
 */
#include "game/board/Direction.h"

#include <cmath>
#include <cstdlib>

namespace game::DirectionExtensions {

glm::ivec2 CoordVector(Direction d) {
  switch (d) {
    case Direction::N: return {0, 1};
    case Direction::E: return {1, 0};
    case Direction::S: return {0, -1};
    default: return {-1, 0};
  }
}

glm::vec3 WorldDirection(Direction d) {
  switch (d) {
    case Direction::N: return {0, 0, 1};
    case Direction::E: return {1, 0, 0};
    case Direction::S: return {0, 0, -1};
    default: return {-1, 0, 0};
  }
}

Direction NextClockwise(Direction d) {
  switch (d) {
    case Direction::N: return Direction::E;
    case Direction::E: return Direction::S;
    case Direction::S: return Direction::W;
    default: return Direction::N;
  }
}

Direction PrevClockwise(Direction d) {
  switch (d) {
    case Direction::N: return Direction::W;
    case Direction::E: return Direction::N;
    case Direction::S: return Direction::E;
    default: return Direction::S;
  }
}

Direction Opposite(Direction d) {
  switch (d) {
    case Direction::N: return Direction::S;
    case Direction::E: return Direction::W;
    case Direction::S: return Direction::N;
    default: return Direction::E;
  }
}

Direction Opposite(Direction d, bool reverse) { return reverse ? Opposite(d) : d; }

float FacingAngle(Direction d) {
  switch (d) {
    case Direction::N: return 0.0f;
    case Direction::E: return 90.0f;
    case Direction::S: return 180.0f;
    default: return 270.0f;
  }
}

// A positive turn about +Y takes +z towards +x, so 90 degrees turns N into E and the result agrees
// with WorldDirection.
glm::quat Rotation(Direction d) {
  return glm::angleAxis(glm::radians(FacingAngle(d)), glm::vec3(0, 1, 0));
}

// The longer axis decides and a tie goes to y: (3, -3) gives S, (-4, 3) gives W, and the zero
// vector gives N.
Direction ToDirection(glm::ivec2 v) {
  // Compared as 64-bit so that abs of the smallest int cannot overflow.
  const int64_t ax = std::llabs(v.x), ay = std::llabs(v.y);
  if (ax > ay) return v.x < 0 ? Direction::W : Direction::E;
  return v.y < 0 ? Direction::S : Direction::N;
}

// Height is ignored, so a vector pointing straight up or down gives N.
Direction ToDirection(const glm::vec3& v) {
  if (std::abs(v.x) > std::abs(v.z)) return v.x < 0 ? Direction::W : Direction::E;
  return v.z < 0 ? Direction::S : Direction::N;
}

glm::ivec2 ToNorth(glm::ivec2 c) { return {c.x, c.y + 1}; }
glm::ivec2 ToEast(glm::ivec2 c) { return {c.x + 1, c.y}; }
glm::ivec2 ToSouth(glm::ivec2 c) { return {c.x, c.y - 1}; }
glm::ivec2 ToWest(glm::ivec2 c) { return {c.x - 1, c.y}; }

glm::ivec2 TowardsDirection(glm::ivec2 coords, Direction d) { return coords + CoordVector(d); }

// Counts steps along the axes, not diagonals: (1, 2) to (4, -2) is 3 + 4 = 7. The differences are
// taken in 64 bits, but the sum must fit an int.
int CellDistance(glm::ivec2 a, glm::ivec2 b) {
  const int64_t dx = static_cast<int64_t>(a.x) - b.x, dy = static_cast<int64_t>(a.y) - b.y;
  return static_cast<int>(std::llabs(dx) + std::llabs(dy));
}

char Letter(Direction d) {
  static constexpr char letters[] = {'N', 'E', 'S', 'W'};
  const auto i = static_cast<int>(d);
  // The check guards the array index; the fallback matches the switches' default.
  return i >= 0 && i < 4 ? letters[i] : 'W';
}

std::optional<Direction> FromLetter(char letter) {
  switch (letter) {
    case 'N': return Direction::N;
    case 'E': return Direction::E;
    case 'S': return Direction::S;
    case 'W': return Direction::W;
    default: return std::nullopt;
  }
}

char Arrow(Direction d) {
  static constexpr char arrows[] = {'^', '>', 'v', '<'};
  const auto i = static_cast<int>(d);
  return i >= 0 && i < 4 ? arrows[i] : '?';
}

std::optional<Direction> FromArrow(char arrow) {
  switch (arrow) {
    case '^': return Direction::N;
    case '>': return Direction::E;
    case 'v': return Direction::S;
    case '<': return Direction::W;
    default: return std::nullopt;
  }
}

// All or nothing: one bad item empties out. " N, E" gives N and E, while empty text, "N,,E", a
// trailing comma or a lower-case letter fails.
bool ParseList(std::string_view text, std::vector<Direction>& out) {
  out.clear();
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    std::string_view one = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    while (!one.empty() && blank(one.front())) one.remove_prefix(1);
    while (!one.empty() && blank(one.back())) one.remove_suffix(1);
    const std::optional<Direction> d = one.size() == 1 ? FromLetter(one[0]) : std::nullopt;
    if (!d) {
      out.clear();
      return false;
    }
    out.push_back(*d);
    if (comma == std::string_view::npos) return true;
    // After a trailing comma start equals the text's size, which substr accepts; the empty item is
    // then rejected.
    start = comma + 1;
  }
}

// ParseList reads this form back, except for an empty list, whose empty text it rejects.
std::string ListText(const std::vector<Direction>& list) {
  std::string text;
  for (Direction d : list) {
    if (!text.empty()) text += ',';
    text += Letter(d);
  }
  return text;
}

}  // namespace game::DirectionExtensions
