/*
 * Holds the GLSL text of the built-in shaders, the prelude put before each body, and the textures
 * their defaults use. ComposeShader joins the common block, shadow quality, switch defines, stage
 * declarations and body into one source, so a body can use the helpers without declaring them.
 * BuiltinShaders pairs the bodies with default values, draw state and switches, whose defines must
 * match the #if tests in the bodies. Colours are worked out in linear light and go through Encode
 * as they are written.
 */
#include "engine/render/ShaderPrelude.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/Texture.h"

namespace engine::render {

namespace {

// Has to begin with #version on its very first line, since GLSL allows nothing before it. The
// Frame block is filled by a raw copy of FrameUniforms, so members must keep the same order and
// std140 offsets on both sides: five matrices put u_CameraPos at byte 320, and the block ends at
// 928. In FogFactor, u_FogParams.y is the linear term and z the squared one: y = 0.01 and z = 0 at
// a distance of 100 give exp(-1), about 0.37 of the colour left.
const char* kCommon = R"(#version 300 es
precision highp float;
precision highp int;
precision highp sampler2D;
precision highp sampler2DArray;
precision highp sampler2DShadow;

layout(std140) uniform Frame {
  mat4 u_View;
  mat4 u_Proj;
  mat4 u_ViewProj;
  mat4 u_InvViewProj;
  mat4 u_PrevViewProj;
  vec4 u_CameraPos;
  vec4 u_SunDir;
  vec4 u_SunColor;
  vec4 u_MoonDir;
  vec4 u_MoonColor;
  vec4 u_AmbientSky;
  vec4 u_AmbientGround;
  vec4 u_FogColor;
  vec4 u_FogParams;
  vec4 u_ScreenSize;
  vec4 u_ZParams;
  vec4 u_PointPos[4];
  vec4 u_PointColor[4];
  mat4 u_ShadowMatrix[4];
  vec4 u_ShadowSplits;
  vec4 u_ShadowParams;
  vec4 u_Misc;
};

float Hash(vec3 p) {
  p = fract(p * 0.3183099 + vec3(0.71, 0.113, 0.419));
  p *= 17.0;
  return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

// The share of a point's own colour that the fog leaves. The renderer folds mode and density into two terms
// (both zero without fog), so every mode costs one exponential and no branch.
float FogFactor(vec3 p) {
  float d = length(p - u_CameraPos.xyz);
  return exp(-d * (u_FogParams.y + u_FogParams.z * d));
}
)";

// The locations have to agree with the kAttr constants that the vertex arrays use. NormalMatrix
// skips the division by the determinant, so its result needs normalising. With a scale of (2, 1,
// 1) the normal (1, 1, 0) becomes (1, 2, 0), still at right angles to the stretched surface
// direction (2, -1, 0); the plain matrix would give (2, 1, 0).
const char* kVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_UV;
layout(location = 4) in vec4 i_Model0;
layout(location = 5) in vec4 i_Model1;
layout(location = 6) in vec4 i_Model2;
layout(location = 7) in vec4 i_Model3;
layout(location = 8) in vec4 i_Tint;
layout(location = 9) in vec4 i_Emission;

mat4 InstanceModel() { return mat4(i_Model0, i_Model1, i_Model2, i_Model3); }
// The cofactor matrix: normals stay perpendicular under non-uniform scale.
mat3 NormalMatrix(mat4 m) {
  return mat3(cross(m[1].xyz, m[2].xyz), cross(m[2].xyz, m[0].xyz), cross(m[0].xyz, m[1].xyz));
}
)";

// LinearDepth turns a 0 to 1 depth into distance along the view: with near 0.3 and far 1000, depth
// 0.5 is only 0.6 units away. u_ZParams.z marks depth that is linear already. SunShadow picks a
// cascade by view depth: with splits 20, 60 and 150, a point at 45 takes cascade 1. Cascades lie
// side by side, so the filter's x step is divided by their count. Point lights must fill the slots
// from 0 on, since the loop stops at the first unused one; at half its range a light keeps a
// quarter of its strength.
const char* kFragment = R"(
layout(location = 0) out vec4 o_Color;
uniform sampler2DShadow u_ShadowMap;
uniform sampler2D u_SceneDepth;

float LinearDepth(float d) {
  float n = u_ZParams.x;
  float f = u_ZParams.y;
  if (u_ZParams.z > 0.5) return n + d * (f - n);
  float z = d * 2.0 - 1.0;
  return 2.0 * n * f / (f + n - z * (f - n));
}
float SceneDepth(vec2 uv) { return LinearDepth(texture(u_SceneDepth, uv).r); }

// Built without the shadow code when shadows are off: the software rasteriser would run it anyway, masked.
float SunShadow(vec3 p, vec3 n) {
#if BORL_SHADOWS == 0
  return 1.0;
#else
  if (u_ShadowParams.x < 0.5) return 1.0;
  float viewZ = (u_View * vec4(p, 1.0)).z;
  int cascades = int(u_ShadowParams.y);
  int c = 0;
  for (int i = 0; i < 4; ++i) {
    if (i < cascades - 1 && viewZ > u_ShadowSplits[i]) c = i + 1;
  }
  float last = u_ShadowSplits[cascades - 1];
  if (viewZ > last) return 1.0;
  float texel = u_ShadowParams.z;
  // Pushing along the normal by a few texels keeps lit faces from shadowing themselves.
  vec3 pushed = p + n * (0.6 + 1.4 * float(c)) * 0.12;
  vec4 sp = u_ShadowMatrix[c] * vec4(pushed, 1.0);
  vec3 uvz = sp.xyz / sp.w;
  uvz.z -= 0.0015;
#if BORL_SHADOWS == 1
  float lit = texture(u_ShadowMap, uvz);
#else
  float lit = 0.0;
  for (int y = -1; y <= 1; ++y) {
    for (int x = -1; x <= 1; ++x) {
      lit += texture(u_ShadowMap, uvz + vec3(vec2(float(x) / float(cascades), float(y)) * texel * 1.2, 0.0));
    }
  }
  lit /= 9.0;
#endif
  float fade = smoothstep(last * u_ShadowParams.w, last, viewZ);
  return mix(lit, 1.0, fade);
#endif
}

// Diffuse light in linear colour: hemisphere ambient, sun and moon with a little wrap, point lights.
vec3 Lighting(vec3 albedo, vec3 n, vec3 p, float receiveShadows) {
  float up = n.y * 0.5 + 0.5;
  vec3 light = mix(u_AmbientGround.rgb, u_AmbientSky.rgb, up);
  float sun = clamp((dot(n, u_SunDir.xyz) + 0.15) / 1.15, 0.0, 1.0);
  if (sun > 0.0 && receiveShadows > 0.5) sun *= mix(1.0, SunShadow(p, n), u_SunColor.w);
  light += u_SunColor.rgb * sun;
  light += u_MoonColor.rgb * clamp((dot(n, u_MoonDir.xyz) + 0.15) / 1.15, 0.0, 1.0);
  for (int i = 0; i < 4; ++i) {
    if (u_PointColor[i].w < 0.5) break;
    vec3 d = u_PointPos[i].xyz - p;
    float dist = length(d);
    float att = clamp(1.0 - dist / u_PointPos[i].w, 0.0, 1.0);
    light += u_PointColor[i].rgb * att * att * clamp(dot(n, d / max(dist, 1e-4)) * 0.8 + 0.2, 0.0, 1.0);
  }
  return albedo * light;
}
vec3 Lighting(vec3 albedo, vec3 n, vec3 p) { return Lighting(albedo, n, p, 1.0); }

// Lit and terrain surfaces take their fog factor from their corners instead: the fog thickens so slowly
// that across one triangle the straight blend cannot be told from the curve, and it saves every pixel an
// exponential.
vec3 ApplyFog(vec3 c, vec3 p) { return mix(u_FogColor.rgb, c, FogFactor(p)); }

// Gamma 2: close to the screen's curve and far cheaper than a power per channel.
vec3 Encode(vec3 c) { return sqrt(clamp(c, 0.0, 1.0)); }

// The normal of the face under the pixel, turned towards the camera: the flat-shaded look without splitting
// vertices.
vec3 FaceNormal(vec3 p) {
  vec3 n = normalize(cross(dFdx(p), dFdy(p)));
  return dot(n, u_CameraPos.xyz - p) < 0.0 ? -n : n;
}
)";

