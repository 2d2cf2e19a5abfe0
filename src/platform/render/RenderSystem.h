#pragma once
// Draws the scene once per frame: every enabled camera in depth order with the
// renderers it sees (opaque first, then transparent ones by sorting layer,
// order and distance), then the UI draw list over them. Renderers on a sorting
// layer above the UI's (UiDrawList::kSortingLayerID) are held back and drawn
// after the UI the same way, camera by camera, over the UI but still
// depth-tested against the scene (exact with one camera; with several, against
// the depth buffer as the last cameras left it). Headless it
// uses the null backend: components still run, nothing is drawn. With a
// window, the SDL input backend (InputSystem with SDL) pumps its events.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/ViewVolume.h"

namespace engine {

class Engine;
class Window;
class Camera;
class Renderer;
class MeshRenderer;
class SpriteRenderer;
class ParticleSystem;
class GameObject;

struct RenderOptions {
    bool headless = false;
    int width = 540;
    int height = 960;
    std::string title{};  // empty: the app's name (AppIdentity)
    // Copies of a small mesh merged into one draw instead of instanced (GlRenderBackend): in the
    // browser, whose WebGL is a software renderer on a machine without a GPU.
#ifdef __EMSCRIPTEN__
    bool mergeInstances = true;
#else
    bool mergeInstances = false;
#endif
};

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;  // what the backend submitted: mesh batches, particle systems, UI commands
    int meshDraws = 0;  // meshes drawn (several may share one call)
    int particles = 0;
    int uiCommands = 0;
    int triangles = 0;     // opaque meshes and particles submitted, before clipping
    int meshesCulled = 0;  // opaque meshes left out: wholly outside their camera's view
};

class RenderSystem final : public EngineSystem {
public:
    // Registers itself with `engine`. Without a usable window it falls back to the null backend.
    RenderSystem(Engine& engine, const RenderOptions& options);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The render system of the running program (screenshots from the automation driver), or null.
    static RenderSystem* current() { return current_; }
    // True when frames are really drawn (OpenGL), false with the null backend.
    bool drawing() const { return backend_->draws(); }
    Window* window() const { return window_.get(); }
    const RenderStats& stats() const { return stats_; }

    // The browser gave back a lost WebGL context: the renderer starts again on it (meshes and
    // textures upload themselves again when next drawn). The game goes on as it was.
    void RestoreGraphics();

    void OnRender() override;
    // Draws a frame now, outside the frame loop.
    void RenderFrame();
    // Saves the last drawn frame (drawing one first if none was) as PNG.
    bool Screenshot(const std::string& path);
    // Waits until the GPU has drawn everything submitted (for timing).
    void Finish() { backend_->Finish(); }
    // The last drawn frame, RGBA8, top row first.
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height);
    // Draws only the mesh renderers under `root` with `camera` into the lower-left square of
    // `size` pixels of the frame target and returns that square, RGBA8, top row first (for
    // icons of models). The frame in progress is left alone on screen: nothing is presented,
    // and the next frame clears the target. False with the null backend or before any frame.
    bool Snapshot(const GameObject& root, const CameraState& camera, int size,
                  std::vector<std::uint8_t>& rgba);

private:
    struct Transparent {
        Renderer* renderer;
        float depth;
    };
    // An opaque mesh waiting for its batch: what must match to share one draw, and its instance.
    struct Opaque {
        const Mesh* mesh;
        const Material* material;
        const Texture2D* texture;
        bool mirrored;
        float depth;  // of its bounding sphere's nearest point, along the camera's view
        MeshInstance instance;
    };
    struct BatchRange {
        size_t first, end;
        float depth;  // its nearest instance's
    };
    // Under: the pass under the UI (clears as the camera says). Lifted: the renderers on a sorting
    // layer above the UI's, drawn over it, keeping the frame's colour and depth. UiCamera: a camera
    // that draws after the UI, everything it sees, keeping the colour.
    enum class Pass { Under, Lifted, UiCamera };
    void DrawCamera(Camera& camera, Pass pass);
    void DrawTransparent(const Camera& camera, const CameraState& state);
    CameraState StateFor(const Camera& camera) const;
    void DrawMeshRenderer(const MeshRenderer& r);
    void QueueMeshRenderer(const MeshRenderer& r);
    void DrawOpaqueBatches();
    void DrawSprite(const SpriteRenderer& s, const Camera& camera);
    void DrawParticles(const ParticleSystem& p, const Camera& camera, const CameraState& state);
    void DrawUi();
    void UpdateScreenSize();

    Engine* engine_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<RenderBackend> backend_;
    RenderStats stats_;
    bool frameDrawn_ = false;
    // Reused every frame so steady-state frames do not allocate.
    std::vector<Camera*> cameras_;
    std::vector<Camera*> overUiCameras_;  // cameras that see renderers above the UI this frame
    std::vector<Transparent> transparent_;
    std::vector<Opaque> opaque_;
    std::vector<MeshInstance> batch_;
    std::vector<BatchRange> batches_;
    std::vector<BillboardVertex> billboards_;
    ViewVolume volume_;  // of the camera being drawn
    static inline RenderSystem* current_ = nullptr;
};

}  // namespace engine
