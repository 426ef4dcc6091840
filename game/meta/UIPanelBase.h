#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/meta/OpenPanelData.h"

namespace engine {
class Button;
class Object;
}  // namespace engine

namespace game {

// A pop-up opened by a request on its openPanel channel: the background and the panel pop in,
// the requester hears OnOpen when the panel is in and OnClose once it has closed again.
// Subclasses check that the data is their own kind, fill their content, then call Open.
class UIPanelBase : public engine::Component {
 public:
  engine::Handle<engine::Object> background;  // its button closes the panel when allowed
  engine::Handle<engine::Object> panel;
  engine::Handle<engine::Button> closeButton;
  bool clickBackgroundClose = false;
  OpenPanelDataEvent* openPanel = nullptr;
  float popSeconds = 0.2f;  // real time of each pop in and out

  static void Reflect(engine::ClassBuilder<UIPanelBase>& c);

  virtual void Open(const OpenPanelData& data);
  virtual void Close();
  virtual void OnClose();

  bool IsShown() const { return shown_; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Pop(engine::Object* object, bool in, std::function<void()> done);

  std::function<void()> onClose_;
  int closeListener_ = 0;
  bool shown_ = false;
  bool registered_ = false;
};

}  // namespace game
