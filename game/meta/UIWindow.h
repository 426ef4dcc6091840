#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/reflect/ResponseList.h"

namespace engine {
class World;
}

namespace game {

// A meta screen that can be marked as due (HasToOpen) and opened by a window queue. Subclasses
// show and hide themselves in OnOpen and OnClose.
class UIWindow : public engine::Component {
 public:
  engine::ResponseList<> OnOpenEvent;
  engine::ResponseList<> OnCloseEvent;

  static void Reflect(engine::ClassBuilder<UIWindow>& c);

  virtual bool HasToOpen() const { return hasToOpen_; }
  virtual void SetHasToOpen(bool value) { hasToOpen_ = value; }
  bool IsOpen() const { return isOpen_; }
  // Whether it stands on screen: open, or still animating out after its close.
  virtual bool IsShowing() const { return isOpen_; }

  void Open();
  void Close();

 protected:
  virtual void OnOpen() {}
  virtual void OnClose() {}

 private:
  bool hasToOpen_ = false;
  bool isOpen_ = false;
};

// Whether a pop-up other than `except` stands on screen in the world's scenes: a panel shown or a
// window showing. Pop-ups due at the same moment wait for it and open one after the other.
bool PopUpStanding(engine::World& world, const engine::Component* except = nullptr);

}  // namespace game
