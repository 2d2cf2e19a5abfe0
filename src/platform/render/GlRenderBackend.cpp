#include "platform/render/GlRenderBackend.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <spdlog/spdlog.h>
#include <array>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>
#include <string>

#include "platform/gfx/Material.h"
#include "platform/gfx/Texture2D.h"
#include "platform/gfx/UiDrawList.h"
#include "platform/render/GlApi.h"
#include "platform/render/GlShaderSources.h"
#include "platform/render/InstanceMerger.h"
#include "platform/render/Mesh.h"

namespace engine {

// GPU copies hang off the CPU objects (gpuHandle) and die with them; the
// token tells them whether the context that made them still exists.
using ContextToken = std::weak_ptr<bool>;

struct GlMesh {
    ContextToken context;
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
    std::uint64_t version = 0;
    ~GlMesh() {
        if (context.expired()) return;
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ebo);
    }
};

namespace {

struct GlTexture {
    ContextToken context;
    GLuint id = 0;
    std::uint64_t version = 0;
    ~GlTexture() {
        if (!context.expired()) glDeleteTextures(1, &id);
    }
};

GLuint MakeTexture(int w, int h, const std::uint8_t* pixels, bool repeat, bool bilinear) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    const GLint filter = bilinear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return id;
}

// A soft round dot: the default particle.
std::vector<std::uint8_t> SoftDot(int size) {
    std::vector<std::uint8_t> px(static_cast<size_t>(size * size * 4));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.f - 1.f;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.f - 1.f;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = Mathf::Clamp01(1.f - d);
            std::uint8_t* p = &px[static_cast<size_t>((y * size + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::sqrt(a) * 255.f);
        }
    return px;
}

// What the mesh shader reads per instance (see kMeshVertexBody): model and normal matrices by columns
// and the colour.
struct GpuInstance {
    float model[16];
    float normal[9];
    float color[4];
};
static_assert(sizeof(GpuInstance) == 29 * sizeof(float));

void SetInstanceAttributes(GLuint instanceVbo) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    const auto stride = static_cast<GLsizei>(sizeof(GpuInstance));
    auto attribute = [&](GLuint index, int components, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(static_cast<uintptr_t>(offset)));
        glVertexAttribDivisor(index, 1);
    };
    for (GLuint c = 0; c < 4; ++c) attribute(3 + c, 4, offsetof(GpuInstance, model) + c * 4 * sizeof(float));
    for (GLuint c = 0; c < 3; ++c) attribute(7 + c, 3, offsetof(GpuInstance, normal) + c * 3 * sizeof(float));
    attribute(10, 4, offsetof(GpuInstance, color));
}

void Pack(const MeshInstance& in, GpuInstance& out) {
    std::memcpy(out.model, glm::value_ptr(in.model), sizeof(out.model));
    const glm::mat3 normal = InstanceMerger::NormalMatrix(in.model);
    std::memcpy(out.normal, glm::value_ptr(normal), sizeof(out.normal));
    out.color[0] = in.color.r;
    out.color[1] = in.color.g;
    out.color[2] = in.color.b;
    out.color[3] = in.color.a;
}

// Merged vertices (see InstanceMerger) carry the mesh program's position, normal, uv and, where the
// instanced draw has it per instance, the colour; they are in the world already, so the merged
// program variant reads no instance matrices.
void SetMergedAttributes() {
    const auto stride = static_cast<GLsizei>(sizeof(MergedVertex));
    auto attribute = [&](GLuint index, int components, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(static_cast<uintptr_t>(offset)));
    };
    attribute(0, 3, offsetof(MergedVertex, position));
    attribute(1, 3, offsetof(MergedVertex, normal));
    attribute(2, 2, offsetof(MergedVertex, uv));
    attribute(10, 4, offsetof(MergedVertex, color));
}

