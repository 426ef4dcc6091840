/*
 * Polls the awaited processes from Update and requests the main scene as soon as none of them
 * reads false. LoadMainScene can also be called directly, which skips the wait; on either path
 * requested_ lets a single request through.
 */
#include "framework/levels/VL_LoadingManager.h"

#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "framework/utility/VL_Utility.h"

namespace Vorlund {

void VL_LoadingManager::Reflect(engine::ClassBuilder<VL_LoadingManager>& c) {
  c.Field("sceneToLoad", &VL_LoadingManager::sceneToLoad)
      .Field("processesToWait", &VL_LoadingManager::processesToWait)
      .Method("LoadMainScene", &VL_LoadingManager::LoadMainScene);
}

void VL_LoadingManager::Start() {
  // Warns only of entries that were never set; an expired handle passes silently.
  for (size_t i = 0; i < processesToWait.size(); ++i)
    if (!processesToWait[i] && !processesToWait[i].Expired())
      VL_Utility::Log(GetWorld(), "LoadingManager - process " + std::to_string(i) + " is not set; not waiting for it",
                      glm::vec4(1), VL_Utility::LogType::Warning);
}

bool VL_LoadingManager::AllProcessesReady() const {
  for (const auto& process : processesToWait)
    if (auto* p = process.Get(); p && !p->Value()) return false;
  return true;
}

void VL_LoadingManager::Update() {
  if (!requested_ && AllProcessesReady()) LoadMainScene();
}

void VL_LoadingManager::LoadMainScene() {
  if (requested_) return;
  // Set before the load call, so Update stops polling and later calls return early.
  requested_ = true;
  GetWorld().LoadScene(sceneToLoad);
}

}  // namespace Vorlund
