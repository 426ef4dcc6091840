#pragma once
// GLSL ES 3.00 sources shared by the desktop and the browser. The lit program comes in variants
// chosen by lines put after the version line (kLitShadowed, kLitDithered): a variant without a
// discard keeps early depth testing, which a software rasteriser depends on.

namespace app::shaders {

inline constexpr const char* kVersion = "#version 300 es\n";
inline constexpr const char* kLitShadowed = "#define SHADOW_MAP 1\n";
inline constexpr const char* kLitDithered = "#define DITHER 1\n";

// Lit, coloured meshes (the material colour times the vertex colour, white for a mesh without
// vertex colours): a directional light, a sky-to-ground ambient, the "_Highlight" flash added on
// top and distance fog into the backdrop. The SHADOW_MAP variant lights each pixel and shadows
// it through a filtered shadow map; the plain one lights the vertices (a software rasteriser
// then shades fewer instructions per pixel). In the DITHER variant "_Dither" below 10 fades the
// surface out with an ordered dither (no sorting needed).
#define SQUAD_LIGHT_GLSL                                                           \
  "uniform highp vec3 uLightDirection;\n" /* the way the light travels */         \
  "uniform highp vec3 uLightColor;\n"     /* colour times intensity */            \
  "uniform highp vec3 uSkyColor;\n"                                               \
  "uniform highp vec3 uGroundColor;\n"                                            \
  "uniform highp float uShadowStrength;\n"                                        \
  "uniform highp vec3 uFocus;\n" /* fog is measured on the ground from here */    \
  "uniform highp vec2 uFog;\n"   /* start, end */                                 \
  "uniform highp float uUnlit;\n" /* 1: the colour as it is (particles, lines) */ \
  "vec3 Light(vec3 n, float lit) {\n"                                             \
  "  float direct = max(dot(n, -uLightDirection), 0.0) * (1.0 - uShadowStrength * (1.0 - lit));\n" \
  "  vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);\n"             \
  "  return mix(ambient + uLightColor * direct, vec3(1.0), uUnlit);\n"            \
  "}\n"                                                                           \
  "float Fog(vec3 world) { return smoothstep(uFog.x, uFog.y, length(world.xz - uFocus.xz)); }\n"

// The backdrop: a vertical gradient, darker towards the screen's corners.
#define SQUAD_BACKDROP_GLSL                                                                        \
  "uniform vec3 uBackdropTop;\n"                                                                  \
  "uniform vec3 uBackdropBottom;\n"                                                               \
  "uniform vec2 uScreen;\n"                                                                       \
  "uniform float uVignette;\n"                                                                    \
  "vec3 Gradient(float y) { return mix(uBackdropBottom, uBackdropTop, smoothstep(0.0, 1.0, y)); }\n" \
  "float Vignette(vec2 p) { vec2 d = p - 0.5; return 1.0 - uVignette * dot(d, d) * 2.0; }\n"

inline constexpr const char* kLitVertex = SQUAD_LIGHT_GLSL R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uModel;
out highp float vHeight;
#ifdef SHADOW_MAP
uniform mat4 uLightMatrix;
out vec2 vUv;
out vec4 vColor;
out vec3 vNormal;
out vec3 vWorld;
out highp vec3 vShadow;
#else
// Lit and coloured here already: fewer values for the rasteriser to carry to each pixel.
uniform vec4 uColor;
out vec4 vShade;
out float vFog;
out float vStripe;
#endif
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vHeight = world.y;
  gl_Position = uViewProjection * world;
#ifdef SHADOW_MAP
  vUv = aUv;
  vColor = aColor;
  vWorld = world.xyz;
  vNormal = mat3(uModel) * aNormal;
  vShadow = (uLightMatrix * world).xyz * 0.5 + 0.5;
#else
  vec4 base = uColor * aColor;
  vShade = vec4(base.rgb * Light(normalize(mat3(uModel) * aNormal), 1.0), base.a);
  vFog = Fog(world.xyz);
  vStripe = aUv.y;
#endif
}
)";

