#pragma once
#include "engine/core/Component.h"
#include "engine/events/Variable.h"
#include "engine/reflect/ResponseList.h"

namespace game {

// Hands the value of a shared bool to its responses when created (to show or hide by a flag).
class AwakeBoolEvent : public engine::Component {
 public:
  engine::Variable<bool>* variable = nullptr;
  engine::ResponseList<bool> onAwake;

 protected:
  void Awake() override { onAwake.Invoke(variable ? variable->Value() : false); }
};

}  // namespace game
