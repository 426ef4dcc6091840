// The game in a phone's browser: a WebGL2 canvas filling the page at the device pixel ratio,
// touches and the mouse fed to the engine's touch input, saves in the page's persistent storage,
// sound through Web Audio and haptics through the vibration API.
// The browser owns the loop: each animation frame runs the shared front end's frame function.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/common/PlayedLevel.h"
#include "app/frontend/FrontEnd.h"
#include "app/render/Gl.h"
#include "app/web/WebDevices.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/store/KeyValueStore.h"

extern "C" {
// app/web/page.js
void squad_web_mount_storage(void* page, const char* folder);
void squad_web_sync_storage();
void squad_web_notice(const char* text);
void squad_web_shown(double milliseconds);
void squad_web_state(int level, int waiting);
int squad_web_start_level();
}

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kSaveFolder = "/save";
constexpr const char* kContentFolder = "/content";

// Everything of the running page; lives until the page goes.
struct Page {
  enum class Storage { Opening, Ready, Failed };
  Storage storage = Storage::Opening;
  std::string storageError;
  std::unique_ptr<app::FrontEnd> game;
  bool failed = false;
  bool shownReported = false;
  int level = -1, waiting = -1;  // as last shown on the page
  glm::ivec2 canvasSize{0};
  glm::vec2 cssSize{1};
  double lastTime = 0;
};

// The canvas keeps the size the page gives it, in device pixels.
void FitCanvas(Page& page) {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  const double ratio = emscripten_get_device_pixel_ratio();
  const glm::ivec2 size(std::max(1, static_cast<int>(std::lround(cssWidth * ratio))),
                        std::max(1, static_cast<int>(std::lround(cssHeight * ratio))));
  page.cssSize = glm::vec2(std::max(cssWidth, 1.0), std::max(cssHeight, 1.0));
  if (size != page.canvasSize) {
    emscripten_set_canvas_element_size(kCanvas, size.x, size.y);
    page.canvasSize = size;
  }
}

// Page pixels of the canvas (origin top left) to engine screen pixels (origin bottom left).
glm::vec2 ToScreen(const Page& page, long x, long y) {
  const glm::vec2 scale = glm::vec2(page.canvasSize) / page.cssSize;
  return {static_cast<float>(x) * scale.x, static_cast<float>(page.canvasSize.y) - static_cast<float>(y) * scale.y};
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
  auto& page = *static_cast<Page*>(user);
  if (!page.game) return EM_TRUE;
  engine::Input& input = page.game->World().GetInput();
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    // Pointer 0 is the mouse; fingers count from 1.
    const int id = 1 + static_cast<int>(t.identifier & 0xFFFF);
    const glm::vec2 p = ToScreen(page, t.targetX, t.targetY);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) input.PointerDown(id, p);
    if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) input.PointerMove(id, p);
    if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) input.PointerUp(id, p);
  }
  // Handled: the page neither scrolls nor zooms, and no mouse events are made from the touch.
  return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
  auto& page = *static_cast<Page*>(user);
  if (!page.game) return EM_TRUE;
  engine::Input& input = page.game->World().GetInput();
  const glm::vec2 p = ToScreen(page, e->targetX, e->targetY);
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) input.PointerMove(0, p);
  if (e->button != 0) return EM_TRUE;
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) input.PointerDown(0, p);
  if (type == EMSCRIPTEN_EVENT_MOUSEUP) input.PointerUp(0, p);
  return EM_TRUE;
}

// A hidden page may be closed without another event: the game pauses, which saves.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
  auto& page = *static_cast<Page*>(user);
  if (page.game) page.game->World().SetApplicationPaused(e->hidden != 0);
  return EM_FALSE;
}

void ListenToThePage(Page& page) {
  emscripten_set_touchstart_callback(kCanvas, &page, EM_FALSE, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, &page, EM_FALSE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, &page, EM_FALSE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, &page, EM_FALSE, OnTouch);
  emscripten_set_mousedown_callback(kCanvas, &page, EM_FALSE, OnMouse);
  emscripten_set_mousemove_callback(kCanvas, &page, EM_FALSE, OnMouse);
  // Released anywhere, so a drag that leaves the canvas still ends.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &page, EM_FALSE, OnMouse);
  emscripten_set_visibilitychange_callback(&page, EM_FALSE, OnVisibility);
}