inline constexpr const char* kLitFragment = "precision mediump float;\n" SQUAD_LIGHT_GLSL SQUAD_BACKDROP_GLSL R"(
uniform float uHighlight;
uniform float uStripes;  // > 0: scrolling stripes (conveyor belts), the value is the scroll
// Reveal: x the filled share, y and z the world heights of 0 and 1, w 1 to apply. Above the
// fill the surface is a dark silhouette, with a bright seam at the line.
uniform highp vec4 uMask;
in highp float vHeight;
#ifdef DITHER
uniform float uDither;
#endif
#ifdef SHADOW_MAP
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
in vec3 vNormal;
in vec3 vWorld;
uniform highp sampler2DShadow uShadowMap;
uniform highp float uShadowTexel;
in highp vec3 vShadow;
float Lit() {
  if (vShadow.x <= 0.0 || vShadow.x >= 1.0 || vShadow.y <= 0.0 || vShadow.y >= 1.0 || vShadow.z >= 1.0) return 1.0;
  // Percentage-closer filtering: nine taps, each a bilinear comparison, for a soft edge.
  highp float sum = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x)
      sum += texture(uShadowMap, vec3(vShadow.xy + vec2(float(x), float(y)) * uShadowTexel * 1.5, vShadow.z - 0.002));
  return sum / 9.0;
}
#else
in vec4 vShade;
in float vFog;
in float vStripe;
#endif
out vec4 fragColor;
void main() {
#ifdef DITHER
  if (uDither < 10.0) {
    ivec2 p = ivec2(gl_FragCoord.xy) % 4;
    int bayer[16] = int[16](0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5);
    if (float(bayer[p.y * 4 + p.x]) / 16.0 >= uDither / 10.0) discard;
  }
#endif
#ifdef SHADOW_MAP
  vec4 base = uColor * vColor;
  vec3 color = base.rgb * Light(normalize(vNormal), Lit());
  float fog = Fog(vWorld);
  float stripe = vUv.y;
#else
  vec4 base = vShade;
  vec3 color = vShade.rgb;
  float fog = vFog;
  float stripe = vStripe;
#endif
  if (uStripes > 0.0) color *= fract(stripe * 4.0 - uStripes) < 0.5 ? 0.8 : 1.0;
  color += vec3(uHighlight);
  if (uMask.w > 0.5) {
    highp float h = (vHeight - uMask.y) / max(uMask.z - uMask.y, 0.0001);
    if (h > uMask.x) color = vec3(0.06, 0.07, 0.09);
    else if (h > uMask.x - 0.015 && uMask.x < 1.0) color = vec3(1.0);
  }
  vec2 screen = gl_FragCoord.xy / uScreen;
  fragColor = vec4(mix(color, Gradient(screen.y) * Vignette(screen), fog), base.a);
}
)";

// Depth only, from the light: the shadow map.
inline constexpr const char* kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightMatrix;
uniform mat4 uModel;
void main() { gl_Position = uLightMatrix * (uModel * vec4(aPosition, 1.0)); }
)";

inline constexpr const char* kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// The backdrop behind everything: one triangle over the screen at the far plane, drawn after
// the opaque meshes so that only the pixels they left are shaded.
inline constexpr const char* kBackdropVertex = R"(#version 300 es
void main() {
  vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kBackdropFragment = "#version 300 es\nprecision mediump float;\n" SQUAD_BACKDROP_GLSL R"(
out vec4 fragColor;
void main() {
  vec2 p = gl_FragCoord.xy / uScreen;
  fragColor = vec4(Gradient(p.y) * Vignette(p), 1.0);
}
)";

// Blob shadows: soft dark discs on the ground (position, then the disc's own coordinates in
// the uv slot and its opacity in the normal's first component).
inline constexpr const char* kBlobVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
out vec2 vDisc;
out float vOpacity;
void main() {
  vDisc = aUv;
  vOpacity = aNormal.x;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kBlobFragment = R"(#version 300 es
precision mediump float;
in vec2 vDisc;
in float vOpacity;
uniform vec3 uTint;
out vec4 fragColor;
void main() {
  float r = length(vDisc);
  fragColor = vec4(uTint, vOpacity * (1.0 - smoothstep(0.3, 1.0, r)));
}
)";