// ---------------------------------------------------------------------------------------------- Lit

const char* kLitVertex = R"(
uniform vec4 _Color;
uniform vec4 _MainTex_ST;
out vec3 v_World;
out vec3 v_Normal;
out vec4 v_Color;
out vec2 v_UV;
out vec4 v_Emission;
out float v_Fog;
flat out float v_Face;
void main() {
  mat4 m = InstanceModel();
  vec4 w = m * vec4(a_Position, 1.0);
  v_World = w.xyz;
  v_Fog = FogFactor(w.xyz);
  v_Normal = NormalMatrix(m) * a_Normal;
  v_Color = a_Color * i_Tint * _Color;
  v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
  v_Emission = i_Emission;
  // Hashed from the mesh's own coordinates, so it stays put while the object moves. The provoking vertex
  // differs between neighbouring faces, which gives each face its own shade.
  v_Face = Hash(floor(a_Position * 4.0) + a_Position * 0.37);
  gl_Position = u_ViewProj * w;
}
)";

// Emission is added after lighting, so shade does not dim it, but fog still covers it.
// v_Emission.w says whether the surface receives sun shadows. The flat variant takes its normal
// from screen derivatives and ignores v_Normal; the smooth one flips the normal on back faces, so
// a surface drawn without culling is lit on both sides. With _FaceVariation at 0.1 a face's colour
// is scaled by 0.95 to 1.05.
const char* kLitFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _EmissionColor;
uniform float _FaceVariation;
uniform float _AlphaCutoff;
in vec3 v_World;
in vec3 v_Normal;
in vec4 v_Color;
in vec2 v_UV;
in vec4 v_Emission;
in float v_Fog;
flat in float v_Face;
void main() {
  vec4 albedo = v_Color;
#if BORL_MAIN_TEX
  albedo *= texture(_MainTex, v_UV);
#endif
#if BORL_CUTOUT
  if (albedo.a < _AlphaCutoff) discard;
#endif
#if BORL_FLAT_SHADING
  vec3 n = FaceNormal(v_World);
#else
  vec3 n = normalize(v_Normal);
  if (!gl_FrontFacing) n = -n;
#endif
  albedo.rgb *= 1.0 + (v_Face - 0.5) * _FaceVariation;
  vec3 c = Lighting(albedo.rgb, n, v_World, v_Emission.w) + v_Emission.rgb + _EmissionColor.rgb;
  o_Color = vec4(Encode(mix(u_FogColor.rgb, c, v_Fog)), albedo.a);
}
)";

// ---------------------------------------------------------------------------------------------- Unlit

const char* kUnlitVertex = R"(
uniform vec4 _Color;
uniform vec4 _MainTex_ST;
out vec3 v_World;
out vec4 v_Color;
out vec2 v_UV;
void main() {
  vec4 w = InstanceModel() * vec4(a_Position, 1.0);
  v_World = w.xyz;
  v_Color = a_Color * i_Tint * _Color + vec4(i_Emission.rgb, 0.0);
  v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
  gl_Position = u_ViewProj * w;
}
)";

// No lighting. The instance's emission was added to the vertex colour, so the texture tints it as
// well, unlike in Lit. Fog is worked out per pixel, and left out of the program when _Fog is 0.
const char* kUnlitFragment = R"(
uniform sampler2D _MainTex;
uniform float _AlphaCutoff;
in vec3 v_World;
in vec4 v_Color;
in vec2 v_UV;
void main() {
  vec4 c = v_Color;
#if BORL_MAIN_TEX
  c *= texture(_MainTex, v_UV);
#endif
#if BORL_CUTOUT
  if (c.a < _AlphaCutoff) discard;
#endif
#if BORL_FOG
  vec3 rgb = ApplyFog(c.rgb, v_World);
#else
  vec3 rgb = c.rgb;
#endif
  o_Color = vec4(Encode(rgb), c.a);
}
)";

