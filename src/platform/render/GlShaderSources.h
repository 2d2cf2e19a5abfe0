#pragma once
// GLSL sources of the GL backend, without their version line (GlProgram puts the target's
// before them: see GlApi::kShaderPrelude). Positions arrive in our left-handed
// world space; the projection from ClipSpace takes them to clip space.
namespace engine::GlShaderSources {

// The mesh program is built in variants, one per way of lighting, with and without a texture, in
// colour or grey: the software renderer runs every branch of a shader for every pixel, so each
// variant keeps only what its surfaces need. Both stages are these texts after the definitions
// PM_LIGHTING (0 flat per pixel, 1 smooth, 2 unlit, 3 flat faces lit per vertex), PM_TEXTURED,
// PM_GRAYSCALE, PM_SCENE_DEPTH (0 or 1; 1: transparent surfaces drawn without a depth buffer,
// which test the scene's depth texture themselves) and PM_MERGED (1: vertices already in the world,
// with their instance's colour, and no instance matrices; see InstanceMerger).

// Shared by both stages of the mesh program: the scene's light on a surface at `world` facing `n`:
// ambient, the directional light, the one point light (a muzzle flash: gone at its range) and a rim
// along the silhouette for materials that ask for one.
#define PM_LIGHT_GLSL                                                                      \
    "uniform vec3 uLightDir;\n"                                                            \
    "uniform vec3 uLightColor;\n"                                                          \
    "uniform vec3 uAmbient;\n"                                                             \
    "uniform vec4 uPoint;\n"                                                               \
    "uniform vec3 uPointColor;\n"                                                          \
    "uniform vec3 uCameraPos;\n"                                                           \
    "uniform float uRim;\n"                                                                \
    "vec3 SceneLight(vec3 n, vec3 world) {\n"                                              \
    "    vec3 c = uAmbient + uLightColor * max(dot(n, -uLightDir), 0.0);\n"                \
    "    if (uPoint.w > 0.0) {\n"                                                          \
    "        vec3 d = uPoint.xyz - world;\n"                                               \
    "        float dist = length(d);\n"                                                    \
    "        float fade = clamp(1.0 - dist / uPoint.w, 0.0, 1.0);\n"                       \
    "        c += uPointColor * (fade * fade * max(dot(n, d / max(dist, 1e-4)), 0.0));\n"  \
    "    }\n"                                                                              \
    "    if (uRim > 0.0) {\n"                                                              \
    "        float edge = 1.0 - clamp(dot(n, normalize(uCameraPos - world)), 0.0, 1.0);\n" \
    "        c += vec3(1.0, 0.94, 0.82) * (uRim * edge * edge * edge);\n"                  \
    "    }\n"                                                                              \
    "    return c;\n"                                                                      \
    "}\n"

inline constexpr const char* kMeshVertexBody = PM_LIGHT_GLSL R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
// Per instance: the model matrix by columns, the normal matrix by columns, the colour.
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iColor;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec4 uUvTransform;  // xy scale, zw offset
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out float vDepth;
flat out vec4 vColor;
flat out vec3 vLight;
void main() {
#if PM_MERGED
    vec4 world = vec4(aPos, 1.0);
    vNormal = aNormal;
#else
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0);
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
#endif
    vec4 view = uView * world;
    vWorld = world.xyz;
#if PM_LIGHTING == 3
    vLight = SceneLight(normalize(vNormal), vWorld);
#else
    vLight = vec3(1.0);
#endif
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vDepth = view.z;
    vColor = iColor;
    gl_Position = uProjection * view;
}
)";

// Shared by meshes and billboards: linear fog on view depth.
#define PM_FOG_GLSL                                                    \
    "uniform bool uFog;\n"                                             \
    "uniform vec3 uFogColor;\n"                                        \
    "uniform vec2 uFogRange;\n"                                        \
    "float FogFactor(float depth) {\n"                                 \
    "    if (!uFog) return 0.0;\n"                                     \
    "    float span = uFogRange.y - uFogRange.x;\n"                    \
    "    if (span <= 1e-6) return depth >= uFogRange.x ? 1.0 : 0.0;\n" \
    "    return clamp((depth - uFogRange.x) / span, 0.0, 1.0);\n"      \
    "}\n"

