// The desktop game: an SDL2 window with an OpenGL ES 3 context. Mouse and touch feed the
// engine's touch input, so a swipe plays a turn exactly as on a phone.
//
//   squad-desktop [--size WxH] [--frames N] [--screenshot FILE] [--swipes E,N,W]
//                 [--swipe-timing START,INTERVAL] [--clicks FRAME:X,Y;...] [--check-cells X,Y;X,Y] [--check-look] [--level N]
//                 [--benchmark] [--quality auto|low|high] [--seed S] [--content DIR] [--save DIR] [--quiet]
//
// --benchmark reports simulation and rendering times per frame; without --level it plays the
// largest shipped level by its stored solution.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/common/Campaign.h"
#include "app/common/GameBoot.h"
#include "app/common/SwipeScript.h"
#include "app/desktop/CellCheck.h"
#include "app/desktop/ClickScript.h"
#include "app/desktop/LookCheck.h"
#include "app/desktop/Screenshot.h"
#include "app/render/Gl.h"
#include "app/render/GlRenderer.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/store/KeyValueStore.h"

namespace {

struct Options {
  app::BootOptions boot;
  int width = 540;
  int height = 960;
  long frames = -1;  // run until closed
  std::string screenshot;
  app::SwipeScript swipes;
  app::ClickScript clicks;
  std::vector<glm::ivec2> checkCells;
  bool benchmark = false;  // report simulation and rendering times per frame
  bool checkLook = false;  // measure the last frame's colours, shadow and text contrast
  int level = -1;          // start on this level number instead of the stored one
  app::RenderSettings render;
};

int Usage() {
  std::fprintf(stderr,
               "usage: squad-desktop [--size WxH] [--frames N] [--screenshot FILE] [--swipes E,N,W] "
               "[--swipe-timing START,INTERVAL] [--clicks FRAME:X,Y;...] [--check-cells X,Y;X,Y] [--check-look] [--level N] [--benchmark] [--quality auto|low|high] [--seed S] [--content DIR] [--save DIR] [--quiet]\n");
  return 2;
}

bool ParseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    auto take = [&]() {
      ++i;
      return v != nullptr;
    };
    if (arg == "--size" && take()) {
      if (std::sscanf(v, "%dx%d", &o.width, &o.height) != 2 || o.width < 64 || o.height < 64) return false;
    } else if (arg == "--frames" && take()) {
      o.frames = std::strtol(v, nullptr, 10);
    } else if (arg == "--screenshot" && take()) {
      o.screenshot = v;
    } else if (arg == "--swipes" && take()) {
      std::string error;
      if (!o.swipes.Parse(v, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
      }
    } else if (arg == "--swipe-timing" && take()) {
      long start = 0, interval = 0;
      if (std::sscanf(v, "%ld,%ld", &start, &interval) != 2 || start < 0 || interval < 8) return false;
      o.swipes.SetTiming(start, interval);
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
    } else if (arg == "--check-look") {
      o.checkLook = true;
    } else if (arg == "--benchmark") {
      o.benchmark = true;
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
    } else if (arg == "--quiet") {
      o.boot.consoleLog = false;
    } else {
      return false;
    }
  }
  return true;
}

// Window points to engine screen pixels: origin at the bottom left, scaled to the drawable.
glm::vec2 ToScreen(SDL_Window* window, int xi, int yi) {
  const float x = static_cast<float>(xi), y = static_cast<float>(yi);
  int w, h, dw, dh;
  SDL_GetWindowSize(window, &w, &h);
  SDL_GL_GetDrawableSize(window, &dw, &dh);
  const float sx = w > 0 ? static_cast<float>(dw) / static_cast<float>(w) : 1.0f;
  const float sy = h > 0 ? static_cast<float>(dh) / static_cast<float>(h) : 1.0f;
  return {x * sx, static_cast<float>(dh) - y * sy};
}

}  // namespace