// ---------------------------------------------------------------------------------------------- Terrain

// Height layers: each layer starts at a share of the height range and blends in over its blend width; a
// layer is its tint, its picture from the texture array, or a mix of both.
const char* kTerrainVertex = R"(
out vec3 v_World;
out vec4 v_Color;
out float v_Fog;
flat out float v_Face;
void main() {
  vec4 w = InstanceModel() * vec4(a_Position, 1.0);
  v_World = w.xyz;
  v_Fog = FogFactor(w.xyz);
  v_Color = a_Color * i_Tint;
  v_Face = Hash(floor(a_Position * 2.0) + a_Position * 0.21);
  gl_Position = u_ViewProj * w;
}
)";

// Paints the layers in index order, each over the ones before, by height alone. With a start of
// 0.5 and a blend of 0.2, a height share of 0.55 gives (0.05 + 0.1001) / 0.2001, about 0.75 of the
// layer. The 1e-4 keeps the divisor above zero when a blend is 0, which makes a hard edge.
// minHeight and maxHeight have to differ. Without layers the ground is mid grey. Pictures are laid
// on by world x and z, so neighbouring pieces line up.
const char* kTerrainFragment = R"(
const int kMaxLayers = 8;
uniform int layerCount;
uniform vec4 baseColours[kMaxLayers];
uniform float baseStartHeights[kMaxLayers];
uniform float baseBlends[kMaxLayers];
uniform float baseColourStrength[kMaxLayers];
uniform float baseTextureScales[kMaxLayers];
uniform sampler2DArray baseTextures;
uniform float minHeight;
uniform float maxHeight;
uniform float _FaceVariation;
in vec3 v_World;
in vec4 v_Color;
in float v_Fog;
flat in float v_Face;
float InverseLerp(float a, float b, float v) { return clamp((v - a) / (b - a), 0.0, 1.0); }
void main() {
  float h = InverseLerp(minHeight, maxHeight, v_World.y);
  vec3 albedo = layerCount > 0 ? baseColours[0].rgb : vec3(0.5);
  for (int i = 0; i < kMaxLayers; ++i) {
    if (i >= layerCount) break;
    float blend = baseBlends[i];
    float draw = InverseLerp(-blend * 0.5 - 1e-4, blend * 0.5, h - baseStartHeights[i]);
    if (draw <= 0.0) continue;
    vec3 layer = baseColours[i].rgb;
#if BORL_LAYER_TEXTURES
    float strength = baseColourStrength[i];
    if (strength < 0.999) {
      vec2 uv = v_World.xz / max(baseTextureScales[i], 1e-3);
      layer = layer * strength + texture(baseTextures, vec3(uv, float(i))).rgb * (1.0 - strength);
    }
#endif
    albedo = mix(albedo, layer, draw);
  }
  albedo *= v_Color.rgb * (1.0 + (v_Face - 0.5) * _FaceVariation);
  vec3 n = FaceNormal(v_World);
  o_Color = vec4(Encode(mix(u_FogColor.rgb, Lighting(albedo, n, v_World), v_Fog)), 1.0);
}
)";

// ---------------------------------------------------------------------------------------------- Water

const char* kWaterVertex = R"(
uniform float _WaveHeight;
uniform float _WaveLength;
uniform float _WaveSpeed;
out vec3 v_World;
void main() {
  vec4 w = InstanceModel() * vec4(a_Position, 1.0);
  float t = u_CameraPos.w * _WaveSpeed;
  float k = 6.2831853 / max(_WaveLength, 0.01);
  w.y += _WaveHeight * (sin(w.x * k + t) * 0.6 + sin((w.z * 0.8 + w.x * 0.3) * k * 1.3 + t * 1.2) * 0.4);
  v_World = w.xyz;
  gl_Position = u_ViewProj * w;
}
)";

// The ray's length through the water times view.y gives the depth straight down: 10 units at
// view.y 0.5 is 5, and with _DepthScale 5 that mixes in 1 - exp(-1), about 63 percent, of the deep
// colour. The floor of 0.15 on view.y keeps grazing views from reading as shallow. When
// u_ZParams.w says no depth can be read, the thickness stays at 1e4: full deep colour, no shore
// foam. Over the last 0.15 of depth the alpha falls to 0, which hides the hard line where the
// plane cuts the shore.
const char* kWaterFragment = R"(
uniform vec4 _ShallowColor;
uniform vec4 _DeepColor;
uniform vec4 _FoamColor;
uniform vec4 _HorizonColor;
uniform float _DepthScale;
uniform float _FoamWidth;
uniform float _Shininess;
uniform float _FacetSize;
uniform float _FacetTilt;
uniform float _WaveSpeed;
in vec3 v_World;
void main() {
  vec3 toCam = u_CameraPos.xyz - v_World;
  float dist = length(toCam);
  vec3 view = toCam / dist;
  // How much water lies under this pixel, along the view ray; open water when the depth is unknown.
  float thickness = 1e4;
  if (u_ZParams.w > 0.5) {
    vec2 uv = gl_FragCoord.xy * u_ScreenSize.zw;
    thickness = max(SceneDepth(uv) - LinearDepth(gl_FragCoord.z), 0.0);
  }
  float vertical = thickness * max(view.y, 0.15);
  float deep = 1.0 - exp(-vertical / max(_DepthScale, 1e-3));
  vec4 water = mix(_ShallowColor, _DeepColor, deep);
  // Facets: a triangle lattice over the surface, each triangle tilted its own way and rocking with time, so
  // even a coarse plane reads as low-poly waves.
  vec2 q = v_World.xz / max(_FacetSize, 0.01);
  vec2 cell = floor(q);
  vec2 f = q - cell;
  vec3 id = vec3(cell, f.x > f.y ? 1.0 : 0.0);
  float t = u_CameraPos.w * _WaveSpeed;
  // Far away the facets would shimmer below a pixel, so they calm down with distance.
  float calm = 1.0 - smoothstep(40.0, 160.0, dist);
  vec2 tilt = vec2(sin(t + Hash(id) * 6.2831853), cos(t * 0.8 + Hash(id + 5.3) * 6.2831853)) * _FacetTilt * calm;
  vec3 n = normalize(FaceNormal(v_World) + vec3(tilt.x, 0.0, tilt.y));
  float facing = 1.0 - clamp(dot(n, view), 0.0, 1.0);
  float fresnel = facing * facing * facing * facing;
  // Sun, moon and sky only: water is too wide a surface to pay for shadows and point lights.
  vec3 light = mix(u_AmbientGround.rgb, u_AmbientSky.rgb, n.y * 0.5 + 0.5) +
               u_SunColor.rgb * max(dot(n, u_SunDir.xyz), 0.0) + u_MoonColor.rgb * max(dot(n, u_MoonDir.xyz), 0.0);
  vec3 c = water.rgb * light;
  c = mix(c, _HorizonColor.rgb * (u_AmbientSky.rgb + u_SunColor.rgb * 0.5), fresnel * 0.5);
  // One glint for sun and moon together, leaning towards the brighter: the sun's path by day, the moon's at night.
  float sunLight = dot(u_SunColor.rgb, vec3(1.0));
  float moonLight = dot(u_MoonColor.rgb, vec3(1.0)) * 2.5;
  vec3 glintDir = normalize(u_SunDir.xyz * sunLight + u_MoonDir.xyz * moonLight + vec3(0.0, 1e-4, 0.0));
  vec3 h = normalize(glintDir + view);
  c += (u_SunColor.rgb * 0.6 + u_MoonColor.rgb * 1.5) * pow(max(dot(n, h), 0.0), _Shininess);
  // A bright band where the water meets the shore, breathing with time.
  float shore = 1.0 - smoothstep(0.0, _FoamWidth, vertical);
  float ripple = 0.5 + 0.5 * sin(vertical * 5.0 - u_CameraPos.w * 2.0);
  float foam = clamp(shore * (0.55 + 0.45 * ripple), 0.0, 1.0);
  c = mix(c, _FoamColor.rgb * (u_AmbientSky.rgb + u_SunColor.rgb), foam * _FoamColor.a);
  float alpha = clamp(mix(water.a, 1.0, fresnel) + foam * 0.5, 0.0, 1.0);
  alpha *= smoothstep(0.0, 0.15, vertical);
  o_Color = vec4(Encode(ApplyFog(c, v_World)), alpha);
}
)";

