#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Object;
}

namespace game {

class SoldierPiece;

// Turns a tap on one of its pointer markers into the target of a targeted perk: when a finger
// lifts off a pointer (not over the interface), onTap hears that pointer and its soldier, once.
class PerkTargetPointerReader : public engine::Component {
 public:
  std::function<void(engine::Object& pointer, SoldierPiece& soldier)> onTap;
  int mask = -1;

  const std::vector<engine::Handle<engine::Object>>& Pointers() const { return pointers_; }
  bool Selected() const { return selected_; }
  void Add(engine::Object& pointer, SoldierPiece& soldier);
  void Init();
  // The pointer under a screen point, as the tap would find it; -1 for none.
  int PointerAt(glm::vec2 screen) const;

 protected:
  void Update() override;

 private:
  std::vector<engine::Handle<engine::Object>> pointers_;
  std::vector<engine::Handle<SoldierPiece>> soldiers_;
  bool selected_ = false;
};

}  // namespace game
