#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/events/Variable.h"
#include "engine/reflect/ReflectFwd.h"
#include "game/meta/GalleryItem.h"

namespace game {

class SkinData;

// Puts the equipped skin back at start: the stored choice when it is owned (or the skin tried
// on the level before), else the default; and picks the skin offered on the try level.
class ActiveSkinLoader : public engine::Component {
 public:
  engine::Variable<GalleryItem*>* activeSkinVariable = nullptr;
  engine::Variable<GalleryItem*>* defaultSkinVariable = nullptr;
  engine::Variable<GalleryItem*>* trySkin = nullptr;
  std::vector<GalleryItemsPack*> skinPacks;
  engine::Variable<bool>* useGenerals = nullptr;
  SkinData* defaultSkin = nullptr;
  SkinData* generalSkin = nullptr;
  engine::Variable<std::string>* remoteTrySkin = nullptr;
  engine::Variable<int>* trySkinLevel = nullptr;
  engine::Variable<int>* currentLevel = nullptr;

  static void Reflect(engine::ClassBuilder<ActiveSkinLoader>& c);

  void Load();

 protected:
  // Before the first level's soldiers take their look.
  void Awake() override { Load(); }
};

// Reorders or restricts a pack from a remote text: each character names an item by its code.
class RCSkinPackLoader : public engine::Component {
 public:
  struct ItemCode {
    GalleryItem* item = nullptr;
    std::string code;  // one character

    template <class B>
    static void Reflect(B& b) {
      b.Field("item", &ItemCode::item).Field("code", &ItemCode::code);
    }
  };

  GalleryItemsPack* pack = nullptr;
  std::vector<ItemCode> itemCodes;
  engine::Variable<std::string>* remoteString = nullptr;  // read at start when set

  static void Reflect(engine::ClassBuilder<RCSkinPackLoader>& c);

  // White space is dropped; characters without a code are skipped and logged.
  void SetupPack(const std::string& text);

 protected:
  void Start() override {
    if (remoteString) SetupPack(remoteString->Value());
  }
};

}  // namespace game
