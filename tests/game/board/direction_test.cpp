/*
 * Checks the Direction helpers against one hand-written table of the four directions, which the
 * first test walks in full and the turning test walks again for repeated turns. Each row holds
 * literal answers, so a mistake in one helper can't be hidden by a matching mistake in another.
 * Separate tests cover what the table can't: diagonal and zero vectors, large coordinates, and
 * enum values outside the four.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Transform.h"
#include "engine/reflect/EnumNames.h"
#include "game/board/Direction.h"

namespace direction_test {

using game::Direction;
using namespace game::DirectionExtensions;

struct Row {
  Direction d;
  glm::ivec2 step;
  glm::vec3 world;
  float angle;
  Direction next, prev, opposite;
  const char* name;
};

// Rows run clockwise from north. A cell step (x, y) maps to world (x, 0, y), so a step in y is a
// move along world z, and angles grow by 90 per clockwise turn.
const std::vector<Row> kTable = {
    {Direction::N, {0, 1}, {0, 0, 1}, 0, Direction::E, Direction::W, Direction::S, "N"},
    {Direction::E, {1, 0}, {1, 0, 0}, 90, Direction::S, Direction::N, Direction::W, "E"},
    {Direction::S, {0, -1}, {0, 0, -1}, 180, Direction::W, Direction::E, Direction::N, "S"},
    {Direction::W, {-1, 0}, {-1, 0, 0}, 270, Direction::N, Direction::S, Direction::E, "W"},
};

TEST(Direction, EveryOperationFollowsTheTable) {
  for (const Row& r : kTable) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(CoordVector(r.d), r.step);
    EXPECT_EQ(WorldDirection(r.d), r.world);
    EXPECT_FLOAT_EQ(FacingAngle(r.d), r.angle);
    EXPECT_EQ(NextClockwise(r.d), r.next);
    EXPECT_EQ(PrevClockwise(r.d), r.prev);
    EXPECT_EQ(Opposite(r.d), r.opposite);
    EXPECT_EQ(Opposite(r.d, true), r.opposite);
    EXPECT_EQ(Opposite(r.d, false), r.d);
    EXPECT_EQ(ToDirection(r.step), r.d);
    // Tripling the vector and lifting it by 7 must change nothing: neither length nor height takes
    // part in the choice.
    EXPECT_EQ(ToDirection(r.world * 3.0f + glm::vec3(0, 7, 0)), r.d);
    EXPECT_EQ(TowardsDirection({4, -2}, r.d), glm::ivec2(4, -2) + r.step);
    EXPECT_STREQ(engine::EnumNames<Direction>::Name(r.d), r.name);
    EXPECT_EQ(engine::EnumNames<Direction>::Find(r.name), static_cast<int>(r.d));

    // The rotation is the engine's own rotation of (0, angle, 0) and turns forward onto the
    // direction's world vector.
    const glm::quat q = Rotation(r.d);
    const glm::quat e = engine::EulerDegrees({0, r.angle, 0});
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1; the
    // absolute value accepts both.
    EXPECT_NEAR(std::abs(glm::dot(q, e)), 1.0f, 1e-5f);
    const glm::vec3 forward = q * glm::vec3(0, 0, 1);
    EXPECT_NEAR(glm::length(forward - r.world), 0.0f, 1e-5f);
  }
  EXPECT_EQ(ToNorth({1, 1}), glm::ivec2(1, 2));
  EXPECT_EQ(ToEast({1, 1}), glm::ivec2(2, 1));
  EXPECT_EQ(ToSouth({1, 1}), glm::ivec2(1, 0));
  EXPECT_EQ(ToWest({1, 1}), glm::ivec2(0, 1));
}

TEST(Direction, VectorsTurnBackIntoDirectionsWithTiesGoingNorthOrSouth) {
  struct Case {
    glm::ivec2 v;
    Direction expected;
  };
  // The longer axis wins, so (-3, 2) is west. On equal lengths the y axis wins: (2, -2) goes
  // south, and (0, 0) falls to north. INT32_MIN has no positive int counterpart, so lengths can't
  // be compared by a plain int negation.
  for (const Case& c : std::vector<Case>{{{2, -2}, Direction::S},
                                         {{-3, 2}, Direction::W},
                                         {{0, 0}, Direction::N},
                                         {{2, 2}, Direction::N},
                                         {{-2, 2}, Direction::N},
                                         {{5, -1}, Direction::E},
                                         {{INT32_MIN, 0}, Direction::W},
                                         {{0, INT32_MIN}, Direction::S}}) {
    SCOPED_TRACE(testing::Message() << c.v.x << "," << c.v.y);
    EXPECT_EQ(ToDirection(c.v), c.expected);
  }
  EXPECT_EQ(ToDirection(glm::vec3(1, 5, -1)), Direction::S);
  EXPECT_EQ(ToDirection(glm::vec3(0, -9, 0)), Direction::N);
  EXPECT_EQ(ToDirection(glm::vec3(-0.2f, 0, 0.1f)), Direction::W);
}

TEST(Direction, TurnsComposeAndDistancesAreManhattan) {
  for (const Row& r : kTable) {
    Direction d = r.d;
    for (int i = 0; i < 4; ++i) d = NextClockwise(d);
    EXPECT_EQ(d, r.d);
    EXPECT_EQ(PrevClockwise(NextClockwise(r.d)), r.d);
    EXPECT_EQ(Opposite(Opposite(r.d)), r.d);
  }
  EXPECT_EQ(CellDistance({1, 2}, {4, -1}), 6);
  EXPECT_EQ(CellDistance({-3, -3}, {-3, -3}), 0);
  // The distance of 2,000,000,000 still fits in a 32-bit int, whose largest value is
  // 2,147,483,647.
  EXPECT_EQ(CellDistance({-1000000000, 0}, {1000000000, 0}), 2000000000);
}

TEST(Direction, ValuesOutsideTheFourCountAsWest) {
  const auto bad = static_cast<Direction>(7);
  EXPECT_EQ(CoordVector(bad), glm::ivec2(-1, 0));
  EXPECT_EQ(WorldDirection(bad), glm::vec3(-1, 0, 0));
  EXPECT_FLOAT_EQ(FacingAngle(bad), 270.0f);
  // The turns start from west too: clockwise gives north and counterclockwise gives south.
  EXPECT_EQ(NextClockwise(bad), Direction::N);
  EXPECT_EQ(PrevClockwise(bad), Direction::S);
  EXPECT_EQ(Opposite(bad), Direction::E);
  EXPECT_STREQ(engine::EnumNames<Direction>::Name(bad), "");
}

}  // namespace direction_test
