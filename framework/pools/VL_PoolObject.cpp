#include "framework/pools/VL_PoolObject.h"

#include <algorithm>

#include "engine/content/Template.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"

namespace Vorlund {

void VL_PoolObject::Reflect(engine::ClassBuilder<VL_PoolObject>& c) {
  c.Property("template", &VL_PoolObject::Template, &VL_PoolObject::SetTemplate)
      .Field("capacity", &VL_PoolObject::capacity)
      .Field("backlog", &VL_PoolObject::backlog)
      .Field("useCustomScene", &VL_PoolObject::useCustomScene)
      .Field("sceneName", &VL_PoolObject::sceneName)
      .Method("Init", &VL_PoolObject::Init)
      .Method("Get", static_cast<engine::Object* (VL_PoolObject::*)()>(&VL_PoolObject::Get))
      .Method("Recycle", &VL_PoolObject::Recycle)
      .Method("Remove", &VL_PoolObject::Remove)
      .Method("RecycleAll", &VL_PoolObject::RecycleAll)
      .Method("Clear", &VL_PoolObject::Clear);
}

void VL_PoolObject::SetTemplate(engine::Template* t) {
  if (!pool_) template_ = t;
}

std::vector<engine::Object*> VL_PoolObject::ActiveObjects() const {
  std::vector<engine::Object*> out;
  if (!pool_) return out;
  for (const Element& e : pool_->Actives())
    if (e) out.push_back(&e->GetObject());
  return out;
}

void VL_PoolObject::Init() {
  // There is no edit mode here: the game is always running.
  // building_: an OnCreate that asks for a copy while the backlog is made gets none.
  if (pool_ || building_ || !template_ || !template_->Root()) return;
  if (useCustomScene) InitScene();
  building_ = true;
  pool_ = std::make_unique<Pool>(
      capacity, backlog, [this] { return CreateNewElement(); }, [this](const Element& e) { DestroyElement(e); },
      [this](const Element& e) { ActivateElement(e); }, [this](const Element& e) { DeactivateElement(e); });
  building_ = false;
}

std::string VL_PoolObject::FullSceneName() const {
  return "POOL: " + (sceneName.empty() ? std::string("General") : sceneName);
}

void VL_PoolObject::InitScene() {
  engine::World& world = GetWorld();
  const std::string name = FullSceneName();
  engine::Scene* scene = world.FindScene(name);
  if (!scene || !scene->IsLoaded()) scene = world.CreateScene(name);
  sceneHandle_ = scene->Handle();
}

engine::Scene* VL_PoolObject::PoolScene() const {
  if (sceneHandle_ == 0) return nullptr;
  // Looked up by handle each time: a single scene load unloads the pool scene too.
  engine::World& world = GetWorld();
  for (size_t i = 0; i < world.SceneCount(); ++i) {
    engine::Scene* scene = world.SceneAt(i);
    if (scene->Handle() == sceneHandle_) return scene->IsLoaded() ? scene : nullptr;
  }
  return nullptr;
}

engine::Object* VL_PoolObject::Get() {
  if (!pool_) Init();
  if (!pool_) return nullptr;
  for (;;) {
    Pool::GetResult result;
    const Element element = pool_->Get(result);
    if (result == Pool::GetResult::Failed) return nullptr;
    if (element) return &element->GetObject();
    // An element whose object went away without the pool hearing of it (it never ran, so its
    // VL_Pooled never saw the destroy): drop it and try again. A copy that could not be made
    // at all ends the search.
    pool_->Remove(element);
    if (result == Pool::GetResult::NewObjectCreated) return nullptr;
  }
}

engine::Object* VL_PoolObject::Get(const glm::vec3& position, const glm::quat& rotation) {
  engine::Object* o = Get();
  if (o) o->GetTransform().SetPositionAndRotation(position, rotation);
  return o;
}

VL_Pooled* VL_PoolObject::ElementOf(engine::Object* o) const {
  if (!o || !pool_) return nullptr;
  VL_Pooled* pooled = o->GetComponent<VL_Pooled>();
  return pooled && pooled->Pooler == this ? pooled : nullptr;
}

void VL_PoolObject::Recycle(engine::Object* o) {
  if (VL_Pooled* element = ElementOf(o)) pool_->Recycle(Element(element));
}

void VL_PoolObject::Remove(engine::Object* o) {
  if (VL_Pooled* element = ElementOf(o)) pool_->Remove(Element(element));
}

void VL_PoolObject::RecycleElement(VL_Pooled& element) {
  if (pool_ && element.Pooler == this) pool_->Recycle(Element(&element));
}

void VL_PoolObject::RemoveElement(VL_Pooled& element) {
  if (pool_ && element.Pooler == this) pool_->Remove(Element(&element));
}

void VL_PoolObject::RecycleAll() {
  if (pool_) pool_->RecycleAll();
}

void VL_PoolObject::RecycleAllBut(const std::vector<engine::Object*>& toSpare) {
  if (!pool_) return;
  for (const Element& element : pool_->Actives()) {
    if (!element || !pool_) continue;
    engine::Object* o = &element->GetObject();
    if (std::find(toSpare.begin(), toSpare.end(), o) == toSpare.end()) pool_->Recycle(element);
  }
}

void VL_PoolObject::Clear() {
  if (!pool_) return;
  // Dropped before the elements go, so that a Get from a callback builds a fresh pool.
  std::unique_ptr<Pool> pool = std::move(pool_);
  pool->Clear();
}

VL_PoolObject::Element VL_PoolObject::CreateNewElement() {
  engine::World& world = GetWorld();
  engine::Object* copy = template_ ? world.Instantiate(*template_) : nullptr;
  if (!copy) return {};
  auto* pooled = copy->AddComponent<VL_Pooled>();
  pooled->Pooler = this;
  if (useCustomScene) {
    if (!PoolScene()) InitScene();
    world.MoveObjectToScene(copy, PoolScene());
  }
  if (onCreate_) onCreate_(*copy);
  return Element(pooled);
}

void VL_PoolObject::DestroyElement(const Element& element) {
  VL_Pooled* pooled = element.Get();
  // Being destroyed already by the engine: only the lists are left to update.
  if (!pooled || pooled->IsBeeingDestroyed) return;
  engine::Object& o = pooled->GetObject();
  if (beforeDestroy_) beforeDestroy_(o);
  GetWorld().Destroy(&o);
}

void VL_PoolObject::ActivateElement(const Element& element) {
  if (VL_Pooled* pooled = element.Get()) pooled->GetObject().SetActive(true);
}

void VL_PoolObject::DeactivateElement(const Element& element) {
  VL_Pooled* pooled = element.Get();
  if (!pooled) return;
  engine::Object& o = pooled->GetObject();
  // Children keep their parent; an object being torn down stays where it is.
  if (useCustomScene && !o.Parent() && !o.IsBeingDestroyed()) {
    if (!PoolScene()) InitScene();
    GetWorld().MoveObjectToScene(&o, PoolScene());
  }
  o.SetActive(false);
}

void VL_Pooled::OnDisable() {
  if (Pooler) Pooler->RecycleElement(*this);
}

void VL_Pooled::OnDestroy() {
  IsBeeingDestroyed = true;
  if (Pooler) Pooler->RemoveElement(*this);
}

}  // namespace Vorlund