// A vertex array with one streamed buffer of interleaved floats.
struct StreamBuffer {
    GLuint vao = 0, vbo = 0;
    size_t capacity = 0;
    void Create(std::initializer_list<int> components) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        int stride = 0;
        for (int c : components) stride += c;
        int offset = 0, index = 0;
        for (int c : components) {
            glEnableVertexAttribArray(static_cast<GLuint>(index));
            glVertexAttribPointer(
                static_cast<GLuint>(index++), c, GL_FLOAT, GL_FALSE, stride * static_cast<int>(sizeof(float)),
                reinterpret_cast<const void*>(static_cast<uintptr_t>(offset * sizeof(float))));
            offset += c;
        }
    }
    void Upload(const void* data, size_t bytes) {
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        if (bytes > capacity) {
            capacity = std::max(bytes, capacity * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
        } else {
            // Orphan the old storage so the driver need not wait for the previous draw.
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    }
    void Destroy() {
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
    }
};

}  // namespace

// One variant of the mesh program (see GlShaderSources::kMeshFragmentBody), built on first use.
struct MeshProgram {
    GlProgram program;
    int uvTransform = -1;
    int rim = -1;
    std::uint64_t cameraSerial = 0;  // the camera whose view, light and fog it holds
};

struct GlRenderBackend::Impl {
    std::shared_ptr<bool> context = std::make_shared<bool>(true);
    GlProgram billboard, ui;
    bool billboardTried = false, billboardBuilt = false;
    std::uint64_t billboardCameraSerial = 0;
    // By lighting (4: see kMeshFragmentBody), textured, grey, testing the scene's depth, merged (2 each).
    std::array<std::unique_ptr<MeshProgram>, 64> meshPrograms;
    std::array<bool, 64> meshProgramFailed{};  // tried once, not again
    std::uint64_t cameraSerial = 0;
    // The frame: colour and a depth texture. Transparent surfaces, particles and the interface draw
    // into `colorOnlyFbo` (the same colour, no depth) while they read the depth texture (particles
    // for their soft edges): no copy of the depth, and no wait for the renderer mid-frame.
    GLuint fbo = 0, colorOnlyFbo = 0, colorRb = 0, depth = 0;
    bool particleTarget = false;  // colorOnlyFbo is bound
    int width = 0, height = 0;
    bool frameDrawn = false;
    GLuint white = 0, dot = 0;
    StreamBuffer billboards, uiBuffer;
    CameraState camera;
    GLsync frameFence = nullptr;
    GLuint instanceVbo = 0;  // streamed per batch; every mesh's vertex array reads it
    size_t instanceCapacity = 0;
    std::vector<GpuInstance> instances;                  // reused: steady frames allocate nothing
    GLuint mergedVao = 0, mergedVbo = 0, mergedEbo = 0;  // the merged draws', streamed per batch
    std::vector<MergedVertex> merged;
    std::vector<std::uint32_t> mergedIndices;
};

GlRenderBackend::GlRenderBackend() : impl_(std::make_unique<Impl>()) {}

GlRenderBackend::~GlRenderBackend() {
    // Names from a lost context mean nothing on its successor: the few programs and buffers of an
    // abandoned renderer are left to the page (a context is lost rarely, and each loss costs this).
    if (!impl_->context) {
        static_cast<void>(impl_.release());
        return;
    }
    if (impl_->frameFence) glDeleteSync(impl_->frameFence);
    glDeleteBuffers(1, &impl_->instanceVbo);
    glDeleteVertexArrays(1, &impl_->mergedVao);
    glDeleteBuffers(1, &impl_->mergedVbo);
    glDeleteBuffers(1, &impl_->mergedEbo);
    impl_->context.reset();  // GPU copies still held by meshes and textures must not touch GL any more
    impl_->billboards.Destroy();
    impl_->uiBuffer.Destroy();
    glDeleteTextures(1, &impl_->white);
    glDeleteTextures(1, &impl_->dot);
    glDeleteFramebuffers(1, &impl_->fbo);
    glDeleteFramebuffers(1, &impl_->colorOnlyFbo);
    glDeleteTextures(1, &impl_->depth);
    glDeleteRenderbuffers(1, &impl_->colorRb);
}

namespace {
// A software GL driver allocates and frees its per-draw vertex buffers every frame. With glibc's
// default threshold the heap's top is handed back to the system at the end of each frame and taken
// again in the next, page by page (a third of the main thread's time in the battle went to those
// page faults). Keeping up to this much free at the top costs no more than the frame's own peak.
void KeepHeapTopForFrames() {
#if defined(__GLIBC__)
    constexpr int kKeepBytes = 32 << 20;
    mallopt(M_TRIM_THRESHOLD, kKeepBytes);
#endif
}
}  // namespace

