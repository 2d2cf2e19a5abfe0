/*
 * Turns the scene's cameras and renderers into backend calls, one frame at a time. OnRender runs
 * RenderFrame, which draws cameras below the UI, then the UI, then what belongs above it. For each
 * camera, DrawCamera sends opaque meshes through culling, sorting and batching, and sorts
 * everything else to be drawn singly. The work lists are members that are refilled for each camera
 * or draw, so cameras must be drawn one after another. The constructor always leaves a backend in
 * place, OpenGL or the null one, so other methods do not test for a missing one.
 */
#include "platform/render/RenderSystem.h"
#include "platform/core/AppIdentity.h"

#include <spdlog/spdlog.h>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/UiDrawList.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PngWriter.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/ViewVolume.h"
#include "platform/render/Window.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {
// The culling mask has bits 0 to 31. A layer outside that range has no bit and is shown to every
// camera, which also keeps the shift valid. Layer 5, for example, is seen when the mask contains 1
// << 5 = 32.
bool Sees(const Camera& camera, const Renderer& r) {
    const int layer = r.gameObject()->layer();
    return layer < 0 || layer > 31 || ((camera.cullingMask >> layer) & 1u);
}

// The comparison is strict: a renderer on the UI's own sorting layer is drawn below the UI.
bool DrawsOverUi(const Renderer& r) {
    return r.sortingLayerID > UiDrawList::kSortingLayerID;
}

// Opaque meshes that may share one instanced draw: the same mesh, texture and material settings.
int CompareBatch(const Material& a, const Material& b) {
    // Zero means the two materials can share a draw. Colour is left out because each instance
    // carries its own, and the texture is compared by the callers. A batch is drawn with its first
    // member's material, so a setting missing here would be taken from that one for the whole
    // batch.
    if (a.shading != b.shading) return a.shading < b.shading ? -1 : 1;
    if (a.grayscale != b.grayscale) return a.grayscale ? 1 : -1;
    if (a.rim != b.rim) return a.rim < b.rim ? -1 : 1;
    const float ka[4] = {a.mainTextureScale.x, a.mainTextureScale.y, a.mainTextureOffset.x,
                         a.mainTextureOffset.y};
    const float kb[4] = {b.mainTextureScale.x, b.mainTextureScale.y, b.mainTextureOffset.x,
                         b.mainTextureOffset.y};
    for (int i = 0; i < 4; ++i)
        if (ka[i] != kb[i]) return ka[i] < kb[i] ? -1 : 1;
    return 0;
}
}  // namespace

RenderSystem::RenderSystem(Engine& engine, const RenderOptions& options) : engine_(&engine) {
    // Gives the screen a size even when no window follows; with a window, UpdateScreenSize below
    // replaces it with the real drawable size.
    Screen::SetSize(options.width, options.height);
    if (!options.headless) {
        const std::string title = options.title.empty() ? AppIdentity::Get().name : options.title;
        window_ = Window::Create({options.width, options.height, title, true});
        if (window_) {
            auto gl = std::make_unique<GlRenderBackend>();
            gl->presentToWindow = !window_->offscreen();
            gl->mergeInstances = options.mergeInstances;
            if (gl->Initialize())
                backend_ = std::move(gl);
            else
                spdlog::error("the OpenGL renderer could not start; drawing nothing");
        }
    }
    // Reached with no backend when running headless, when the window could not be created, or when
    // OpenGL did not start.
    if (!backend_) backend_ = std::make_unique<NullRenderBackend>();
    UpdateScreenSize();
    engine_->AddSystem(this);
    current_ = this;
}

RenderSystem::~RenderSystem() {
    // The stored engine pointer is used only while that engine is still the current one, since it
    // may have been destroyed or replaced before this object.
    if (Engine::Current() == engine_) engine_->RemoveSystem(this);
    // A render system created later may have taken over as current; its registration is left
    // alone.
    if (current_ == this) current_ = nullptr;
    UiDrawList::Main().Clear();
    backend_.reset();  // before the window: the backend needs its context
    window_.reset();
}