// ---------------------------------------------------------------------------------------------- Sky

// A graded dome: day and night gradients blended by the sun's height, a glow around the sun near the
// horizon, sun and moon discs, stars at night and a layer of drifting clouds. The horizon fades into the fog
// so distant ground meets the sky without a seam.
const char* kSkyVertex = R"(
out vec3 v_Dir;
void main() {
  v_Dir = a_Position;
  vec4 p = u_Proj * vec4(mat3(u_View) * a_Position, 1.0);
  gl_Position = p.xyww;
}
)";

// The vertex stage drops the camera's position and writes w as z, so the dome lands at depth 1.0.
// Order matters: clouds cover the stars, sun and moon are added after the clouds, and exposure and
// fog come last. With the sun exactly on the horizon, day is about 0.38 and dusk is 1; dusk is
// gone once the sun's height passes a third. Disc sizes are 1 minus a cosine: _SunSize 0.0012 is a
// radius of about 2.8 degrees. Both light directions are normalised, so neither may be zero.
const char* kSkyFragment = R"(
uniform vec4 _DayTopColor;
uniform vec4 _DayHorizonColor;
uniform vec4 _NightTopColor;
uniform vec4 _NightHorizonColor;
uniform vec4 _SunsetColor;
uniform vec4 _CloudColor;
uniform float _Exposure;
uniform float _CloudCover;
uniform float _CloudSpeed;
uniform float _StarDensity;
uniform float _SunSize;
uniform float _MoonSize;
uniform float _HorizonFog;
in vec3 v_Dir;
uniform sampler2D _CloudTex;
void main() {
  vec3 d = normalize(v_Dir);
  vec3 sunDir = normalize(u_SunDir.xyz);
  vec3 moonDir = normalize(u_MoonDir.xyz);
  float sunHeight = sunDir.y;
  float day = smoothstep(-0.18, 0.25, sunHeight);
  float up = clamp(d.y, 0.0, 1.0);
  float horizon = (1.0 - up) * (1.0 - up) * (1.0 - up);
  vec3 top = mix(_NightTopColor.rgb, _DayTopColor.rgb, day);
  vec3 low = mix(_NightHorizonColor.rgb, _DayHorizonColor.rgb, day);
  vec3 c = mix(top, low, horizon);
  if (d.y < 0.0) c = low * (1.0 - clamp(-d.y * 2.0, 0.0, 0.35));

  // Sunrise and sunset: strongest with the sun at the horizon, spread around its side of the sky.
  float dusk = 1.0 - clamp(abs(sunHeight) * 3.0, 0.0, 1.0);
  float towards = max(dot(d, sunDir), 0.0);
  float towards2 = towards * towards;
  c += _SunsetColor.rgb * dusk * (towards2 * towards2 * towards2 * 0.9 + horizon * 0.25) * (1.0 - up * 0.6);

  // Stars: one cell in a fine grid over the directions in a few hundred holds a star.
  float night = 1.0 - smoothstep(-0.25, 0.05, sunHeight);
  if (night > 0.0 && d.y > 0.0) {
    vec3 cell = floor(d * 160.0);
    float h = Hash(cell);
    if (h > 1.0 - _StarDensity) {
      // The star's place in its cell comes from the same hash: three more would cost every sky pixel, since
      // a software rasteriser runs both sides of a branch.
      vec3 centre = (cell + 0.5 + (fract(h * vec3(131.7, 717.3, 373.1)) - 0.5) * 0.6) / 160.0;
      float magnitude = (h - (1.0 - _StarDensity)) / _StarDensity;  // 0 faint .. 1 bright
      float spot = 1.0 - smoothstep(0.0, 0.0018 + 0.0024 * magnitude, length(normalize(centre) - d));
      float twinkle = 0.75 + 0.25 * sin(u_CameraPos.w * (2.0 + magnitude * 5.0) + h * 40.0);
      c += vec3(0.95, 0.95, 1.0) * spot * twinkle * (0.35 + 0.65 * magnitude) * night * smoothstep(0.0, 0.2, d.y);
    }
  }

  // Clouds on a flat layer above, thinning towards the horizon; lit warm at dusk, grey at night.
  if (d.y > 0.0 && _CloudCover > 0.0) {
    vec2 uv = d.xz / (d.y + 0.12) * 0.2 + vec2(u_CameraPos.w * _CloudSpeed, u_CameraPos.w * _CloudSpeed * 0.4) * 0.125;
    float n = texture(_CloudTex, uv).r * 0.7 + texture(_CloudTex, uv * 2.7 + 0.31).r * 0.3;
    float cover = smoothstep(1.0 - _CloudCover, 1.0 - _CloudCover + 0.22, n) * smoothstep(0.0, 0.25, d.y);
    vec3 lit = mix(vec3(0.16, 0.18, 0.25), _CloudColor.rgb, day) + _SunsetColor.rgb * dusk * 0.6;
    vec3 shade = lit * (0.78 + 0.22 * smoothstep(0.3, 0.9, n));
    c = mix(c, shade, cover * _CloudColor.a);
  }

  // The sun and the moon, with a halo; the discs sit behind the clouds' thin edges.
  float sd = dot(d, sunDir);
  float sunDisc = smoothstep(1.0 - _SunSize, 1.0 - _SunSize * 0.7, sd);
  c += u_SunColor.rgb * (sunDisc * 4.0 + exp((sd - 1.0) * 300.0) * 0.6) * step(-0.05, sunDir.y);
  float md = dot(d, moonDir);
  float moonDisc = smoothstep(1.0 - _MoonSize, 1.0 - _MoonSize * 0.8, md);
  c += vec3(0.85, 0.9, 1.0) * (moonDisc * 1.2 + exp((md - 1.0) * 400.0) * 0.25) * night;

  c *= _Exposure;
  float fogBand = (1.0 - smoothstep(0.0, 0.22, d.y)) * _HorizonFog;
  if (u_FogParams.x > 0.5) c = mix(c, u_FogColor.rgb, fogBand);
  o_Color = vec4(Encode(c), 1.0);
}
)";

