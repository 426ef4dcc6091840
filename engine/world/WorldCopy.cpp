/*
 * Builds and reuses a second world that continues from another world's running state.
 * MakeCopyWorld creates it, CopyRunningObject then fills its active scene, and ClearCopyWorld
 * empties it for the next round. Both world functions share TakeClocksAndStore, so a fresh copy
 * and a cleared one start from the same clocks, random state and stored values.
 */
#include "engine/world/WorldCopy.h"

#include <unordered_map>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Clone.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/reflect/LoadContext.h"
#include "engine/store/KeyValueStore.h"

namespace engine {

namespace {

void TakeClocksAndStore(World& world, World& source) {
  world.GetTime() = source.GetTime();
  // Routines started by the copy wait from the source's frame and times.
  const Scheduler& routines = source.Routines();
  world.Routines().SetClock(routines.Frame(), routines.GameTime(), routines.RealTime());
  world.GetRandom() = source.GetRandom();
  world.Store().CopyEntriesFrom(source.Store());
}

}  // namespace

std::unique_ptr<World> MakeCopyWorld(World& source, const std::string& scene) {
  WorldConfig config = source.Config();
  // config is a copy, so source keeps its own settings; the changes must come before the World is
  // constructed from it.
  config.saveDir.clear();
  config.consoleLog = false;
  auto world = std::make_unique<World>(std::move(config));
  TakeClocksAndStore(*world, source);
  world->SetActiveScene(world->CreateScene(scene));
  return world;
}

void ClearCopyWorld(World& world, World& source) {
  for (size_t i = 0; i < world.SceneCount(); ++i)
    for (Scene* scene = world.SceneAt(i); scene->RootCount() > 0;) world.DestroyImmediate(scene->Root(scene->RootCount() - 1));
  // Comes after the destruction, so clock or random state changed while objects were torn down is
  // replaced by source's.
  TakeClocksAndStore(world, source);
}

Object* CopyRunningObject(World& target, const Object& original) {
  Scene* scene = target.ActiveScene();
  if (!scene) scene = target.CreateScene("Copy");
  // Each asset of the original's world met on the way, with its namesake here, in the order met.
  std::unordered_map<const Asset*, Asset*> assets;
  std::vector<std::pair<const Asset*, Asset*>> order;
  auto outside = [&](Reflectable* reference) -> Reflectable* {
    auto* asset = dynamic_cast<Asset*>(reference);
    if (!asset) return nullptr;  // an object or component outside the copied hierarchy
    if (&asset->GetWorld() == &target) return asset;
    if (auto it = assets.find(asset); it != assets.end()) return it->second;
    Asset* mine = asset->Path().empty() ? nullptr : target.Assets().Load(asset->Path());
    // A null result is remembered too, so an asset without a path or a namesake is looked up just
    // once.
    assets.emplace(asset, mine);
    if (mine) order.emplace_back(asset, mine);
    return mine;
  };
  return CopyRunningHierarchy(target, original, *scene, outside, [&](const CloneContext& context) {
    // Size and elements are read afresh by index, so an asset appended to order during this loop
    // is still handled and no iterator is invalidated.
    for (size_t i = 0; i < order.size(); ++i) order[i].second->CopyRunningState(*order[i].first, context);
  });
}

}  // namespace engine