inline constexpr const char* kMeshFragmentBody = PM_FOG_GLSL PM_LIGHT_GLSL R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in float vDepth;
flat in vec4 vColor;
flat in vec3 vLight;
uniform sampler2D uTexture;
#if PM_SCENE_DEPTH
uniform sampler2D uSceneDepth;
uniform vec2 uTargetSize;
#endif
out vec4 oColor;
void main() {
#if PM_SCENE_DEPTH
    if (gl_FragCoord.z > texture(uSceneDepth, gl_FragCoord.xy / uTargetSize).r) discard;
#endif
#if PM_TEXTURED
    vec4 c = vColor * texture(uTexture, vUv);
#else
    vec4 c = vColor;
#endif
#if PM_LIGHTING == 0
    // The face normal from screen-space derivatives. In our left-handed world cross(dx, dy)
    // points away from the viewer, hence the minus.
    vec3 n = -normalize(cross(dFdx(vWorld), dFdy(vWorld)));
#elif PM_LIGHTING == 1
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
#endif
#if PM_LIGHTING == 0 || PM_LIGHTING == 1
    c.rgb *= SceneLight(n, vWorld);
#elif PM_LIGHTING == 3
    c.rgb *= vLight;
#endif
#if PM_GRAYSCALE
    c.rgb = vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114)));
#endif
    c.rgb = mix(c.rgb, uFogColor, FogFactor(vDepth));
    oColor = c;
}
)";

inline constexpr const char* kBillboardVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
out float vDepth;
void main() {
    vec4 view = uView * vec4(aPos, 1.0);
    vUv = aUv;
    vColor = aColor;
    vDepth = view.z;
    gl_Position = uProjection * view;
}
)";

inline constexpr const char* kBillboardFragment = PM_FOG_GLSL R"(
in vec2 vUv;
in vec4 vColor;
in float vDepth;
uniform sampler2D uTexture;
uniform bool uAdditive;
// Soft edges: a copy of the scene's depth, what turns it back into view depth, and the depth
// over which a particle fades out as it nears the surface behind it.
uniform sampler2D uSceneDepth;
// The projection's entries that map view depth z to clip z and w (z' = a z + b, w = c z + d), as
// (b, d, c, a): a stored depth's z' / w solved for z, for perspective and orthographic cameras.
uniform vec4 uDepthToView;
uniform vec2 uTargetSize;
uniform float uSoftness;
out vec4 oColor;
float SceneDepth() {
    float ndc = texture(uSceneDepth, gl_FragCoord.xy / uTargetSize).r * 2.0 - 1.0;
    return (uDepthToView.x - ndc * uDepthToView.y) / (ndc * uDepthToView.z - uDepthToView.w);
}
void main() {
    vec4 c = vColor * texture(uTexture, vUv);
    // Nothing where the scene's surface is in front (this is the particles' depth test), fading in
    // over uSoftness in front of it.
    float soft = clamp((SceneDepth() - vDepth) / max(uSoftness, 1e-3), 0.0, 1.0);
    c.a *= soft;
    if (uAdditive) c.rgb *= soft;
    float f = FogFactor(vDepth);
    // Added light fades out in fog; blended colour takes the fog colour.
    if (uAdditive) c.rgb *= 1.0 - f; else c.rgb = mix(c.rgb, uFogColor, f);
    oColor = c;
}
)";

#undef PM_FOG_GLSL
#undef PM_LIGHT_GLSL

inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uGrayscale;
out vec4 oColor;
void main() {
    vec4 c = vColor * texture(uTexture, vUv);
    if (uGrayscale) c.rgb = vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114)));
    oColor = c;
}
)";

}  // namespace engine::GlShaderSources