// ---------------------------------------------------------------------------------------------- Particle

// Camera-facing quads built on the CPU side: position in world space, colour, texture coordinates.
const char* kParticleVertex = R"(
uniform vec4 _Color;
out vec3 v_World;
out vec4 v_Color;
out vec2 v_UV;
void main() {
  v_World = a_Position;
  v_Color = a_Color * _Color;
  v_UV = a_UV;
  gl_Position = u_ViewProj * vec4(a_Position, 1.0);
}
)";

// Soft edges need both u_Misc.x and a readable scene depth; a particle 0.25 in front of a wall
// then keeps a quarter of its alpha at a _SoftDistance of 1, and one behind it drops to 0. Fog
// fades an additive particle to nothing instead of towards the fog colour, because adding that
// colour would brighten the haze behind it.
const char* kParticleFragment = R"(
uniform sampler2D _MainTex;
uniform float _SoftDistance;
uniform float _Additive;
in vec3 v_World;
in vec4 v_Color;
in vec2 v_UV;
void main() {
  vec4 c = v_Color * texture(_MainTex, v_UV);
  if (u_Misc.x > 0.5 && u_ZParams.w > 0.5) {
    vec2 uv = gl_FragCoord.xy * u_ScreenSize.zw;
    float gap = SceneDepth(uv) - LinearDepth(gl_FragCoord.z);
    c.a *= clamp(gap / max(_SoftDistance, 1e-3), 0.0, 1.0);
  }
  float fog = FogFactor(v_World);
  vec3 rgb = _Additive > 0.5 ? c.rgb * fog : mix(u_FogColor.rgb, c.rgb, fog);
  if (_Additive > 0.5) c.a *= fog;
  o_Color = vec4(Encode(rgb), c.a);
}
)";

// ---------------------------------------------------------------------------------------------- Grass

// One tuft for each point of the point mesh: per instance i_Model0 holds the point (xyz) and a seed (w),
// i_Model1 the ground normal (xyz), i_Tint the point's colour, i_Emission.xy its width and length.
const char* kGrassVertex = R"(
uniform vec4 _BottomColor;
uniform vec4 _TopColor;
uniform float _WindStrength;
uniform float _FadeDistance;
uniform vec4 _PositionMoving;
uniform mat4 _ObjectToWorld;
out vec3 v_World;
out vec3 v_Color;
out vec3 v_Normal;
void main() {
  vec3 point = (_ObjectToWorld * vec4(i_Model0.xyz, 1.0)).xyz;
  float seed = fract(point.x * 0.731 + point.z * 0.193 + i_Model0.w);
  float angle = seed * 6.2831853;
  float ca = cos(angle);
  float sa = sin(angle);
  vec2 size = max(i_Emission.xy, vec2(0.05));
  float fade = 1.0 - smoothstep(_FadeDistance * 0.7, _FadeDistance, length(point - u_CameraPos.xyz));
  float height = a_Position.y * size.y * (0.75 + 0.5 * seed) * fade;
  vec3 local = vec3((a_Position.x * ca - a_Position.z * sa) * size.x, height, (a_Position.x * sa + a_Position.z * ca) * size.x);
  float bend = a_Position.y * a_Position.y;
  float t = u_CameraPos.w;
  vec2 wind = vec2(sin(t * 1.7 + point.x * 0.15 + point.z * 0.05), cos(t * 1.3 + point.z * 0.17)) * _WindStrength;
  vec3 away = point - _PositionMoving.xyz;
  float near = 1.0 - smoothstep(0.5, 2.5, length(away));
  vec2 push = length(away.xz) > 1e-3 ? normalize(away.xz) * near * 0.9 : vec2(0.0);
  local.xz += (wind + push) * bend * size.y;
  local.y -= near * bend * size.y * 0.4;
  vec3 w = point + local;
  v_World = w;
  v_Color = mix(_BottomColor.rgb, _TopColor.rgb, a_Position.y) * i_Tint.rgb;
  v_Normal = normalize(mix(i_Model1.xyz, vec3(0.0, 1.0, 0.0), 0.5));
  gl_Position = u_ViewProj * vec4(w, 1.0);
}
)";

