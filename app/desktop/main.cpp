// The desktop game: an SDL2 window with an OpenGL ES 3 context. Mouse and touch feed the
// engine's touch input, so a swipe plays a turn exactly as on a phone.
//
//   squad-desktop [--size WxH] [--frames N] [--draw-last N] [--screenshot FILE] [--swipes E,N,W]
//                 [--clicks FRAME:X,Y;...] [--check-cells X,Y;X,Y] [--level N]
//                 [--check-look] [--check-layout] [--benchmark] [--time-passes] [--quality auto|low|high]
//                 [--scene-scale F] [--seed S] [--content DIR]
//                 [--save DIR] [--network-time "MM/dd/yyyy HH:mm:ss"] [--quiet]
//
// --benchmark reports simulation and rendering times per frame; without --level it plays the
// largest shipped level by its stored solution; --time-passes adds the time of each of the
// renderer's passes, waiting for the GPU after each.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <cstdlib>
#include <string>

#include "app/common/MetaPanels.h"
#include "app/frontend/CellCheck.h"
#include "app/frontend/FrontEnd.h"
#include "app/desktop/SdlAudioOutput.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "framework/utility/VL_DateTime.h"

namespace {

struct Options {
  app::FrontEndOptions game;
  std::optional<std::chrono::sys_seconds> networkTime;  // the daily panels' clock, as the headless session's
  int width = 540;
  int height = 960;
};

int Usage() {
  std::fprintf(stderr,
               "usage: squad-desktop [--size WxH] [--frames N] [--draw-last N] [--screenshot FILE] [--swipes E,N,W] "
               "[--clicks FRAME:X,Y;...] [--check-cells X,Y;X,Y] [--check-look] [--check-layout] [--level N] "
               "[--benchmark] [--time-passes] "
               "[--quality auto|low|high] [--scene-scale F] [--seed S] "
               "[--content DIR] [--save DIR] [--network-time \"MM/dd/yyyy HH:mm:ss\"] [--quiet]\n");
  return 2;
}

bool ParseArgs(int argc, char** argv, Options& options) {
  app::FrontEndOptions& o = options.game;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    auto take = [&]() {
      ++i;
      return v != nullptr;
    };
    if (arg == "--size" && take()) {
      if (std::sscanf(v, "%dx%d", &options.width, &options.height) != 2 || options.width < 64 || options.height < 64)
        return false;
    } else if (arg == "--frames" && take()) {
      o.frames = std::strtol(v, nullptr, 10);
    } else if (arg == "--draw-last" && take()) {
      o.drawLast = std::strtol(v, nullptr, 10);
    } else if (arg == "--screenshot" && take()) {
      o.screenshot = v;
    } else if (arg == "--swipes" && take()) {
      std::string error;
      if (!o.swipes.Parse(v, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
      }
    } else if (arg == "--clicks" && take()) {
      std::string error;
      if (!o.clicks.Parse(v, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
      }
    } else if (arg == "--quality" && take()) {
      const auto quality = engine::ParseRenderQuality(v);
      if (!quality) {
        std::fprintf(stderr, "--quality: '%s' is not auto, low or high\n", v);
        return false;
      }
      o.render.quality = *quality;
    } else if (arg == "--scene-scale" && take()) {
      o.render.sceneScale = std::strtof(v, nullptr);
      if (!(o.render.sceneScale > 0 && o.render.sceneScale <= 1)) {
        std::fprintf(stderr, "--scene-scale: '%s' is not a fraction above 0 and at most 1\n", v);
        return false;
      }
    } else if (arg == "--check-look") {
      o.checkLook = true;
    } else if (arg == "--check-layout") {
      o.checkLayout = true;
    } else if (arg == "--benchmark") {
      o.benchmark = true;
    } else if (arg == "--time-passes") {
      o.render.timePasses = true;
    } else if (arg == "--level" && take()) {
      o.level = static_cast<int>(std::strtol(v, nullptr, 10));
    } else if (arg == "--check-cells" && take()) {
      if (!app::ParseCells(v, o.checkCells)) return false;
    } else if (arg == "--seed" && take()) {
      o.boot.seed = std::strtoull(v, nullptr, 10);
    } else if (arg == "--content" && take()) {
      o.boot.contentDir = v;
    } else if (arg == "--save" && take()) {
      o.boot.saveDir = v;
    } else if (arg == "--network-time" && take()) {
      options.networkTime = Vorlund::VL_DateTime::Parse(v);
      if (!options.networkTime) return false;
    } else if (arg == "--quiet") {
      o.boot.consoleLog = false;
    } else {
      return false;
    }
  }
  return true;
}

// SDL's video, a window and its GL ES 3 context, torn down on every way out.
class SdlWindow {
 public:
  SdlWindow() = default;
  ~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (initialised_) SDL_Quit();
  }
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  bool Open(int width, int height, bool vsync) {
    initialised_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!initialised_) return Failed();
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Multisampling is the renderer's (an offscreen target it can leave out), not the window's.
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow("Swipe Squad", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) return Failed();
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return Failed();
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);
    return true;
  }

  SDL_Window* Window() const { return window_; }
  glm::ivec2 WindowSize() const {
    glm::ivec2 s;
    SDL_GetWindowSize(window_, &s.x, &s.y);
    return s;
  }
  glm::ivec2 DrawableSize() const {
    glm::ivec2 s;
    SDL_GL_GetDrawableSize(window_, &s.x, &s.y);
    return s;
  }
  // Window points to engine screen pixels: origin at the bottom left, scaled to the drawable.
  glm::vec2 ToScreen(int x, int y) const {
    const glm::vec2 w = WindowSize(), d = DrawableSize();
    const glm::vec2 scale(w.x > 0 ? d.x / w.x : 1.0f, w.y > 0 ? d.y / w.y : 1.0f);
    return {static_cast<float>(x) * scale.x, d.y - static_cast<float>(y) * scale.y};
  }

 private:
  bool Failed() {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return false;
  }
  bool initialised_ = false;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

