#pragma once
#include "engine/reflect/ResponseList.h"

namespace Vorlund {

// An authored list of calls, each naming an operation of its target and its stored arguments:
//   "onSomething": {"actions": [{"target": "/Door", "call": "SetActive", "args": [false]}]}
// The engine's response lists already bind operations by name with typed arguments when they
// are loaded (unknown operations and wrong argument counts are load errors), so the list is a
// thin record over one.
struct VL_CallbackList {
  engine::ResponseList<> actions;

  void Invoke() const { actions.Invoke(); }
  size_t Count() const { return actions.Count(); }

  template <class B>
  static void Reflect(B& b) {
    b.Field("actions", &VL_CallbackList::actions);
  }
};

}  // namespace Vorlund