#undef SQUAD_BACKDROP_GLSL
#undef SQUAD_LIGHT_GLSL

// Interface quads: solid, textured (images), glyphs from the font's distance field (red channel:
// 128 on the outline, one step per unit inwards; the glyph, its outline and its drop in one
// pass), and
// styled shapes: a rounded rectangle measured from its centre (aLocal, in pixels), solid or
// textured, with an inner edge and a sheen, or its soft shadow.
inline constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out highp vec2 vLocal;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in highp vec2 vLocal;
uniform sampler2D uTexture;
uniform int uMode;  // 0 solid, 1 texture, 2 glyphs, 3 solid shape, 4 textured shape, 5 shadow,
                    // 6 and 7: shapes 3 and 4 over their shadow
uniform highp vec4 uShape;  // half width, half height, corner radius, shadow softness (pixels)
uniform vec4 uEdgeColor;
uniform highp vec2 uEdge;   // edge width (pixels), sheen
uniform highp vec4 uText;   // glyphs: outline width (field steps), pixels per step, the drop's offset (uv)
uniform vec4 uOutline;      // glyphs: the outline's colour; clear for none
uniform vec4 uShadow;       // modes 6 and 7: the shadow's colour
uniform highp vec2 uShadowOffset;  // and its offset from the shape (pixels)
out vec4 fragColor;
highp float Field(vec2 uv) { return texture(uTexture, uv).r * 255.0 - 128.0; }
float Cover(highp float steps) { return clamp(steps * uText.y + 0.5, 0.0, 1.0); }
// Signed distance to the rounded rectangle's outline, negative inside.
highp float Box(highp vec2 p) {
  highp vec2 q = abs(p) - uShape.xy + uShape.z;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - uShape.z;
}
void main() {
  if (uMode == 0) fragColor = vColor;
  else if (uMode == 1) fragColor = texture(uTexture, vUv) * vColor;
  else if (uMode == 2) {
    highp float d = Field(vUv);
    float a = Cover(d) * vColor.a;
    if (uOutline.a > 0.0) {
      // The outline over the drop, both in the outline's shade, under the glyph.
      float line = Cover(d + uText.x) * uOutline.a;
      float under = line + Cover(Field(vUv - uText.zw)) * uOutline.a * 0.35 * (1.0 - line);
      float alpha = a + under * (1.0 - a);
      fragColor = vec4((vColor.rgb * a + uOutline.rgb * under * (1.0 - a)) / max(alpha, 1e-4), alpha);
    } else {
      fragColor = vec4(vColor.rgb, a);
    }
  }
  else if (uMode == 5) fragColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(-uShape.w, uShape.w, Box(vLocal))));
  else {
    highp float d = Box(vLocal);
    vec4 c = uMode == 4 || uMode == 7 ? texture(uTexture, vUv) * vColor : vColor;
    c.rgb *= 1.0 + uEdge.y * clamp(vLocal.y / max(uShape.y, 1.0), -1.0, 1.0);
    if (uEdge.x > 0.0) c = mix(vec4(uEdgeColor.rgb, uEdgeColor.a * vColor.a), c, clamp(0.5 - d - uEdge.x, 0.0, 1.0));
    float a = c.a * clamp(0.5 - d, 0.0, 1.0);
    if (uMode >= 6) {
      // The face over its shadow, as the two drawn one after the other would blend.
      float s = uShadow.a * (1.0 - smoothstep(-uShape.w, uShape.w, Box(vLocal - uShadowOffset)));
      float alpha = a + s * (1.0 - a);
      fragColor = vec4((c.rgb * a + uShadow.rgb * s * (1.0 - a)) / max(alpha, 1e-4), alpha);
    } else {
      fragColor = vec4(c.rgb, a);
    }
  }
}
)";

}  // namespace app::shaders
