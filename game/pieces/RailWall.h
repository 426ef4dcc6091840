#pragma once
#include <cstdint>  // before Routine.h, which uses the fixed-width types
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Handle.h"
#include "engine/routines/Routine.h"
#include "framework/events/VL_ValueReference.h"
#include "game/board/BulletHandlerPiece.h"

namespace engine {
class Object;
class ParticleSystem;
class Template;
}  // namespace engine

namespace game {

class DefaultShooting;

// A wall on a rail of L steps from its start cell. A bullet striking the block along its push
// axis sends it sliding to the end of the rail it was pushed towards (or back to the start);
// a push against the motion reverses it. Whatever killable piece stands on a cell the block
// enters is crushed, and a bullet in that cell is stopped and counts as a blocked hit. The
// block keeps InteractingWithBullet set while it slides, so the shooter waits for it.
class RailWall : public BulletHandlerPiece {
 public:
  engine::Handle<engine::Object> wall;    // the sliding block; its forward axis is the push axis
  engine::Handle<engine::Object> wheels;  // spun while moving
  float wheelsRotationSpeed = 2;          // degrees per second of wheel spin
  std::vector<engine::Handle<engine::ParticleSystem>> dustFx;  // played when the block stops at a rail end
  engine::Template* straightRailPrefab = nullptr;
  engine::Template* leftRailPrefab = nullptr;
  engine::Template* rightRailPrefab = nullptr;
  Vorlund::VL_FloatReference unitTravelTime{0.8f};  // seconds to cross one cell
  std::vector<Direction> path;                      // the rail, step by step from the start cell
  // Switches that push the block from the authoring tools (+1 and -1); cleared when used.
  bool MOVE_FORWARD = false;
  bool MOVE_BACKWARD = false;

  static void Reflect(engine::ClassBuilder<RailWall>& c);

  bool TakesPath() const override { return true; }
  void ApplyLevelOptions(const LevelOptions& options) override { path = options.path; }
  bool BoardGlyph(char out[2]) const override {
    out[0] = 'R';
    out[1] = ' ';
    return true;
  }

  // +1 moving along the path, -1 back, 0 never pushed.
  int32_t Forward() const { return forward_; }
  // The rail position, 0 ... L.
  int32_t CurrentStep() const { return currentStep_; }
  // At the end the block is moving (or was last pushed) towards.
  bool IsEnd() const;
  const std::vector<engine::Handle<engine::Object>>& Rails() const { return rails; }

  // Pushes along the block's forward axis start or reverse the slide; hits across it do
  // nothing. The mode is not looked at.
  void OnBulletInteraction(Direction d, BulletHandleMode mode) override;
  // Crushes a killable occupant of cell and stops every bullet in it (a blocked hit here).
  void KillOnCell(game::Cell* cell, Direction d);
  // Lays the rail pieces for path as children of this piece.
  void GenerateRail();

 protected:
  void CopyRunningState(const engine::Component& original, const engine::CloneContext& context) override;
  void Start() override;
  void Update() override;
  // A block switched off mid-slide stops where it is, so no shooter waits for it.
  void OnDisable() override;

 private:
  // The way the block goes over one step of the rail.
  struct Segment {
    glm::vec3 from{0}, to{0};
    bool curved = false;  // a quarter arc round pivot, turning from startRotation to endRotation
    glm::vec3 pivot{0};
    glm::quat startRotation{1, 0, 0, 0}, endRotation{1, 0, 0, 0};
    bool fromRailEnd = false, toRailEnd = false;  // half cells, crossed at twice the pace
    // Its pace, per second, for the pace of a whole straight cell.
    float Pace(float cellPace) const;
  };
  // Step s of the path, for the cell centred at centreOfCell.
  Segment SegmentAt(int32_t s, const glm::vec3& centreOfCell, float halfCell) const;

  void Push(int32_t direction);
  // The slide: step after step until the block reaches the end it is pushed towards.
  engine::Routine BulletInteractionBehavior();
  // Moving on to step s enters the next cell of the rail (the previous one going back),
  // crushing what stands there.
  void EnterNextCell(int32_t s, glm::ivec2& coords);
  // Moves the block over segment; t runs from 0 to 1 (1 to 0 going back) at pace per second.
  engine::Routine Slide(const Segment& segment, float& t, float pace);
  void PlayDust();

  std::vector<engine::Handle<engine::Object>> rails;
  std::vector<engine::Handle<DefaultShooting>> shootingBehaviors_;
  int32_t forward_ = 0;
  int32_t currentStep_ = 0;
};

}  // namespace game
