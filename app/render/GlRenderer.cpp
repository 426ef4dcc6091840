/*
 * Draws a frame of the engine's world and interface through OpenGL ES. Render picks a target (the
 * window, a smaller one or a multisampled one), clears it and hands the main camera to DrawScene,
 * which sorts the items, fills the shadow map, then draws opaque meshes, backdrop, blobs and
 * transparent items in that order. DrawInterface gathers images and text into one vertex list,
 * uploaded once and drawn in list order. Cameras marked to lie over the interface follow in their
 * own rectangles, and a multisampled frame is resolved last. Impl keeps the GL objects, caches and
 * frame lists, so its GL context must be current throughout its life.
 */
#include "app/render/GlRenderer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <cstdlib>
#include <string>
#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>
#include <vector>

#include "app/render/Gl.h"
#include "app/render/GlFont.h"
#include "app/render/GlProgram.h"
#include "app/render/GlTextures.h"
#include "app/render/Shaders.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderGlobals.h"
#include "engine/render/RenderView.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneLighting.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiStyle.h"

namespace app {
namespace {

// The GPU copy of one mesh, kept in Impl::meshes under the mesh's address. Upload reuses it while
// the handle still gives that mesh and the version matches; a zero vao means that nothing is
// uploaded.
struct GpuMesh {
  engine::Handle<const engine::Mesh> mesh;  // empty once the mesh is gone (its address may be reused)
  uint64_t version = 0;
  GLuint vao = 0, vbo = 0, ibo = 0;
  // Counts indices, not triangles, as glDrawElements wants: a square of two triangles has 6.
  GLsizei indexCount = 0;
};

// A corner of an interface triangle. The position has already gone through the item's matrix, so
// draws of differently placed items can share one buffer and one draw call. Impl's constructor
// binds these fields to attribute locations 0 to 3 by offsetof; a new field needs its own location
// there.
struct UiVertex {
  glm::vec2 position;
  glm::vec2 uv;
  glm::vec4 color;
  glm::vec2 local{0};  // styled shapes: pixels from the shape's centre
};

// One interface draw: a range of the frame's interface vertices and the state it is drawn with.
struct UiDraw {
  // Chosen by the Draw functions: 0 plain colour, 1 picture, 2 glyphs, 3 and 4 a styled face
  // without and with a picture, 5 a shadow alone, 6 and 7 a styled face with its shadow, without
  // and with a picture.
  int mode = 0;
  GLuint texture = 0;
  // The shape is half width, half height, corner radius and shadow softness, in pixels; the edge
  // below is border width in pixels, then sheen.
  glm::vec4 shape{0}, edgeColor{0};
  glm::vec2 edge{0};
  glm::vec4 text{0}, outline{0};  // glyphs: see kUiFragment's uText and uOutline
  glm::vec4 shadow{0};            // a styled face drawn with its shadow: the shadow's colour
  glm::vec2 shadowOffset{0};      // and its offset (pixels)
  // Counted in vertices. Each draw starts where the one before it ended, and Flush relies on this
  // to find the vertices that are not yet claimed.
  GLint first = 0;
  GLsizei count = 0;

  // Leaves out the range, as that is what Flush extends when two draws join. Any further value
  // that the shader reads per draw must be compared here too, or draws that differ in it would be
  // merged and take the first one's value.
  bool SameState(const UiDraw& o) const {
    return mode == o.mode && texture == o.texture && shape == o.shape && edgeColor == o.edgeColor && edge == o.edge &&
           text == o.text && outline == o.outline && shadow == o.shadow && shadowOffset == o.shadowOffset;
  }
};

// Also the dividing line between the programs: a value below it selects the dithered variant of
// the lit program, and anything else the plain one.
constexpr float kDefaultDither = 10;  // fully shown
constexpr GLsizei kShadowMapSize = 2048;
// In world units, compared with the longest side of the world bounds. Leaving large meshes out of
// the casters also keeps the shadow map fitted closely around the small ones.
constexpr float kCasterLimit = 6;  // larger meshes (floors, backdrops) receive shadows but cast none

// The light a frame is drawn with: the world's SceneLighting, or these defaults.
struct LightState {
  // Not of unit length as written; From normalizes it to about (0.58, -0.78, -0.23) when there is
  // no SceneLighting.
  glm::vec3 direction{0.75f, -1.0f, -0.3f};
  glm::vec3 color{0.62f};
  glm::vec3 sky{0.5f}, ground{0.3f};
  glm::vec3 backdropTop{0.5f, 0.6f, 0.7f}, backdropBottom{0.2f, 0.25f, 0.3f};
  glm::vec2 fog{6, 16};
  float shadowStrength = 0.6f;
  float vignette = 0.35f;

  // Turns the scene's settings into values ready for the uniforms, with the intensities already
  // multiplied into the colours. A null pointer gives the defaults above.
  static LightState From(const engine::SceneLighting* l) {
    LightState s;
    if (l) {
      s.color = glm::vec3(l->lightColor) * l->lightIntensity;
      s.sky = glm::vec3(l->skyColor) * l->ambientIntensity;
      s.ground = glm::vec3(l->groundColor) * l->ambientIntensity;
      s.backdropTop = l->backdropTop;
      s.backdropBottom = l->backdropBottom;
      // The end stays at least 0.01 beyond the start, so the fog range has a width even when the
      // settings make it empty or reversed: start 8 and end 5 become 8 and 8.01.
      s.fog = {l->fogStart, std::max(l->fogEnd, l->fogStart + 0.01f)};
      s.shadowStrength = std::clamp(l->shadowStrength, 0.0f, 1.0f);
      s.vignette = l->vignette;
      s.direction = l->Direction();
    } else {
      s.direction = glm::normalize(s.direction);
    }
    return s;
  }
};

// A lit program and the places of its uniforms.
struct LitProgram {
  // Must be linked before the uniform places are looked up, which is why it is built in the
  // initializer list and the places are filled in the constructor's body.
  GlProgram program;
  // A place is -1 when the variant has no such active uniform. glUniform calls ignore -1, so
  // callers test for it merely to spare the call.
  GLint viewProjection, model, color, highlight, dither, stripes, unlit, lightDirection, lightColor, sky, ground,
      shadowStrength, focus, fog, backdropTop, backdropBottom, screen, vignette, lightMatrix, shadowMap, shadowTexel,
      mask;