bool GlRenderBackend::Initialize() {
    Impl& s = *impl_;
    KeepHeapTopForFrames();
    // Only the interface's program is built now (the first frame draws it, and a broken driver shows at
    // start-up); a software driver compiles each program to machine code, so mesh and particle programs
    // wait until something first draws with them.
    if (!s.ui.Build(GlShaderSources::kUiVertex, GlShaderSources::kUiFragment, "ui")) return false;
    const std::uint8_t whitePx[4] = {255, 255, 255, 255};
    s.white = MakeTexture(1, 1, whitePx, true, false);
    const auto dot = SoftDot(32);
    s.dot = MakeTexture(32, 32, dot.data(), false, true);
    glGenBuffers(1, &s.instanceVbo);
    glGenVertexArrays(1, &s.mergedVao);
    glGenBuffers(1, &s.mergedVbo);
    glGenBuffers(1, &s.mergedEbo);
    glBindVertexArray(s.mergedVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.mergedVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.mergedEbo);
    SetMergedAttributes();
    s.billboards.Create({3, 2, 4});
    s.uiBuffer.Create({2, 2, 4});
    glGenFramebuffers(1, &s.colorOnlyFbo);
    glGenTextures(1, &s.depth);
    glGenFramebuffers(1, &s.fbo);
    glGenRenderbuffers(1, &s.colorRb);
    ResizeTarget(16, 16);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void GlRenderBackend::AbandonContext() {
    impl_->context.reset();
}

void GlRenderBackend::ResizeTarget(int width, int height) {
    Impl& s = *impl_;
    s.width = width;
    s.height = height;
    glBindRenderbuffer(GL_RENDERBUFFER, s.colorRb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindTexture(GL_TEXTURE_2D, s.depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, s.colorOnlyFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s.colorRb);
    glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s.colorRb);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, s.depth, 0);
    s.particleTarget = false;
}

// Transparent surfaces and particles: the frame's colour alone, with its depth texture on unit 1
// for the shaders to test against (they never write depth). Switching targets ends a batch of the
// software renderer's work, so transparent things and the interface share one target and a frame
// switches about twice.
void GlRenderBackend::UseColorOnlyTarget() {
    Impl& s = *impl_;
    if (s.particleTarget) return;
    glBindFramebuffer(GL_FRAMEBUFFER, s.colorOnlyFbo);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, s.depth);
    glActiveTexture(GL_TEXTURE0);
    s.particleTarget = true;
}

// The frame's own target (colour and depth), for opaque surfaces and a camera's clearing.
void GlRenderBackend::UseFrameTarget() {
    Impl& s = *impl_;
    if (!s.particleTarget) return;
    glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
    // The depth texture is attached again: no texture unit may still read it.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    s.particleTarget = false;
}

void GlRenderBackend::BeginFrame(int width, int height) {
    Impl& s = *impl_;
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width != s.width || height != s.height) ResizeTarget(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
    s.particleTarget = false;
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFrontFace(GL_CW);  // see ClipSpace.h
    glCullFace(GL_BACK);
    // The target now holds pixels that can be read back: a snapshot may be drawn into it
    // before the first whole frame ends.
    s.frameDrawn = true;
}