// Replaces the OpenGL backend after its context was lost, carrying over its two settings. Without
// a window or with the null backend there is nothing to restore. After a failed restart the null
// backend stays, so later calls return at the first check.
void RenderSystem::RestoreGraphics() {
    auto* lost = dynamic_cast<GlRenderBackend*>(backend_.get());
    if (!window_ || !lost) return;
    // Must happen before backend_ is assigned below, because that assignment destroys the old
    // backend.
    lost->AbandonContext();
    auto gl = std::make_unique<GlRenderBackend>();
    gl->presentToWindow = lost->presentToWindow;
    gl->mergeInstances = lost->mergeInstances;
    if (!gl->Initialize()) {
        spdlog::error("the OpenGL renderer could not start again; drawing nothing");
        backend_ = std::make_unique<NullRenderBackend>();
        return;
    }
    // The old backend is destroyed here, so its pointer must not be used after this.
    backend_ = std::move(gl);
}

#ifdef __EMSCRIPTEN__
// Called by the page's script when the canvas has its WebGL context again.
extern "C" EMSCRIPTEN_KEEPALIVE void pm_graphics_restored() {
    if (RenderSystem* render = RenderSystem::current()) render->RestoreGraphics();
}
#endif

// Without a window the size given in the options stays in force.
void RenderSystem::UpdateScreenSize() {
    if (!window_) return;
    window_->FollowPage();
    int w = 0, h = 0;
    window_->DrawableSize(w, h);
    Screen::SetSize(w, h);
}

void RenderSystem::OnRender() {
    if (!drawing()) return;
    RenderFrame();
    if (window_ && !window_->offscreen()) window_->Swap();
}

void RenderSystem::RenderFrame() {
    stats_ = {};
    if (!drawing()) return;
    // Comes before any camera is drawn, because viewports and the UI are computed from the screen
    // size.
    UpdateScreenSize();
    backend_->BeginFrame(Screen::width(), Screen::height());
    Camera::GetAllCameras(cameras_);
    // The first camera loop fills this list through DrawCamera, and the loop after the UI reads
    // it, so only cameras that held something back are drawn a second time.
    overUiCameras_.clear();
    for (Camera* c : cameras_)
        if (!c->drawOverUi) DrawCamera(*c, Pass::Under);
    DrawUi();
    for (Camera* c : overUiCameras_) DrawCamera(*c, Pass::Lifted);
    for (Camera* c : cameras_)
        if (c->drawOverUi) DrawCamera(*c, Pass::UiCamera);
    backend_->EndFrame();
    frameDrawn_ = true;
}

CameraState RenderSystem::StateFor(const Camera& camera) const {
    CameraState s;
    s.view = camera.worldToCameraMatrix();
    s.projection = camera.projectionMatrix();
    // The camera's rect is a fraction of the screen, and the cast drops the remainder: x = 0.5 on
    // a screen 1281 pixels wide starts at pixel 640.
    s.viewportX = static_cast<int>(camera.rect.x * static_cast<float>(Screen::width()));
    s.viewportY = static_cast<int>(camera.rect.y * static_cast<float>(Screen::height()));
    s.viewportWidth = camera.pixelWidth();
    s.viewportHeight = camera.pixelHeight();
    // Colour is cleared for SolidColor alone, while depth is cleared for every flag except
    // Nothing. A flag that is neither keeps the picture so far but starts with fresh depth.
    s.clearColor = camera.clearFlags == CameraClearFlags::SolidColor;
    s.clearDepth = camera.clearFlags != CameraClearFlags::Nothing;
    s.background = camera.backgroundColor;
    // Intensity is multiplied into the colour here, so the backend receives one ready value. With
    // no main light the colour is black and adds nothing.
    if (const Light* light = Light::Main()) {
        s.lightDirection = light->transform()->forward();
        s.lightColor = {light->color.r * light->intensity, light->color.g * light->intensity,
                        light->color.b * light->intensity, 1.f};
    } else {
        s.lightColor = Color::Black();
    }
    // With no point light the range keeps its default of 0, which switches it off.
    if (const Light* point = Light::Main(LightType::Point)) {
        s.pointPosition = point->transform()->position();
        s.pointColor = {point->color.r * point->intensity, point->color.g * point->intensity,
                        point->color.b * point->intensity, 1.f};
        s.pointRange = point->range;
    }
    s.position = camera.transform()->position();
    s.skyTop = camera.skyColor;
    if (s.skyTop.a > 0.f) {
        // A point far out level with the camera, straight ahead: where the sky meets the ground.
        Vector3 ahead = camera.transform()->forward();
        ahead.y = 0;
        // A camera looking straight up or down has no level direction to normalise, so the horizon
        // keeps its default of 0.5.
        if (glm::length(ahead) > 1e-4f)
            s.horizon = camera.WorldToViewportPoint(s.position + glm::normalize(ahead) * 10000.f).y;
    }
    s.ambient = RenderSettings::ambientLight;
    s.fog = RenderSettings::fog;
    s.fogColor = RenderSettings::fogColor;
    s.fogStart = RenderSettings::fogStartDistance;
    s.fogEnd = RenderSettings::fogEndDistance;
    return s;
}

