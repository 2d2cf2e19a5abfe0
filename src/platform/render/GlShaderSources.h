#pragma once
// GLSL 3.30 sources of the GL backend. Positions arrive in our left-handed
// world space; the projection from ClipSpace takes them to clip space.
namespace engine::GlShaderSources {

inline constexpr const char* kMeshVertex = R"(#version 330 core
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
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0);
    vec4 view = uView * world;
    vWorld = world.xyz;
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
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

inline constexpr const char* kMeshFragment = "#version 330 core\n" PM_FOG_GLSL R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in float vDepth;
flat in vec4 vColor;
uniform int uShading;  // 0 flat, 1 smooth, 2 unlit
uniform sampler2D uTexture;
uniform vec3 uLightDir;  // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform bool uGrayscale;
out vec4 oColor;
void main() {
    vec4 c = vColor * texture(uTexture, vUv);
    if (uShading != 2) {
        // Flat: the face normal from screen-space derivatives. In our left-handed
        // world cross(dx, dy) points away from the viewer, hence the minus.
        vec3 n = uShading == 0 ? -normalize(cross(dFdx(vWorld), dFdy(vWorld)))
                               : normalize(gl_FrontFacing ? vNormal : -vNormal);
        float diffuse = max(dot(n, -uLightDir), 0.0);
        c.rgb *= uAmbient + uLightColor * diffuse;
    }
    if (uGrayscale) c.rgb = vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114)));
    c.rgb = mix(c.rgb, uFogColor, FogFactor(vDepth));
    oColor = c;
}
)";

inline constexpr const char* kBillboardVertex = R"(#version 330 core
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

inline constexpr const char* kBillboardFragment = "#version 330 core\n" PM_FOG_GLSL R"(
in vec2 vUv;
in vec4 vColor;
in float vDepth;
uniform sampler2D uTexture;
uniform bool uAdditive;
// Soft edges: a copy of the scene's depth, what turns it back into view depth, and the depth
// over which a particle fades out as it nears the surface behind it.
uniform sampler2D uSceneDepth;
uniform mat4 uInverseProjection;
uniform vec4 uViewport;  // x, y, width, height in pixels
uniform vec2 uTargetSize;
uniform float uSoftness;
out vec4 oColor;
float SceneDepth() {
    float d = texture(uSceneDepth, gl_FragCoord.xy / uTargetSize).r;
    vec2 ndc = (gl_FragCoord.xy - uViewport.xy) / uViewport.zw * 2.0 - 1.0;
    vec4 view = uInverseProjection * vec4(ndc, d * 2.0 - 1.0, 1.0);
    return view.z / view.w;
}
void main() {
    vec4 c = vColor * texture(uTexture, vUv);
    float soft = uSoftness > 0.0 ? clamp((SceneDepth() - vDepth) / uSoftness, 0.0, 1.0) : 1.0;
    c.a *= soft;
    if (uAdditive) c.rgb *= soft;
    float f = FogFactor(vDepth);
    // Added light fades out in fog; blended colour takes the fog colour.
    if (uAdditive) c.rgb *= 1.0 - f; else c.rgb = mix(c.rgb, uFogColor, f);
    oColor = c;
}
)";

#undef PM_FOG_GLSL

inline constexpr const char* kUiVertex = R"(#version 330 core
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

inline constexpr const char* kUiFragment = R"(#version 330 core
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
