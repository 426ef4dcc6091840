#pragma once
// GLSL ES 3.00 sources shared by the desktop and the browser.

namespace app::shaders {

// Lit, coloured meshes (the material colour times the vertex colour, white for a mesh without
// vertex colours): one directional light plus ambient, the "_Highlight" flash added on top,
// and "_Dither" below 10 fading the surface out with an ordered dither (no sorting needed).
inline constexpr const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uModel;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(uModel) * aNormal;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kLitFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform float uHighlight;
uniform float uDither;
uniform float uStripes;   // > 0: scrolling stripes (conveyor belts), the value is the scroll
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  vec4 base = uColor * vColor;
  vec3 color = base.rgb * (0.45 + 0.65 * diffuse);
  if (uStripes > 0.0) {
    float s = fract(vUv.y * 4.0 - uStripes);
    color *= s < 0.5 ? 0.8 : 1.0;
  }
  color += vec3(uHighlight);
  if (uDither < 10.0) {
    ivec2 p = ivec2(gl_FragCoord.xy) % 4;
    int bayer[16] = int[16](0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5);
    if (float(bayer[p.y * 4 + p.x]) / 16.0 >= uDither / 10.0) discard;
  }
  fragColor = vec4(color, base.a);
}
)";

// Interface quads: solid, textured (images), or glyphs from the font atlas (red channel).
inline constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uMode;  // 0 solid, 1 texture, 2 glyphs
out vec4 fragColor;
void main() {
  if (uMode == 0) fragColor = vColor;
  else if (uMode == 1) fragColor = texture(uTexture, vUv) * vColor;
  else fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
}
)";

}  // namespace app::shaders
