/*
 * Resolves stored and remote names into gallery items at start. ActiveSkinLoader walks its packs
 * once, matches items by name and publishes the default, worn and offered skins through Variables,
 * using the default where no item matches. RCSkinPackLoader reads a remote text character by
 * character and replaces the item list of one pack, whose order and contents then follow the text.
 */
#include "game/meta/SkinLoaders.h"

#include <cctype>

#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "game/meta/ProgressStore.h"
#include "game/meta/SkinData.h"

namespace game {

void ActiveSkinLoader::Reflect(engine::ClassBuilder<ActiveSkinLoader>& c) {
  c.Field("activeSkinVariable", &ActiveSkinLoader::activeSkinVariable)
      .Field("defaultSkinVariable", &ActiveSkinLoader::defaultSkinVariable)
      .Field("trySkin", &ActiveSkinLoader::trySkin)
      .Field("skinPacks", &ActiveSkinLoader::skinPacks)
      .Field("useGenerals", &ActiveSkinLoader::useGenerals)
      .Field("defaultSkin", &ActiveSkinLoader::defaultSkin)
      .Field("generalSkin", &ActiveSkinLoader::generalSkin)
      .Field("remoteTrySkin", &ActiveSkinLoader::remoteTrySkin)
      .Field("trySkinLevel", &ActiveSkinLoader::trySkinLevel)
      .Field("currentLevel", &ActiveSkinLoader::currentLevel)
      .Method("Load", &ActiveSkinLoader::Load);
}

void ActiveSkinLoader::Load() {
  GalleryItem* fallback = (useGenerals && useGenerals->Value()) ? static_cast<GalleryItem*>(generalSkin)
                                                                : static_cast<GalleryItem*>(defaultSkin);
  if (defaultSkinVariable) defaultSkinVariable->SetValue(fallback);
  // The default is published before it is read back, so the fallback used below is the one the
  // variable really holds.
  const GalleryItem* fallbackValue = defaultSkinVariable ? defaultSkinVariable->Value() : fallback;
  const std::string stored =
      activeSkinVariable ? ProgressStore::GetActiveItem(GetWorld(), activeSkinVariable->Name()) : std::string();
  const std::string remoteTry = remoteTrySkin ? remoteTrySkin->Value() : std::string();
  // True only on the level right after the try level, for example level 6 when trySkinLevel is 5;
  // a stored skin is then accepted even if it is not owned.
  const bool afterTry = trySkinLevel && currentLevel && currentLevel->Value() == trySkinLevel->Value() + 1;
  GalleryItem* active = nullptr;
  GalleryItem* tried = nullptr;
  for (GalleryItemsPack* pack : skinPacks) {
    if (!pack) continue;
    for (GalleryItem* item : pack->data) {
      if (!item || !item->Available()) continue;
      if (!active && !stored.empty() && item->Name() == stored &&
          (item->LockState() == ItemLockState::Owned || afterTry))
        active = item;
      // Unlike the stored skin, the offered one need not be owned.
      if (!tried && !remoteTry.empty() && item->Name() == remoteTry) tried = item;
    }
  }
  if (!stored.empty() && !active)
    GetWorld().GetLog().Info("[VL] stored skin " + stored + " is not available here, the default is worn");
  if (activeSkinVariable) activeSkinVariable->SetValue(active ? active : const_cast<GalleryItem*>(fallbackValue));
  if (trySkin) trySkin->SetValue(tried ? tried : const_cast<GalleryItem*>(fallbackValue));
}

void RCSkinPackLoader::Reflect(engine::ClassBuilder<RCSkinPackLoader>& c) {
  c.Field("pack", &RCSkinPackLoader::pack)
      .Field("itemCodes", &RCSkinPackLoader::itemCodes)
      .Field("remoteString", &RCSkinPackLoader::remoteString)
      .Method("SetupPack", &RCSkinPackLoader::SetupPack);
}

void RCSkinPackLoader::SetupPack(const std::string& text) {
  if (!pack || text.empty()) return;
  std::string codes;
  for (char ch : text)
    if (!std::isspace(static_cast<unsigned char>(ch))) codes += ch;
  if (codes.empty()) return;
  std::vector<GalleryItem*> items;
  std::string unknown;
  for (char ch : codes) {
    GalleryItem* found = nullptr;
    // The first entry whose code starts with the character wins. This lookup comes before the
    // separator test, so a dash or comma can still serve as a code.
    for (const ItemCode& entry : itemCodes)
      if (!entry.code.empty() && entry.code[0] == ch) {
        found = entry.item;
        break;
      }
    if (found)
      items.push_back(found);
    else if (ch != '-' && ch != ',')  // separators of the remote text
      unknown += ch;
  }
  if (!unknown.empty())
    GetWorld().GetLog().Warning("[VL] skin pack " + pack->Name() + ": no item for '" + unknown + "', skipped");
  // A text that names no item at all would empty the gallery: the authored order stays.
  if (items.empty()) return;
  // Items the text does not name drop out of the pack, and one named twice is listed twice. With
  // codes A and B, the text "B, A" gives B's item, then A's.
  pack->data = std::move(items);
}

}  // namespace game
