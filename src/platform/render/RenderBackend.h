#pragma once
// What the render system asks of a graphics backend, one frame at a time:
// BeginFrame, then per camera BeginCamera and draws, then the UI, EndFrame.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <span>
#include <vector>

#include "platform/core/MathTypes.h"

namespace engine {

class Mesh;
class Material;
class Texture2D;
class UiDrawList;

struct CameraState {
    glm::mat4 view{1.f};
    glm::mat4 projection{1.f};
    int viewportX = 0, viewportY = 0, viewportWidth = 1, viewportHeight = 1;  // pixels, bottom-left origin
    bool clearColor = true;
    bool clearDepth = true;
    Color background = Color::Black();
    // Lighting and fog of the scene.
    Vector3 lightDirection{0, -1, 0};  // the way the light travels, world space, unit length
    Color lightColor = Color::Black();
    Color ambient = Color::White();
    bool fog = false;
    Color fogColor = Color::Black();
    float fogStart = 0, fogEnd = 1;
    // Where the camera is (rim light), and the one point light (range 0: none).
    Vector3 position{0, 0, 0};
    Vector3 pointPosition{0, 0, 0};
    Color pointColor = Color::Black();
    float pointRange = 0;
    // A sky: after the clear, the background fades from `background` at the horizon to this colour
    // at the top of the view (alpha 0: a plain clear).
    Color skyTop{0, 0, 0, 0};
    float horizon = 0.5f;  // where the horizon lies, as a fraction of the viewport's height
};

// One copy of a mesh in a batch: where it is and its colour (which replaces the material's).
struct MeshInstance {
    glm::mat4 model{1.f};
    Color color = Color::White();
};

struct BillboardVertex {
    Vector3 position;  // world
    Vector2 uv;
    Color color;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // False when this backend draws nothing (headless): the caller may skip building draws.
    virtual bool draws() const = 0;
    virtual void BeginFrame(int width, int height) = 0;
    virtual void BeginCamera(const CameraState& camera) = 0;
    // `color` replaces the material's colour (parts carry their own); `texture`, when set,
    // replaces the material's texture.
    virtual void DrawMesh(const Mesh& mesh, const glm::mat4& model, const Material& material, Color color,
                          const Texture2D* texture) = 0;
    // Every instance of one mesh with one material's settings in a single call (opaque
    // materials; all instances mirrored alike, as the first one).
    virtual void DrawMeshInstances(const Mesh& mesh, std::span<const MeshInstance> instances,
                                   const Material& material, const Texture2D* texture) = 0;
    // Triangles of camera-facing quads (particles); null texture uses a soft round dot.
    virtual void DrawBillboards(std::span<const BillboardVertex> vertices, const Texture2D* texture,
                                bool additive, const CameraState& camera) = 0;
    virtual void DrawUi(const UiDrawList& list, int screenWidth, int screenHeight) = 0;
    virtual void EndFrame() = 0;
    // Blocks until the GPU has finished every submitted frame (benchmarks).
    virtual void Finish() {}
    // The last finished frame as RGBA8, top row first. False when nothing was drawn.
    virtual bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
};

}  // namespace engine
