#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/Variable.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {
class Text;
}
namespace Vorlund {
class VL_LevelsSettings;
}

namespace game {

// The moves used in the level against the most that still earn three stars ("Moves 2 / 3"),
// the target read from the current level's turn loop in the level list.
class MovesLabel : public engine::Component {
 public:
  engine::Variable<int>* playerMoves = nullptr;
  engine::Variable<int>* levelIndex = nullptr;
  Vorlund::VL_LevelsSettings* levelsSettings = nullptr;
  engine::Handle<engine::Text> label;
  std::string prefix = "Moves ";

  static void Reflect(engine::ClassBuilder<MovesLabel>& c);

  void Refresh();
  // The text now; without a target only the moves.
  std::string Describe() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnChanged(const int&) { Refresh(); }
  engine::EventChannel<int>* movesChanged_ = nullptr;
  engine::EventChannel<int>* levelChanged_ = nullptr;
};

}  // namespace game
