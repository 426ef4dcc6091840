#pragma once
#include <string>

#include "engine/core/Reflectable.h"

namespace engine {

class CloneContext;
class LoadContext;
class World;

// A shared, long-lived piece of authored data (a channel, a variable, a settings record, a
// template). Assets are loaded once per world, by path, and live until the world ends.
// OnEnable runs once the asset's fields are loaded; OnDisable when the world shuts down.
class Asset : public Reflectable {
 public:
  ~Asset() override = default;

  // The file name without folder or extension, as used in store keys.
  const std::string& Name() const { return name_; }
  // The path below the content folder without extension ("channels/onDoorOpened").
  const std::string& Path() const { return path_; }
  World& GetWorld() const { return *world_; }

  // A running hierarchy copied into another world (CopyRunningHierarchy) brings this world's
  // assets it refers to up to the original's state: the running values an asset keeps, with
  // references going through context.
  virtual void CopyRunningState(const Asset& /*original*/, const CloneContext& /*context*/) {}

 protected:
  // Called once the authored fields of a loaded asset are read, before OnEnable: checks that
  // span several fields report here, so the errors name the file. Not called for assets made
  // in code.
  virtual void OnLoaded(LoadContext& /*context*/) {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}

 private:
  friend class AssetDatabase;
  World* world_ = nullptr;
  std::string name_;
  std::string path_;
  bool enabled_ = false;
};

}  // namespace engine
