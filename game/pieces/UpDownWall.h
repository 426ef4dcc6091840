#pragma once
#include "engine/core/Handle.h"
#include "engine/reflect/ResponseList.h"
#include "framework/events/VL_ValueReference.h"
#include "game/pieces/ActiveObstaclePiece.h"

namespace engine {
class Object;
}

namespace game {

// A wall that sinks into the board and rises again, one change per obstacle turn. While it is
// down (and while it rises) bullets and flyers pass it; up and while sinking its sides count.
class UpDownWall : public ActiveObstaclePiece {
 public:
  bool startUp = true;
  engine::Handle<engine::Object> wall;            // the moving block
  Vorlund::VL_FloatReference moveDuration{0.5f};  // seconds to rise or sink
  float depth = 1.5f;                             // world units below the up position when down
  engine::ResponseList<> onMove;                  // a move starts

  static void Reflect(engine::ClassBuilder<UpDownWall>& c);

  bool IsUp() const { return isUp_; }
  // Down, flyers pass over it.
  FlyerMeeting MeetFlyer(Direction&) override { return isUp_ ? FlyerMeeting::Blocked : FlyerMeeting::Passed; }
  bool BoardGlyph(char out[2]) const override {
    out[0] = isUp_ ? 'U' : 'u';
    out[1] = ' ';
    return true;
  }
  // Puts the block where startUp says and lets bullets pass when it starts down; also what the
  // authoring tools call after an edit.
  void ApplyStartPlacement();

  engine::Routine Behaviour() override;

 protected:
  void CopyRunningState(const engine::Component& original, const engine::CloneContext& context) override;
  void Start() override { ApplyStartPlacement(); }

 private:
  engine::Routine Move();

  bool isUp_ = true;
};

}  // namespace game
