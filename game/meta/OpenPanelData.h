#pragma once
#include <functional>

#include "engine/events/EventChannel.h"

namespace game {

// What a panel is opened with. Each panel's own kind derives from it and carries the content;
// a panel ignores data of other kinds.
struct OpenPanelData {
  std::function<void()> OnClose;  // called once the panel has closed
  std::function<void()> OnOpen;   // called once its open animation ended

  OpenPanelData() = default;
  OpenPanelData(const OpenPanelData&) = default;
  OpenPanelData& operator=(const OpenPanelData&) = default;
  virtual ~OpenPanelData() = default;
};

// The channel a panel listens on; the payload keeps its own kind through the raise.
class OpenPanelDataEvent : public engine::EventChannel<OpenPanelData> {};

}  // namespace game
