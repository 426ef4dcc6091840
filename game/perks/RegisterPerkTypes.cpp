/*
 * Enters the perk assets and the perk components in the type registry, each with its direct base
 * and a name equal to its class name. The two asset bases come ahead of the perks that derive from
 * them.
 */
#include "engine/reflect/ClassBuilder.h"
#include "game/GameTypes.h"
#include "game/perks/Perk.h"
#include "game/perks/PerkButton.h"
#include "game/perks/PerkTutorial.h"
#include "game/perks/PerkTargetPointerReader.h"
#include "game/perks/Perks.h"

namespace game {

void RegisterPerkTypes(engine::TypeRegistry& registry) {
  using engine::RegisterClass;
  // Perks are assets, while the missile, button and tutorial further down are components.
  RegisterClass<Perk, engine::Asset>(registry, "Perk");
  RegisterClass<TargetedPerk, Perk>(registry, "TargetedPerk");
  RegisterClass<ForceShieldPerk, Perk>(registry, "ForceShieldPerk");
  RegisterClass<FreezingRayPerk, TargetedPerk>(registry, "FreezingRayPerk");
  RegisterClass<MissileStrikePerk, TargetedPerk>(registry, "MissileStrikePerk");
  RegisterClass<MissileStrikeMissile, engine::Component>(registry, "MissileStrikeMissile");
  RegisterClass<PerkButton, engine::Component>(registry, "PerkButton");
  RegisterClass<PerkTutorial, engine::Component>(registry, "PerkTutorial");
}

}  // namespace game
