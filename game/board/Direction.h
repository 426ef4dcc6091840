#pragma once
#include <optional>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/EnumNames.h"

namespace game {

// The four ways a piece faces, moves and shoots, in clockwise order. Board x grows to the east
// and y to the north; in the world (Y up) board x runs along +X and board y along +Z.
enum class Direction : int32_t { N = 0, E = 1, S = 2, W = 3 };

// Pure helpers on directions and board coordinates. A value outside N..S counts as W.
namespace DirectionExtensions {

glm::ivec2 CoordVector(Direction d);
// Unit vector in the world's horizontal plane.
glm::vec3 WorldDirection(Direction d);
Direction NextClockwise(Direction d);
Direction PrevClockwise(Direction d);
Direction Opposite(Direction d);
// Opposite(d) when reverse is set, else d.
Direction Opposite(Direction d, bool reverse);
// Degrees about the vertical axis: 0, 90, 180 or 270.
float FacingAngle(Direction d);
// The rotation about world Y by FacingAngle(d): it turns +Z onto WorldDirection(d).
glm::quat Rotation(Direction d);
// The direction of a board vector; ties and the zero vector give N or S.
Direction ToDirection(glm::ivec2 v);
// The direction of a world vector read in its horizontal plane (y ignored); ties give N or S.
Direction ToDirection(const glm::vec3& v);

glm::ivec2 ToNorth(glm::ivec2 coords);
glm::ivec2 ToEast(glm::ivec2 coords);
glm::ivec2 ToSouth(glm::ivec2 coords);
glm::ivec2 ToWest(glm::ivec2 coords);
glm::ivec2 TowardsDirection(glm::ivec2 coords, Direction d);
// Manhattan distance in cells.
int CellDistance(glm::ivec2 coords, glm::ivec2 otherCoords);

// 'N', 'E', 'S' or 'W'.
char Letter(Direction d);
// The direction of one of those letters; nothing for any other character. The one reader of
// direction letters (swipe lists, level files, replays).
std::optional<Direction> FromLetter(char letter);
// The arrow of a direction on a board drawn as text: '^', '>', 'v' or '<' (north up).
char Arrow(Direction d);
// The direction of one of those arrows; nothing for any other character.
std::optional<Direction> FromArrow(char arrow);
// A list such as "N,E,S" (spaces allowed around entries); false, with out empty, on anything else.
bool ParseList(std::string_view text, std::vector<Direction>& out);
std::string ListText(const std::vector<Direction>& list);

}  // namespace DirectionExtensions
}  // namespace game

SQUAD_ENUM_NAMES(game::Direction, "N", "E", "S", "W");
