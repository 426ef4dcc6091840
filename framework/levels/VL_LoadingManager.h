#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/Instancers.h"

namespace engine {
template <class T>
class ClassBuilder;
}

namespace Vorlund {

// Sits in the start-up scene and switches to the main scene once every start-up process
// reports ready (each flips its own bool variable instancer to true).
class VL_LoadingManager : public engine::Component {
 public:
  std::string sceneToLoad = "Main";
  std::vector<engine::Handle<engine::VariableInstancer<bool>>> processesToWait;

  // Every process reads true; an empty list counts as ready. Unset or destroyed entries count
  // as ready, so a missing process cannot hold the game at start-up forever.
  bool AllProcessesReady() const;
  // Switches to sceneToLoad at the end of the frame; asks once.
  void LoadMainScene();

  static void Reflect(engine::ClassBuilder<VL_LoadingManager>& c);

 protected:
  void Start() override;
  void Update() override;

 private:
  bool requested_ = false;
};

}  // namespace Vorlund