// Under draws what belongs below the UI, Lifted draws what the same camera held back for above it,
// and UiCamera draws both kinds at once, since its camera already comes after the UI.
void RenderSystem::DrawCamera(Camera& camera, Pass pass) {
    CameraState state = StateFor(camera);
    const bool overUi = pass == Pass::Lifted;
    // A lifted pass draws onto a finished picture with the UI in it, so it may clear nothing.
    if (pass == Pass::Lifted) state.clearColor = state.clearDepth = false;
    // Clearing colour here would wipe out the UI; depth still follows the camera's own flags.
    if (pass == Pass::UiCamera) state.clearColor = false;
    // A lifted pass repeats a camera that was already counted in its Under pass.
    if (pass != Pass::Lifted) ++stats_.cameras;
    backend_->BeginCamera(state);
    volume_ = ViewVolume(state.view, state.projection, state.viewportHeight);
    transparent_.clear();
    opaque_.clear();
    bool heldBack = false;
    for (Renderer* r : Renderer::All()) {
        if (!r->isActiveAndEnabled() || !Sees(camera, *r)) continue;
        // In the Under pass a mismatch means the renderer belongs above the UI, so the camera
        // needs a second pass. In the Lifted pass it means the renderer was already drawn.
        if (pass != Pass::UiCamera && DrawsOverUi(*r) != overUi) {
            heldBack = heldBack || !overUi;
            continue;
        }
        auto* mesh = dynamic_cast<MeshRenderer*>(r);
        if (mesh && !mesh->material().transparent) {
            QueueMeshRenderer(*mesh);
            continue;
        }
        const Vector3 view = state.view * glm::vec4(r->transform()->position(), 1.f);
        transparent_.push_back({r, view.z});
    }
    DrawOpaqueBatches();
    DrawTransparent(camera, state);
    // True only in an Under pass, so the list does not grow while RenderFrame walks it for the
    // lifted passes.
    if (heldBack) overUiCameras_.push_back(&camera);
}

void RenderSystem::DrawTransparent(const Camera& camera, const CameraState& state) {
    // Layer decides first, then order, then depth, so an object with order 2 covers one with order
    // 1 on the same layer even when it is farther away. The stable sort keeps full ties in the
    // order of the renderer list, so they do not swap places between frames while that order
    // holds.
    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [](const Transparent& a, const Transparent& b) {
                         if (a.renderer->sortingLayerID != b.renderer->sortingLayerID)
                             return a.renderer->sortingLayerID < b.renderer->sortingLayerID;
                         if (a.renderer->sortingOrder != b.renderer->sortingOrder)
                             return a.renderer->sortingOrder < b.renderer->sortingOrder;
                         return a.depth > b.depth;  // far ones first
                     });
    for (const Transparent& t : transparent_) {
        if (auto* mesh = dynamic_cast<MeshRenderer*>(t.renderer))
            DrawMeshRenderer(*mesh);
        else if (auto* sprite = dynamic_cast<SpriteRenderer*>(t.renderer))
            DrawSprite(*sprite, camera);
        else if (auto* particles = dynamic_cast<ParticleSystem*>(t.renderer))
            DrawParticles(*particles, camera, state);
    }
}

// Used for transparent meshes: the main mesh and its parts go out one by one in list order, with
// no culling or batching. The null texture leaves the material's own in use.
void RenderSystem::DrawMeshRenderer(const MeshRenderer& r) {
    const glm::mat4 world = r.transform()->localToWorldMatrix();
    const Material& m = r.material();
    if (auto mesh = r.mainMesh()) {
        backend_->DrawMesh(*mesh, world, m, m.color, nullptr);
        ++stats_.meshDraws;
        ++stats_.drawCalls;
    }
    for (const MeshPart& part : r.parts) {
        auto mesh = Mesh::Primitive(part.mesh);
        if (!mesh) continue;
        backend_->DrawMesh(*mesh, world * part.LocalMatrix(), m, part.color.value_or(m.color), nullptr);
        ++stats_.meshDraws;
        ++stats_.drawCalls;
    }
}

