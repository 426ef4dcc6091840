/*
 * Shows a soldier type's introduction in a queued window and asks for a pause while it is up. A
 * raise of openEventListener stores the data and flags the window. OnOpen later fills the widgets
 * from that stored pointer, raises the pause and plays the opening sequence, and OnClose reverses
 * the last two. Widgets, sequences and channels are tested before use, so a sheet with some of
 * them unset still opens.
 */
#include "game/hud/TutorialSheet.h"

#include "engine/core/Object.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/sequences/VL_Sequence.h"
#include "game/pieces/SoldierSheetData.h"

namespace game {

void TutorialSheet::Reflect(engine::ClassBuilder<TutorialSheet>& c) {
  c.Field("openSequence", &TutorialSheet::openSequence)
      .Field("closeSequence", &TutorialSheet::closeSequence)
      .Field("panel", &TutorialSheet::panel)
      .Field("title", &TutorialSheet::title)
      .Field("description", &TutorialSheet::description)
      .Field("videoPlayer", &TutorialSheet::videoPlayer)
      .Field("icon", &TutorialSheet::icon)
      .Field("pauseRequest", &TutorialSheet::pauseRequest)
      .Field("openEventListener", &TutorialSheet::openEventListener)
      .Field("closeEventRaiser", &TutorialSheet::closeEventRaiser)
      .Field("closeRenderZoneRaiser", &TutorialSheet::closeRenderZoneRaiser)
      .Method("CloseRenderZone", &TutorialSheet::CloseRenderZone);
}

void TutorialSheet::OnEnable() {
  if (openEventListener) openEventListener->Register<&TutorialSheet::RequestOpen>(this);
}

void TutorialSheet::OnDisable() {
  if (openEventListener) openEventListener->Unregister<&TutorialSheet::RequestOpen>(this);
}

void TutorialSheet::RequestOpen(SoldierSheetData* const& data) {
  // One slot holds the request, so a second one arriving before the window opens replaces the
  // first.
  currentData = data;
  SetHasToOpen(true);  // the window queue opens it in its turn
}

void TutorialSheet::OnOpen() {
  if (const SoldierSheetData* data = currentData) {
    if (engine::Text* t = title.Get()) t->SetText(data->Title());
    if (engine::Text* t = description.Get()) t->SetText(data->Description());
    if (engine::Image* image = icon.Get()) {
      image->SetSprite(data->barIcon);
      // Data without a barIcon disables the image, so no empty icon frame shows.
      image->SetEnabled(!data->barIcon.empty());
    }
    if (engine::Object* video = videoPlayer.Get()) video->SetActive(data->useVideoClip);
  }
  if (pauseRequest) pauseRequest->Raise(true);
  // The opposite sequence is stopped first, so that a reopened sheet is not still being driven by
  // its closing animation.
  if (Vorlund::VL_Sequence* close = closeSequence.Get()) close->Stop();
  if (Vorlund::VL_Sequence* open = openSequence.Get()) open->Play();
}

void TutorialSheet::OnClose() {
  engine::Object* shown = panel.Get();
  // A panel that is not showing has nothing to close. Leaving here also keeps a resume from being
  // raised for a sheet that is not up.
  if (!shown || !shown->ActiveSelf()) return;
  if (Vorlund::VL_Sequence* open = openSequence.Get()) open->Stop();
  if (Vorlund::VL_Sequence* close = closeSequence.Get()) close->Play();
  if (pauseRequest) pauseRequest->Raise(false);
}

void TutorialSheet::CloseRenderZone() {
  if (closeEventRaiser) closeEventRaiser->Raise();
  if (closeRenderZoneRaiser) closeRenderZoneRaiser->Raise();
}

}  // namespace game
