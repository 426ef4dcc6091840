/*
 * Polls the brain once per update and keeps the last state in wasBlending_, so a channel is raised
 * on a change of state and not on each frame of a blend.
 */
#include "framework/behaviours/CheckForCameraBlending.h"

#include "engine/core/Object.h"
#include "engine/events/EventChannel.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/render/Camera.h"
#include "engine/rig/CameraBrain.h"

namespace Vorlund {

void CheckForCameraBlending::Reflect(engine::ClassBuilder<CheckForCameraBlending>& c) {
  c.Field("brain", &CheckForCameraBlending::brain)
      .Field("onCameraBlendStarted", &CheckForCameraBlending::onCameraBlendStarted)
      .Field("onCameraBlendFinished", &CheckForCameraBlending::onCameraBlendFinished);
}

void CheckForCameraBlending::Update() {
  if (!brain)
    if (engine::Camera* main = engine::Camera::Main(GetWorld()))
      brain = engine::Handle<engine::CameraBrain>(main->GetComponent<engine::CameraBrain>());
  // A missing brain counts as not blending, so losing it in mid-blend raises the finished channel.
  const bool blending = brain && brain->IsBlending();
  if (blending == wasBlending_) return;
  wasBlending_ = blending;
  engine::VoidEventChannel* channel = blending ? onCameraBlendStarted : onCameraBlendFinished;
  if (channel) channel->Raise();
}

}  // namespace Vorlund
