/*
 * Turns the state of a level's pieces into one string in the world's key-value store and hands it
 * back at the next start. BuildSaveString and ApplySaveString must walk armies, obstacles and
 * collectibles in the same order and skip the same pieces, because a character is matched to its
 * piece by position alone. Start loads, OnDisable saves.
 */
#include "game/levels/KVRLevelSaveManager.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/store/KeyValueStore.h"
#include "game/board/BulletHandlerPiece.h"
#include "game/board/CollectiblePiece.h"
#include "game/levels/ISavable.h"
#include "game/pieces/SoldierPiece.h"
#include "game/turns/AIArmy.h"
#include "game/turns/CollectibleManager.h"
#include "game/turns/ObstacleManager.h"

namespace game {

void KVRLevelSaveManager::Reflect(engine::ClassBuilder<KVRLevelSaveManager>& c) {
  c.Field("enemyArmies", &KVRLevelSaveManager::enemyArmies)
      .Field("obstacleManager", &KVRLevelSaveManager::obstacleManager)
      .Field("collectibleManager", &KVRLevelSaveManager::collectibleManager)
      .Method("Save", &KVRLevelSaveManager::Save)
      .Method("Load", &KVRLevelSaveManager::Load);
}

// The object's name is part of the key, so renaming the object leaves its earlier record unread.
std::string KVRLevelSaveManager::StoreKey() const { return std::string(key) + GetObject().Name(); }

std::string KVRLevelSaveManager::BuildSaveString() const {
  std::string record;
  for (auto& handle : enemyArmies) {
    if (const AIArmy* army = handle.Get())
      for (auto& soldier : army->pieces)
        if (soldier) record += soldier->GetSaveString();
    // Written even when the army's handle is empty, so the number of separators matches the number
    // of entries in enemyArmies.
    record += '-';
  }
  if (const ObstacleManager* obstacles = obstacleManager.Get())
    for (auto& piece : obstacles->pieces)
      if (auto* savable = dynamic_cast<const ISavable*>(piece.Get())) record += savable->GetSaveString();
  record += '-';
  if (const CollectibleManager* collectibles = collectibleManager.Get())
    for (auto& piece : collectibles->pieces)
      if (piece) record += piece->GetSaveString();
  return record;
}

void KVRLevelSaveManager::ApplySaveString(const std::string& record) {
  const size_t length = record.size();
  // p is the next unread character. For "ab-c-de" with one army of two, a and b are read and p
  // becomes 3. The obstacle takes c, the separator moves p to 5, and d and e go to the
  // collectibles.
  size_t p = 0;
  auto at = [&](size_t i) { return std::string(1, record[i]); };
  for (auto& handle : enemyArmies) {
    size_t read = 0;
    if (const AIArmy* army = handle.Get())
      for (auto& soldier : army->pieces) {
        // Empty entries use up no character, just as they write none.
        if (!soldier) continue;
        // A short record or an early separator leaves the remaining soldiers in the state they
        // already have.
        if (p + read >= length || record[p + read] == '-') break;
        soldier->LoadSaveString(at(p + read));
        ++read;
      }
    p += read + 1;  // past the army's characters and its separator
    if (p >= length) return;
  }
  if (const ObstacleManager* obstacles = obstacleManager.Get())
    for (auto& piece : obstacles->pieces) {
      if (p >= length || record[p] == '-') break;
      // Obstacles that are not savable wrote nothing, so p stays put for them.
      if (auto* savable = dynamic_cast<ISavable*>(piece.Get())) {
        savable->LoadSaveString(at(p));
        ++p;
      }
    }
  ++p;  // the separator after the obstacles
  if (const CollectibleManager* collectibles = collectibleManager.Get())
    for (auto& piece : collectibles->pieces) {
      if (!piece) continue;
      if (p >= length || record[p] == '-') break;
      piece->LoadSaveString(at(p));
      ++p;
    }
}

void KVRLevelSaveManager::Save() { GetWorld().Store().SetString(StoreKey(), BuildSaveString()); }

void KVRLevelSaveManager::Load() {
  engine::KeyValueStore& store = GetWorld().Store();
  const std::string storeKey = StoreKey();
  // A level without a record keeps its pieces as they were built.
  if (!store.HasKey(storeKey)) return;
  ApplySaveString(store.GetString(storeKey, ""));
}

void KVRLevelSaveManager::Start() {
  Load();
  loaded_ = true;
}

void KVRLevelSaveManager::OnDisable() {
  if (!loaded_) return;
  Save();
  // SetString is followed by the store's own Save here, which a plain call of Save() on this
  // component does not do.
  GetWorld().Store().Save();
}

}  // namespace game
