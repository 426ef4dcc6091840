/*
 * Runs the game behind a window: builds and validates the world, then steps and draws it one frame
 * at a time until a script ends or quitting is requested. The calls go Boot, Start, Frame
 * repeatedly, then Finish, since Start needs the world that Boot makes and Frame needs the
 * renderer that Start makes. Inside a frame, scripted input goes in before the world steps, and
 * the picture is drawn from the stepped world. The frame counter drives the click script, the
 * benchmark's measuring window and the end of a scripted run.
 */
#include "app/frontend/FrontEnd.h"

#include <chrono>
#include <ctime>
#include <cstdio>

#include "app/common/Campaign.h"
#include "app/common/DueNotifications.h"
#include "app/common/PlayedLevel.h"
#include "app/frontend/CellCheck.h"
#include "app/frontend/LookCheck.h"
#include "app/frontend/Screenshot.h"
#include "app/render/Gl.h"
#include "app/render/GlRenderer.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceStatus.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/rig/CameraBrain.h"
#include "engine/store/KeyValueStore.h"
#include "framework/levels/VL_LevelManager.h"
#include "game/turns/CoreLoopManager.h"

namespace app {
namespace {

constexpr float kFixedFrame = 1.0f / 60.0f;
constexpr long kMeasureFrom = 180;          // the benchmark skips start-up and the level's fade
constexpr long kBenchmarkTailFrames = 300;  // and watches this long after its last swipe
// The loading screen: one plain colour until the first level stands.
constexpr float kLoadingColour[3] = {0.11f, 0.13f, 0.16f};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

FrontEnd::FrontEnd(FrontEndOptions options) : options_(std::move(options)) {}

// Defined here, where World is a complete type, because unique_ptr needs that to delete it. The
// renderer, declared after the world it is built on, is destroyed first.
FrontEnd::~FrontEnd() = default;

bool FrontEnd::Boot() {
  world_ = MakeWorld(options_.boot);
  const auto errors = ValidateContent(*world_);
  if (!errors.empty()) {
    for (auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    std::fprintf(stderr, "the content has %zu error(s); not starting\n", errors.size());
    return false;
  }
  if (options_.benchmark && options_.level < 0) {
    // By default the largest shipped level, played by its stored solution.
    const auto levels = CampaignLevels(*world_);
    if (const CampaignLevel* largest = LargestLevel(levels)) {
      options_.level = largest->number;
      std::string error;
      // Swipes the caller gave are kept; the stored solution only fills an empty script.
      if (options_.swipes.Count() == 0)
        options_.swipes.Parse(game::DirectionExtensions::ListText(largest->Solution()), error);
      std::printf("benchmark: %s (level %d), %zu swipes\n", largest->path.c_str(), largest->number,
                  options_.swipes.Count());
    }
  }
  return true;
}

bool FrontEnd::Start() {
  renderer_ = std::make_unique<GlRenderer>(*world_, world_->Assets().ContentDir(), options_.render);
  if (options_.benchmark) std::printf("rendering: %s\n", renderer_->Describe().c_str());
  // Stored before the scene loads, so that start-up finds this number in place.
  if (options_.level >= 0) world_->Store().SetInt(Vorlund::VL_LevelManager::currentLevelKey, options_.level);
  if (!world_->LoadSceneNow("Startup")) return false;
  DeliverDueNotifications(*world_);  // those that came due while the game was closed
  return true;
}

bool FrontEnd::LevelStands() {
  PlayedLevel level;
  if (!FindPlayedLevel(*world_, level) || !level.loop->Playing()) return false;
  engine::Camera* camera = engine::Camera::Main(*world_);
  const engine::CameraBrain* brain = camera ? camera->GetObject().GetComponent<engine::CameraBrain>() : nullptr;
  return !brain || !brain->IsBlending();
}

std::optional<int> FrontEnd::Frame(const FrameInput& in) {
  const bool scripted = options_.frames >= 0 || BenchmarkPlaysScript();
  const glm::ivec2 drawable = in.drawableSize;
  lastDrawable_ = drawable;
  engine::Input& input = world_->GetInput();
  input.SetScreenSize(drawable);
  options_.swipes.Feed(*world_, glm::vec2(drawable));
  // With an 800×600 window on a 1600×1200 drawable the scale is 2, so a click at (270, 575)
  // becomes (540, 50). The floor of 1 avoids dividing by zero while the window has no size.
  const glm::vec2 pointScale = glm::vec2(drawable) / glm::max(glm::vec2(in.windowSize), glm::vec2(1));
  for (const ClickScript::Event& click : options_.clicks.EventsAt(frame_)) {
    // Window points, top left origin, to screen pixels from the bottom left.
    const glm::vec2 p(static_cast<float>(click.point.x) * pointScale.x,
                      static_cast<float>(drawable.y) - static_cast<float>(click.point.y) * pointScale.y);
    if (click.kind == ClickScript::Kind::Move) input.PointerMove(0, p);
    if (click.kind == ClickScript::Kind::Down) input.PointerDown(0, p);
    if (click.kind == ClickScript::Kind::Up) input.PointerUp(0, p);
  }

  // Scripted runs step the fixed frame time so that they repeat exactly.
  const auto t0 = std::chrono::steady_clock::now();
  world_->Step(scripted ? kFixedFrame : in.realSeconds);
  if (frame_ % 60 == 59) DeliverDueNotifications(*world_);
  const auto t1 = std::chrono::steady_clock::now();
  const std::clock_t cpu1 = std::clock();
  // A latch: once shown, later level changes are drawn as they happen and never bring the loading
  // colour back.
  if (!shown_ && LevelStands()) shown_ = true;
  // frame_ is not yet advanced here: with 300 frames and drawLast 2, frames 298 and 299 are drawn.
  // Without a frame count there is no known end, so nothing is left out.
  const bool drawn = options_.drawLast < 0 || options_.frames < 0 || frame_ + options_.drawLast >= options_.frames;
  if (!drawn) {
    // A scripted check looks at its last frames only; the world steps the same without a picture.
  } else if (shown_) {
    renderer_->Render(drawable.x, drawable.y);
  } else {
    // Until the first level stands its pieces and the camera are still being placed.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawable.x, drawable.y);
    glClearColor(kLoadingColour[0], kLoadingColour[1], kLoadingColour[2], 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  if (options_.benchmark) glFinish();  // count the GPU work of the frame, not just its submission
  const auto t2 = std::chrono::steady_clock::now();
  const std::clock_t cpu2 = std::clock();
  if (frame_ >= kMeasureFrom) {
    simulationSeconds_ += Seconds(t1 - t0);
    renderSeconds_ += Seconds(t2 - t1);
    renderCpuSeconds_ += static_cast<double>(cpu2 - cpu1) / CLOCKS_PER_SEC;
    ++measured_;
  }
  ++frame_;
  // The end is set once, or it would move on with every frame. If the swipes finish in frame 999,
  // frame_ is already 1000 and the run ends after frame 1299.
  if (BenchmarkPlaysScript() && options_.frames < 0 && endFrame_ < 0 && options_.swipes.Done())
    endFrame_ = frame_ + kBenchmarkTailFrames;
  const long last = options_.frames >= 0 ? options_.frames : endFrame_;
  // Tested after the frame has run, so even a count of 0 plays one frame.
  if (last >= 0 && frame_ >= last) return EndOfScript(drawable);
  if (world_->Get<engine::DeviceStatus>().QuitRequested()) return 0;
  return std::nullopt;
}

// Gives the exit code: 1 when the screenshot cannot be written, 3 when a check fails, 0 otherwise.
// It runs inside Frame, before the platform presents, while the picture is still in the
// framebuffer to be read.
std::optional<int> FrontEnd::EndOfScript(glm::ivec2 drawable) {
  glFinish();
  if (!options_.screenshot.empty() && !WriteScreenshot(options_.screenshot, drawable.x, drawable.y)) {
    std::fprintf(stderr, "could not write %s\n", options_.screenshot.c_str());
    return 1;
  }
  if (!options_.checkCells.empty() && !CheckCells(*world_, options_.checkCells, drawable.x, drawable.y)) return 3;
  // Both results are gathered before either is judged, so a failed look does not hide the layout's
  // report. checkLook asks for the layout check too.
  const bool look = !options_.checkLook || CheckLook(*world_, drawable.x, drawable.y);
  const bool layout = !(options_.checkLook || options_.checkLayout) ||
                      CheckLayout(renderer_->DrawnInterface(), drawable.x, drawable.y);
  if (!look || !layout) return 3;
  return 0;
}

void FrontEnd::Finish() {
  // The count guards the averages: a run shorter than 181 frames has measured nothing.
  if (options_.benchmark && measured_ > 0)
    std::printf("%ld frames of %dx%d: simulation %.3f ms, rendering %.3f ms per frame (target %.1f ms; %.3f ms of "
                "processor time on all threads)\n",
                measured_, lastDrawable_.x, lastDrawable_.y, 1000.0 * simulationSeconds_ / static_cast<double>(measured_),
                1000.0 * renderSeconds_ / static_cast<double>(measured_), 1000.0 / 60.0,
                1000.0 * renderCpuSeconds_ / static_cast<double>(measured_));
  if (options_.render.timePasses && renderer_) {
    std::printf("passes (ms per frame, each waited for):");
    for (const auto& [name, seconds] : renderer_->PassTimes()) std::printf(" %s %.2f", name.c_str(), 1000.0 * seconds);
    std::printf("\n");
  }
  if (world_) world_->Store().Save();
}

}  // namespace app