int main(int argc, char** argv) {
  // One line at a time even into a pipe or file, so a watcher (or a crash) sees the log as it is.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  Options options;
  if (!ParseArgs(argc, argv, options)) return Usage();

  auto world = app::MakeWorld(options.boot);
  const auto errors = app::ValidateContent(*world);
  if (!errors.empty()) {
    for (auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    std::fprintf(stderr, "the content has %zu error(s); not starting\n", errors.size());
    return 1;
  }
  if (options.benchmark && options.level < 0) {
    // By default the largest shipped level, played by its stored solution.
    const auto levels = app::CampaignLevels(*world);
    if (const app::CampaignLevel* largest = app::LargestLevel(levels)) {
      options.level = largest->number;
      std::string error;
      if (options.swipes.Count() == 0) options.swipes.Parse(game::DirectionExtensions::ListText(largest->Solution()), error);
      if (options.frames < 0) options.frames = options.swipes.LastFrame() + 300;
      std::printf("benchmark: %s (level %d), %zu swipes\n", largest->path.c_str(), largest->number, options.swipes.Count());
    }
  }

  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window =
      SDL_CreateWindow("Swipe Squad", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetSwapInterval(options.screenshot.empty() ? 1 : 0);

  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(window, &dw, &dh);
  world->GetInput().SetScreenSize({dw, dh});
  // Multisampling is the renderer's (an offscreen target), so the window asks for none.
  app::GlRenderer renderer(*world, world->Assets().ContentDir(), options.render);
  if (options.benchmark) std::printf("rendering: %s\n", renderer.Describe().c_str());
  if (options.level >= 0) world->Store().SetInt("vl_current_level", options.level);
  if (!world->LoadSceneNow("Startup")) return 1;
  double simulationSeconds = 0, renderSeconds = 0;
  long measured = 0;

  const bool scripted = options.frames >= 0;
  Uint64 last = SDL_GetPerformanceCounter();
  bool running = true;
  for (long frame = 0; running && (!scripted || frame < options.frames); ++frame) {
    SDL_Event e;
    auto& input = world->GetInput();
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          running = false;
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.button == SDL_BUTTON_LEFT) input.PointerDown(0, ToScreen(window, e.button.x, e.button.y));
          break;
        case SDL_MOUSEMOTION:
          input.PointerMove(0, ToScreen(window, e.motion.x, e.motion.y));
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.button == SDL_BUTTON_LEFT) input.PointerUp(0, ToScreen(window, e.button.x, e.button.y));
          break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
          SDL_GL_GetDrawableSize(window, &dw, &dh);
          const glm::vec2 p(e.tfinger.x * static_cast<float>(dw), (1.0f - e.tfinger.y) * static_cast<float>(dh));
          const int id = 1 + static_cast<int>(e.tfinger.fingerId & 0xFFFF);
          if (e.type == SDL_FINGERDOWN) input.PointerDown(id, p);
          if (e.type == SDL_FINGERMOTION) input.PointerMove(id, p);
          if (e.type == SDL_FINGERUP) input.PointerUp(id, p);
          break;
        }
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world->SetApplicationPaused(true);
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world->SetApplicationPaused(false);
          break;
      }
    }
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    world->GetInput().SetScreenSize({dw, dh});
    options.swipes.Feed(frame, world->GetInput(), glm::vec2(dw, dh));
    for (const app::ClickScript::Event& click : options.clicks.EventsAt(frame)) {
      const glm::vec2 p = ToScreen(window, click.point.x, click.point.y);
      if (click.kind == app::ClickScript::Kind::Move) input.PointerMove(0, p);
      if (click.kind == app::ClickScript::Kind::Down) input.PointerDown(0, p);
      if (click.kind == app::ClickScript::Kind::Up) input.PointerUp(0, p);
    }

    const Uint64 now = SDL_GetPerformanceCounter();
    const float real = static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency());
    last = now;
    // Scripted runs step the fixed frame time so that they repeat exactly.
    const Uint64 t0 = SDL_GetPerformanceCounter();
    world->Step(scripted ? 1.0f / 60.0f : real);
    const Uint64 t1 = SDL_GetPerformanceCounter();
    renderer.Render(dw, dh);
    if (options.benchmark) glFinish();  // count the GPU work of the frame, not just its submission
    const Uint64 t2 = SDL_GetPerformanceCounter();
    if (frame >= 180) {  // after start-up and the level's fade
      const double f = static_cast<double>(SDL_GetPerformanceFrequency());
      simulationSeconds += static_cast<double>(t1 - t0) / f;
      renderSeconds += static_cast<double>(t2 - t1) / f;
      ++measured;
    }
    if (scripted && frame + 1 == options.frames) {
      glFinish();
      if (!options.screenshot.empty() && !app::WriteScreenshot(options.screenshot, dw, dh)) {
        std::fprintf(stderr, "could not write %s\n", options.screenshot.c_str());
        return 1;
      }
      if (!options.checkCells.empty() && !app::CheckCells(*world, options.checkCells, dw, dh)) return 3;
      if (options.checkLook && !app::CheckLook(*world, dw, dh)) return 3;
    }
    SDL_GL_SwapWindow(window);
  }
  if (options.benchmark && measured > 0)
    std::printf("%ld frames of %dx%d: simulation %.3f ms, rendering %.3f ms per frame (target %.1f ms)\n", measured,
                dw, dh, 1000.0 * simulationSeconds / static_cast<double>(measured),
                1000.0 * renderSeconds / static_cast<double>(measured), 1000.0 / 60.0);
  world->Store().Save();
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
