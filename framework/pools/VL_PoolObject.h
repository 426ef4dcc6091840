#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/core/Handle.h"
#include "framework/pools/VL_DynamicPool.h"
#include "framework/pools/VL_Pooled.h"

namespace engine {
class Object;
class Scene;
class Template;
template <class T>
class ClassBuilder;
}  // namespace engine

namespace Vorlund {

// Pools copies of one object template. Callers take copies with Get and give them back with
// Recycle or simply by deactivating them; a full pool hands out its oldest active copy again.
class VL_PoolObject : public engine::Asset {
 public:
  using Element = engine::Handle<VL_Pooled>;
  using Pool = VL_DynamicPool<Element>;
  using ObjectCallback = std::function<void(engine::Object&)>;

  int32_t capacity = 100;
  int32_t backlog = 0;  // copies made when the pool is built
  bool useCustomScene = false;  // park root copies in a scene of their own, "POOL: <sceneName>"
  std::string sceneName;

  static void Reflect(engine::ClassBuilder<VL_PoolObject>& c);

  engine::Template* Template() const { return template_; }
  // Ignored while a pool exists.
  void SetTemplate(engine::Template* t);
  // The object of each active element, oldest first.
  std::vector<engine::Object*> ActiveObjects() const;
  // Active elements only; the pool's own Count also counts the inactive ones.
  int32_t Count() const { return pool_ ? pool_->ActivesCount() : 0; }
  int32_t Capacity() const { return capacity; }
  const Pool* GetPool() const { return pool_.get(); }
  const ObjectCallback& OnCreate() const { return onCreate_; }
  void SetOnCreate(ObjectCallback callback) { onCreate_ = std::move(callback); }
  const ObjectCallback& BeforeDestroy() const { return beforeDestroy_; }
  void SetBeforeDestroy(ObjectCallback callback) { beforeDestroy_ = std::move(callback); }

  void Init();
  void InitScene();
  // The pool scene, or null while it is not made or was unloaded.
  engine::Scene* PoolScene() const;

  // Builds the pool on first use; null without a template.
  engine::Object* Get();
  engine::Object* Get(const glm::vec3& position, const glm::quat& rotation);
  // Only objects of this very pool; anything else is ignored.
  void Recycle(engine::Object* o);
  void Remove(engine::Object* o);
  void RecycleAll();
  void RecycleAllBut(const std::vector<engine::Object*>& toSpare);
  // Destroys every element and drops the pool; the next Get builds a fresh one.
  void Clear();

  // The dynamic pool's callbacks.
  Element CreateNewElement();
  void DestroyElement(const Element& element);
  void ActivateElement(const Element& element);
  void DeactivateElement(const Element& element);

 protected:
  void OnDisable() override { Clear(); }

 private:
  friend class VL_Pooled;
  // The element itself, from its own hooks (a component being destroyed is no longer found
  // on its object).
  void RecycleElement(VL_Pooled& element);
  void RemoveElement(VL_Pooled& element);
  VL_Pooled* ElementOf(engine::Object* o) const;
  std::string FullSceneName() const;

  engine::Template* template_ = nullptr;
  std::unique_ptr<Pool> pool_;
  bool building_ = false;
  int sceneHandle_ = 0;  // 0: none
  ObjectCallback onCreate_;
  ObjectCallback beforeDestroy_;
};

}  // namespace Vorlund