void RenderSystem::QueueMeshRenderer(const MeshRenderer& r) {
    const glm::mat4 world = r.transform()->localToWorldMatrix();
    const Material& m = r.material();
    const Texture2D* texture = m.mainTexture.get();
    // Skips a mesh wholly outside the view and picks the detail of a round primitive by its size
    // on screen (a mesh built in code has one level).
    auto queue = [&](MeshKind kind, const Mesh* custom, const glm::mat4& model, Color color) {
        const Mesh* mesh = custom ? custom : Mesh::Primitive(kind).get();
        if (!mesh) return;
        // The columns hold the object's axes, and their lengths are its scales. The longest one
        // sizes the bounding sphere: scales of 1, 3 and 2 with a radius of 0.5 give 1.5. The
        // sphere sits on the mesh's origin, so boundingRadius has to be measured from there.
        const glm::mat3 linear(model);
        const float scale =
            std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
        const Vector3 centre(model[3]);
        const float radius = mesh->boundingRadius() * scale;
        if (!volume_.Sees(centre, radius)) {
            ++stats_.meshesCulled;
            return;
        }
        if (!custom) mesh = Mesh::Primitive(kind, volume_.DetailFor(centre, radius)).get();
        // An odd number of negative scales, such as (-1, 1, 1), gives a negative determinant and
        // reverses the triangles' winding. Such copies need batches of their own, because the
        // backend treats all instances like the first.
        const bool mirrored = glm::determinant(linear) < 0;
        // The depth is that of the sphere's nearest point: a centre at 10 with radius 3 sorts as
        // 7. Only raw pointers are queued, so mesh, material and texture must stay alive until
        // DrawOpaqueBatches has run.
        opaque_.push_back({mesh, &m, texture, mirrored, volume_.Depth(centre) - radius, {model, color}});
    };
    // A custom mesh takes precedence over a primitive kind; the parts are queued in either case.
    if (r.customMesh)
        queue(MeshKind::None, r.customMesh.get(), world, m.color);
    else if (r.mesh != MeshKind::None)
        queue(r.mesh, nullptr, world, m.color);
    for (const MeshPart& part : r.parts)
        if (part.mesh != MeshKind::None)
            queue(part.mesh, nullptr, world * part.LocalMatrix(), part.color.value_or(m.color));
}

// Opaque meshes need no order among themselves for a right picture (the depth test sorts them
// out), so those that match are drawn together: 50 enemies of a dozen parts each become a few dozen
// draws. Near to far, batch by batch and within each batch, so that what lies behind is mostly
// rejected by the depth test before it is shaded.
void RenderSystem::DrawOpaqueBatches() {
    // The keys that must match come first, so meshes that can share a draw end up side by side.
    // Pointer order has no meaning beyond that grouping. Depth comes last, which puts the nearest
    // copy at the head of its group.
    std::sort(opaque_.begin(), opaque_.end(), [](const Opaque& a, const Opaque& b) {
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.texture != b.texture) return a.texture < b.texture;
        if (a.mirrored != b.mirrored) return b.mirrored;
        if (const int c = CompareBatch(*a.material, *b.material); c != 0) return c < 0;
        return a.depth < b.depth;
    });
    batches_.clear();
    for (size_t first = 0; first < opaque_.size();) {
        // Finds the run of entries that match the head; end is one past the last. Entries A A A B
        // B C give the ranges 0 to 3, 3 to 5 and 5 to 6.
        const Opaque& head = opaque_[first];
        size_t end = first + 1;
        while (end < opaque_.size() && opaque_[end].mesh == head.mesh &&
               opaque_[end].texture == head.texture && opaque_[end].mirrored == head.mirrored &&
               CompareBatch(*opaque_[end].material, *head.material) == 0)
            ++end;
        // The head is the nearest of its run, so its depth stands for the whole batch in the next
        // sort.
        batches_.push_back({first, end, head.depth});
        first = end;
    }
    std::sort(batches_.begin(), batches_.end(),
              [](const BatchRange& a, const BatchRange& b) { return a.depth < b.depth; });
    for (const BatchRange& range : batches_) {
        const Opaque& head = opaque_[range.first];
        batch_.clear();
        for (size_t i = range.first; i < range.end; ++i) batch_.push_back(opaque_[i].instance);
        backend_->DrawMeshInstances(*head.mesh, batch_, *head.material, head.texture);
        // Five copies of a mesh with 36 indices count as 5 mesh draws and 60 triangles, but as one
        // draw call.
        const auto count = static_cast<int>(range.end - range.first);
        stats_.meshDraws += count;
        stats_.triangles += static_cast<int>(head.mesh->indices.size() / 3) * count;
        ++stats_.drawCalls;
    }
}

