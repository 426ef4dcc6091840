#pragma once
#include "engine/core/Component.h"

namespace engine {
template <class T>
class ClassBuilder;
}

namespace Vorlund {

// Moves its object up and down from the height it started at:
// local height = start + curve(ping-pong of game time * speed between 0 and 1) * magnitude.
// The curve is smoothstep (there are no authored curves); with randomReverse the movement is
// reversed, at random, when the component is created.
class PingPongMover : public engine::Component {
 public:
  float speed = 1;
  float magnitude = 0.5f;
  bool randomReverse = false;

  static void Reflect(engine::ClassBuilder<PingPongMover>& c);

  // The offset at game time t, in units of magnitude.
  static float Offset(double t, float speed, bool reversed);
  bool Reversed() const { return reversed_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  float startHeight_ = 0;
  bool reversed_ = false;
};

}  // namespace Vorlund
