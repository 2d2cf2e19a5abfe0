#pragma once
// The OpenGL 3.3 core backend. Draws into its own framebuffer object of the
// frame's size, so screenshots read exactly what was drawn with or without a
// visible window; EndFrame copies it to the window's framebuffer.
// Needs a current GL context for its whole lifetime.
#include <memory>
#include <vector>

#include "platform/render/GlProgram.h"
#include "platform/render/RenderBackend.h"

namespace engine {

struct GlMesh;
struct MeshProgram;

class GlRenderBackend final : public RenderBackend {
public:
    GlRenderBackend();
    ~GlRenderBackend() override;
    // False when the shaders or the framebuffer could not be made.
    bool Initialize();
    // The context is gone (the browser lost it): nothing made on it is deleted any more, and
    // meshes and textures make new copies on the next renderer's context.
    void AbandonContext();

    bool draws() const override { return true; }
    void BeginFrame(int width, int height) override;
    void BeginCamera(const CameraState& camera) override;
    void DrawMesh(const Mesh& mesh, const glm::mat4& model, const Material& material, Color color,
                  const Texture2D* texture) override;
    void DrawMeshInstances(const Mesh& mesh, std::span<const MeshInstance> instances,
                           const Material& material, const Texture2D* texture) override;
    void DrawBillboards(std::span<const BillboardVertex> vertices, const Texture2D* texture, bool additive,
                        const CameraState& camera) override;
    void DrawUi(const UiDrawList& list, int screenWidth, int screenHeight) override;
    void EndFrame() override;
    void Finish() override;
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;

    // When set, EndFrame copies the frame to the default framebuffer (a window).
    bool presentToWindow = true;
    // When set, several copies of a small mesh are drawn as one draw of their vertices merged on the
    // CPU rather than instanced (see InstanceMerger): for a software WebGL.
    bool mergeInstances = false;

    // How a mesh program lights its surfaces: a flat face normal per pixel, a smooth normal per
    // pixel, no light, or a face's own normal lit once per vertex.
    enum class MeshLighting { Flat, Smooth, Unlit, Face };

private:
    struct Impl;
    void ResizeTarget(int width, int height);
    unsigned TextureFor(const Texture2D* texture);
    void SetFogUniforms(GlProgram& program, const CameraState& camera);
    void SetCameraUniforms(GlProgram& program, const CameraState& camera);
    void DrawSky(const CameraState& camera);
    // The mesh program for these surfaces, in use and holding the current camera; null if it
    // cannot be built.
    // `sceneDepth`: for the colour-only target, hiding what lies behind the scene's depth itself.
    // `merged`: for vertices already in the world (see InstanceMerger).
    MeshProgram* MeshProgramFor(MeshLighting lighting, bool textured, bool grayscale, bool sceneDepth,
                                bool merged);
    // The particles' program, built when first drawn, in use and holding the current camera; null if
    // it failed to build.
    GlProgram* BillboardProgram();
    void SetTransparentState(bool transparent, bool additive);
    void SubmitInstances(const Mesh& mesh, std::span<const MeshInstance> instances, const Material& material,
                         const Texture2D* texture);
    void DrawInstanced(GlMesh& gl, std::span<const MeshInstance> instances);
    void DrawMerged(const Mesh& mesh, std::span<const MeshInstance> instances);
    void WaitForPreviousFrame();
    void UseFrameTarget();
    void UseColorOnlyTarget();

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
