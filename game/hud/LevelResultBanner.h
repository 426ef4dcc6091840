#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/events/EventChannel.h"
#include "engine/events/Variable.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {
class Image;
class Object;
}  // namespace engine

namespace game {

// The end of a level, shown simply: a win panel with the stars earned, or a lose panel, a
// moment after the result (so the last shot and fall can be seen). Their buttons raise the
// next-level and restart requests in the authored data. Both hide when a level starts.
class LevelResultBanner : public engine::Component {
 public:
  engine::VoidEventChannel* onLevelWinEvent = nullptr;
  engine::VoidEventChannel* onLevelLoseEvent = nullptr;
  engine::VoidEventChannel* onLevelStartEvent = nullptr;
  engine::Variable<int>* starsEarned = nullptr;
  engine::Handle<engine::Object> winPanel;
  engine::Handle<engine::Object> losePanel;
  std::vector<engine::Handle<engine::Image>> stars;  // first to third
  glm::vec4 starOnColor{1.0f, 0.82f, 0.2f, 1};
  glm::vec4 starOffColor{0.35f, 0.35f, 0.4f, 1};
  float showDelay = 0.8f;  // seconds of game time

  static void Reflect(engine::ClassBuilder<LevelResultBanner>& c);

  void ShowWin();
  void ShowLose();
  void Hide();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnWin() { Invoke("show", showDelay, [this] { ShowWin(); }); }
  void OnLose() { Invoke("show", showDelay, [this] { ShowLose(); }); }
};

}  // namespace game