bool OpenContext() {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  // The renderer multisamples into its own framebuffer and copies the result onto the page's,
  // which a copy cannot land on when it is multisampled itself.
  attributes.antialias = EM_FALSE;
  attributes.preserveDrawingBuffer = EM_FALSE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
  return context > 0 && emscripten_webgl_make_context_current(context) == EMSCRIPTEN_RESULT_SUCCESS;
}

bool StartGame(Page& page) {
  app::FrontEndOptions options;
  options.boot.contentDir = kContentFolder;
  options.level = squad_web_start_level();
  // Network time from the Date header of a request to the page's own server: the browser hides
  // the headers of other origins.
  options.boot.settings["internetTime.endpoint"] = "/";
  if (page.storage == Page::Storage::Ready) {
    options.boot.saveDir = kSaveFolder;
  } else {
    options.boot.memoryOnlySave = true;
    const std::string text = "Progress cannot be saved in this browser (" + page.storageError + "); the game runs without saving.";
    std::fprintf(stderr, "web: %s\n", text.c_str());
    squad_web_notice(text.c_str());
  }
  page.game = std::make_unique<app::FrontEnd>(std::move(options));
  if (!page.game->Boot()) return false;
  engine::World& world = page.game->World();
  world.Get<engine::AudioSystem>().SetOutput(app::MakeWebAudioOutput());
  world.Get<engine::HapticsSystem>().SetOutput(app::MakeWebHapticsOutput());
  if (!page.game->Start()) return false;
  if (page.storage == Page::Storage::Ready) page.game->World().Store().SetOnSaved([] { squad_web_sync_storage(); });
  return true;
}

// The level being played and whether it waits for a swipe, as attributes of the page's body
// (data-level, data-waiting), for tests and tools that watch the page.
void ShowState(Page& page) {
  app::PlayedLevel played;
  const bool found = app::FindPlayedLevel(page.game->World(), played);
  const int level = found ? played.number : -1;
  const int waiting = found && played.WaitsForSwipe() ? 1 : 0;
  if (level == page.level && waiting == page.waiting) return;
  page.level = level;
  page.waiting = waiting;
  squad_web_state(level, waiting);
}

void Frame(void* user) {
  auto& page = *static_cast<Page*>(user);
  if (page.failed) return;
  FitCanvas(page);
  const double now = emscripten_get_now();
  const float real = page.lastTime > 0 ? static_cast<float>((now - page.lastTime) / 1000.0) : 0.0f;
  page.lastTime = now;
  if (!page.game) {
    if (page.storage == Page::Storage::Opening) return;  // the saves are read before the game starts
    if (!StartGame(page)) {
      page.failed = true;
      squad_web_notice("The game could not start; the browser's console says why.");
      emscripten_cancel_main_loop();
      return;
    }
  }
  page.game->Frame({real, page.canvasSize, page.canvasSize});
  if (page.game->Shown() && !page.shownReported) {
    page.shownReported = true;
    squad_web_shown(now);
  }
  ShowState(page);
}

}  // namespace

// From app/web/page.js once the saved files were read from the page's storage (or could not be).
extern "C" EMSCRIPTEN_KEEPALIVE void squad_web_storage_opened(void* user, int ok, const char* error) {
  auto& page = *static_cast<Page*>(user);
  page.storage = ok ? Page::Storage::Ready : Page::Storage::Failed;
  if (!ok) page.storageError = error ? error : "unknown error";
}

// From app/web/page.js when the page is being left: the game pauses and saves one last time.
extern "C" EMSCRIPTEN_KEEPALIVE void squad_web_page_hide(void* user) {
  auto& page = *static_cast<Page*>(user);
  if (page.game) page.game->World().SetApplicationPaused(true);
}

int main() {
  // The page lives as long as the tab: the browser calls Frame until then, after main returns.
  auto* page = new Page();
  if (!OpenContext()) {
    squad_web_notice("This browser has no WebGL2, which the game needs.");
    return 1;
  }
  ListenToThePage(*page);
  squad_web_mount_storage(page, kSaveFolder);
  emscripten_set_main_loop_arg(Frame, page, 0, EM_FALSE);
  return 0;
}