// Blades take the normal made in the vertex stage, the ground's normal leaned halfway to straight
// up, and do not flip it on back faces, so a tuft is lit alike from either side. The
// three-argument Lighting also lets sun shadows fall on it.
const char* kGrassFragment = R"(
in vec3 v_World;
in vec3 v_Color;
in vec3 v_Normal;
void main() {
  o_Color = vec4(Encode(ApplyFog(Lighting(v_Color, normalize(v_Normal), v_World), v_World)), 1.0);
}
)";

// ---------------------------------------------------------------------------------------------- Decal

// A box that paints the scene's surfaces inside it from above: each pixel finds the surface it shows from
// the scene's depth and keeps it only when that lies within the box.
const char* kDecalVertex = R"(
uniform vec4 _Color;
out vec4 v_Color;
flat out mat4 v_ClipToBox;
flat out float v_Fog;
void main() {
  mat4 m = InstanceModel();
  // The box's transform is affine: inverting its 3 x 3 part is enough, and far cheaper than a full inverse.
  mat3 inv = inverse(mat3(m));
  mat4 worldToBox = mat4(vec4(inv[0], 0.0), vec4(inv[1], 0.0), vec4(inv[2], 0.0), vec4(-(inv * m[3].xyz), 1.0));
  // Each pixel goes from the screen straight into the box: one matrix, not two.
  v_ClipToBox = worldToBox * u_InvViewProj;
  // A decal is small against the fog's reach: its middle's fog serves all of it.
  v_Fog = FogFactor(m[3].xyz);
  v_Color = _Color * i_Tint;
  gl_Position = u_ViewProj * m * vec4(a_Position, 1.0);
}
)";

// Rebuilds the surface point behind the pixel: screen position and depth become clip coordinates,
// v_ClipToBox takes them into the box, and the division by w undoes the perspective. The box spans
// -0.5 to 0.5, so (0.25, 0.4, 0) is kept, reads the picture at (0.75, 0.5) and has half its alpha
// left by the fade from 0.3 to 0.5. Depth 1.0 means no surface and gets no paint. Without a
// readable scene depth nothing is drawn.
const char* kDecalFragment = R"(
uniform sampler2D _MainTex;
in vec4 v_Color;
flat in mat4 v_ClipToBox;
flat in float v_Fog;
void main() {
  if (u_ZParams.w < 0.5) discard;
  vec2 uv = gl_FragCoord.xy * u_ScreenSize.zw;
  float depth = texture(u_SceneDepth, uv).r;
  if (depth >= 1.0) discard;
  vec4 inBox = v_ClipToBox * vec4(vec3(uv, depth) * 2.0 - 1.0, 1.0);
  vec3 box = inBox.xyz / inBox.w;
  if (any(greaterThan(abs(box), vec3(0.5)))) discard;
  vec4 c = v_Color * texture(_MainTex, box.xz + 0.5);
  c.a *= 1.0 - smoothstep(0.3, 0.5, abs(box.y));
  o_Color = vec4(Encode(mix(u_FogColor.rgb, c.rgb, v_Fog)), c.a * v_Fog);
}
)";

// ---------------------------------------------------------------------------------------------- internal

const char* kOutlineVertex = R"(
uniform vec4 _OutlineColor;
uniform float _OutlineWidth;
out vec3 v_World;
void main() {
  mat4 m = InstanceModel();
  vec4 w = m * vec4(a_Position, 1.0);
  vec4 clip = u_ViewProj * w;
  vec3 nWorld = normalize(NormalMatrix(m) * a_Normal);
  vec2 nClip = (u_ViewProj * vec4(nWorld, 0.0)).xy;
  if (dot(nClip, nClip) > 1e-10) clip.xy += normalize(nClip) * _OutlineWidth * 2.0 * u_ScreenSize.zw * clip.w;
  v_World = w.xyz;
  gl_Position = clip;
}
)";

// The vertex stage pushes the hull out in pixels: a width of 2 on a 1280 wide screen moves x by up
// to 2 * 2 / 1280, scaled by w so that the perspective division cancels out. The line therefore
// keeps its thickness at any distance.
const char* kOutlineFragment = R"(
uniform vec4 _OutlineColor;
in vec3 v_World;
void main() { o_Color = vec4(Encode(ApplyFog(_OutlineColor.rgb, v_World)), _OutlineColor.a); }
)";

// Uses whatever view u_ViewProj holds, so the frame block must carry the light's matrix while
// casters are drawn. There is no alpha test: a cut-out surface drawn with it casts its whole
// triangles.
const char* kShadowVertex = R"(
void main() { gl_Position = u_ViewProj * InstanceModel() * vec4(a_Position, 1.0); }
)";

// Only the depth counts for a shadow map; the colour just gives the declared output a value.
const char* kShadowFragment = R"(
void main() { o_Color = vec4(1.0); }
)";

// What is not set here keeps the ShaderSource defaults: opaque, back faces culled, depth tested
// and written.
ShaderSource Make(const char* name, const char* vs, const char* fs) {
  ShaderSource s;
  s.name = name;
  s.vertex = vs;
  s.fragment = fs;
  return s;
}

}  // namespace

// The order is fixed: #version sits at the top of kCommon, and the defines must precede kFragment,
// whose SunShadow already tests BORL_SHADOWS. Lit with its defaults at quality 2 gets BORL_SHADOWS
// 2, BORL_MAIN_TEX 0, BORL_CUTOUT 0 and BORL_FLAT_SHADING 1.
std::string ComposeShader(ShaderStage stage, const std::string& body, int shadowQuality, const std::string& defines) {
  std::string out = kCommon;
  out += "#define BORL_SHADOWS " + std::to_string(shadowQuality) + "\n";
  out += defines;
  out += stage == ShaderStage::Vertex ? kVertex : kFragment;
  // Compile errors then count lines from the start of the body.
  out += "#line 1\n";
  out += body;
  return out;
}