  // The version text comes first because GLSL wants its #version directive ahead of any other
  // code. The variant pieces follow before the body, so that they can affect how the body
  // compiles.
  static std::string Source(const char* body, bool shadowed, bool dithered) {
    std::string s = shaders::kVersion;
    if (shadowed) s += shaders::kLitShadowed;
    if (dithered) s += shaders::kLitDithered;
    return s + body;
  }
  // Both stages get the same variant pieces, so that they agree on what passes between them. The
  // temporary strings live until GlProgram's constructor returns, which is long enough for their
  // c_str pointers.
  LitProgram(bool shadowed, bool dithered)
      : program(Source(shaders::kLitVertex, shadowed, dithered).c_str(),
                Source(shaders::kLitFragment, shadowed, dithered).c_str()) {
    // Looked up once here, because asking by name for each mesh drawn would cost a string search
    // in the driver every time.
    auto u = [&](const char* name) { return program.Uniform(name); };
    viewProjection = u("uViewProjection"), model = u("uModel"), color = u("uColor"), highlight = u("uHighlight");
    dither = u("uDither"), stripes = u("uStripes"), unlit = u("uUnlit"), lightDirection = u("uLightDirection");
    lightColor = u("uLightColor"), sky = u("uSkyColor"), ground = u("uGroundColor");
    shadowStrength = u("uShadowStrength"), focus = u("uFocus"), fog = u("uFog"), backdropTop = u("uBackdropTop");
    backdropBottom = u("uBackdropBottom"), screen = u("uScreen"), vignette = u("uVignette");
    lightMatrix = u("uLightMatrix"), shadowMap = u("uShadowMap"), shadowTexel = u("uShadowTexel");
    mask = u("uMask");
  }
};

// The passes of a frame, as a benchmark times them.
enum Pass { kClearPass, kViewPass, kShadowPass, kOpaquePass, kBackdropPass, kBlobPass, kTransparentPass, kStretchPass,
            kInterfacePass, kZonePass, kResolvePass, kPassCount };
// Indexed by Pass, so the order must follow the enum's; a new pass needs its name at the same
// position.
constexpr const char* kPassNames[kPassCount] = {"clear", "view", "shadow map", "opaque", "backdrop", "blobs",
                                                "transparent", "stretch", "interface", "zones", "resolve"};

// Shared by the lit programs and the backdrop program, so that both work from the same colours,
// size and vignette. The program that owns these places must be in use, since glUniform writes to
// the current one.
void SetBackdropUniforms(GLint top, GLint bottom, GLint screen, GLint vignette, const LightState& light,
                         glm::vec2 size) {
  glUniform3fv(top, 1, glm::value_ptr(light.backdropTop));
  glUniform3fv(bottom, 1, glm::value_ptr(light.backdropBottom));
  glUniform2f(screen, size.x, size.y);
  glUniform1f(vignette, light.vignette);
}

}  // namespace

// The renderer's whole state, hidden from the header. Members are built in the order declared, and
// the constructor's body then makes what depends on the chosen quality.
struct GlRenderer::Impl {
  // Held by reference: the world has to outlive the renderer.
  engine::World& world;
  std::filesystem::path contentDir;
  engine::RenderQuality quality = engine::RenderQuality::Low;
  // 1 means no multisampling. It drops to 1 for good when BindMultisample fails to make its
  // target.
  int samples = 1;
  std::string rendererName;
  // [dithered]; the shadow-mapped variants at high quality, the plain ones at low.
  std::unique_ptr<LitProgram> lit[2];
  GlProgram depth{shaders::kDepthVertex, shaders::kDepthFragment};
  GlProgram backdrop{shaders::kBackdropVertex, shaders::kBackdropFragment};
  GlProgram blob{shaders::kBlobVertex, shaders::kBlobFragment};
  GlProgram ui{shaders::kUiVertex, shaders::kUiFragment};
  // Keyed by address. An address can be taken over by a new mesh, so finding an entry is not
  // enough; Upload also checks the handle and version inside it.
  std::unordered_map<const engine::Mesh*, GpuMesh> meshes;
  // Built from contentDir, so it must stay declared after it.
  GlTextures textures;
  // Keyed by path below contentDir. Fonts that failed to load stay in here too, which keeps Font
  // from reading the file again for each text.
  std::unordered_map<std::string, std::unique_ptr<GlFont>> fonts;
  GLuint uiVao = 0, uiVbo = 0;
  GLuint lineVao = 0, lineVbo = 0;
  // Has no attributes enabled. It is bound for the backdrop, whose three vertices read nothing
  // from a buffer.
  GLuint emptyVao = 0;
  GLuint shadowTexture = 0, shadowFbo = 0;
  GLuint msFbo = 0, msColor = 0, msDepth = 0;
  GLuint resolveFbo = 0, resolveColor = 0;  // single-sampled, of the same format as msColor
  int msWidth = 0, msHeight = 0;
  // The world's width and height as a share of the window's, from 0.25 to 1. At 0.75 a 1280 by 720
  // window gets a world of 960 by 540, about 56 % of the pixels.
  float sceneScale = 1;
  GLuint scaledFbo = 0, scaledColor = 0, scaledDepth = 0;  // the world below full size
  int scaledWidth = 0, scaledHeight = 0;
  // Rebuilt by each DrawScene call. The index lists below point into its Items() and mean nothing
  // after the next Build.
  engine::RenderView view;
  // The interface is gathered whole, then uploaded once and drawn, neighbouring draws of the
  // same state joined into one.
  std::vector<UiVertex> uiBatch;
  std::vector<UiDraw> uiDraws;
  UiDraw uiState;  // the shape, glyph and shadow values the next Flush records
  // Places of the interface program's uniforms, looked up once in the constructor.
  GLint uiMode = -1, uiShape = -1, uiEdgeColor = -1, uiEdge = -1, uiScreen = -1, uiTexture = -1, uiText = -1,
        uiOutline = -1, uiShadow = -1, uiShadowOffset = -1;
  std::vector<size_t> opaque, transparent;
  std::vector<bool> large;  // by item: too large to cast a shadow or to sort by its centre
  // Scratch space for blobs, particles and lines, eight floats per vertex as lineVao expects. It
  // is a member so that its memory is kept from frame to frame.
  std::vector<float> streamData;
  std::vector<GlFont::Quad> glyphQuads;
  // What DrawnInterface hands out: the boxes of the last frame's images and texts, collected while
  // drawing.
  std::vector<DrawnBox> drawn;
  // Size in pixels of the target being drawn to. Render sets it to the world's size first and to
  // the window's size after the stretch.
  glm::vec2 screen{1};
  bool timePasses = false;
  // Sums over the timed frames; PassTimes divides them by timedFrames.
  double passSeconds[kPassCount] = {};
  long timedFrames = 0;
  std::chrono::steady_clock::time_point passMark;

