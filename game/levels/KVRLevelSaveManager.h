#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
template <class T>
class ClassBuilder;
}

namespace game {

class AIArmy;
class CollectibleManager;
class ObstacleManager;

// Remembers, across attempts and runs, which enemy soldiers and boxes have given their drop and
// which keys were picked up, so that a level replayed cannot give them twice. The record is one
// string per level under "LevelSaves_" + the name of this component's object, which must be
// unique to the level: one character per soldier of each enemy army and "-" after each army,
// one per saveable obstacle, "-", one per collectible.
class KVRLevelSaveManager : public engine::Component {
 public:
  static constexpr const char* key = "LevelSaves_";

  std::vector<engine::Handle<AIArmy>> enemyArmies;
  engine::Handle<ObstacleManager> obstacleManager;
  engine::Handle<CollectibleManager> collectibleManager;

  static void Reflect(engine::ClassBuilder<KVRLevelSaveManager>& c);

  std::string StoreKey() const;
  // The record of the level as it stands now.
  std::string BuildSaveString() const;
  // Hands every piece its character of record, as far as the record goes.
  void ApplySaveString(const std::string& record);

  void Save();
  void Load();

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  // A level unloaded before it started must not overwrite its record with fresh defaults.
  bool loaded_ = false;
};

}  // namespace game