// There is one instance, made on first use. Texture switches compare against this very pointer, so
// a second white texture would count as a picture and compile the sampling in.
std::shared_ptr<Texture> WhiteTexture() {
  static std::shared_ptr<Texture> white = [] {
    const uint8_t px[4] = {255, 255, 255, 255};
    return Texture::FromPixels(1, 1, px);
  }();
  return white;
}

// A white disc whose alpha falls off smoothly from the centre to the edge. The colour stays white
// even where alpha is 0, so filtering does not bring in a dark rim.
std::shared_ptr<Texture> SoftSpotTexture() {
  static std::shared_ptr<Texture> spot = [] {
    constexpr int kSize = 64;
    std::vector<uint8_t> px(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        // Pixel centres mapped to -1 to 1: column 0 gives -0.984, column 63 gives 0.984.
        float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
        float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
        float r = std::sqrt(dx * dx + dy * dy);
        // The corners lie beyond radius 1 and clamp to transparent.
        float a = std::clamp(1.0f - r, 0.0f, 1.0f);
        // Smoothstep: halfway out, 0.5 stays 0.5 and is stored as 128.
        a = a * a * (3.0f - 2.0f * a);
        uint8_t* p = &px[static_cast<size_t>(y * kSize + x) * 4];
        p[0] = p[1] = p[2] = 255;
        p[3] = static_cast<uint8_t>(std::lround(a * 255.0f));
      }
    }
    auto t = Texture::FromPixels(kSize, kSize, px.data());
    t->filter = TextureFilter::Mipmapped;
    return t;
  }();
  return spot;
}

// Sums three octaves with 8, 16 and 32 lattice cells across the picture. Each octave wraps at its
// own period, so the right edge meets the left and the sky can repeat the texture while the clouds
// drift.
std::shared_ptr<Texture> CloudNoiseTexture() {
  static std::shared_ptr<Texture> clouds = [] {
    constexpr int kSize = 128;
    // Value noise that wraps at the edges, three octaves.
    auto lattice = [](int x, int y, int period) {
      // % keeps the sign in C++, so the second step brings -1 to 7 for a period of 8.
      x = ((x % period) + period) % period;
      y = ((y % period) + period) % period;
      // Unsigned arithmetic wraps by definition, which the hash relies on; mixing in the period
      // gives each octave its own pattern.
      uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                   static_cast<uint32_t>(period) * 2246822519u;
      h = (h ^ (h >> 13)) * 1274126177u;
      return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
    };
    auto noise = [&](float x, float y, int period) {
      int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
      float fx = x - static_cast<float>(xi), fy = y - static_cast<float>(yi);
      // Smoothstep weights flatten the slope at the lattice lines, where plain linear blending
      // would show creases.
      fx = fx * fx * (3 - 2 * fx);
      fy = fy * fy * (3 - 2 * fy);
      // In the first octave column 127 sits at 127 * 8 / 128 = 7.94, so xi + 1 is 8 and wraps to
      // 0, the value the left edge starts with.
      float a = lattice(xi, yi, period), b = lattice(xi + 1, yi, period);
      float c = lattice(xi, yi + 1, period), d = lattice(xi + 1, yi + 1, period);
      return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
    };
    std::vector<uint8_t> px(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        float v = 0, weight = 0.55f;
        int period = 8;
        for (int octave = 0; octave < 3; ++octave) {
          float scale = static_cast<float>(period) / kSize;
          v += noise(static_cast<float>(x) * scale, static_cast<float>(y) * scale, period) * weight;
          weight *= 0.55f;
          period *= 2;
        }
        // The divisor is the sum of the three weights, so the noise fills at most 0 to 1; change
        // it along with the weights or the octave count.
        auto value = static_cast<uint8_t>(std::clamp(v / (0.55f + 0.3025f + 0.166375f), 0.0f, 1.0f) * 255.0f);
        uint8_t* p = &px[static_cast<size_t>(y * kSize + x) * 4];
        p[0] = p[1] = p[2] = value;
        p[3] = 255;
      }
    }
    auto t = Texture::FromPixels(kSize, kSize, px.data());
    t->filter = TextureFilter::Linear;  // mip levels would cost more than the sky's few texels save
    // The sky's coordinates grow with time and leave the 0 to 1 range.
    t->repeat = true;
    return t;
  }();
  return clouds;
}