  // The quality is settled first, because the shader variants, sample count, scene scale and
  // shadow map all follow from it.
  Impl(engine::World& w, std::filesystem::path content, RenderSettings settings)
      : world(w), contentDir(std::move(content)), textures(contentDir), timePasses(settings.timePasses) {
    // The name can be null when the context gives none; it then stays empty.
    if (const GLubyte* name = glGetString(GL_RENDERER)) rendererName = reinterpret_cast<const char*>(name);
    quality = engine::ResolveRenderQuality(settings.quality, rendererName);
    const bool high = quality == engine::RenderQuality::High;
    for (int dithered = 0; dithered < 2; ++dithered) lit[dithered] = std::make_unique<LitProgram>(high, dithered != 0);
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // A negative setting asks for the default, 4 at high quality and 1 at low. The result is held
    // between 1 and what the driver offers: a setting of 16 with a limit of 8 gives 8, and 0 gives
    // 1.
    samples = std::clamp(settings.samples >= 0 ? settings.samples : (high ? 4 : 1), 1, std::max(1, maxSamples));
    // Zero or less asks for the default: full size at high quality, three quarters at low.
    sceneScale = std::clamp(settings.sceneScale > 0 ? settings.sceneScale : (high ? 1.0f : 0.75f), 0.25f, 1.0f);
    // If this fails, shadowFbo stays 0 and DrawScene uses blobs instead. The shadowed shader
    // variants remain in use then, with a shadow strength of 0.
    if (high) MakeShadowMap();

    uiMode = ui.Uniform("uMode"), uiShape = ui.Uniform("uShape"), uiEdgeColor = ui.Uniform("uEdgeColor");
    uiEdge = ui.Uniform("uEdge"), uiScreen = ui.Uniform("uScreen"), uiTexture = ui.Uniform("uTexture");
    uiText = ui.Uniform("uText"), uiOutline = ui.Uniform("uOutline");
    uiShadow = ui.Uniform("uShadow"), uiShadowOffset = ui.Uniform("uShadowOffset");
    glGenVertexArrays(1, &uiVao);
    glGenBuffers(1, &uiVbo);
    // The vertex array records which buffer is bound at each glVertexAttribPointer call, so the
    // buffer has to be bound before the pointers are set. Later uploads replace that buffer's
    // contents and the pointers stay good.
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, local)));
    glGenVertexArrays(1, &lineVao);
    glGenBuffers(1, &lineVbo);
    // The same eight floats as a mesh without colours: position, normal, texture coordinates. This
    // lets particles and lines use the lit program, and location 3 stays disabled so that the
    // constant colour applies.
    glBindVertexArray(lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(float) * 8, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(float) * 8, reinterpret_cast<void*>(sizeof(float) * 3));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(float) * 8, reinterpret_cast<void*>(sizeof(float) * 6));
    glGenVertexArrays(1, &emptyVao);
    glBindVertexArray(0);
  }

  // Runs before the members are destroyed, so the mesh map is still whole. The interface, line and
  // empty objects need no test, as glDelete calls ignore the name 0.
  ~Impl() {
    for (auto& [mesh, gpu] : meshes) Release(gpu);
    glDeleteBuffers(1, &uiVbo);
    glDeleteVertexArrays(1, &uiVao);
    glDeleteBuffers(1, &lineVbo);
    glDeleteVertexArrays(1, &lineVao);
    glDeleteVertexArrays(1, &emptyVao);
    if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
    if (shadowTexture) glDeleteTextures(1, &shadowTexture);
    ReleaseMultisample();
    ReleaseScaled();
  }

  // With timePasses: the time since the last mark, the GPU's work included, goes to the pass.
  void StartPasses() {
    if (!timePasses) return;
    // Waits for work issued before this frame, so that it is not charged to the first pass.
    glFinish();
    ++timedFrames;
    passMark = std::chrono::steady_clock::now();
  }
  // Charges the time since the last mark to this pass and moves the mark. Work between two calls
  // therefore belongs to the later one: marks at 2 ms and 5 ms give it 3 ms. The calls must follow
  // the order in which the passes run.
  void EndPass(Pass pass) {
    if (!timePasses) return;
    // GL calls return before the GPU has done the work; without this wait the clock would measure
    // little more than the issuing of commands. It stalls the frame, hence the test of timePasses.
    glFinish();
    const auto now = std::chrono::steady_clock::now();
    passSeconds[pass] += std::chrono::duration<double>(now - passMark).count();
    passMark = now;
  }

  // Zeroes the names and the size as well, so a second call does nothing and BindScaled sees that
  // it has to build anew.
  void ReleaseScaled() {
    if (scaledFbo) glDeleteFramebuffers(1, &scaledFbo);
    if (scaledColor) glDeleteRenderbuffers(1, &scaledColor);
    if (scaledDepth) glDeleteRenderbuffers(1, &scaledDepth);
    scaledFbo = scaledColor = scaledDepth = 0;
    scaledWidth = scaledHeight = 0;
  }

  // The target the world is drawn into below full size; false when it cannot be made (then the
  // world is drawn at full size).
  bool BindScaled(int width, int height) {
    // Kept while the size stays the same; a resized window brings another size and a new target.
    // On success the target is left bound for the caller to draw into.
    if (scaledFbo && scaledWidth == width && scaledHeight == height) {
      glBindFramebuffer(GL_FRAMEBUFFER, scaledFbo);
      return true;
    }
    ReleaseScaled();
    glGenRenderbuffers(1, &scaledColor);
    glBindRenderbuffer(GL_RENDERBUFFER, scaledColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &scaledDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, scaledDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &scaledFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, scaledFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, scaledColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, scaledDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      ReleaseScaled();
      // At full size Render no longer asks for this target, so a failed attempt is not repeated
      // each frame.
      sceneScale = 1;
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return false;
    }
    // Recorded after the completeness check, so the size describes a target that can be used.
    scaledWidth = width;
    scaledHeight = height;
    return true;
  }

  // Makes the depth texture and a framebuffer that has nothing but it. Both names are 0 after a
  // failure, and DrawScene tests shadowFbo before using the map.
  void MakeShadowMap() {
    glGenTextures(1, &shadowTexture);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a lookup returns the outcome of testing a depth against the map, and
    // linear filtering blends neighbouring outcomes into softer edges. OpenGL ES 3 needs it here:
    // a depth texture with linear filtering and no comparison counts as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    // The framebuffer has no colour image, so colour writing and reading are both switched off.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      // No depth target: draw unshadowed rather than from a broken map.
      glDeleteFramebuffers(1, &shadowFbo);
      glDeleteTextures(1, &shadowTexture);
      shadowFbo = shadowTexture = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  // Covers the resolve target too, as it has the same size and is made together with the
  // multisampled one.
  void ReleaseMultisample() {
    if (msFbo) glDeleteFramebuffers(1, &msFbo);
    if (msColor) glDeleteRenderbuffers(1, &msColor);
    if (msDepth) glDeleteRenderbuffers(1, &msDepth);
    if (resolveFbo) glDeleteFramebuffers(1, &resolveFbo);
    if (resolveColor) glDeleteRenderbuffers(1, &resolveColor);
    msFbo = msColor = msDepth = resolveFbo = resolveColor = 0;
    msWidth = msHeight = 0;
  }

  // The multisampled target of the frame's size; false when it cannot be made (then the frame
  // goes straight to the window, without multisampling).
  bool BindMultisample(int width, int height) {
    // Returns without touching the binding; Render binds the window itself when neither special
    // target is in use.
    if (samples <= 1) return false;
    if (msFbo && msWidth == width && msHeight == height) {
      glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
      return true;
    }
    ReleaseMultisample();
    glGenRenderbuffers(1, &msColor);
    glBindRenderbuffer(GL_RENDERBUFFER, msColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &msDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, msDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &msFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth);
    // Remembered rather than acted on at once, so that both framebuffers are built before the
    // single failure path below releases them together.
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // A multisampled target resolves only into one of its own format, and the window's may
    // differ (no alpha): resolve here first, then copy to the window.
    glGenRenderbuffers(1, &resolveColor);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenFramebuffers(1, &resolveFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor);
    complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // The resolve framebuffer was bound last for its check; the frame is drawn into the
    // multisampled one.
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
    if (!complete) {
      ReleaseMultisample();
      // With one sample the first test of this method ends it early from now on, so the failure is
      // not retried each frame.
      samples = 1;
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return false;
    }
    msWidth = width;
    msHeight = height;
    return true;
  }

  // The reset also clears the handle and the version, so Upload cannot mistake the emptied entry
  // for a current copy.
  static void Release(GpuMesh& gpu) {
    if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
    if (gpu.vbo) glDeleteBuffers(1, &gpu.vbo);
    if (gpu.ibo) glDeleteBuffers(1, &gpu.ibo);
    gpu = {};
  }

  // Returns the mesh's GPU copy, uploading it when it is new or changed, or null when there is
  // nothing to draw. The pointer stays good while other meshes are added, since unordered_map does
  // not move its elements. The shadow pass may upload a mesh that the opaque pass then finds
  // ready.
  const GpuMesh* Upload(const engine::Mesh& mesh) {
    GpuMesh& gpu = meshes[&mesh];
    // Needs all three: buffers exist, the handle still gives the mesh at this address rather than
    // a former one, and its contents have not changed since the upload.
    if (gpu.vao && gpu.mesh.Get() == &mesh && gpu.version == mesh.Version()) return &gpu;
    // Released before the test for emptiness, so a mesh that has lost its vertices also gives up
    // its old buffers.
    Release(gpu);
    if (mesh.vertices.empty() || mesh.triangles.empty()) return nullptr;
    // Vertex colours only for meshes that have them; the others read the white default value.
    const bool colored = mesh.colors.size() == mesh.vertices.size();
    // Twelve floats make 48 bytes a vertex, eight make 32. The number of colours must equal that
    // of vertices; a partial list is ignored.
    const size_t floats = colored ? 12 : 8;
    std::vector<float> data;
    data.reserve(mesh.vertices.size() * floats);
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
      const glm::vec3 p = mesh.vertices[i];
      // Lists shorter than the vertices are filled up: a normal pointing upwards here, and zero
      // texture coordinates below.
      const glm::vec3 n = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
      const glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0);
      data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
      if (colored) data.insert(data.end(), {mesh.colors[i].r, mesh.colors[i].g, mesh.colors[i].b, mesh.colors[i].a});
    }
    glGenVertexArrays(1, &gpu.vao);
    glBindVertexArray(gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &gpu.ibo);
    // The index buffer's binding is part of the vertex array, so it has to be bound while that
    // array is. The array is unbound below before anything else can change it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(uint32_t)),
                 mesh.triangles.data(), GL_STATIC_DRAW);
    const GLsizei stride = static_cast<GLsizei>(sizeof(float) * floats);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(sizeof(float) * 3));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(sizeof(float) * 6));
    if (colored) {
      glEnableVertexAttribArray(3);
      glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(sizeof(float) * 8));
    }
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(mesh.triangles.size());
    gpu.mesh = &mesh;
    gpu.version = mesh.Version();
    return &gpu;
  }

  // Returns null for a font that could not be loaded, so callers test the pointer and need not ask
  // Valid. An empty path means the default font.
  GlFont* Font(const std::string& path) {
    const std::string key = path.empty() ? "fonts/DejaVuSans-Bold.ttf" : path;
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second->Valid() ? it->second.get() : nullptr;
    auto font = std::make_unique<GlFont>();
    font->Load((contentDir / key).string());
    // Taken before the move, which leaves the local pointer empty; the map owns the font from then
    // on.
    GlFont* raw = font.get();
    fonts[key] = std::move(font);
    return raw->Valid() ? raw : nullptr;
  }

  // --- the world ---

  // A "Reveal" material's fill ("_Mask", 0..1) over its height range ("_HeightRange": from, to,
  // and the world height they are measured from).
  static glm::vec4 RevealMask(const engine::Material* m) {
    // The last component tells the shader whether there is a mask, so all zeros means none. A fill
    // of 0.5 with the range (0, 2, 1) gives (0.5, 1, 3, 1): half filled between the heights 1 and
    // 3.
    if (!m || m->shader != "Reveal") return glm::vec4(0);
    const glm::vec4 range = m->GetVector("_HeightRange");
    return {m->GetFloat("_Mask"), range.z + range.x, range.z + range.y, 1};
  }

  // A missing material or property counts as fully shown. The name is static so that no string is
  // built per call, as sorting calls this for each comparison.
  static float Dither(const engine::Material* m) {
    static const std::string kName = "_Dither";
    return m && m->HasProperty(kName) ? m->GetFloat(kName) : kDefaultDither;
  }

  // Where the camera looks on the ground: fog is measured from there.
  static glm::vec3 Focus(const engine::Camera& camera) {
    const glm::vec3 eye = camera.GetTransform().Position(), forward = camera.GetTransform().Forward();
    // Follows the view ray down to height 0: an eye at height 10 looking with a forward y of -0.5
    // meets the ground 20 units along. A level or rising ray would meet it very far off or behind
    // the eye, so a point 10 units ahead stands in for it.
    if (forward.y < -0.05f) return eye + forward * (-eye.y / forward.y);
    return eye + forward * 10.0f;
  }

  // The longest side decides: a floor of 8 by 0.1 by 8 is large, however thin it is.
  static bool IsLarge(const engine::DrawItem& item) {
    const glm::vec3 size = item.renderer->WorldBounds().Size();
    return std::max({size.x, size.y, size.z}) >= kCasterLimit;
  }

  // The light's view and projection around the pieces' casters; false when nothing casts.
  bool FitShadow(const LightState& light, glm::mat4& lightMatrix) const {
    engine::Bounds casters;
    for (size_t i : opaque) {
      if (!large[i]) casters.Encapsulate(view.Items()[i].renderer->WorldBounds());
    }
    if (casters.IsEmpty()) return false;
    const glm::vec3 centre = casters.Center();
    // Half the diagonal gives a sphere around the box, which fits whichever way the light points;
    // 0.5 is added as margin. Casters of 4 by 2 by 4 have a diagonal of 6 and get a radius of 3.5.
    const float radius = glm::length(casters.Size()) * 0.5f + 0.5f;
    // lookAt cannot build its axes when the up vector runs along the view direction, so a nearly
    // vertical light takes Z instead.
    const glm::vec3 up = std::abs(light.direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The light's eye stands two radii from the centre, so the casters lie between one and three
    // radii away, inside the near and far planes. For a radius of 3.5 that is 3.5 to 10.5 within
    // 0.01 to 14.
    const glm::mat4 lightView = glm::lookAt(centre - light.direction * (radius * 2.0f), centre, up);
    lightMatrix = glm::ortho(-radius, radius, -radius, radius, 0.01f, radius * 4.0f) * lightView;
    return true;
  }

  // Leaves its own framebuffer and viewport set; DrawScene puts the target's back afterwards.
  void DrawShadowMap(const glm::mat4& lightMatrix) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    // Set before the clear, because glClear leaves depth untouched while depth writing is off.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths a little away from the light. Without this, rounding would let lit
    // surfaces fail the comparison with their own depth and show stripes of shadow.
    glPolygonOffset(1.5f, 3.0f);
    depth.Use();
    glUniformMatrix4fv(depth.Uniform("uLightMatrix"), 1, GL_FALSE, glm::value_ptr(lightMatrix));
    const GLint uModel = depth.Uniform("uModel");
    GLuint boundVao = 0;
    for (size_t i : opaque) {
      if (large[i]) continue;
      const engine::DrawItem& item = view.Items()[i];
      const GpuMesh* gpu = Upload(*item.mesh);
      if (!gpu) continue;
      if (gpu->vao != boundVao) glBindVertexArray(boundVao = gpu->vao);
      glUniformMatrix4fv(uModel, 1, GL_FALSE, glm::value_ptr(item.world));
      glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
  }

  // The uniforms every draw of a frame shares, once per program and frame.
  void SetFrameUniforms(const LitProgram& p, const glm::mat4& viewProjection, const LightState& light,
                        const glm::vec3& focus, bool shadowed, const glm::mat4& lightMatrix) {
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(p.lightDirection, 1, glm::value_ptr(light.direction));
    glUniform3fv(p.lightColor, 1, glm::value_ptr(light.color));
    glUniform3fv(p.sky, 1, glm::value_ptr(light.sky));
    glUniform3fv(p.ground, 1, glm::value_ptr(light.ground));
    // A strength of 0 switches shadows off without another program, for zones and for frames in
    // which nothing casts.
    glUniform1f(p.shadowStrength, shadowed ? light.shadowStrength : 0.0f);
    glUniform3fv(p.focus, 1, glm::value_ptr(focus));
    glUniform2fv(p.fog, 1, glm::value_ptr(light.fog));
    SetBackdropUniforms(p.backdropTop, p.backdropBottom, p.screen, p.vignette, light, screen);
    glUniform1f(p.unlit, 0);
    if (p.lightMatrix >= 0) glUniformMatrix4fv(p.lightMatrix, 1, GL_FALSE, glm::value_ptr(lightMatrix));
    // Texture unit 1, where DrawScene binds the shadow map; unit 0 is left to the interface's
    // pictures.
    if (p.shadowMap >= 0) glUniform1i(p.shadowMap, 1);
    // The width of one shadow map pixel in texture coordinates, 1/2048.
    if (p.shadowTexel >= 0) glUniform1f(p.shadowTexel, 1.0f / static_cast<float>(kShadowMapSize));
  }

  // zone: a render zone's camera, drawn into its rectangle without backdrop or shadows.
  void DrawScene(const engine::Camera& camera, GLuint target, int width, int height, bool zone = false) {
    // Replaces the lists of the camera drawn before. With zone set, no framebuffer is bound in
    // here, so the drawing goes to whichever one the caller left bound.
    view.Build(world, camera);
    const glm::mat4 viewProjection = view.Projection() * view.View();
    const float conveyorTime = world.Get<engine::RenderGlobals>().GetGlobalFloat("_ConveyorTime");
    const LightState light = LightState::From(view.Lighting());
    const glm::vec3 focus = Focus(camera);

    // Opaque draws front to back (within their queue and sorting order), so that the depth test
    // spares the pixels behind; the dithered ones after the plain ones, as they cannot skip.
    const auto& items = view.Items();
    opaque.clear();
    transparent.clear();
    for (size_t i = 0; i < items.size(); ++i) {
      // Items without a mesh have nothing to draw here and enter neither list.
      if (!items[i].mesh) continue;
      (items[i].material && items[i].material->IsTransparent() ? transparent : opaque).push_back(i);
    }
    // Large meshes (the ground) go last: their centre says little of how near they are, and
    // most of them lies behind the board.
    large.assign(items.size(), false);
    // Worked out once before the sort, as the comparison would otherwise measure the same bounds
    // many times over. The list is indexed by item, not by place in opaque, and so stays right
    // after sorting.
    for (size_t i : opaque) large[i] = IsLarge(items[i]);
    // Items equal in every respect keep the view's order. Within one queue and sorting order,
    // plain meshes at depths 5 and 3 are drawn 3 then 5, and a plain floor at depth 2 still comes
    // after both.
    std::stable_sort(opaque.begin(), opaque.end(), [&](size_t a, size_t b) {
      const engine::DrawItem &x = items[a], &y = items[b];
      if (x.queue != y.queue) return x.queue < y.queue;
      if (x.renderer->sortingOrder != y.renderer->sortingOrder) return x.renderer->sortingOrder < y.renderer->sortingOrder;
      const bool dx = Dither(x.material) < kDefaultDither, dy = Dither(y.material) < kDefaultDither;
      // Where just one of the two is dithered, a comes first exactly when b is the dithered one.
      if (dx != dy) return dy;
      if (large[a] != large[b]) return static_cast<bool>(large[b]);
      return x.depth < y.depth;
    });

    if (!zone) EndPass(kViewPass);
    glm::mat4 lightMatrix(1);
    // FitShadow is called last, and sets lightMatrix when it succeeds; otherwise the identity is
    // passed on and the shadow strength is 0.
    const bool shadowed = !zone && shadowFbo && FitShadow(light, lightMatrix);
    if (shadowed) {
      DrawShadowMap(lightMatrix);
      glBindFramebuffer(GL_FRAMEBUFFER, target);
      glViewport(0, 0, width, height);
      // The map goes on unit 1, then unit 0 is made active again, since the interface's texture
      // calls count on it.
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, shadowTexture);
      glActiveTexture(GL_TEXTURE0);
      EndPass(kShadowPass);
    }

    // The state is set in full, because the interface turns depth testing off and zones are drawn
    // after it.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);  // the engine's view mirrors X; both windings are drawn
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Local to the call, so each camera sets the shared uniforms anew for the programs it uses.
    bool prepared[2] = {false, false};
    const LitProgram* current = nullptr;
    GLuint boundVao = 0;
    // Switches to the plain or dithered program when it is not the current one, and fills its
    // shared uniforms on first use. A scene without dithered meshes therefore never pays for the
    // second program.
    auto use = [&](int dithered) -> const LitProgram& {
      const LitProgram& p = *lit[dithered];
      if (&p != current) {
        p.program.Use();
        current = &p;
        if (!prepared[dithered]) {
          SetFrameUniforms(p, viewProjection, light, focus, shadowed, lightMatrix);
          glVertexAttrib4f(3, 1, 1, 1, 1);  // the vertex colour where a mesh has none
          prepared[dithered] = true;
        }
      }
      return p;
    };
    auto draw = [&](const engine::DrawItem& item) {
      const GpuMesh* gpu = Upload(*item.mesh);
      if (!gpu) return;
      const engine::Material* m = item.material;
      static const std::string kHighlight = "_Highlight";
      const float dither = Dither(m);
      // The material's value decides between the programs here just as in the sort, so dithered
      // meshes within a queue and sorting order stand together and switches stay few.
      const LitProgram& p = use(dither < kDefaultDither ? 1 : 0);
      if (gpu->vao != boundVao) glBindVertexArray(boundVao = gpu->vao);
      glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(item.world));
      glUniform4fv(p.color, 1, glm::value_ptr(item.color));
      glUniform1f(p.highlight, m ? m->GetFloat(kHighlight) : 0.0f);
      if (p.dither >= 0) glUniform1f(p.dither, dither);
      // Zero means no stripes. Conveyors send 1 plus the time, so that a belt at time 0 still
      // differs from a mesh without stripes.
      glUniform1f(p.stripes, m && m->shader == "Conveyor" ? 1.0f + conveyorTime : 0.0f);
      glUniform4fv(p.mask, 1, glm::value_ptr(RevealMask(m)));
      glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
    };
    for (size_t i : opaque) draw(items[i]);

    if (!zone) {
      EndPass(kOpaquePass);
      // Drawn after the opaque meshes so that the depth test rejects the pixels they cover, and
      // before anything blended, which needs it underneath.
      DrawBackdrop(light);
      EndPass(kBackdropPass);
      // Blobs stand in for the shadow map and are left out when it was drawn, or pieces would get
      // two shadows.
      if (!shadowed) DrawBlobs(viewProjection, light);
      EndPass(kBlobPass);
    }

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still tested against the opaque depth but write none, so that one does
    // not cut away another drawn later behind it.
    glDepthMask(GL_FALSE);
    // The backdrop and the blobs have bound their own programs and vertex arrays, so what was
    // remembered no longer holds. The shared uniforms do survive, which is why prepared is not
    // reset.
    current = nullptr;
    boundVao = 0;
    // Drawn in the order the view lists them; this function does not sort them.
    for (size_t i : transparent) draw(items[i]);
    DrawParticlesAndLines(camera, use(0));
    glBindVertexArray(0);
    // Put back so that later depth clears, such as a zone's, take effect.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    if (!zone) EndPass(kTransparentPass);
  }

  // Only where no mesh was drawn: the far plane passes the depth test nowhere else.
  void DrawBackdrop(const LightState& light) {
    // Without this program the clear colour is what shows; Render then clears colour as well.
    if (!backdrop.Valid()) return;
    backdrop.Use();
    SetBackdropUniforms(backdrop.Uniform("uBackdropTop"), backdrop.Uniform("uBackdropBottom"), backdrop.Uniform("uScreen"),
                        backdrop.Uniform("uVignette"), light, screen);
    // The backdrop lies at the far plane, where its depth equals the cleared value of 1. GL_LESS
    // would reject it everywhere; equality lets it through where no mesh has written a nearer
    // depth.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
  }

  // Draws a soft disc on the ground beneath each listed piece, all in one call.
  void DrawBlobs(const glm::mat4& viewProjection, const LightState& light) {
    if (view.Blobs().empty() || !blob.Valid()) return;
    // Pushed a little the way the light throws shadows, so the disc reads as the piece's shadow.
    glm::vec2 away(light.direction.x, light.direction.z);
    // A light from straight above has no sideways direction, and normalizing a zero vector would
    // give NaN; the disc then stays centred.
    away = glm::length(away) > 1e-4f ? glm::normalize(away) : glm::vec2(0);
    streamData.clear();
    for (const engine::BlobItem& b : view.Blobs()) {
      // A blob of radius 1 moves 0.3 along the light and sits 0.015 higher, clear of the surface
      // at its position.
      const glm::vec3 c = b.position + glm::vec3(away.x, 0, away.y) * (b.radius * 0.3f) + glm::vec3(0, 0.015f, 0);
      auto put = [&](float u, float v) {
        const glm::vec3 p = c + glm::vec3(u, 0, v) * b.radius;
        // Follows the layout of lineVao, with the opacity travelling in the first float of the
        // normal. The last two floats run from -1 to 1 across the square, which gives the distance
        // from its centre.
        streamData.insert(streamData.end(), {p.x, p.y, p.z, b.opacity, 0, 0, u, v});
      };
      put(-1, -1), put(1, -1), put(1, 1), put(-1, -1), put(1, 1), put(-1, 1);
    }
    blob.Use();
    glUniformMatrix4fv(blob.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    const glm::vec3 tint = light.ground * 0.12f;
    glUniform3fv(blob.Uniform("uTint"), 1, glm::value_ptr(tint));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative values pull the disc towards the viewer in depth, so that it wins against the
    // ground it lies on instead of flickering through it.
    glPolygonOffset(-1.0f, -2.0f);
    glBindVertexArray(lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(streamData.size() * sizeof(float)), streamData.data(),
                 GL_STREAM_DRAW);
    // Eight floats make a vertex: one blob is 48 floats, or 6 vertices.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(streamData.size() / 8));
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }

  // The program must be the one in use, with its shared uniforms set; DrawScene passes use(0) for
  // this. Blending is already on and depth writing off.
  void DrawParticlesAndLines(const engine::Camera& camera, const LitProgram& p) {
    if (view.Particles().empty() && view.Lines().empty()) return;
    // Both go through the lit program unlit, as camera-facing squares and strips.
    const glm::vec3 right = camera.GetTransform().Right(), up = camera.GetTransform().Up();
    const glm::vec3 facing = -camera.GetTransform().Forward();
    std::vector<float>& data = streamData;
    // Points are already in world space, and the normal faces the camera.
    auto put = [&](glm::vec3 q) { data.insert(data.end(), {q.x, q.y, q.z, facing.x, facing.y, facing.z, 0.0f, 0.0f}); };
    // These uniforms still hold what the last mesh left in them, so each one is given a neutral or
    // fitting value here.
    glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(glm::mat4(1)));
    glUniform1f(p.highlight, 0.25f);
    if (p.dither >= 0) glUniform1f(p.dither, kDefaultDither);
    glUniform1f(p.stripes, 0);
    glUniform4f(p.mask, 0, 0, 0, 0);
    glUniform1f(p.unlit, 1);
    glBindVertexArray(lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
    // Particles of one colour go in one draw.
    const auto& particles = view.Particles();
    // The inner loop moves i past a run of one colour. Only neighbours join, which keeps the order
    // of blending: red, red, blue, red makes three draws.
    for (size_t i = 0; i < particles.size();) {
      data.clear();
      const glm::vec4 color = particles[i].color;
      for (; i < particles.size() && particles[i].color == color; ++i) {
        const engine::ParticleItem& q = particles[i];
        // Half the size each way along the camera's right and up, so the square's side equals the
        // particle's size.
        const glm::vec3 r = right * (q.size * 0.5f), u = up * (q.size * 0.5f);
        for (glm::vec3 corner : {q.position - r - u, q.position + r - u, q.position + r + u, q.position - r - u,
                                 q.position + r + u, q.position - r + u})
          put(corner);
      }
      glUniform4fv(p.color, 1, glm::value_ptr(color));
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
      glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(data.size() / 8));
    }
    for (const engine::LineItem& line : view.Lines()) {
      // A single point has no segment to draw.
      if (line.points.size() < 2) continue;
      data.clear();
      for (const glm::vec3& q : line.points) put(q);
      const glm::vec4 color = line.material ? line.material->color : glm::vec4(1);
      glUniform4fv(p.color, 1, glm::value_ptr(color));
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
      // One strip through the points: five points give four segments.
      glDrawArrays(GL_LINE_STRIP, 0, static_cast<GLsizei>(line.points.size()));
    }
    // Back to the value SetFrameUniforms gave, so that lit meshes drawn later with this program
    // are shaded again.
    glUniform1f(p.unlit, 0);
  }

  // --- the interface ---

  void Quad(const glm::mat4& m, glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1, glm::vec4 color) {
    auto at = [&](glm::vec2 p) { return glm::vec2(m * glm::vec4(p, 0, 1)); };
    const UiVertex a{at(p0), uv0, color}, b{at({p1.x, p0.y}), {uv1.x, uv0.y}, color}, c{at(p1), uv1, color},
        d{at({p0.x, p1.y}), {uv0.x, uv1.y}, color};
    uiBatch.insert(uiBatch.end(), {a, b, c, a, c, d});
  }

  // The vertices added since the last Flush become a draw in this mode; joined to the previous
  // draw when that one has the same state, as the order of blending stays the same.
  void Flush(int mode, GLuint texture) {
    // The unclaimed part begins where the last draw ends: with 6 vertices claimed and 18 in the
    // batch, this draw gets first 6 and count 12.
    const GLint first = uiDraws.empty() ? 0 : uiDraws.back().first + uiDraws.back().count;
    const auto count = static_cast<GLsizei>(static_cast<GLint>(uiBatch.size()) - first);
    // Nothing was added, as with a text made of spaces alone; an empty draw would only separate
    // its neighbours.
    if (count <= 0) return;
    UiDraw draw = uiState;
    draw.mode = mode;
    draw.texture = texture;
    // What a mode does not read is left out, so that it does not keep draws apart.
    if (mode < 3) draw.shape = glm::vec4(0);
    // Mode 5, the shadow alone, reads the shape but no edge. The same holds below for the text
    // values outside mode 2 and for the shadow values outside modes 6 and 7.
    if (mode < 3 || mode == 5) draw.edgeColor = glm::vec4(0), draw.edge = glm::vec2(0);
    if (mode != 2) draw.text = draw.outline = glm::vec4(0);
    if (mode < 6) draw.shadow = glm::vec4(0), draw.shadowOffset = glm::vec2(0);
    // Compared with the draw just before and no earlier one, since joining across another draw
    // would change what lies on top.
    if (!uiDraws.empty() && uiDraws.back().SameState(draw)) {
      uiDraws.back().count += count;
      return;
    }
    draw.first = first;
    draw.count = count;
    uiDraws.push_back(draw);
  }

  // Relies on DrawInterface for the program, the vertex array, the bound buffer and texture unit
  // 0.
  void SubmitInterface() {
    if (uiDraws.empty()) return;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiBatch.size() * sizeof(UiVertex)), uiBatch.data(),
                 GL_STREAM_DRAW);
    const UiDraw* last = nullptr;
    for (const UiDraw& d : uiDraws) {
      // The first draw sends everything, because the uniforms may still hold the last frame's
      // values. After that only what changed is sent.
      if (!last || d.mode != last->mode) glUniform1i(uiMode, d.mode);
      if (!last || d.texture != last->texture) glBindTexture(GL_TEXTURE_2D, d.texture);
      if (!last || d.shape != last->shape) glUniform4fv(uiShape, 1, glm::value_ptr(d.shape));
      if (!last || d.edgeColor != last->edgeColor) glUniform4fv(uiEdgeColor, 1, glm::value_ptr(d.edgeColor));
      if (!last || d.edge != last->edge) glUniform2fv(uiEdge, 1, glm::value_ptr(d.edge));
      if (!last || d.text != last->text) glUniform4fv(uiText, 1, glm::value_ptr(d.text));
      if (!last || d.outline != last->outline) glUniform4fv(uiOutline, 1, glm::value_ptr(d.outline));
      if (!last || d.shadow != last->shadow) glUniform4fv(uiShadow, 1, glm::value_ptr(d.shadow));
      if (!last || d.shadowOffset != last->shadowOffset) glUniform2fv(uiShadowOffset, 1, glm::value_ptr(d.shadowOffset));
      glDrawArrays(GL_TRIANGLES, d.first, d.count);
      last = &d;
    }
  }

  void DrawImage(const engine::UIDrawItem& item, const engine::Image& image) {
    const glm::vec2 a(item.matrix * glm::vec4(item.rect.min, 0, 1)), b(item.matrix * glm::vec4(item.rect.Max(), 0, 1));
    // Compares how far the item's x axis leans into y with its extent along x, so the test does
    // not depend on scale. A quarter turn has an x extent of 0 and counts as turned.
    const bool turned = std::abs(item.matrix[0][1]) > 1e-3f * std::abs(item.matrix[0][0]);
    const glm::vec2 c(item.matrix * glm::vec4(item.rect.min.x, item.rect.Max().y, 0, 1)),
        d(item.matrix * glm::vec4(item.rect.Max().x, item.rect.min.y, 0, 1));
    // Recorded before the test for transparency, so invisible images are listed too, with their
    // alpha. The box spans all four corners and therefore also holds a turned image.
    drawn.push_back({&image, false, turned, item.color.a, glm::min(glm::min(a, b), glm::min(c, d)),
                     glm::max(glm::max(a, b), glm::max(c, d))});
    // Every shade of an image, its shadow's included, fades with its alpha: at 0 it shows nothing
    // (a full-screen fader at rest would still cost the whole screen's blending).
    if (item.color.a <= 0) return;
    // Without a picture the texture is 0, and the modes chosen below fall back to plain colour.
    const GLuint texture = image.ActiveSprite().empty() ? 0 : textures.Get(image.ActiveSprite());
    glm::vec2 p0 = item.rect.min, p1 = item.rect.Max();
    glm::vec2 uv0(0, 0), uv1(1, 1);
    const float fill = std::clamp(image.FillAmountValue(), 0.0f, 1.0f);
    if (image.type == engine::ImageType::Filled && fill < 1) {
      using engine::FillMethod;
      if (image.fillMethod == FillMethod::Horizontal) {
        // The rectangle and the texture range shrink together, so the picture is cropped, not
        // squeezed: 200 units at a fill of 0.25 become 50, showing the left quarter.
        p1.x = p0.x + (p1.x - p0.x) * fill;
        uv1.x = fill;
      } else if (image.fillMethod == FillMethod::Vertical) {
        p1.y = p0.y + (p1.y - p0.y) * fill;
        uv1.y = fill;
      } else {
        // Radial: a pie from the top, clockwise, of fill of a turn.
        const glm::vec2 centre = item.rect.Center(), half = item.rect.size * 0.5f;
        // A full turn would take 64 triangles, half a turn takes 32, and the smallest fill still
        // gets one.
        const int steps = std::max(1, static_cast<int>(64 * fill));
        for (int i = 0; i < steps; ++i) {
          auto point = [&](float f) {
            // Starts at the top and moves clockwise as f grows: 0.25 gives an angle of 0, the
            // right-hand side. Without fillClockwise it runs the other way.
            const float angle = glm::half_pi<float>() - glm::two_pi<float>() * f * (image.fillClockwise ? 1.0f : -1.0f);
            // The points lie on an ellipse slightly wider than the square root of 2 times the half
            // size, which reaches past the corners. Clamping then brings them back to the
            // rectangle's edge.
            return centre + glm::vec2(std::cos(angle), std::sin(angle)) * half * 1.42f;
          };
          const glm::vec2 from = point(fill * static_cast<float>(i) / static_cast<float>(steps));
          const glm::vec2 to = point(fill * static_cast<float>(i + 1) / static_cast<float>(steps));
          auto clampIn = [&](glm::vec2 p) { return glm::clamp(p, item.rect.min, item.rect.Max()); };
          auto uv = [&](glm::vec2 p) { return (p - item.rect.min) / glm::max(item.rect.size, glm::vec2(1e-5f)); };
          auto at = [&](glm::vec2 p) { return glm::vec2(item.matrix * glm::vec4(p, 0, 1)); };
          for (glm::vec2 p : {centre, clampIn(from), clampIn(to)}) uiBatch.push_back({at(p), uv(p), item.color});
        }
        // All triangles of the pie become one draw.
        Flush(texture ? 1 : 0, texture);
        return;
      }
    }
    // Pictures are stored top row first; the interface is y-up.
    if (image.style) {
      // The texture's v is flipped here: the bottom edge at p0 reads v = 1, the last stored row.
      DrawStyled(item, *image.style, p0, p1, {uv0.x, 1 - uv0.y}, {uv1.x, 1 - uv1.y}, texture);
      return;
    }
    Quad(item.matrix, p0, p1, {uv0.x, 1 - uv0.y}, {uv1.x, 1 - uv1.y}, item.color);
    Flush(texture ? 1 : 0, texture);
  }

  // A quad whose vertices also carry their offset from centre, in pixels (scale per unit).
  void ShapeQuad(const glm::mat4& m, glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1, glm::vec4 color,
                 glm::vec2 centre, glm::vec2 scale) {
    // The offset is taken before the matrix, then scaled, so it is free of any turn: at a scale of
    // 2, a point 50 units right of the centre carries 100 pixels.
    auto at = [&](glm::vec2 p) { return UiVertex{glm::vec2(m * glm::vec4(p, 0, 1)), {}, color, (p - centre) * scale}; };
    UiVertex a = at(p0), b = at({p1.x, p0.y}), c = at(p1), d = at({p0.x, p1.y});
    a.uv = uv0, b.uv = {uv1.x, uv0.y}, c.uv = uv1, d.uv = {uv0.x, uv1.y};
    uiBatch.insert(uiBatch.end(), {a, b, c, a, c, d});
  }

  // A styled image: its soft shadow (left where the button at rest put it), then the rounded
  // face over p0..p1 (less than the whole rectangle when filled), with its edge and sheen. A
  // whole face is drawn with its shadow in one quad over both, which blends as the two would.
  void DrawStyled(const engine::UIDrawItem& item, const engine::UiStyle& style, glm::vec2 p0, glm::vec2 p1,
                  glm::vec2 uv0, glm::vec2 uv1, GLuint texture) {
    // The lengths of the matrix's first two columns, which are the scales along each axis however
    // the item is turned.
    const glm::vec2 scale(glm::length(glm::vec2(item.matrix[0])), glm::length(glm::vec2(item.matrix[1])));
    // Radius, border and softness take the smaller of the two scales, so that they stay even when
    // an item is stretched. The floor keeps them above zero for an item scaled to nothing.
    const float pixels = std::max(std::min(scale.x, scale.y), 1e-4f);
    const glm::vec2 half = item.rect.size * 0.5f, centre = item.rect.Center();
    // Corners can meet but not overlap: a button of 100 by 40 with a radius of 50 gets 20, and so
    // has half-round ends.
    const float radius = std::clamp(style.cornerRadius, 0.0f, std::min(half.x, half.y));
    const bool whole = p0 == item.rect.min && p1 == item.rect.Max();
    float softness = 0;
    if (style.shadowColor.a > 0) {
      const float soft = std::max(style.shadowSoftness, 0.0f);
      // The item's sink is added back to the offset, which cancels the face's own movement.
      const glm::vec2 offset = style.shadowOffset + glm::vec2(0, item.sink);
      // At least half a pixel, so that a hard shadow still has a smooth edge.
      softness = std::max(soft * pixels, 0.5f);
      // The shadow fades along with the item.
      const glm::vec4 shade = style.shadowColor * glm::vec4(1, 1, 1, item.color.a);
      const glm::vec2 s0 = item.rect.min + offset - soft, s1 = item.rect.Max() + offset + soft;
      if (whole) {
        uiState.shape = {half.x * scale.x, half.y * scale.y, radius * pixels, softness};
        uiState.edgeColor = style.borderColor;
        uiState.edge = {std::max(style.borderWidth, 0.0f) * pixels, style.sheen};
        uiState.shadow = shade;
        uiState.shadowOffset = offset * scale;
        // The quad has to hold both the face and its shadow, which may stick out on some sides and
        // not on others.
        const glm::vec2 q0 = glm::min(p0, s0), q1 = glm::max(p1, s1);
        // Carries the texture coordinates on beyond the face, so that the face itself still spans
        // uv0 to uv1: for a face 100 wide in a quad starting 10 to its left, the quad's u begins
        // at -0.1.
        auto uv = [&](glm::vec2 q) { return uv0 + (q - p0) / glm::max(p1 - p0, glm::vec2(1e-5f)) * (uv1 - uv0); };
        ShapeQuad(item.matrix, q0, q1, uv(q0), uv(q1), item.color, centre, scale);
        Flush(texture ? 7 : 6, texture);
        return;
      }
      // A partly filled face still gets the shadow of its whole rectangle, as a draw of its own.
      // Its offsets are measured from the shadow's centre, and it is flushed before uiState
      // changes for the face.
      uiState.shape = {half.x * scale.x, half.y * scale.y, radius * pixels, softness};
      ShapeQuad(item.matrix, s0, s1, {}, {}, shade, centre + offset, scale);
      Flush(5, 0);
    }
    // A softness of 0 here, as the face alone has no shadow to blur.
    uiState.shape = {half.x * scale.x, half.y * scale.y, radius * pixels, 0};
    uiState.edgeColor = style.borderColor;
    uiState.edge = {std::max(style.borderWidth, 0.0f) * pixels, style.sheen};
    ShapeQuad(item.matrix, p0, p1, uv0, uv1, item.color, centre, scale);
    Flush(texture ? 4 : 3, texture);
  }

  // The text's code points, with "<sprite=N>" tags (0 the coin, 1 the video) as icon glyphs.
  static std::vector<int> TextCodePoints(const std::string& text) {
    static constexpr int kSpriteIcons[] = {0xE263, 0xE63A};
    std::vector<int> out;
    for (size_t i = 0; i < text.size();) {
      const size_t end = text.compare(i, 8, "<sprite=") == 0 ? text.find('>', i) : std::string::npos;
      // Needs one or two characters between "=" and ">". In "<sprite=1>" the ">" stands 9 places
      // after the start. Anything else, such as a tag left open, is kept as ordinary text.
      if (end != std::string::npos && end > i + 8 && end - i <= 10) {
        const int n = std::atoi(text.c_str() + i + 8);
        // A well-formed tag with another number, such as 12, disappears from the text.
        if (n >= 0 && n < 2) out.push_back(kSpriteIcons[n]);
        i = end + 1;
        continue;
      }
      // The search begins one character on, so a malformed tag at i is taken as text and the loop
      // still moves forward.
      const size_t next = text.find("<sprite=", i + 1);
      const std::vector<int> run = GlFont::Decode(std::string_view(text).substr(i, next == std::string::npos ? next : next - i));
      out.insert(out.end(), run.begin(), run.end());
      i = next == std::string::npos ? text.size() : next;
    }
    return out;
  }

  void DrawText(const engine::UIDrawItem& item, const engine::Text& text) {
    GlFont* font = Font(text.font);
    // Nothing is recorded in drawn for these.
    if (!font || text.GetText().empty()) return;
    // Code points the text's font lacks are drawn from the icon font or the text fallback (the
    // few other characters the texts use), in runs of one font each.
    GlFont* icons = Font("fonts/MaterialIcons-Regular.ttf");
    std::vector<std::pair<GlFont*, std::vector<int>>> runs;
    for (int cp : TextCodePoints(text.GetText())) {
      // Stays the text's own font when no other has the character either, so each code point ends
      // up in some run.
      GlFont* f = font;
      if (!font->Has(cp)) {
        if (icons && icons->Has(cp)) {
          f = icons;
        } else if (GlFont* fallback = Font("fonts/TextFallback.ttf"); fallback && fallback->Has(cp)) {
          f = fallback;
        }
      }
      // A new run begins where the font changes, so the characters keep their order: a digit, a
      // coin icon and a digit make three runs when the icon comes from another font.
      if (runs.empty() || runs.back().first != f) runs.push_back({f, {}});
      runs.back().second.push_back(cp);
    }
    float size = static_cast<float>(text.fontSize);
    float width = 0;
    for (auto& [f, run] : runs) width += f->Measure(run, size);
    if (text.shrinkToFit && width > item.rect.size.x && item.rect.size.x > 0) {
      // Width follows size in proportion: text 300 wide in a box of 200 goes from size 30 to 20.
      size *= item.rect.size.x / width;
      width = item.rect.size.x;
    }
    if (const float tall = font->Ascent(size) + font->Descent(size);
        text.shrinkToFit && tall > item.rect.size.y && item.rect.size.y > 0) {
      // Measured at the size already fitted to the width, so the tighter of the two limits wins.
      // The width is scaled along, because the alignment below uses it.
      width *= item.rect.size.y / tall;
      size *= item.rect.size.y / tall;
    }
    // Read as a grid of three columns, left to right, by three rows from the top: 4 is column 1
    // and row 1, the centre.
    const int anchor = static_cast<int>(text.alignment);
    const int column = anchor % 3, row = anchor / 3;
    const glm::vec2 min = item.rect.min, max = item.rect.Max();
    float x = column == 0 ? min.x : column == 1 ? (min.x + max.x - width) * 0.5f : max.x - width;
    const float ascent = font->Ascent(size), descent = font->Descent(size);
    // Y grows upwards. The centred case puts the middle of ascent and descent on the box's middle:
    // with an ascent of 8 and a descent of 2 in a box from 0 to 20 the baseline is 7, and the text
    // spans 5 to 15.
    float baseline = row == 0 ? max.y - ascent : row == 1 ? (min.y + max.y) * 0.5f - (ascent - descent) * 0.5f : min.y + descent;
    // Each glyph is one quad over its distance field, drawn with its outline in the outline's
    // shade and a soft drop below it.
    const bool outlined = text.outlineWidth > 0;
    const glm::vec4 outline = text.OutlineColorFor(item.color);
    // Invisible text is still laid out below for its recorded box, but gives no vertices.
    const bool visible = item.color.a > 0 || (outlined && outline.a > 0);
    // Never thinner than a pixel and a half on screen, or small text loses its edge.
    const float pixelsPerUnit = std::max(glm::length(glm::vec2(item.matrix[0])), 1e-4f);
    const float w = std::max(text.outlineWidth, 1.5f / pixelsPerUnit);
    // To the right and down, in proportion to the outline: a width of 2 gives (1.8, -3.6).
    const glm::vec2 drop = glm::vec2(w * 0.6f, -w * 1.2f) * 1.5f;
    // Starts inside out, so that the first glyph sets both corners. If no glyph comes, min stays
    // above max and nothing is recorded.
    DrawnBox ink{&text, true, false, item.color.a, glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (auto& [f, run] : runs) {
      glyphQuads.clear();
      // Layout returns how far the run advances, so the next run continues on the same baseline
      // where this one stops.
      x += f->Layout(run, {x, baseline}, size, glyphQuads);
      for (const auto& q : glyphQuads)
        for (glm::vec2 p : {q.p0, q.p1}) {
          const glm::vec2 at(item.matrix * glm::vec4(p, 0, 1));
          ink.min = glm::min(ink.min, at);
          ink.max = glm::max(ink.max, at);
        }
      if (!visible) continue;
      // Baked pixels: interface units per baked pixel, and screen pixels per baked pixel.
      const float units = size / f->BakedHeight(), pixels = std::max(units * pixelsPerUnit, 1e-4f);
      constexpr float kRoom = GlFont::kPadding - 1;  // wider outlines and drops are cut to the room there is
      // Solid out to its width, softened beyond it: as dense as the text's own edge.
      const float line = outlined ? std::min(w / units + 0.5f / pixels, kRoom) : 0;
      const glm::vec2 fall = outlined ? glm::clamp(drop / units, -kRoom, kRoom) : glm::vec2(0);
      // How far the quad must grow to hold the outline, the drop and a soft edge, but no further
      // than the padding around the glyph in the atlas.
      const float pad = std::min(std::max({line, std::abs(fall.x), std::abs(fall.y)}) + 1 / pixels + 1,
                                 static_cast<float>(GlFont::kPadding));
      const glm::vec2 atlas = f->AtlasSize();
      // The field holds 127 steps per padding's width; the shader works in those steps.
      const float step = static_cast<float>(GlFont::kPadding) / 127.0f;
      // Edges ramp over less than a pixel, as crisp as glyphs drawn from coverage.
      constexpr float kSharpness = 1.5f;
      // Outline width in field steps, sharpness per step, then the drop in atlas coordinates. Its
      // y changes sign because the atlas runs downwards while the interface runs upwards.
      uiState.text = {line / step, pixels * step * kSharpness, fall.x / atlas.x, -fall.y / atlas.y};
      uiState.outline = outlined ? outline : glm::vec4(0);
      // The quad and its part of the atlas grow by the same amount, so the glyph keeps its size
      // and place.
      const glm::vec2 grow(pad * units), growUv(pad / atlas.x, pad / atlas.y);
      for (auto& q : glyphQuads)
        if (q.p1.x > q.p0.x && q.p1.y > q.p0.y)
          Quad(item.matrix, q.p0 - grow, q.p1 + grow, {q.uv0.x - growUv.x, q.uv0.y + growUv.y},
               {q.uv1.x + growUv.x, q.uv1.y - growUv.y}, item.color);
      // Once per run, as each font has its own atlas and the values in uiState depend on it.
      Flush(2, f->Texture());
    }
    if (ink.min.x <= ink.max.x) drawn.push_back(ink);
  }

  // Draws at full window size over the stretched world. The list's order is the painting order,
  // since depth testing is off.
  void DrawInterface(int width, int height) {
    // Cleared ahead of the early return, so DrawnInterface is empty when there is nothing to draw.
    drawn.clear();
    auto& system = world.Get<engine::UISystem>();
    if (system.DrawList().empty()) return;
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    ui.Use();
    glUniform2f(uiScreen, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(uiTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao);
    // Binding the vertex array does not bind this buffer for uploads, and SubmitInterface's
    // glBufferData needs it.
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    uiBatch.clear();
    uiDraws.clear();
    for (const engine::UIDrawItem& item : system.DrawList()) {
      // Items placed in the world are passed over, as are those without a graphic; graphics other
      // than images and texts match neither cast below and draw nothing.
      if (item.worldSpace || !item.graphic) continue;
      if (auto* image = dynamic_cast<const engine::Image*>(item.graphic))
        DrawImage(item, *image);
      else if (auto* text = dynamic_cast<const engine::Text*>(item.graphic))
        DrawText(item, *text);
    }
    SubmitInterface();
    glBindVertexArray(0);
    glDisable(GL_BLEND);
  }
};

GlRenderer::GlRenderer(engine::World& world, std::filesystem::path contentDir, RenderSettings settings)
    : impl_(std::make_unique<Impl>(world, std::move(contentDir), settings)) {}
// Defined here, where Impl is complete, as destroying a unique_ptr requires.
GlRenderer::~GlRenderer() = default;

engine::RenderQuality GlRenderer::Quality() const { return impl_->quality; }
// What is in effect, not what was asked for; this and SceneScale can change during a Render that
// fails to make its target.
int GlRenderer::Samples() const { return impl_->samples; }
float GlRenderer::SceneScale() const { return impl_->sceneScale; }
// Refers to the renderer's own list, which the next Render clears and refills.
const std::vector<GlRenderer::DrawnBox>& GlRenderer::DrawnInterface() const { return impl_->drawn; }

// Average seconds per frame for each pass, in the order of Pass. The divisor is at least 1, so
// without timing the result is a list of zeros: 0.25 s over 100 frames gives 0.0025.
std::vector<std::pair<std::string, double>> GlRenderer::PassTimes() const {
  std::vector<std::pair<std::string, double>> out;
  const double frames = static_cast<double>(std::max(impl_->timedFrames, 1L));
  for (int i = 0; i < kPassCount; ++i) out.emplace_back(kPassNames[i], impl_->passSeconds[i] / frames);
  return out;
}

// Reads like "low, 1 sample, world at 75 % (name)".
std::string GlRenderer::Describe() const {
  return std::string(impl_->quality == engine::RenderQuality::High ? "high" : "low") + ", " +
         std::to_string(impl_->samples) + (impl_->samples == 1 ? " sample" : " samples") + ", world at " +
         std::to_string(static_cast<int>(std::lround(impl_->sceneScale * 100))) + " % (" + impl_->rendererName + ")";
}

void GlRenderer::Render(int width, int height) {
  Impl& r = *impl_;
  r.StartPasses();
  // The world below full size goes to its own target, stretched onto the window before the
  // interface is drawn over it at full size.
  const int sceneWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * r.sceneScale)));
  // At least one pixel each way, since a target of size 0 cannot be complete.
  const int sceneHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * r.sceneScale)));
  // A scaled world is not multisampled. If its target cannot be made, the next line may still
  // choose the multisampled one, and the frame goes on at full size.
  const bool scaled = (sceneWidth < width || sceneHeight < height) && r.BindScaled(sceneWidth, sceneHeight);
  const bool multisampled = !scaled && r.BindMultisample(width, height);
  const GLuint target = scaled ? r.scaledFbo : multisampled ? r.msFbo : 0;
  const int w = scaled ? sceneWidth : width, h = scaled ? sceneHeight : height;
  // The two Bind methods leave their target bound when they succeed, so only the plain window is
  // bound here.
  if (!scaled && !multisampled) glBindFramebuffer(GL_FRAMEBUFFER, 0);
  r.screen = glm::vec2(static_cast<float>(w), static_cast<float>(h));
  glViewport(0, 0, w, h);
  engine::Camera* camera = engine::Camera::Main(r.world);
  const glm::vec4 background = camera ? camera->backgroundColor : glm::vec4(0.12f, 0.14f, 0.18f, 1);
  glClearColor(background.r, background.g, background.b, background.a);
  // glClear skips depth while depth writing is off.
  glDepthMask(GL_TRUE);
  // Where the scene is drawn its backdrop fills every pixel the meshes leave, so a software
  // rasteriser (low quality) clears only depth; a tiling GPU is better off told the whole target.
  const bool scene = camera && r.lit[0]->program.Valid() && r.lit[1]->program.Valid();
  // Needs a camera and working lit and backdrop programs; if any is lacking, nothing would cover
  // the old pixels and colour must be cleared too.
  const bool backdropFills = scene && r.backdrop.Valid() && r.quality == engine::RenderQuality::Low;
  glClear(backdropFills ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  r.EndPass(kClearPass);
  if (scene) r.DrawScene(*camera, target, w, h);
  if (scaled) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, r.scaledFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Copies colour alone, smoothing as it enlarges. The window is then bound for the interface
    // and the zones.
    glBlitFramebuffer(0, 0, w, h, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // Zones are drawn at full size, and their shared uniforms take the size from here.
    r.screen = glm::vec2(static_cast<float>(width), static_cast<float>(height));
    r.EndPass(kStretchPass);
  }
  if (r.ui.Valid()) r.DrawInterface(width, height);
  r.EndPass(kInterfacePass);
  // Render zones: models shown inside the interface, over it, each in its own rectangle.
  if (r.lit[0]->program.Valid() && r.lit[1]->program.Valid()) {
    for (engine::Camera* zone : engine::Camera::AllCameras(r.world)) {
      if (zone == camera || !zone->drawOverInterface) continue;
      const glm::ivec4 px(zone->pixelRect);
      // A camera with an empty rectangle has nothing to show.
      if (px.z <= 0 || px.w <= 0) continue;
      glViewport(px.x, px.y, px.z, px.w);
      // The viewport does not limit glClear; the scissor does, and so keeps the depth clear inside
      // the zone's rectangle.
      glEnable(GL_SCISSOR_TEST);
      glScissor(px.x, px.y, px.z, px.w);
      glDepthMask(GL_TRUE);
      // Depth alone, so that the model is not hidden by what was drawn there before, while the
      // interface's colours remain behind it.
      glClear(GL_DEPTH_BUFFER_BIT);
      r.DrawScene(*zone, target, width, height, true);
      glDisable(GL_SCISSOR_TEST);
      glViewport(0, 0, width, height);
    }
  }
  r.EndPass(kZonePass);
  // After the zones, so that they are smoothed as well. The first copy merges the samples, which
  // needs equal rectangles and formats; the second carries the result to the window.
  if (multisampled) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, r.msFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, r.resolveFbo);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, r.resolveFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  r.EndPass(kResolvePass);
}

}  // namespace app
