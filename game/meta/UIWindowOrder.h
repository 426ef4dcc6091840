#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/routines/Routine.h"
#include "game/meta/UIWindow.h"

namespace game {

// Opens the marked windows of its list one after the other, each once the previous one closed
// and delay seconds (game time) later, so pop-ups due at the same moment never overlap. A window
// whose turn comes while another pop-up stands (a panel, another queue's window) waits for it to
// close, then for the delay once more.
class UIWindowOrder : public engine::Component {
 public:
  float delay = 0;  // seconds before each window, also before each one skipped
  std::vector<engine::Handle<UIWindow>> orderedWindows;

  static void Reflect(engine::ClassBuilder<UIWindowOrder>& c);

  void StartWindowSequence();
  void OpenNext();
  // Closes the open window without going on to the next one.
  void Stop();

  UIWindow* Current() const { return current_.Get(); }
  int CurrentIndex() const { return currentIndex_; }

 protected:
  void OnDisable() override;

 private:
  void Next();
  void OpenWindow(UIWindow& window);
  engine::Routine OpenWhenFree(engine::Handle<UIWindow> window);
  void Forget();

  engine::Handle<UIWindow> current_;
  int currentIndex_ = -1;
  int closeListener_ = 0;  // the queue's handler on the current window's OnCloseEvent
  engine::RoutineHandle waiting_;  // a due window waiting for another pop-up to close
};

}  // namespace game