void GlRenderBackend::BeginCamera(const CameraState& camera) {
    Impl& s = *impl_;
    UseFrameTarget();
    s.camera = camera;
    glViewport(camera.viewportX, camera.viewportY, camera.viewportWidth, camera.viewportHeight);
    glScissor(camera.viewportX, camera.viewportY, camera.viewportWidth, camera.viewportHeight);
    glEnable(GL_SCISSOR_TEST);
    GLbitfield mask = 0;
    if (camera.clearColor) {
        glClearColor(camera.background.r, camera.background.g, camera.background.b, 1.f);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (camera.clearDepth) mask |= GL_DEPTH_BUFFER_BIT;
    glDepthMask(GL_TRUE);
    if (mask) glClear(mask);
    glDisable(GL_SCISSOR_TEST);
    if (camera.clearColor && camera.skyTop.a > 0.f) DrawSky(camera);

    ++s.cameraSerial;  // mesh and particle programs take the new camera when next used
}

GlProgram* GlRenderBackend::BillboardProgram() {
    Impl& s = *impl_;
    if (!s.billboardTried) {
        s.billboardTried = true;
        s.billboardBuilt = s.billboard.Build(GlShaderSources::kBillboardVertex,
                                             GlShaderSources::kBillboardFragment, "billboard");
        if (!s.billboardBuilt) spdlog::error("the particle shader failed: particles are not drawn");
    }
    if (!s.billboardBuilt) return nullptr;
    s.billboard.Use();
    if (s.billboardCameraSerial != s.cameraSerial) {
        SetCameraUniforms(s.billboard, s.camera);
        s.billboardCameraSerial = s.cameraSerial;
    }
    return &s.billboard;
}

// The sky over the cleared background: one quad from the horizon to the top of the view, fading
// from the background colour (which the fog shares, so the far ground meets it) to the sky colour.
void GlRenderBackend::DrawSky(const CameraState& camera) {
    Impl& s = *impl_;
    const float w = static_cast<float>(camera.viewportWidth), h = static_cast<float>(camera.viewportHeight);
    const float horizon = std::clamp(camera.horizon, 0.f, 1.f) * h;
    const Color low{camera.background.r, camera.background.g, camera.background.b, 1.f};
    const Color high{camera.skyTop.r, camera.skyTop.g, camera.skyTop.b, 1.f};
    const UiVertex quad[6] = {{{0, horizon}, {0, 0}, low}, {{w, horizon}, {0, 0}, low},
                              {{w, h}, {0, 0}, high},      {{0, horizon}, {0, 0}, low},
                              {{w, h}, {0, 0}, high},      {{0, h}, {0, 0}, high}};
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    s.ui.Use();
    glUniform2f(s.ui.Location("uScreen"), w, h);
    glUniform1i(s.ui.Location("uTexture"), 0);
    glUniform1i(s.ui.Location("uGrayscale"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s.white);
    s.uiBuffer.Upload(quad, sizeof(quad));
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

void GlRenderBackend::SetCameraUniforms(GlProgram& p, const CameraState& camera) {
    glUniformMatrix4fv(p.Location("uView"), 1, GL_FALSE, glm::value_ptr(camera.view));
    glUniformMatrix4fv(p.Location("uProjection"), 1, GL_FALSE, glm::value_ptr(camera.projection));
    SetFogUniforms(p, camera);
}

MeshProgram* GlRenderBackend::MeshProgramFor(MeshLighting lighting, bool textured, bool grayscale,
                                             bool sceneDepth, bool merged) {
    Impl& s = *impl_;
    const int kind = static_cast<int>(lighting);
    const auto index =
        kind * 16 + (textured ? 8 : 0) + (grayscale ? 4 : 0) + (sceneDepth ? 2 : 0) + (merged ? 1 : 0);
    auto& slot = s.meshPrograms[static_cast<size_t>(index)];
    if (!slot) {
        if (s.meshProgramFailed[static_cast<size_t>(index)]) return nullptr;
        auto made = std::make_unique<MeshProgram>();
        const std::string defines = "#define PM_LIGHTING " + std::to_string(kind) + "\n#define PM_TEXTURED " +
                                    (textured ? "1" : "0") + "\n#define PM_GRAYSCALE " +
                                    (grayscale ? "1" : "0") + "\n#define PM_SCENE_DEPTH " +
                                    (sceneDepth ? "1" : "0") + "\n#define PM_MERGED " + (merged ? "1" : "0") +
                                    "\n";
        const std::string vertex = defines + GlShaderSources::kMeshVertexBody;
        const std::string fragment = defines + GlShaderSources::kMeshFragmentBody;
        if (!made->program.Build(vertex.c_str(), fragment.c_str(), "mesh")) {
            spdlog::error("a mesh shader failed: its surfaces are not drawn");
            s.meshProgramFailed[static_cast<size_t>(index)] = true;
            return nullptr;
        }
        made->uvTransform = made->program.Location("uUvTransform");
        made->rim = made->program.Location("uRim");
        slot = std::move(made);
    }
    MeshProgram& m = *slot;
    m.program.Use();
    if (m.cameraSerial != s.cameraSerial) {
        const CameraState& camera = s.camera;
        GlProgram& p = m.program;
        SetCameraUniforms(p, camera);
        glUniform3fv(p.Location("uLightDir"), 1, glm::value_ptr(camera.lightDirection));
        glUniform3f(p.Location("uLightColor"), camera.lightColor.r, camera.lightColor.g, camera.lightColor.b);
        glUniform3f(p.Location("uAmbient"), camera.ambient.r, camera.ambient.g, camera.ambient.b);
        glUniform4f(p.Location("uPoint"), camera.pointPosition.x, camera.pointPosition.y,
                    camera.pointPosition.z, camera.pointRange);
        glUniform3f(p.Location("uPointColor"), camera.pointColor.r, camera.pointColor.g, camera.pointColor.b);
        glUniform3fv(p.Location("uCameraPos"), 1, glm::value_ptr(camera.position));
        glUniform1i(p.Location("uTexture"), 0);
        glUniform1i(p.Location("uSceneDepth"), 1);
        glUniform2f(p.Location("uTargetSize"), float(s.width), float(s.height));
        m.cameraSerial = s.cameraSerial;
    }
    return &m;
}

void GlRenderBackend::SetFogUniforms(GlProgram& program, const CameraState& camera) {
    glUniform1i(program.Location("uFog"), camera.fog ? 1 : 0);
    glUniform3f(program.Location("uFogColor"), camera.fogColor.r, camera.fogColor.g, camera.fogColor.b);
    glUniform2f(program.Location("uFogRange"), camera.fogStart, camera.fogEnd);
}

void GlRenderBackend::SetTransparentState(bool transparent, bool additive) {
    glEnable(GL_DEPTH_TEST);
    if (!transparent) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        return;
    }
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    if (additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

namespace {
// Flat faces of a mesh whose vertices carry their face's normal are lit once per vertex: the same
// picture as per-pixel flat shading at a fraction of its cost. Back faces, seen through transparent
// surfaces, need the per-pixel normal.
GlRenderBackend::MeshLighting LightingFor(const Material& material, const Mesh& mesh) {
    using L = GlRenderBackend::MeshLighting;
    switch (material.shading) {
        case Shading::Flat:
            return mesh.faceNormals && !material.transparent ? L::Face : L::Flat;
        case Shading::Smooth:
            return L::Smooth;
        case Shading::Unlit:
            break;
    }
    return L::Unlit;
}

GlMesh& MeshFor(const Mesh& mesh, const std::shared_ptr<bool>& context, GLuint instanceVbo) {
    auto* gl = static_cast<GlMesh*>(mesh.gpuHandle.get());
    if (!gl || gl->context.expired()) {
        auto fresh = std::make_shared<GlMesh>();
        fresh->context = context;
        glGenVertexArrays(1, &fresh->vao);
        glGenBuffers(1, &fresh->vbo);
        glGenBuffers(1, &fresh->ebo);
        glBindVertexArray(fresh->vao);
        glBindBuffer(GL_ARRAY_BUFFER, fresh->vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, fresh->ebo);
        const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
        SetInstanceAttributes(instanceVbo);
        gl = fresh.get();
        mesh.gpuHandle = fresh;
    }
    if (gl->version != mesh.version()) {
        glBindVertexArray(gl->vao);
        glBindBuffer(GL_ARRAY_BUFFER, gl->vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl->ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        gl->indexCount = static_cast<GLsizei>(mesh.indices.size());
        gl->version = mesh.version();
    }
    return *gl;
}
}  // namespace

unsigned GlRenderBackend::TextureFor(const Texture2D* texture) {
    if (!texture || texture->width() == 0 || texture->height() == 0) return impl_->white;
    auto* gl = static_cast<GlTexture*>(texture->gpuHandle.get());
    if (!gl || gl->context.expired()) {
        auto fresh = std::make_shared<GlTexture>();
        fresh->context = impl_->context;
        gl = fresh.get();
        texture->gpuHandle = fresh;
    }
    if (gl->version != texture->version() || gl->id == 0) {
        if (gl->id) glDeleteTextures(1, &gl->id);
        gl->id = MakeTexture(texture->width(), texture->height(), texture->pixels().data(),
                             texture->wrap == Texture2D::Wrap::Repeat,
                             texture->filter == Texture2D::Filter::Bilinear);
        gl->version = texture->version();
    }
    return gl->id;
}

void GlRenderBackend::DrawMesh(const Mesh& mesh, const glm::mat4& model, const Material& material,
                               Color color, const Texture2D* texture) {
    const MeshInstance one{model, color};
    SubmitInstances(mesh, std::span<const MeshInstance>(&one, 1), material, texture);
}

void GlRenderBackend::DrawMeshInstances(const Mesh& mesh, std::span<const MeshInstance> instances,
                                        const Material& material, const Texture2D* texture) {
    SubmitInstances(mesh, instances, material, texture);
}

void GlRenderBackend::SubmitInstances(const Mesh& mesh, std::span<const MeshInstance> instances,
                                      const Material& material, const Texture2D* texture) {
    Impl& s = *impl_;
    if (mesh.indices.empty() || instances.empty()) return;
    if (material.transparent)
        UseColorOnlyTarget();
    else
        UseFrameTarget();
    SetTransparentState(material.transparent, false);
    if (material.transparent) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        // A mirroring scale turns the winding around.
        glFrontFace(glm::determinant(glm::mat3(instances[0].model)) < 0 ? GL_CCW : GL_CW);
    }
    const Texture2D* image = texture ? texture : material.mainTexture.get();
    const bool textured = image && image->width() > 0 && image->height() > 0;
    // Surfaces seen from both sides (transparent ones) keep every triangle: they stay instanced.
    const bool merged = mergeInstances && !material.transparent && InstanceMerger::Pays(mesh);
    MeshProgram* program = MeshProgramFor(LightingFor(material, mesh), textured, material.grayscale,
                                          material.transparent, merged);
    if (!program) return;
    glUniform1f(program->rim, material.rim);
    if (textured) {
        glUniform4f(program->uvTransform, material.mainTextureScale.x, material.mainTextureScale.y,
                    material.mainTextureOffset.x, material.mainTextureOffset.y);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, TextureFor(image));
    }
    if (merged)
        DrawMerged(mesh, instances);
    else
        DrawInstanced(MeshFor(mesh, s.context, s.instanceVbo), instances);
}

void GlRenderBackend::DrawInstanced(GlMesh& gl, std::span<const MeshInstance> instances) {
    Impl& s = *impl_;
    s.instances.resize(instances.size());
    for (size_t i = 0; i < instances.size(); ++i) Pack(instances[i], s.instances[i]);
    const size_t bytes = instances.size() * sizeof(GpuInstance);
    glBindBuffer(GL_ARRAY_BUFFER, s.instanceVbo);
    // Fresh storage each batch, so the driver need not wait for the draw that read the last one.
    s.instanceCapacity = std::max(s.instanceCapacity, bytes);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.instanceCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), s.instances.data());
    glBindVertexArray(gl.vao);
    glDrawElementsInstanced(GL_TRIANGLES, gl.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
}

void GlRenderBackend::DrawMerged(const Mesh& mesh, std::span<const MeshInstance> instances) {
    Impl& s = *impl_;
    // A perspective camera sees a surface's outside from its own position; an orthographic one from
    // every point along its view, which the test below does not cover: it gets every triangle.
    const bool perspective = s.camera.projection[2][3] != 0.f;
    const std::optional<Vector3> eye =
        perspective ? std::optional<Vector3>(Vector3(glm::inverse(s.camera.view)[3])) : std::nullopt;
    InstanceMerger::Merge(mesh, instances, eye, s.merged, s.mergedIndices);
    if (s.mergedIndices.empty()) return;
    glBindVertexArray(s.mergedVao);
    // New storage of the batch's size, filled at once: nothing waits for the draw before.
    glBindBuffer(GL_ARRAY_BUFFER, s.mergedVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.merged.size() * sizeof(MergedVertex)),
                 s.merged.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(s.mergedIndices.size() * sizeof(std::uint32_t)),
                 s.mergedIndices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(s.mergedIndices.size()), GL_UNSIGNED_INT, nullptr);
}

void GlRenderBackend::DrawBillboards(std::span<const BillboardVertex> vertices, const Texture2D* texture,
                                     bool additive, const CameraState&) {
    Impl& s = *impl_;
    if (vertices.empty()) return;
    static_assert(sizeof(BillboardVertex) == 9 * sizeof(float));
    SetTransparentState(true, additive);
    glDisable(GL_CULL_FACE);
    // No depth attachment here: the shader hides what lies behind the scene's surfaces itself.
    UseColorOnlyTarget();
    if (!BillboardProgram()) return;
    glUniform1i(s.billboard.Location("uTexture"), 0);
    glUniform1i(s.billboard.Location("uAdditive"), additive ? 1 : 0);
    glUniform1i(s.billboard.Location("uSceneDepth"), 1);
    // What turns a stored depth back into view depth (see kBillboardFragment).
    const glm::mat4& p = s.camera.projection;
    glUniform4f(s.billboard.Location("uDepthToView"), p[3][2], p[3][3], p[2][3], p[2][2]);
    glUniform2f(s.billboard.Location("uTargetSize"), float(s.width), float(s.height));
    // Half a metre: a puff of smoke thins out over that much before it meets the ground.
    glUniform1f(s.billboard.Location("uSoftness"), 0.5f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture ? TextureFor(texture) : s.dot);
    s.billboards.Upload(vertices.data(), vertices.size_bytes());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

void GlRenderBackend::DrawUi(const UiDrawList& list, int screenWidth, int screenHeight) {
    Impl& s = *impl_;
    if (list.empty()) return;
    UseColorOnlyTarget();  // the interface tests no depth
    static_assert(sizeof(UiVertex) == 8 * sizeof(float));
    glViewport(0, 0, s.width, s.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    s.ui.Use();
    glUniform2f(s.ui.Location("uScreen"), static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    glUniform1i(s.ui.Location("uTexture"), 0);
    s.uiBuffer.Upload(list.vertices().data(), list.vertices().size() * sizeof(UiVertex));
    // Draw in sorting order; equal orders keep the order they were added in.
    thread_local std::vector<const UiDrawCommand*> order;
    order.clear();
    for (const auto& c : list.commands()) order.push_back(&c);
    std::stable_sort(order.begin(), order.end(), [](const UiDrawCommand* a, const UiDrawCommand* b) {
        return a->state.sortingOrder < b->state.sortingOrder;
    });
    const float sx = static_cast<float>(s.width) / static_cast<float>(std::max(screenWidth, 1));
    const float sy = static_cast<float>(s.height) / static_cast<float>(std::max(screenHeight, 1));
    glActiveTexture(GL_TEXTURE0);
    for (const UiDrawCommand* c : order) {
        if (c->state.clipEnabled) {
            const UiRect& r = c->state.clipRect;
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(std::floor(r.x * sx)), static_cast<GLint>(std::floor(r.y * sy)),
                      static_cast<GLsizei>(std::ceil(std::max(r.width, 0.f) * sx)),
                      static_cast<GLsizei>(std::ceil(std::max(r.height, 0.f) * sy)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glUniform1i(s.ui.Location("uGrayscale"), c->state.effect == UiEffect::Grayscale ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, TextureFor(c->state.texture));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(c->firstVertex), static_cast<GLsizei>(c->vertexCount));
    }
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderBackend::EndFrame() {
    Impl& s = *impl_;
    glDepthMask(GL_TRUE);
    if (!presentToWindow) {
        WaitForPreviousFrame();
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, s.width, s.height, 0, 0, s.width, s.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
}

// Nothing presents an offscreen frame, so nothing would make the program wait for the software
// renderer: frames would queue up without bound (and their memory with them). Each frame is
// fenced and handed to the renderer at once, then the one before it is waited for: at most one
// frame is being drawn while the next is built, and the two overlap.
void GlRenderBackend::WaitForPreviousFrame() {
    Impl& s = *impl_;
    GLsync current = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    if (s.frameFence) {
        constexpr GLuint64 kSecond = 1'000'000'000;
        if (glClientWaitSync(s.frameFence, 0, kSecond) == GL_TIMEOUT_EXPIRED) glFinish();
        glDeleteSync(s.frameFence);
    }
    s.frameFence = current;
}

void GlRenderBackend::Finish() {
    glFinish();
}

bool GlRenderBackend::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    Impl& s = *impl_;
    if (!s.frameDrawn) return false;
    width = s.width;
    height = s.height;
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<std::uint8_t> flipped(row * static_cast<size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    // GL returns the bottom row first; images start at the top.
    rgba.resize(flipped.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(&flipped[static_cast<size_t>(height - 1 - y) * row], row,
                    &rgba[static_cast<size_t>(y) * row]);
    return true;
}

}  // namespace engine
