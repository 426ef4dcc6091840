/*
 * Publishes the font and picture paths of an interface skin to reflection, so a skin can be
 * described as data. Nothing here loads or applies them; VL_UIPackSetter::SetPack reads the
 * members and hands them to the screen's components.
 */
#include "framework/ui/VL_UIPack.h"

#include "engine/reflect/ClassBuilder.h"

namespace Vorlund {

void VL_UIPack::Reflect(engine::ClassBuilder<VL_UIPack>& c) {
  // The strings are the names the fields are known by in reflection, so they need to stay in step
  // with authored packs. A new picture takes a member in the class, an entry in this chain and a
  // line in VL_UIPackSetter::SetPack that applies it.
  c.Field("buttonFont", &VL_UIPack::buttonFont)
      .Field("labelFont", &VL_UIPack::labelFont)
      .Field("pauseButtonUp", &VL_UIPack::pauseButtonUp)
      .Field("pauseButtonDown", &VL_UIPack::pauseButtonDown)
      .Field("vibrationOnUp", &VL_UIPack::vibrationOnUp)
      .Field("vibrationOnDown", &VL_UIPack::vibrationOnDown)
      .Field("vibrationOffUp", &VL_UIPack::vibrationOffUp)
      .Field("vibrationOffDown", &VL_UIPack::vibrationOffDown)
      .Field("reloadUp", &VL_UIPack::reloadUp)
      .Field("reloadDown", &VL_UIPack::reloadDown)
      .Field("audioOnUp", &VL_UIPack::audioOnUp)
      .Field("audioOnDown", &VL_UIPack::audioOnDown)
      .Field("audioOffUp", &VL_UIPack::audioOffUp)
      .Field("audioOffDown", &VL_UIPack::audioOffDown)
      .Field("win", &VL_UIPack::win)
      .Field("lose", &VL_UIPack::lose)
      .Field("winContinueUp", &VL_UIPack::winContinueUp)
      .Field("winContinueDown", &VL_UIPack::winContinueDown)
      .Field("winRetryUp", &VL_UIPack::winRetryUp)
      .Field("winRetryDown", &VL_UIPack::winRetryDown)
      .Field("loseRetryUp", &VL_UIPack::loseRetryUp)
      .Field("loseRetryDown", &VL_UIPack::loseRetryDown)
      .Field("shine", &VL_UIPack::shine)
      .Field("starsBackground", &VL_UIPack::starsBackground)
      .Field("starLeft", &VL_UIPack::starLeft)
      .Field("starMiddle", &VL_UIPack::starMiddle)
      .Field("starRight", &VL_UIPack::starRight);
}

}  // namespace Vorlund