void RenderSystem::DrawSprite(const SpriteRenderer& s, const Camera& camera) {
    const Vector2 size = s.size();
    const Transform* t = s.transform();
    glm::mat4 world;
    if (s.billboard) {
        // A billboard takes the camera's rotation in place of its own, and keeps its own position
        // and scale.
        world =
            glm::translate(glm::mat4(1.f), t->position()) * glm::mat4_cast(camera.transform()->rotation());
        world = glm::scale(world, t->lossyScale());
    } else {
        world = t->localToWorldMatrix();
    }
    // Applied last, so size and flips act in the sprite's own axes. A 2 by 1 sprite with flipX is
    // scaled by (-2, 1, 1).
    world = glm::scale(world, {size.x * (s.flipX ? -1.f : 1.f), size.y * (s.flipY ? -1.f : 1.f), 1.f});
    const Color c{s.color.r * s.material().color.r, s.color.g * s.material().color.g,
                  s.color.b * s.material().color.b, s.color.a * s.material().color.a};
    backend_->DrawMesh(*Mesh::Primitive(MeshKind::Quad), world, s.material(), c, s.sprite.get());
    ++stats_.meshDraws;
    ++stats_.drawCalls;
}

void RenderSystem::DrawParticles(const ParticleSystem& p, const Camera& camera, const CameraState& state) {
    if (p.particles().empty()) return;
    // Quads are spanned by the camera's right and up axes, so they face it however the emitting
    // object is turned.
    const Vector3 right = camera.transform()->right();
    const Vector3 up = camera.transform()->up();
    const glm::mat4 local = p.transform()->localToWorldMatrix();
    billboards_.clear();
    const float objectScale = p.ObjectScale();
    for (const Particle& particle : p.particles()) {
        // Only the centre of a local-space particle goes through the object's matrix; the object's
        // scale reaches the quad's size through SizeOf.
        const Vector3 centre =
            p.worldSpace ? particle.position : Vector3(local * glm::vec4(particle.position, 1.f));
        const float half = p.SizeOf(particle, objectScale) * 0.5f;
        const Color c = p.ColorOf(particle);
        const Color tinted{c.r * p.material().color.r, c.g * p.material().color.g, c.b * p.material().color.b,
                           c.a * p.material().color.a};
        const Vector3 r = right * half, u = up * half;
        const BillboardVertex tl{centre - r + u, {0, 0}, tinted}, tr{centre + r + u, {1, 0}, tinted},
            br{centre + r - u, {1, 1}, tinted}, bl{centre - r - u, {0, 1}, tinted};
        // Two triangles that share the diagonal from top left to bottom right. Each particle adds
        // 6 vertices, so 100 particles make 600 vertices and 200 triangles.
        billboards_.insert(billboards_.end(), {tl, tr, br, tl, br, bl});
    }
    stats_.particles += p.particleCount();
    stats_.triangles += 2 * p.particleCount();
    ++stats_.drawCalls;
    backend_->DrawBillboards(billboards_, p.material().mainTexture.get(),
                             p.blendMode == ParticleBlend::Additive, state);
}

void RenderSystem::DrawUi() {
    UiDrawList& list = UiDrawList::Main();
    // The list is rebuilt from nothing each frame. Without a builder it stays empty, and the
    // backend is still called with it.
    list.Clear();
    if (const auto& build = UiDrawList::builder()) build(list);
    stats_.uiCommands = static_cast<int>(list.commands().size());
    stats_.drawCalls += stats_.uiCommands;
    backend_->DrawUi(list, Screen::width(), Screen::height());
}

bool RenderSystem::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (!drawing()) return false;
    // Lets a caller read pixels before the first OnRender. Once a frame has been drawn, the last
    // one is returned and no new one is rendered.
    if (!frameDrawn_) RenderFrame();
    return backend_->ReadPixels(rgba, width, height);
}

bool RenderSystem::Screenshot(const std::string& path) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    if (!ReadPixels(rgba, w, h)) {
        spdlog::error("no screenshot '{}': nothing is drawn without the OpenGL renderer", path);
        return false;
    }
    // The screen has no transparency; blended surfaces may have left alpha below one.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    // The writer logs its own failure, so none is logged here.
    if (!PngWriter::Write(path, w, h, rgba)) return false;
    spdlog::info("screenshot saved to {}", path);
    return true;
}

}  // namespace engine