// RendererState creates its default materials by some of these names, so renaming one means
// changing it there too. The order within `switches` sets the bit numbers of the mask and so the
// program keys.
std::vector<ShaderSource> BuiltinShaders() {
  std::vector<ShaderSource> all;
  const glm::vec4 white{1.0f};
  const glm::vec4 identityST{1, 1, 0, 0};

  ShaderSource lit = Make("Lit", kLitVertex, kLitFragment);
  lit.defaults.SetColor("_Color", white);
  lit.defaults.SetVector("_MainTex_ST", identityST);
  // White counts as off, so BORL_MAIN_TEX stays 0 until a material brings a picture.
  lit.defaults.SetTexture("_MainTex", WhiteTexture());
  // Read only through the switch below; the shader has no such uniform.
  lit.defaults.SetFloat("_FlatShading", 1.0f);
  lit.defaults.SetFloat("_FaceVariation", 0.1f);
  // Bits 0, 1 and 2 in this order. _AlphaCutoff gets no default, so cutout is off until a material
  // sets it.
  lit.switches = {
      {"BORL_MAIN_TEX", "_MainTex"}, {"BORL_CUTOUT", "_AlphaCutoff"}, {"BORL_FLAT_SHADING", "_FlatShading"}};
  all.push_back(lit);

  ShaderSource unlit = Make("Unlit", kUnlitVertex, kUnlitFragment);
  unlit.defaults.SetColor("_Color", white);
  unlit.defaults.SetVector("_MainTex_ST", identityST);
  unlit.defaults.SetTexture("_MainTex", WhiteTexture());
  unlit.defaults.SetFloat("_Fog", 1.0f);
  unlit.switches = {{"BORL_MAIN_TEX", "_MainTex"}, {"BORL_CUTOUT", "_AlphaCutoff"}, {"BORL_FOG", "_Fog"}};
  all.push_back(unlit);

  ShaderSource terrain = Make("Terrain", kTerrainVertex, kTerrainFragment);
  // Heights are world y: with 0 to 100, a layer starting at 0.3 begins around y = 30.
  terrain.defaults.SetFloat("minHeight", 0.0f);
  terrain.defaults.SetFloat("maxHeight", 100.0f);
  terrain.defaults.SetFloat("_FaceVariation", 0.08f);
  // Layers drawn from pictures; a terrain of plain tints turns it off and samples nothing.
  terrain.defaults.SetFloat("_LayerTextures", 1.0f);
  terrain.switches = {{"BORL_LAYER_TEXTURES", "_LayerTextures"}};
  all.push_back(terrain);

  ShaderSource water = Make("Water", kWaterVertex, kWaterFragment);
  water.defaults.SetColor("_ShallowColor", {0.18f, 0.62f, 0.66f, 0.55f});
  water.defaults.SetColor("_DeepColor", {0.02f, 0.16f, 0.34f, 0.92f});
  water.defaults.SetColor("_FoamColor", {0.95f, 0.97f, 1.0f, 0.85f});
  water.defaults.SetColor("_HorizonColor", {0.55f, 0.72f, 0.85f, 1.0f});
  water.defaults.SetFloat("_DepthScale", 5.0f);
  water.defaults.SetFloat("_FoamWidth", 1.2f);
  water.defaults.SetFloat("_Shininess", 90.0f);
  water.defaults.SetFloat("_WaveHeight", 0.25f);
  water.defaults.SetFloat("_WaveLength", 24.0f);
  water.defaults.SetFloat("_WaveSpeed", 1.2f);
  water.defaults.SetFloat("_FacetSize", 4.0f);
  water.defaults.SetFloat("_FacetTilt", 0.08f);
  water.blend = BlendMode::Alpha;
  // The surface stays out of the depth buffer, so it does not hide translucent things drawn after
  // it.
  water.depthWrite = false;
  water.renderQueue = kQueueTransparent - 100;
  // Thickness and foam are worked out from the depth copy.
  water.readsDepth = true;
  all.push_back(water);

  ShaderSource sky = Make("Sky", kSkyVertex, kSkyFragment);
  sky.defaults.SetColor("_DayTopColor", {0.16f, 0.42f, 0.85f, 1.0f});
  sky.defaults.SetColor("_DayHorizonColor", {0.62f, 0.8f, 0.94f, 1.0f});
  sky.defaults.SetColor("_NightTopColor", {0.005f, 0.01f, 0.035f, 1.0f});
  sky.defaults.SetColor("_NightHorizonColor", {0.03f, 0.05f, 0.11f, 1.0f});
  sky.defaults.SetColor("_SunsetColor", {1.0f, 0.42f, 0.16f, 1.0f});
  sky.defaults.SetColor("_CloudColor", {1.0f, 1.0f, 1.0f, 0.9f});
  sky.defaults.SetTexture("_CloudTex", CloudNoiseTexture());
  sky.defaults.SetFloat("_Exposure", 1.0f);
  sky.defaults.SetFloat("_CloudCover", 0.45f);
  sky.defaults.SetFloat("_CloudSpeed", 0.01f);
  sky.defaults.SetFloat("_StarDensity", 0.025f);
  sky.defaults.SetFloat("_SunSize", 0.0012f);
  sky.defaults.SetFloat("_MoonSize", 0.0009f);
  sky.defaults.SetFloat("_HorizonFog", 0.8f);
  sky.depthWrite = false;
  // The camera is inside the dome and sees its inner faces.
  sky.cull = CullMode::Off;
  all.push_back(sky);

  ShaderSource particle = Make("Particle", kParticleVertex, kParticleFragment);
  particle.defaults.SetColor("_Color", white);
  particle.defaults.SetTexture("_MainTex", SoftSpotTexture());
  particle.defaults.SetFloat("_SoftDistance", 1.0f);
  particle.blend = BlendMode::Alpha;
  particle.cull = CullMode::Off;
  particle.depthWrite = false;
  particle.renderQueue = kQueueTransparent;
  particle.readsDepth = true;
  all.push_back(particle);

  ShaderSource grass = Make("Grass", kGrassVertex, kGrassFragment);
  grass.defaults.SetColor("_BottomColor", {0.05f, 0.2f, 0.03f, 1.0f});
  grass.defaults.SetColor("_TopColor", {0.22f, 0.5f, 0.08f, 1.0f});
  grass.defaults.SetFloat("_WindStrength", 0.25f);
  grass.defaults.SetFloat("_FadeDistance", 60.0f);
  // Ten thousand units down, far beyond the 2.5 within which the shader pushes blades, so none is
  // bent aside until a real position is set.
  grass.defaults.SetVector("_PositionMoving", {0, -1e4f, 0, 0});
  grass.cull = CullMode::Off;
  all.push_back(grass);

  ShaderSource decal = Make("Decal", kDecalVertex, kDecalFragment);
  decal.defaults.SetColor("_Color", {0.0f, 0.0f, 0.0f, 0.45f});
  decal.defaults.SetTexture("_MainTex", SoftSpotTexture());
  decal.blend = BlendMode::Alpha;
  // Drawing the far faces keeps the decal visible with the camera inside its box, where the near
  // faces would be behind the eye.
  decal.cull = CullMode::Front;
  decal.depthWrite = false;
  // Those far faces usually lie under the ground and would fail a depth test; the fragment body
  // checks against the scene's depth instead.
  decal.depthTest = false;
  decal.renderQueue = kQueueAlphaTest + 10;
  decal.readsDepth = true;
  all.push_back(decal);

  ShaderSource outline = Make("Outline", kOutlineVertex, kOutlineFragment);
  outline.defaults.SetColor("_OutlineColor", {0, 0, 0, 1});
  outline.defaults.SetFloat("_OutlineWidth", 2.0f);
  // Only the far side of the widened hull is drawn, so the object itself covers all but the rim
  // around it.
  outline.cull = CullMode::Front;
  all.push_back(outline);

  // It has no switches, so its program is cached under the bare name.
  all.push_back(Make("ShadowCaster", kShadowVertex, kShadowFragment));
  return all;
}

}  // namespace engine::render
