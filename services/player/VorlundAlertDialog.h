#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/events/EventChannel.h"
#include "engine/events/Variable.h"
#include "engine/reflect/ReflectFwd.h"

namespace services {

// What the idle-user and no-internet alerts share: the channels that show and hide their
// panel, whether an alert panel is open (one variable for both, so they never stack) and a
// debug trace.
class VorlundAlertDialog : public engine::Component {
 public:
  engine::VoidEventChannel* ShowPopUp = nullptr;
  engine::VoidEventChannel* HidePopUp = nullptr;
  engine::Variable<bool>* IsAlertDialogOpen = nullptr;
  engine::Variable<bool>* IsDebugMessagesOn = nullptr;
  engine::Variable<std::string>* Message = nullptr;

  static void Reflect(engine::ClassBuilder<VorlundAlertDialog>& c);

  virtual void OpenAlertDialog();
  virtual void CloseAlertDialog();
  bool IsAlertOpened() const { return IsAlertDialogOpen && IsAlertDialogOpen->Value(); }
  // Writes Message to the log while debug messages are on.
  void MessageToPrint();

 protected:
  void SetOpen(bool open) {
    if (IsAlertDialogOpen) IsAlertDialogOpen->SetValue(open);
  }
  void Say(const std::string& text) {
    if (Message) Message->SetValue(text);
  }
};

}  // namespace services
