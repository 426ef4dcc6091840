/*
 * Gives each non-text graphic below the object its own material copy with the chosen depth
 * comparison. This happens once, in Start, so graphics added later keep their materials.
 */
#include "framework/behaviours/WorldSpaceOverlayUI.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace Vorlund {

void WorldSpaceOverlayUI::Reflect(engine::ClassBuilder<WorldSpaceOverlayUI>& c) {
  c.Field("desiredUIComparison", &WorldSpaceOverlayUI::desiredUIComparison);
}

WorldSpaceOverlayUI::WorldSpaceOverlayUI() = default;
// Defined here, where Material.h is included, because destroying the owned copies needs the
// complete type.
WorldSpaceOverlayUI::~WorldSpaceOverlayUI() = default;

void WorldSpaceOverlayUI::Start() {
  std::vector<engine::Graphic*> graphics;
  GetObject().GetComponentsInChildren(graphics, true);
  for (engine::Graphic* g : graphics) {
    if (dynamic_cast<engine::Text*>(g)) continue;
    if (!g->material) {
      const engine::ClassInfo* info = GetWorld().Types().ClassOf(*g);
      GetWorld().GetLog().Error("WorldSpaceOverlayUI: skipping target without material " + g->Name() + "." +
                                (info ? info->name : std::string("Graphic")));
      continue;
    }
    // Changing the original would also affect other graphics that share it.
    std::unique_ptr<engine::Material> copy = g->material->CreateInstance();
    copy->SetFloat("_ZTest", static_cast<float>(desiredUIComparison));
    g->material = copy.get();
    // copies_ owns the material the graphic now points to; moving the unique_ptr leaves its
    // address unchanged.
    copies_.push_back(std::move(copy));
  }
}

}  // namespace Vorlund
