/*
 * Opens and closes meta windows, runs queues of them, and animates pop-up panels. A queue steps
 * through OpenNext(), an optional delay and Next(), which skips windows not due, waits in a
 * routine while another pop-up stands, or opens the window and listens for its close to step
 * again. Each step first drops the listener, timer and routine of the one before, so a queue has
 * one continuation pending at most. Panels open on a channel's data, and their callbacks run when
 * the panel's scaling ends.
 */
#include "game/meta/UIWindow.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "game/meta/UIPanelBase.h"
#include "game/meta/UIWindowOrder.h"

namespace game {

void UIWindow::Reflect(engine::ClassBuilder<UIWindow>& c) {
  c.Field("OnOpenEvent", &UIWindow::OnOpenEvent)
      .Field("OnCloseEvent", &UIWindow::OnCloseEvent)
      .Property("HasToOpen", &UIWindow::HasToOpen, &UIWindow::SetHasToOpen)
      .Method("Open", &UIWindow::Open)
      .Method("Close", &UIWindow::Close)
      .Method("SetHasToOpen", &UIWindow::SetHasToOpen);
}

void UIWindow::Open() {
  // The state changes before the hook and the event, so handlers already see the window as open
  // and no longer marked due. Close() keeps the same order.
  isOpen_ = true;
  SetHasToOpen(false);
  OnOpen();
  OnOpenEvent.Invoke();
}

void UIWindow::Close() {
  isOpen_ = false;
  OnClose();
  OnCloseEvent.Invoke();
}

// The exception is compared by address, which lets a queue ask about its own window without that
// window blocking itself.
bool PopUpStanding(engine::World& world, const engine::Component* except) {
  std::vector<UIPanelBase*> panels;
  std::vector<UIWindow*> windows;
  for (size_t i = 0; i < world.SceneCount(); ++i) {
    engine::Scene* scene = world.SceneAt(i);
    for (size_t r = 0; r < scene->RootCount(); ++r) {
      scene->Root(r)->GetComponentsInChildren(panels);
      scene->Root(r)->GetComponentsInChildren(windows);
    }
  }
  for (const UIPanelBase* panel : panels)
    if (panel != except && panel->IsShown()) return true;
  for (const UIWindow* window : windows)
    if (window != except && window->IsShowing()) return true;
  return false;
}

void UIWindowOrder::Reflect(engine::ClassBuilder<UIWindowOrder>& c) {
  c.Field("delay", &UIWindowOrder::delay)
      .Field("orderedWindows", &UIWindowOrder::orderedWindows)
      .Method("StartWindowSequence", &UIWindowOrder::StartWindowSequence)
      .Method("OpenNext", &UIWindowOrder::OpenNext)
      .Method("Stop", &UIWindowOrder::Stop);
}

void UIWindowOrder::StartWindowSequence() {
  // Next() increments before it reads the list, so -1 makes entry 0 the first one tried.
  currentIndex_ = -1;
  OpenNext();
}

// Advances by one entry after the delay. Skipped entries cost the delay too: with a delay of 2 and
// only the third window due, it opens 6 seconds after the start if no other pop-up stands.
void UIWindowOrder::OpenNext() {
  Forget();
  CancelInvoke("next");
  StopRoutine(waiting_);
  if (delay > 0)
    Invoke("next", delay, [this] { Next(); });
  else
    Next();
}

void UIWindowOrder::Next() {
  ++currentIndex_;
  // Past the last entry the sequence simply ends, with no timer or listener left behind.
  if (currentIndex_ >= static_cast<int>(orderedWindows.size())) return;
  UIWindow* window = orderedWindows[static_cast<size_t>(currentIndex_)].Get();
  if (!window || !window->HasToOpen()) {
    OpenNext();
    return;
  }
  if (PopUpStanding(GetWorld(), window)) {
    waiting_ = StartRoutine(OpenWhenFree(window));
    return;
  }
  OpenWindow(*window);
}

// Holds a handle, not a pointer, because the window may be destroyed during the waits. The loop
// checks again after the delay, since another pop-up may have appeared in that time.
engine::Routine UIWindowOrder::OpenWhenFree(engine::Handle<UIWindow> window) {
  engine::World& world = GetWorld();
  do {
    engine::WaitUntil free([&world, window] { return !PopUpStanding(world, window.Get()); }, "the other pop-up closed");
    co_await free;
    if (delay > 0) co_await engine::WaitSeconds(delay);
  } while (PopUpStanding(world, window.Get()));
  // Cleared before going on, because OpenNext() stops whatever routine waiting_ holds, and here
  // that would be this one.
  waiting_ = {};
  // Opened by hand meanwhile (no longer due), or gone: the queue goes on.
  UIWindow* w = window.Get();
  if (w && w->HasToOpen())
    OpenWindow(*w);
  else
    OpenNext();
}

void UIWindowOrder::OpenWindow(UIWindow& window) {
  // Set before Open(), so that a handler calling Stop() or OpenNext() during the opening changes
  // current_ and the check below then adds no listener.
  current_ = &window;
  window.Open();
  // The window may have been closed (and the queue moved on) while it opened.
  if (current_.Get() == &window && window.IsOpen())
    closeListener_ = window.OnCloseEvent.AddListener([this] { OpenNext(); });
}

void UIWindowOrder::Stop() {
  CancelInvoke("next");
  StopRoutine(waiting_);
  // The pointer is taken before Forget() clears it, and Forget() removes the listener before
  // Close() raises its event; otherwise closing would open the next window.
  UIWindow* window = current_.Get();
  Forget();
  if (window) window->Close();
  currentIndex_ = -1;
}

void UIWindowOrder::Forget() {
  // A listener id of 0 means none is attached. A window already destroyed needs no removal.
  if (UIWindow* window = current_.Get(); window && closeListener_) window->OnCloseEvent.RemoveListener(closeListener_);
  closeListener_ = 0;
  current_ = nullptr;
}

// Unlike Stop(), this leaves the current window open and keeps the index, so a later OpenNext()
// goes on from the following entry.
void UIWindowOrder::OnDisable() {
  CancelInvoke("next");
  StopRoutine(waiting_);
  Forget();
}

void UIPanelBase::Reflect(engine::ClassBuilder<UIPanelBase>& c) {
  c.Field("background", &UIPanelBase::background)
      .Field("panel", &UIPanelBase::panel)
      .Field("closeButton", &UIPanelBase::closeButton)
      .Field("clickBackgroundClose", &UIPanelBase::clickBackgroundClose)
      .Field("openPanel", &UIPanelBase::openPanel)
      .Field("popSeconds", &UIPanelBase::popSeconds)
      .Method("Close", &UIPanelBase::Close);
}

void UIPanelBase::Start() {
  if (background)
    if (auto* button = background->GetComponent<engine::Button>()) button->SetInteractable(clickBackgroundClose);
  if (engine::Button* button = closeButton.Get()) {
    // Both the listeners and the configured responses are emptied, so the button does nothing but
    // call Close().
    button->onClick.RemoveAllListeners();
    button->onClick.responses.clear();
    closeListener_ = button->onClick.AddListener([this] { Close(); });
  }
  if (openPanel) {
    openPanel->Register<&UIPanelBase::Open>(this);
    registered_ = true;
  }
}

void UIPanelBase::OnDestroy() {
  // Only a panel whose Start() registered it is taken off the channel.
  if (openPanel && registered_) openPanel->Unregister<&UIPanelBase::Open>(this);
  registered_ = false;
}

void UIPanelBase::Open(const OpenPanelData& data) {
  onClose_ = data.OnClose;
  shown_ = true;
  // Only the panel's step carries the callback, here and in Close(), so it runs once although two
  // objects are animated.
  Pop(background.Get(), true, nullptr);
  Pop(panel.Get(), true, data.OnOpen);
}

void UIPanelBase::Close() {
  shown_ = false;
  Pop(background.Get(), false, nullptr);
  Pop(panel.Get(), false, [this] { OnClose(); });
}

void UIPanelBase::OnClose() {
  // Taken first: the callback may open the panel again with new data.
  auto callback = std::move(onClose_);
  onClose_ = nullptr;
  if (callback) callback();
}

// Scales the object in from nothing or out to nothing; out ends with the object hidden. Without
// an object (or a running tween system) the step completes at once.
void UIPanelBase::Pop(engine::Object* object, bool in, std::function<void()> done) {
  if (!object) {
    if (done) done();
    return;
  }
  auto& tweens = GetWorld().Get<engine::TweenSystem>();
  engine::Transform& t = object->GetTransform();
  // Ends an earlier scaling of the same transform, found by the target set below, so that opening
  // and closing do not pull against each other.
  tweens.Kill(&t);
  if (in) {
    object->SetActive(true);
    t.SetLocalScale(glm::vec3(0));
  }
  // The object may be destroyed before the tween completes, so the callback checks a handle.
  engine::Handle<engine::Object> handle(object);
  // On real time: a pop-up opened over a paused game (a soldier sheet stands open) must still close.
  tweens.Scale(t, in ? 1.0f : 0.0f, popSeconds)
      .SetUnscaledTime()
      .SetTarget(&t)
      .SetEase(in ? engine::Ease::OutBack : engine::Ease::InBack)
      .OnComplete([handle, in, done = std::move(done)] {
        if (!in && handle) handle->SetActive(false);
        if (done) done();
      });
}

}  // namespace game
