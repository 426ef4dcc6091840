#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/meta/UIWindow.h"

namespace game {

// Opens the marked windows of its list one after the other, each once the previous one closed
// and delay seconds (game time) later, so pop-ups due at the same moment never overlap.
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
  void Forget();

  engine::Handle<UIWindow> current_;
  int currentIndex_ = -1;
  int closeListener_ = 0;  // the queue's handler on the current window's OnCloseEvent
};

}  // namespace game
