#pragma once
// The headless backend: accepts every call and draws nothing, so scenes with
// cameras and renderers run the same without a GPU.
#include "platform/render/RenderBackend.h"

namespace engine {

class NullRenderBackend final : public RenderBackend {
public:
    bool draws() const override { return false; }
    void BeginFrame(int, int) override { ++frames_; }
    void BeginCamera(const CameraState&) override {}
    void DrawMesh(const Mesh&, const glm::mat4&, const Material&, Color, const Texture2D*) override {}
    void DrawMeshInstances(const Mesh&, std::span<const MeshInstance>, const Material&,
                           const Texture2D*) override {}
    void DrawBillboards(std::span<const BillboardVertex>, const Texture2D*, bool,
                        const CameraState&) override {}
    void DrawUi(const UiDrawList&, int, int) override {}
    void EndFrame() override {}
    bool ReadPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }
    int frames() const { return frames_; }

private:
    int frames_ = 0;
};

}  // namespace engine
