#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {
class TargetGroup;
}

namespace game {

class Chessboard;

// Frames the board for the camera rig: four corner markers around every cell (and the origin)
// join the target group when the level starts.
class CameraTargetsSetter : public engine::Component {
 public:
  engine::Handle<game::Chessboard> chessboard;
  engine::Handle<engine::TargetGroup> ctg;  // the camera rig's target group
  float radius = 1.5f;                     // kept in view around each corner

  static void Reflect(engine::ClassBuilder<CameraTargetsSetter>& c);

 protected:
  void Start() override;
};

}  // namespace game
