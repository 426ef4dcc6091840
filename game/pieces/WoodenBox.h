#pragma once
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/events/Action.h"
#include "game/board/BulletHandlerPiece.h"
#include "game/board/IKillablePiece.h"
#include "game/levels/ISavable.h"

namespace engine {
class Object;
}
namespace Vorlund {
class VL_PoolObject;
}

namespace game {

// A box that breaks when a side that takes hits is struck (or when something kills it: a
// flyer, a rail wall, a belt). The first break runs its actions with the box's position, for
// example the drop spawner; the level save remembers that the drop was given.
class WoodenBox : public BulletHandlerPiece, public IKillablePiece, public ISavable {
 public:
  std::vector<engine::PointAction*> onDestroyActions;  // run with the box's position on a break
  Vorlund::VL_PoolObject* breakPool = nullptr;          // the break effect
  engine::Handle<engine::Object> geometry;              // the box's look

  static void Reflect(engine::ClassBuilder<WoodenBox>& c);

  bool IsAlive() const override { return !destroyed_; }
  bool Destroyed() const { return destroyed_; }
  bool CanDrop() const { return canDrop_; }
  void SetCanDrop(bool value) { canDrop_ = value; }

  // TakeHit breaks the box; every other mode leaves it whole.
  void OnBulletInteraction(Direction d, BulletHandleMode mode) override;
  void Kill(Direction d) override;
  FlyerMeeting MeetFlyer(Direction&) override { return FlyerMeeting::Struck; }
  bool BoardGlyph(char out[2]) const override;
  // Frees the cell, gives the drop once, hides the box and shows the break effect.
  void DestroyBox();

  // CanDrop as "1" or "0".
  std::string GetSaveString() const override;
  void LoadSaveString(const std::string& s) override;

 protected:
  void CopyRunningState(const engine::Component& original, const engine::CloneContext& context) override;

 private:
  bool destroyed_ = false;
  bool canDrop_ = true;
};

}  // namespace game