// The window's events into the world; false once the window was closed.
bool PollEvents(const SdlWindow& sdl, engine::World& world) {
  engine::Input& input = world.GetInput();
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) input.PointerDown(0, sdl.ToScreen(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        input.PointerMove(0, sdl.ToScreen(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) input.PointerUp(0, sdl.ToScreen(e.button.x, e.button.y));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const glm::vec2 d = sdl.DrawableSize();
        const glm::vec2 p(e.tfinger.x * d.x, (1.0f - e.tfinger.y) * d.y);
        const int id = 1 + static_cast<int>(e.tfinger.fingerId & 0xFFFF);
        if (e.type == SDL_FINGERDOWN) input.PointerDown(id, p);
        if (e.type == SDL_FINGERMOTION) input.PointerMove(id, p);
        if (e.type == SDL_FINGERUP) input.PointerUp(id, p);
        break;
      }
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world.SetApplicationPaused(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world.SetApplicationPaused(false);
        break;
    }
  }
  return open;
}

}  // namespace

int main(int argc, char** argv) {
  // One line at a time even into a pipe or file, so a watcher (or a crash) sees the log as it is.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  Options options;
  if (!ParseArgs(argc, argv, options)) return Usage();
  const bool vsync = options.game.screenshot.empty();

  // Set up. The window outlives the game, whose renderer needs the GL context to the end.
  SdlWindow sdl;
  if (!sdl.Open(options.width, options.height, vsync)) return 1;
  app::FrontEnd game(std::move(options.game));
  if (!game.Boot()) return 1;
  if (options.networkTime) app::SetNetworkTime(game.World(), *options.networkTime);
  game.World().Get<engine::AudioSystem>().SetOutput(app::MakeSdlAudioOutput(game.World().GetLog()));
  if (!game.Start()) return 1;

  // The loop: the shared frame function between the window's events and the swap.
  Uint64 last = SDL_GetPerformanceCounter();
  std::optional<int> exitCode;
  while (!exitCode && PollEvents(sdl, game.World())) {
    const Uint64 now = SDL_GetPerformanceCounter();
    const float real = static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency());
    last = now;
    exitCode = game.Frame({real, sdl.WindowSize(), sdl.DrawableSize()});
    SDL_GL_SwapWindow(sdl.Window());
  }

  // Tear down: the game's report and save here, the renderer and SDL by their destructors.
  game.Finish();
  return exitCode.value_or(0);
}
