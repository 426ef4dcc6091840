/*
 * Gives the stored asset reference back as a material, a mesh or a scene object template, checking
 * its kind at run time. The three setters write the same pointer, so setting one kind replaces
 * whatever was held before.
 */
#include "framework/themes/VL_ThemePropertyValue.h"

#include <typeinfo>

#include "engine/content/Template.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Vorlund {

engine::Material* VL_ThemePropertyValue::MaterialReferenceValue() const {
  return dynamic_cast<engine::Material*>(objectReference);
}
void VL_ThemePropertyValue::SetMaterialReferenceValue(engine::Material* m) { objectReference = m; }

engine::Mesh* VL_ThemePropertyValue::MeshReferenceValue() const {
  // The null test comes first because typeid on a dereferenced null pointer throws. Comparing the
  // exact type turns away kinds derived from Mesh, which dynamic_cast would let through.
  if (!objectReference || typeid(*objectReference) != typeid(engine::Mesh)) return nullptr;
  return static_cast<engine::Mesh*>(objectReference);
}
void VL_ThemePropertyValue::SetMeshReferenceValue(engine::Mesh* m) { objectReference = m; }

engine::Template* VL_ThemePropertyValue::SceneObjectReferenceValue() const {
  return dynamic_cast<engine::Template*>(objectReference);  // Template is final: exactly a template
}
void VL_ThemePropertyValue::SetSceneObjectReferenceValue(engine::Template* t) { objectReference = t; }

}  // namespace Vorlund
