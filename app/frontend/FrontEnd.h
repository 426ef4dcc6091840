#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/common/GameBoot.h"
#include "app/common/SwipeScript.h"
#include "app/frontend/ClickScript.h"
#include "app/render/GlRenderer.h"

namespace engine {
class World;
}

namespace app {

struct FrontEndOptions {
  BootOptions boot;
  long frames = -1;  // run until closed
  long drawLast = -1;  // draw only the last this many of the frames (checks and screenshots need no more)
  std::string screenshot;
  SwipeScript swipes;
  ClickScript clicks;
  std::vector<glm::ivec2> checkCells;
  bool benchmark = false;  // report simulation and rendering times per frame
  int level = -1;          // start on this level number instead of the stored one
  RenderSettings render;   // quality (by device unless asked) and multisampling
  bool checkLook = false;  // measure the last frame's colours, shadow and text contrast
  bool checkLayout = false;  // the last frame's texts: on screen, apart, uncovered
};

// What the platform measured for one frame.
struct FrameInput {
  float realSeconds = 0;     // since the previous frame
  glm::ivec2 windowSize{0};  // points (scripted clicks are given in them)
  glm::ivec2 drawableSize{0};  // pixels
};

// The game as every windowed front end runs it: the world, its renderer and the scripted input,
// with one frame function that the desktop loop and the browser's frame callback both call. The
// platform feeds pointer events to the world's input between frames and presents the picture.
class FrontEnd {
 public:
  explicit FrontEnd(FrontEndOptions options);
  ~FrontEnd();
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  // Makes the world and checks the content (printing each error); false when it cannot start.
  bool Boot();
  // With the GL context current: the renderer and the start-up scene.
  bool Start();
  // One frame: scripted input, a world step and the picture. Returns the exit code once a
  // scripted run is over.
  std::optional<int> Frame(const FrameInput& in);
  // The end of a run: the benchmark's report and the player's settings saved.
  void Finish();

  engine::World& World() { return *world_; }
  // The first level stands (loaded, its loop running, the camera still); drawn from then on.
  bool Shown() const { return shown_; }

 private:
  bool LevelStands();
  // A benchmark with swipes runs them at the fixed frame time and ends a little after the last.
  bool BenchmarkPlaysScript() const { return options_.benchmark && options_.swipes.Count() > 0; }
  std::optional<int> EndOfScript(glm::ivec2 drawable);

  FrontEndOptions options_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<GlRenderer> renderer_;
  long frame_ = 0;
  long endFrame_ = -1;  // the benchmark's last frame, once its swipes are done
  bool shown_ = false;
  double simulationSeconds_ = 0, renderSeconds_ = 0;
  double renderCpuSeconds_ = 0;  // the rasteriser's threads included, for a software one
  long measured_ = 0;
  glm::ivec2 lastDrawable_{0};
};

}  // namespace app
