/*
 * Drives a game world through its frames and owns the life of its objects, components and scenes.
 * Step advances the clocks, then runs input, fixed steps, updates, delayed calls, routines, late
 * updates and systems in a fixed order. Enabling a component enters it in the lists those phases
 * walk, and disabling leaves a null there, so an index stays good while hooks change the world.
 * EndOfFrame closes these holes after carrying out the destroys and before the scene loads asked
 * for during the frame. Objects are attached to a parent or scene before they are activated, and
 * disabled before they are torn down.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentCache.h"
#include "engine/content/Template.h"
#include "engine/core/Clone.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/store/KeyValueStore.h"

namespace engine {

World::World(WorldConfig config) : config_(std::move(config)), random_(config_.seed), scheduler_(log_) {
  log_.SetConsole(config_.consoleLog);
  types_ = config_.types ? config_.types : EngineTypeRegistry();
  store_ = std::make_unique<KeyValueStore>(log_, config_.saveDir);
  input_ = std::make_unique<Input>(*this);
  if (config_.content && config_.contentDir.empty()) config_.contentDir = config_.content->Folder();
  assets_ = std::make_unique<AssetDatabase>(*this, config_.contentDir, config_.content);
}

World::~World() {
  tearingDown_ = true;
  // Scenes first (components see their assets alive), then assets, then services.
  while (!scenes_.empty()) {
    // The scene stays in scenes_ until its teardown is over, so OnDisable and OnDestroy can still
    // find it by name.
    UnloadScene(*scenes_.back());
    scenes_.pop_back();
  }
  activeScene_ = keptScene_ = nullptr;
  assets_->Shutdown();
  assets_.reset();
  systemOrder_.clear();
  systemSlots_.clear();  // a service going may still ask for another, by its type
  systems_.clear();
}

// The counter is shared by every world in the process, so a slot number is never handed out twice,
// even when worlds ask from different threads.
size_t World::NextSystemSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}

// --- frames ---------------------------------------------------------------------------------

template <class F>
void World::ForRunning(F&& f) {
  // The count is taken before the walk: a component enabled during it is appended past the end and
  // waits for the next walk, while one disabled during it leaves a null that is skipped.
  const size_t count = running_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = running_[i];
    if (c && c->started_) f(*c);
  }
}

template <int h, class F>
void World::ForHook(F&& f) {
  // Bit h of idleHooks_ marks hook h as not needed, so hook 2 tests the value 4.
  constexpr uint8_t idle = static_cast<uint8_t>(1u << h);
  std::vector<Component*>& list = hooks_[h];
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (!c || !c->started_) continue;
    f(*c);
    // A component whose hook turned out idle leaves the list after this call. If the call disabled
    // it, its slot is already null and counted as a hole, so the slot is compared first to avoid
    // counting it twice.
    if ((c->idleHooks_ & idle) && list[i] == c) {
      list[i] = nullptr;
      c->hookSlot_[h] = -1;
      ++hookHoles_[h];
    }
  }
}

void World::Step(float realDelta) {
  // A long stall is cut to maximumDeltaTime, which also bounds how many fixed steps one frame must
  // catch up on; negative time counts as zero. The unscaled clock advances by this clamped value
  // too.
  realDelta = std::clamp(realDelta, 0.0f, time_.maximumDeltaTime);
  time_.frameCount += 1;
  time_.unscaledDeltaTime = realDelta;
  time_.unscaledTime += realDelta;
  time_.deltaTime = realDelta * time_.timeScale;
  time_.time += time_.deltaTime;
  scheduler_.SetClock(time_.frameCount, time_.time, time_.unscaledTime);

  // 1. input
  input_->BeginFrame();
  // By index: a service first asked for during a frame joins the list while it is walked.
  for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->BeginFrame();

  // 2. fixed steps, on game time
  if (time_.fixedDeltaTime > 0) {
    // Fixed steps put their own length in deltaTime, so the frame's value is kept and restored
    // after each step for the phases that follow.
    const float frameDelta = time_.deltaTime;
    // Time left over carries to the next frame: from zero, with steps of 0.02, a frame of 0.05
    // runs two steps, leaves fixedTime at 0.04 and keeps 0.01. The small tolerance stops rounding
    // from pushing a step that is exactly due into the next frame.
    while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + 1e-9) {
      time_.fixedTime += time_.fixedDeltaTime;
      time_.inFixedStep = true;
      time_.deltaTime = time_.fixedDeltaTime;
      // Repeated for each step, so a component enabled during one step gets its Start before its
      // first FixedUpdate in the next.
      RunStarts();
      ForHook<0>([](Component& c) { c.FixedUpdate(); });
      for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->FixedStep(time_.fixedDeltaTime);
      time_.deltaTime = frameDelta;
      time_.inFixedStep = false;
    }
  }

  // 3. updates
  RunStarts();
  ForHook<1>([](Component& c) { c.Update(); });

  // 4. delayed calls and routines
  RunDelayedCalls();
  scheduler_.ResumeAll();

  // 5. late updates
  ForHook<2>([](Component& c) { c.LateUpdate(); });

  // 6. tweens, animators, effects
  for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->Animate(time_.deltaTime);

  // 7. end of frame
  EndOfFrame();
  // Systems end their frame after EndOfFrame, so they meet a world without the destroyed objects
  // and with the requested scenes already built.
  for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->EndFrame();
}

void World::RunFrames(int n, float frameTime) {
  for (int i = 0; i < n; ++i) Step(frameTime);
}

// The condition is tested before each step and once more after the last, so one that already holds
// costs no frame, and a maxFrames of zero only tests it.
bool World::RunUntil(const std::function<bool()>& condition, int maxFrames, float frameTime) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    Step(frameTime);
  }
  return condition();
}

void World::SetApplicationPaused(bool paused) {
  ForRunning([paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::RunStarts() {
  // Only a component enabled since the last pass can be due; the others wait for an enable.
  if (!startsDue_) return;
  // Cleared before the loop, so a component enabled by another's Start raises it again and the
  // next pass is not skipped.
  startsDue_ = false;
  // Starts may create components that need starting too; the loop takes them in turn.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i].Get();
    // A component disabled before its Start stays in the list, and enabling it again adds a second
    // entry. Setting started_ before the call makes the later entry do nothing.
    if (!c || c->started_ || !c->running_) continue;
    c->started_ = true;
    c->Start();
  }
  std::erase_if(pendingStart_, [](const Handle<Component>& h) {
    Component* c = h.Get();
    return !c || c->started_;
  });
}

void World::RunDelayedCalls() {
  if (delayedCalls_.empty()) return;
  // Calls due now, in the order they were scheduled; a call may schedule or cancel others.
  for (size_t i = 0; i < delayedCalls_.size();) {
    DelayedCall& call = delayedCalls_[i];
    if (!call.owner) {
      delayedCalls_.erase(delayedCalls_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // Real-time calls are measured on the unscaled clock, so they still come due while timeScale
    // is zero.
    if (call.at > (call.realTime ? time_.unscaledTime : time_.time)) {
      ++i;
      continue;
    }
    // The function is moved out and its entry erased before it runs, because it may schedule calls
    // and so move the vector's storage, leaving the reference dangling. The index stays put, since
    // the next entry has slid into this place.
    auto fn = std::move(call.call);
    delayedCalls_.erase(delayedCalls_.begin() + static_cast<std::ptrdiff_t>(i));
    if (fn) fn();
  }
}

void World::EndOfFrame() {
  // Destroys requested while destroying are carried out in the same pass.
  for (size_t i = 0; i < destroyComponents_.size(); ++i)
    if (Component* c = destroyComponents_[i].Get()) ReleaseComponent(*c);
  destroyComponents_.clear();
  for (size_t i = 0; i < destroyObjects_.size(); ++i) {
    if (Object* o = destroyObjects_[i].Get()) DestroyImmediate(o);
    // Once the last object is gone, components whose destroy was requested meanwhile are released.
    // If that requests more objects, the list has grown and the outer loop goes on.
    if (i + 1 == destroyObjects_.size())
      for (size_t j = 0; j < destroyComponents_.size(); ++j)
        if (Component* c = destroyComponents_[j].Get()) ReleaseComponent(*c);
  }
  destroyObjects_.clear();
  destroyComponents_.clear();

  // Compaction waits until here because the walks rely on stable indices. With A, null, C in the
  // list, C moves from slot 2 to 1, and its runSlot_ must follow or a later disable would miss it.
  if (runningHoles_ > 0) {
    std::erase(running_, nullptr);
    for (size_t i = 0; i < running_.size(); ++i) running_[i]->runSlot_ = static_cast<int32_t>(i);
    runningHoles_ = 0;
  }
  for (int h = 0; h < 3; ++h) {
    if (hookHoles_[h] == 0) continue;
    std::erase(hooks_[h], nullptr);
    for (size_t i = 0; i < hooks_[h].size(); ++i) hooks_[h][i]->hookSlot_[h] = static_cast<int32_t>(i);
    hookHoles_[h] = 0;
  }

  // The list is taken over first, so a load requested while these scenes are built waits for the
  // next end of frame.
  auto loads = std::move(pendingLoads_);
  pendingLoads_.clear();
  for (auto& [name, mode] : loads) BuildScene(name, mode);
}

// --- lifecycle ------------------------------------------------------------------------------

void World::EnableComponent(Component& c) {
  if (c.running_ || c.destroyed_) return;
  c.running_ = true;
  if (c.object_->GetTransform().Watched()) InterfaceChanged();
  c.runSlot_ = static_cast<int32_t>(running_.size());
  running_.push_back(&c);
  for (int h = 0; h < 3; ++h)
    if (!(c.idleHooks_ & (1u << h))) {
      c.hookSlot_[h] = static_cast<int32_t>(hooks_[h].size());
      hooks_[h].push_back(&c);
    }
  if (!c.started_) {
    pendingStart_.emplace_back(&c);
    startsDue_ = true;
  }
  // Called last, when every slot is recorded, so a component that disables itself in OnEnable is
  // properly taken out of the lists again.
  c.OnEnable();
}

void World::DisableComponent(Component& c) {
  if (!c.running_) return;
  c.running_ = false;
  if (c.object_->GetTransform().Watched()) InterfaceChanged();
  // The entry is nulled instead of erased because a walk over the list may be under way.
  if (c.runSlot_ >= 0 && static_cast<size_t>(c.runSlot_) < running_.size() && running_[c.runSlot_] == &c) {
    running_[c.runSlot_] = nullptr;
    ++runningHoles_;
  }
  c.runSlot_ = -1;
  for (int h = 0; h < 3; ++h) {
    const int32_t slot = c.hookSlot_[h];
    if (slot >= 0 && static_cast<size_t>(slot) < hooks_[h].size() && hooks_[h][slot] == &c) {
      hooks_[h][slot] = nullptr;
      ++hookHoles_[h];
    }
    c.hookSlot_[h] = -1;
  }
  c.OnDisable();
}

// Awake runs once, even for a component that is itself disabled. Whether to enable is decided
// afterwards, since Awake may have changed enabled_ or deactivated the object.
void World::AwakeAndEnable(Component& c) {
  if (c.destroyed_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  if (c.enabled_ && c.object_->activeInHierarchy_) EnableComponent(c);
}

void World::OnActivated(Object& o) {
  o.activeInHierarchy_ = true;
  if (o.GetTransform().Watched()) InterfaceChanged();
  // Parent first; components in the order they were added. A hook may deactivate the object.
  for (size_t i = 0; i < o.components_.size() && o.activeInHierarchy_; ++i)
    AwakeAndEnable(*o.components_[i]);
  for (size_t i = 0; i < o.children_.size() && o.activeInHierarchy_; ++i) {
    Object& child = *o.children_[i];
    // A child created or switched on by a parent's hook has already been activated by then and
    // must not be activated twice.
    if (child.activeSelf_ && !child.activeInHierarchy_ && !child.destroying_) OnActivated(child);
  }
}

void World::OnDeactivated(Object& o) {
  o.activeInHierarchy_ = false;
  if (o.GetTransform().Watched()) InterfaceChanged();
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    DisableComponent(c);
    // Routines are stopped here even for components that were already disabled, because
    // DisableComponent leaves them running.
    scheduler_.StopAllHostedBy(&c);
  }
  for (size_t i = 0; i < o.children_.size(); ++i) {
    Object& child = *o.children_[i];
    if (child.activeInHierarchy_) OnDeactivated(child);
  }
}

void World::Teardown(Object& o) {
  // OnDestroy bottom-up, after the whole tree was disabled.
  for (size_t i = 0; i < o.children_.size(); ++i) Teardown(*o.children_[i]);
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.destroyed_) continue;
    scheduler_.StopAllHostedBy(&c);
    c.destroyed_ = true;
    StructureChanged();
    if (c.awoken_) c.OnDestroy();
  }
}

void World::ReleaseComponent(Component& c) {
  if (c.destroyed_) return;
  Object& o = *c.object_;
  DisableComponent(c);
  scheduler_.StopAllHostedBy(&c);
  c.destroyed_ = true;
  StructureChanged();
  if (c.awoken_) c.OnDestroy();
  // Looked up only now, since OnDestroy may have changed the component list and moved positions.
  auto it = std::find_if(o.components_.begin(), o.components_.end(),
                         [&](const auto& p) { return p.get() == &c; });
  if (it != o.components_.end()) o.components_.erase(it);
}

// --- objects --------------------------------------------------------------------------------

Object* World::CreateObject(std::string name, Object* parent) {
  auto object = std::make_unique<Object>(*this, std::move(name));
  Object* raw = object.get();
  // A child of a template's prototype stands in no scene, like its parent.
  Scene* scene = parent ? parent->scene_ : activeScene_;
  if (!parent && !scene) scene = activeScene_ = CreateScene("Untitled");
  raw->AttachTo(parent, scene, std::move(object));
  if (raw->ShouldBeActive()) OnActivated(*raw);
  return raw;
}

// Only queues the object, which keeps running until EndOfFrame; asking again has no effect.
void World::Destroy(Object* object) {
  if (!object || object->destroyPending_) return;
  object->destroyPending_ = true;
  destroyObjects_.emplace_back(object);
}

void World::Destroy(Component* component) {
  if (!component || component->destroyPending_) return;
  component->destroyPending_ = true;
  destroyComponents_.emplace_back(component);
}

void World::DestroyImmediate(Object* object) {
  if (!object || object->destroying_) return;
  // Set before any hook runs, so a hook that destroys the same object again returns at once.
  object->destroying_ = true;
  if (object->activeInHierarchy_) OnDeactivated(*object);
  Teardown(*object);
  std::unique_ptr<Object> owned = object->DetachFromOwner();
  // An object without an owner (a template's prototype root) belongs to its template.
  owned.reset();
}

Object* World::Instantiate(const Object& original, Object* parent) {
  return Instantiate(original, original.GetTransform().Position(), original.GetTransform().Rotation(), parent);
}

Object* World::Instantiate(const Object& original, const glm::vec3& position, const glm::quat& rotation,
                           Object* parent) {
  std::unique_ptr<Object> copy = CloneHierarchy(*this, original);
  if (!copy) return nullptr;
  Object* raw = copy.get();
  copy->SetName(original.Name() + "(Clone)");
  Scene* scene = parent ? parent->scene_ : activeScene_;
  if (!parent && !scene) scene = activeScene_ = CreateScene("Untitled");
  raw->AttachTo(parent, scene, std::move(copy));
  // The pose is set before activation, so Awake and OnEnable see the copy where it belongs.
  raw->GetTransform().SetPositionAndRotation(position, rotation);
  if (raw->ShouldBeActive()) OnActivated(*raw);
  return raw;
}

Object* World::Instantiate(const Template& original, Object* parent) {
  if (!original.Root()) return nullptr;
  const Object& root = *original.Root();
  return Instantiate(root, root.GetTransform().LocalPosition(), root.GetTransform().LocalRotation(), parent);
}

Object* World::Instantiate(const Template& original, const glm::vec3& position, const glm::quat& rotation,
                           Object* parent) {
  if (!original.Root()) return nullptr;
  return Instantiate(*original.Root(), position, rotation, parent);
}

// --- scenes ---------------------------------------------------------------------------------

void World::RegisterScene(const std::string& name, SceneBuilder builder) {
  sceneBuilders_[name] = std::move(builder);
}

// Deferred to EndOfFrame, so a hook that asks for a Single load does not have its own scene
// unloaded beneath it; LoadSceneNow builds at once.
void World::LoadScene(const std::string& name, LoadSceneMode mode) { pendingLoads_.emplace_back(name, mode); }

Scene* World::LoadSceneNow(const std::string& name, LoadSceneMode mode) { return BuildScene(name, mode); }

Scene* World::CreateScene(const std::string& name) {
  scenes_.push_back(std::make_unique<Scene>(*this, name, nextSceneHandle_++));
  scenes_.back()->loaded_ = true;
  return scenes_.back().get();
}

Scene* World::FindScene(const std::string& name) const {
  for (auto& s : scenes_)
    if (s->name_ == name) return s.get();
  return nullptr;
}

void World::SetActiveScene(Scene* scene) {
  if (scene) activeScene_ = scene;
}

void World::UnloadScene(Scene& scene) {
  scene.loaded_ = false;
  // Every root is disabled before any OnDestroy runs, so hooks in one root still find the others
  // intact. The destroying_ mark also keeps a root from being moved to another scene meanwhile.
  for (size_t i = 0; i < scene.roots_.size(); ++i) {
    Object& root = *scene.roots_[i];
    if (root.destroying_) continue;
    root.destroying_ = true;
    if (root.activeInHierarchy_) OnDeactivated(root);
  }
  for (size_t i = 0; i < scene.roots_.size(); ++i) Teardown(*scene.roots_[i]);
  scene.roots_.clear();
}

Scene* World::BuildScene(const std::string& name, LoadSceneMode mode) {
  SceneBuilder builder;
  // A registered builder takes precedence over a content scene of the same name.
  if (auto it = sceneBuilders_.find(name); it != sceneBuilders_.end()) builder = it->second;
  else if (assets_->HasScene(name)) builder = [](World& w, Scene& s) { w.Assets().BuildScene(s); };
  // Checked before anything is unloaded, so an unknown name leaves the current scenes as they
  // were.
  if (!builder) {
    log_.Error("scene '" + name + "' is not known");
    return nullptr;
  }
  if (mode == LoadSceneMode::Single) {
    for (size_t i = 0; i < scenes_.size();) {
      if (scenes_[i].get() == keptScene_) {
        ++i;
        continue;
      }
      UnloadScene(*scenes_[i]);
      if (activeScene_ == scenes_[i].get()) activeScene_ = nullptr;
      scenes_.erase(scenes_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  scenes_.push_back(std::make_unique<Scene>(*this, name, nextSceneHandle_++));
  Scene* scene = scenes_.back().get();
  Scene* previousActive = activeScene_;
  // Active while the builder runs, so objects it creates without a parent land in this scene. An
  // additive load then gives the role back, unless no scene held it before.
  activeScene_ = scene;
  builder(*this, *scene);  // objects made while the scene loads wait for it to finish
  scene->loaded_ = true;
  if (mode == LoadSceneMode::Additive && previousActive) activeScene_ = previousActive;
  // A root that moves itself away while it wakes (to the kept scene) must not make the next one
  // be skipped, so the roots are taken before any of them runs.
  std::vector<Handle<Object>> roots;
  roots.reserve(scene->roots_.size());
  for (const auto& root : scene->roots_) roots.emplace_back(root.get());
  for (const Handle<Object>& handle : roots) {
    Object* root = handle.Get();
    if (root && root->ShouldBeActive() && !root->activeInHierarchy_) OnActivated(*root);
  }
  return scene;
}

void World::MoveObjectToScene(Object* object, Scene* scene) {
  // An object being torn down stays where it is: moving it would bring it back to life.
  if (!object || !scene || object->parent_ || object->scene_ == scene || object->destroying_) return;
  std::unique_ptr<Object> self = object->DetachFromOwner();
  if (!self) return;
  self->AttachTo(nullptr, scene, std::move(self));
  const bool should = object->ShouldBeActive();
  // Hooks run only if the move changes whether the object should be active; between two loaded
  // scenes it normally carries on undisturbed.
  if (should != object->activeInHierarchy_) {
    if (should)
      OnActivated(*object);
    else
      OnDeactivated(*object);
  }
}

void World::AdoptRoot(Scene& scene, std::unique_ptr<Object> root) {
  if (!root) return;
  Object* raw = root.get();
  raw->AttachTo(nullptr, &scene, std::move(root));
  if (raw->ShouldBeActive() && !raw->activeInHierarchy_) OnActivated(*raw);
}

void World::DontDestroyOnLoad(Object* object) {
  if (!object) return;
  if (!keptScene_) keptScene_ = CreateScene("DontDestroyOnLoad");
  // The whole tree moves, so keeping a child keeps its root and siblings too. BuildScene passes
  // over this scene when a Single load unloads the rest.
  MoveObjectToScene(object->Root(), keptScene_);
}

}  // namespace engine
