#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"
#include "engine/routines/Scheduler.h"

namespace engine {

class AssetDatabase;
class Component;
class ContentCache;
class Input;
class KeyValueStore;
class Object;
class Scene;
class Template;
class TypeRegistry;

enum class LoadSceneMode { Single, Additive };

struct WorldConfig {
  uint64_t seed = 1;
  std::filesystem::path contentDir;  // authored data; empty: no content
  // The content folder read once and shared between worlds (ContentCache::Read); empty: each
  // file is read from contentDir when first used.
  std::shared_ptr<const ContentCache> content;
  std::filesystem::path saveDir;     // the key-value store's folder; empty: memory only
  std::shared_ptr<const TypeRegistry> types;  // empty: the engine's own types only
  bool consoleLog = true;
  std::string productName = "Swipe Squad";  // the application's name as players see it
  // Settings given to this run from outside the content (command line, environment), by name,
  // e.g. "internetTime.endpoint". They override the matching authored values.
  std::map<std::string, std::string> settings;
  // Development builds keep their debugging aids; release builds drop them.
#ifdef NDEBUG
  bool developmentBuild = false;
#else
  bool developmentBuild = true;
#endif
};

// One running game: owns every scene, object, asset, routine, clock and service. Nothing is
// global, so several worlds can run side by side in one process.
//
// Frame order (Step): input -> fixed steps -> updates -> routines -> late updates ->
// animation (tweens) -> end of frame (destroy queue, scene loads).
class World {
 public:
  explicit World(WorldConfig config = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Log& GetLog() { return log_; }
  Time& GetTime() { return time_; }
  const Time& GetTime() const { return time_; }
  Random& GetRandom() { return random_; }
  Scheduler& Routines() { return scheduler_; }
  KeyValueStore& Store() { return *store_; }
  Input& GetInput() { return *input_; }
  AssetDatabase& Assets() { return *assets_; }
  const TypeRegistry& Types() const { return *types_; }
  const WorldConfig& Config() const { return config_; }

  // The world's service of type S, made on first use. Frames ask for services often, so each is
  // also kept in a slot numbered per type, which costs no hashing of the type's name.
  template <class S>
  S& Get() {
    const size_t slot = SystemSlot<S>();
    if (slot < systemSlots_.size() && systemSlots_[slot]) return static_cast<S&>(*systemSlots_[slot]);
    auto it = systems_.find(typeid(S));
    if (it == systems_.end()) {
      auto made = std::make_unique<S>(*this);
      systemOrder_.push_back(made.get());
      it = systems_.emplace(typeid(S), std::move(made)).first;
    }
    if (slot >= systemSlots_.size()) systemSlots_.resize(slot + 1, nullptr);
    systemSlots_[slot] = it->second.get();
    return static_cast<S&>(*it->second);
  }
  template <class S>
  S* Find() {
    auto it = systems_.find(typeid(S));
    return it == systems_.end() ? nullptr : static_cast<S*>(it->second.get());
  }

  // --- frames ---
  // One frame of realDelta seconds (clamped to maximumDeltaTime).
  void Step(float realDelta);
  // The world's destructor is running: its objects are going, and callbacks should not reach
  // code outside it.
  bool TearingDown() const { return tearingDown_; }
  // The headless runner: n frames of a fixed frame time.
  void RunFrames(int n, float frameTime = 1.0f / 60.0f);
  // Steps until the condition holds or maxFrames pass; returns whether it held.
  bool RunUntil(const std::function<bool()>& condition, int maxFrames, float frameTime = 1.0f / 60.0f);
  void SetApplicationPaused(bool paused);
  // Runs the Start of components waiting for it now rather than in the next frame's updates
  // (a copied hierarchy takes its running state after it started).
  void RunPendingStarts() { RunStarts(); }

  // --- objects ---
  // A new active root object in the active scene, or a child of parent.
  Object* CreateObject(std::string name, Object* parent = nullptr);
  // Carried out at the end of the frame.
  void Destroy(Object* object);
  void Destroy(Component* component);
  // At once; for authoring and tools.
  void DestroyImmediate(Object* object);
  // A copy of an object hierarchy or of a template, placed under parent (or in the active
  // scene); its components run at once when it is active.
  Object* Instantiate(const Object& original, Object* parent = nullptr);
  Object* Instantiate(const Object& original, const glm::vec3& position, const glm::quat& rotation,
                      Object* parent = nullptr);
  Object* Instantiate(const Template& original, Object* parent = nullptr);
  Object* Instantiate(const Template& original, const glm::vec3& position, const glm::quat& rotation,
                      Object* parent = nullptr);

  // --- scenes ---
  using SceneBuilder = std::function<void(World&, Scene&)>;
  void RegisterScene(const std::string& name, SceneBuilder builder);
  // Carried out at the end of the frame. Single unloads every scene but the one of objects
  // kept across loads; Additive adds the scene.
  void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  // At once, for start-up and tests. Returns null when no scene of that name is known.
  Scene* LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  Scene* CreateScene(const std::string& name);
  Scene* FindScene(const std::string& name) const;
  Scene* ActiveScene() const { return activeScene_; }
  void SetActiveScene(Scene* scene);
  size_t SceneCount() const { return scenes_.size(); }
  Scene* SceneAt(size_t index) const {
    SQUAD_ASSERT(index < scenes_.size(), "World::SceneAt: no scene of that index");
    return scenes_[index].get();
  }
  void MoveObjectToScene(Object* object, Scene* scene);
  // Makes a detached object a root of scene (it runs at once when the scene is loaded).
  void AdoptRoot(Scene& scene, std::unique_ptr<Object> root);
  void DontDestroyOnLoad(Object* object);

  // --- used by Object and Component ---
  void OnActivated(Object& object);
  void OnDeactivated(Object& object);
  void AwakeAndEnable(Component& component);
  void EnableComponent(Component& component);
  void DisableComponent(Component& component);
  struct DelayedCall {
    Handle<Component> owner;
    std::string name;
    double at;
    std::function<void()> call;
    bool realTime = false;  // due by unscaled time: runs on while the game is paused
  };
  std::vector<DelayedCall>& DelayedCalls() { return delayedCalls_; }
  // Changes whenever an object changes parent or a component is added or removed (not when one
  // is enabled or disabled): lookups along the hierarchy may keep their answer while it stays.
  uint64_t StructureVersion() const { return structureVersion_; }
  void StructureChanged() { ++structureVersion_; }
  // What an interface's layout read has changed, so the UI system lays out again: anything
  // (InterfaceChanged: one of its objects or components was switched on or off, a button's press
  // moved), or only what lies in one object's subtree (InterfaceMoved: an object the layout placed
  // moved, or its rectangle changed). The UI system takes the moved objects as it lays out.
  uint64_t InterfaceVersion() const { return interfaceVersion_; }
  void InterfaceChanged() { ++interfaceVersion_; }
  void InterfaceMoved(Object& object) {
    if (!interfaceMoves_.empty() && interfaceMoves_.back() == &object) return;
    if (interfaceMoves_.size() < 256)
      interfaceMoves_.push_back(&object);
    else
      ++interfaceVersion_;  // so many that a whole layout is as cheap
  }
  std::vector<Object*>& InterfaceMoves() { return interfaceMoves_; }

 private:
  void Teardown(Object& object);
  void ReleaseComponent(Component& component);
  void RunStarts();
  void RunDelayedCalls();
  void EndOfFrame();
  void UnloadScene(Scene& scene);
  Scene* BuildScene(const std::string& name, LoadSceneMode mode);
  template <class F>
  void ForRunning(F&& f);
  // The running components whose class has hook h (0 FixedUpdate, 1 Update, 2 LateUpdate), in
  // the order they started running; a component found to have none leaves the list.
  template <int h, class F>
  void ForHook(F&& f);

  WorldConfig config_;
  Log log_;
  Time time_;
  Random random_;
  Scheduler scheduler_;
  std::shared_ptr<const TypeRegistry> types_;
  std::unique_ptr<KeyValueStore> store_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<AssetDatabase> assets_;
  // A number per service type, for the slots. (A type seen from two libraries may get two
  // numbers; both slots then hold the one service, found by its type.)
  static size_t NextSystemSlot();
  template <class S>
  static size_t SystemSlot() {
    static const size_t slot = NextSystemSlot();
    return slot;
  }

  std::unordered_map<std::type_index, std::unique_ptr<System>> systems_;
  std::vector<System*> systemOrder_;
  std::vector<System*> systemSlots_;

  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* activeScene_ = nullptr;
  Scene* keptScene_ = nullptr;
  int nextSceneHandle_ = 1;
  std::unordered_map<std::string, SceneBuilder> sceneBuilders_;
  std::vector<std::pair<std::string, LoadSceneMode>> pendingLoads_;

  std::vector<Component*> running_;  // null slots are compacted at the end of the frame
  size_t runningHoles_ = 0;
  std::vector<Component*> hooks_[3];  // null slots are compacted at the end of the frame
  size_t hookHoles_[3] = {0, 0, 0};
  std::vector<Handle<Component>> pendingStart_;
  bool startsDue_ = false;  // a component joined pendingStart_ since the last pass
  std::vector<Handle<Object>> destroyObjects_;
  std::vector<Handle<Component>> destroyComponents_;
  std::vector<DelayedCall> delayedCalls_;
  bool tearingDown_ = false;
  uint64_t structureVersion_ = 1;
  uint64_t interfaceVersion_ = 1;
  std::vector<Object*> interfaceMoves_;
};

}  // namespace engine
