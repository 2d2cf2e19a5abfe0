// Draws real frames with the OpenGL renderer (offscreen through EGL when
// SDL_VIDEODRIVER=offscreen) and checks the pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/gfx/UiDrawList.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiModule.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
struct Rgb {
    int r, g, b;
};

class Frame {
public:
    bool Capture(RenderSystem& rs) { return rs.ReadPixels(px_, w_, h_); }
    // Screen point, bottom-left origin.
    Rgb At(float x, float y) const {
        const int ix = std::clamp(static_cast<int>(x), 0, w_ - 1);
        const int iy = std::clamp(h_ - 1 - static_cast<int>(y), 0, h_ - 1);
        const auto* p = &px_[static_cast<size_t>((iy * w_ + ix) * 4)];
        return {p[0], p[1], p[2]};
    }
    size_t DistinctColours() const {
        std::set<std::uint32_t> seen;
        for (size_t i = 0; i < px_.size(); i += 4)
            seen.insert((std::uint32_t{px_[i]} << 16) | (std::uint32_t{px_[i + 1]} << 8) | px_[i + 2]);
        return seen.size();
    }
    int width() const { return w_; }
    int height() const { return h_; }

private:
    std::vector<std::uint8_t> px_;
    int w_ = 0, h_ = 0;
};

int Distance(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}
Rgb ToRgb(Color c) {
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
            static_cast<int>(c.b * 255 + 0.5f)};
}

std::ostream& operator<<(std::ostream& o, Rgb c) {
    return o << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}
}  // namespace

class ScreenshotTest : public EngineFixture {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        EngineFixture::SetUp();
        RenderSettings::Reset();
        render_ = std::make_unique<RenderSystem>(eng(), RenderOptions{false, 270, 480, "test"});
        ASSERT_TRUE(render_->drawing()) << "no OpenGL 3.3 context (is Mesa's EGL available?)";
    }
    void TearDown() override {
        UiDrawList::SetBuilder(nullptr);
        RenderSettings::Reset();
        EngineFixture::TearDown();  // scene first: renderers unregister before the context goes
        render_.reset();
    }

    Camera* MakeCamera(Vector3 position, Vector3 lookAt, Color background) {
        auto* go = GameObject::Create("Main Camera");
        go->setTag("MainCamera");
        go->transform()->setPosition(position);
        go->transform()->LookAt(lookAt);
        auto* cam = go->AddComponent<Camera>();
        cam->backgroundColor = background;
        return cam;
    }
    MeshRenderer* MakeMesh(MeshKind kind, Vector3 position, Vector3 scale, Color color,
                           Shading shading = Shading::Flat) {
        auto* go = GameObject::Create(std::string(Mesh::KindName(kind)));
        go->transform()->setPosition(position);
        go->transform()->setLocalScale(scale);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = kind;
        r->material().color = color;
        r->material().shading = shading;
        return r;
    }
    Frame Shot() {
        Frames(1);
        Frame img;
        EXPECT_TRUE(img.Capture(*render_));
        return img;
    }

    std::unique_ptr<RenderSystem> render_;
};

// The smoke test: lit primitives, fog, particles and a UI panel in one frame.
TEST_F(ScreenshotTest, SceneWithFogParticlesAndUiShowsExpectedColours) {
    const Color sky{0.25f, 0.45f, 0.85f, 1.f};
    const Color fog{0.9f, 0.75f, 0.55f, 1.f};
    Camera* cam = MakeCamera({0, 3, -8}, {0, 1, 4}, sky);
    auto* sun = GameObject::Create("Sun");
    sun->transform()->setRotation(Quat::Euler(50, 20, 0));
    sun->AddComponent<Light>()->intensity = 0.9f;
    RenderSettings::ambientLight = {0.35f, 0.35f, 0.35f, 1.f};
    RenderSettings::fog = true;
    RenderSettings::fogColor = fog;
    RenderSettings::fogStartDistance = 12.f;
    RenderSettings::fogEndDistance = 40.f;

    MakeMesh(MeshKind::Plane, {0, 0, 20}, {6, 1, 6}, {0.2f, 0.7f, 0.25f, 1.f});
    MakeMesh(MeshKind::Box, {-1.6f, 0.5f, 0}, {1, 1, 1}, {0.9f, 0.1f, 0.1f, 1.f});
    MakeMesh(MeshKind::Sphere, {1.6f, 0.8f, 0}, {1.5f, 1.5f, 1.5f}, {0.95f, 0.85f, 0.1f, 1.f},
             Shading::Smooth);
    MakeMesh(MeshKind::Box, {0, 2, 60}, {8, 4, 1}, {0.9f, 0.1f, 0.1f, 1.f});  // deep in the fog

    auto* fx = GameObject::Create("Sparks");
    fx->transform()->setPosition({1.2f, 3.6f, 2});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->Stop(false, true);
    ps->rateOverTime = 0;
    ps->startSpeed = 0.f;
    ps->shapeRadius = 0.f;
    ps->shapeAngle = 0.f;
    ps->startLifetime = 10.f;
    ps->startSize = 0.8f;
    ps->startColor = {1, 1, 1, 1};
    ps->blendMode = ParticleBlend::Additive;
    ps->Emit(40);

    const UiRect panel{12, 380, 90, 80};
    UiDrawList::SetBuilder([&](UiDrawList& list) { list.AddQuad({}, panel, {1, 0, 1, 1}); });

    const Frame img = Shot();
    ASSERT_EQ(img.width(), 270);
    const auto file = std::filesystem::path(PM_BINARY_DIR) / "render-smoke.png";
    EXPECT_TRUE(render_->Screenshot(file.string()));
    EXPECT_GT(std::filesystem::file_size(file), 270u * 480u * 4u);

    EXPECT_GT(img.DistinctColours(), 50u) << "the frame is blank";
    const Rgb top = img.At(135, 475);
    EXPECT_LT(Distance(top, ToRgb(sky)), 12) << top;  // the clear colour is not fogged
    const Rgb ui = img.At(panel.x + 45, panel.y + 40);
    EXPECT_LT(Distance(ui, {255, 0, 255}), 6) << ui;

    const Vector3 box = cam->WorldToScreenPoint({-1.6f, 0.5f, -0.5f});
    const Rgb red = img.At(box.x, box.y);
    EXPECT_GT(red.r, 2 * red.g) << red;
    EXPECT_GT(red.r, 2 * red.b) << red;
    const Vector3 ball = cam->WorldToScreenPoint({1.6f, 0.8f, -0.75f});
    const Rgb yellow = img.At(ball.x, ball.y);
    EXPECT_GT(yellow.g, 2 * yellow.b) << yellow;
    EXPECT_GT(yellow.r, 2 * yellow.b) << yellow;

    const Vector3 farBox = cam->WorldToScreenPoint({0, 2, 59.5f});
    const Rgb fogged = img.At(farBox.x, farBox.y);
    EXPECT_LT(Distance(fogged, ToRgb(fog)), 20) << fogged;
    const Vector3 nearGround = cam->WorldToScreenPoint({0, 0, 3});
    const Vector3 farGround = cam->WorldToScreenPoint({-12, 0, 35});
    const Rgb g1 = img.At(nearGround.x, nearGround.y), g2 = img.At(farGround.x, farGround.y);
    EXPECT_GT(g1.g, g1.r + 30) << g1;
    EXPECT_LT(Distance(g2, ToRgb(fog)), Distance(g1, ToRgb(fog)) - 60) << g1 << " " << g2;

    const Vector3 spark = cam->WorldToScreenPoint(fx->transform()->position());
    const Rgb glow = img.At(spark.x, spark.y);
    EXPECT_GT(glow.r + glow.g + glow.b, 3 * 235) << glow;
}

// What lies wholly outside the view is not sent; what reaches into it is, and a round part far
// away is sent with fewer triangles than the same part up close.
TEST_F(ScreenshotTest, MeshesOutsideTheViewAreLeftOutAndFarRoundPartsAreCoarser) {
    MakeCamera({0, 0, -5}, {0, 0, 0}, Color::Black());
    MakeMesh(MeshKind::Box, {0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1}, Shading::Unlit);
    MakeMesh(MeshKind::Box, {0, 0, -10}, {1, 1, 1}, {1, 1, 1, 1}, Shading::Unlit);  // behind the camera
    MakeMesh(MeshKind::Box, {30, 0, 0}, {1, 1, 1}, {1, 1, 1, 1}, Shading::Unlit);   // far to the right
    // At depth 5 the view's left edge is 1.62 m left of centre: this ball straddles it.
    auto* ball = MakeMesh(MeshKind::Sphere, {-1.9f, 0, 0}, {1, 1, 1}, {0, 1, 0, 1}, Shading::Unlit);
    const Frame img = Shot();
    EXPECT_EQ(render_->stats().meshesCulled, 2);
    EXPECT_EQ(render_->stats().meshDraws, 2);
    EXPECT_EQ(Distance(img.At(135, 240), {255, 255, 255}), 0);
    EXPECT_EQ(Distance(img.At(1, 240), {0, 255, 0}), 0) << "the part inside the view is drawn";
    const int nearTriangles = render_->stats().triangles;

    ball->transform()->setPosition({0, 15, 80});
    ball->transform()->setLocalScale({3, 3, 3});  // about 15 pixels across
    const Frame far = Shot();
    const Vector3 at = Camera::main()->WorldToScreenPoint({0, 15, 80});
    EXPECT_EQ(Distance(far.At(at.x, at.y), {0, 255, 0}), 0) << "still drawn";
    EXPECT_LT(render_->stats().triangles, nearTriangles - 100);
}

// The browser's renderer draws copies of a small mesh merged into one draw: the picture is the one
// instancing draws (lit, coloured, turned, squashed and mirrored copies alike), to the odd edge pixel.
TEST_F(ScreenshotTest, MergedCopiesDrawWhatInstancedCopiesDraw) {
    MakeCamera({0, 3, -7}, {0, 0, 0}, Color::Black());
    auto* sun = GameObject::Create("Sun");
    sun->transform()->setRotation(Quat::Euler(40, 30, 0));
    sun->AddComponent<Light>()->intensity = 0.8f;
    RenderSettings::ambientLight = {0.2f, 0.25f, 0.3f, 1.f};
    const MeshKind kinds[] = {MeshKind::Box, MeshKind::Sphere, MeshKind::Capsule};
    for (int i = 0; i < 24; ++i) {
        const float x = -2.5f + static_cast<float>(i % 6), y = -1.5f + static_cast<float>(i / 6);
        const Vector3 scale{i % 5 == 0 ? -0.5f : 0.5f, 0.3f + 0.05f * static_cast<float>(i % 4), 0.5f};
        const Color color{0.3f + 0.1f * static_cast<float>(i % 7), 0.8f - 0.1f * static_cast<float>(i % 5),
                          0.5f, 1};
        auto* r = MakeMesh(kinds[i % 3], {x, y, 0}, scale, color, i % 2 ? Shading::Smooth : Shading::Flat);
        r->transform()->setRotation(Quat::Euler(15.f * static_cast<float>(i), 20, 0));
    }
    const Frame instanced = Shot();
    render_.reset();
    RenderOptions merged{false, 270, 480, "test"};
    merged.mergeInstances = true;
    render_ = std::make_unique<RenderSystem>(eng(), merged);
    const Frame shot = Shot();
    int lit = 0, differ = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const Rgb a = instanced.At(static_cast<float>(x), static_cast<float>(y));
            lit += a.r + a.g + a.b > 30;
            differ += Distance(a, shot.At(static_cast<float>(x), static_cast<float>(y))) > 6;
        }
    EXPECT_GT(lit, 5000) << "the copies are drawn";
    EXPECT_LT(differ, lit / 200) << differ << " of " << lit << " pixels differ";
}

TEST_F(ScreenshotTest, ClockwiseFacesTowardsTheCameraAreDrawnAndBackFacesCulled) {
    MakeCamera({0, 0, -3}, {0, 0, 0}, Color::Black());
    auto* quad = MakeMesh(MeshKind::Quad, {0, 0, 0}, {2, 2, 1}, {1, 1, 1, 1}, Shading::Unlit);
    EXPECT_EQ(Distance(Shot().At(135, 240), {255, 255, 255}), 0);
    quad->transform()->setRotation(Quat::Euler(0, 180, 0));  // now facing away
    EXPECT_EQ(Distance(Shot().At(135, 240), {0, 0, 0}), 0);
    quad->transform()->setLocalScale({-2, 2, 1});  // mirrored back towards the camera's side
    EXPECT_EQ(Distance(Shot().At(135, 240), {0, 0, 0}), 0);
    quad->transform()->setRotation(Quat::identity);  // mirrored but facing the camera
    EXPECT_EQ(Distance(Shot().At(135, 240), {255, 255, 255}), 0);
}

// A box's vertices carry its faces' normals, so flat shading lights it once per vertex; a mesh
// without that promise is lit per pixel. Both must give the same picture, mirrored or not.
TEST_F(ScreenshotTest, FlatFacesLitPerVertexMatchFlatShadingPerPixel) {
    Camera* cam = MakeCamera({0, 4, -6}, {0, 0, 0}, Color::Black());
    auto* sun = GameObject::Create("Sun");
    sun->transform()->setRotation(Quat::Euler(40, 30, 0));
    sun->AddComponent<Light>()->intensity = 0.8f;
    RenderSettings::ambientLight = {0.2f, 0.25f, 0.3f, 1.f};
    auto perPixel = std::make_shared<Mesh>();
    perPixel->vertices = Mesh::Primitive(MeshKind::Box)->vertices;
    perPixel->indices = Mesh::Primitive(MeshKind::Box)->indices;
    perPixel->MarkDirty();
    ASSERT_FALSE(perPixel->faceNormals);
    const Vector3 turn{0, 25, 0}, size{1.5f, 1.2f, 1.f};
    auto* a = MakeMesh(MeshKind::Box, {-1.6f, 0, 0}, size, {0.9f, 0.6f, 0.3f, 1});
    a->transform()->setRotation(Quat::Euler(turn));
    auto* b = MakeMesh(MeshKind::Box, {1.6f, 0, 0}, size, {0.9f, 0.6f, 0.3f, 1});
    b->transform()->setRotation(Quat::Euler(turn));
    b->customMesh = perPixel;
    const Frame img = Shot();
    // The centres of the top and of the two faces towards the camera, on each box.
    for (const Vector3 local : {Vector3{0, 0.5f, 0}, Vector3{0, 0, -0.5f}, Vector3{-0.5f, 0, 0}}) {
        const Vector3 pa = cam->WorldToScreenPoint(a->transform()->TransformPoint(local));
        const Vector3 pb = cam->WorldToScreenPoint(b->transform()->TransformPoint(local));
        const Rgb ca = img.At(pa.x, pa.y), cb = img.At(pb.x, pb.y);
        EXPECT_GT(ca.r, 20) << "drawn";
        EXPECT_LE(Distance(ca, cb), 3) << ca << " " << cb;
    }
    // Mirrored, the left box shows the same faces (the box is symmetric) lit the same way.
    a->transform()->setLocalScale({-size.x, size.y, size.z});
    const Frame mirrored = Shot();
    const Vector3 top = cam->WorldToScreenPoint(a->transform()->TransformPoint({0, 0.5f, 0}));
    EXPECT_LE(Distance(mirrored.At(top.x, top.y), img.At(top.x, top.y)), 3);
}

// Transparent surfaces are drawn without a depth buffer of their own and test the scene's depth
// in their shader: hidden behind what is opaque, blended over what lies behind them.
TEST_F(ScreenshotTest, TransparentSurfacesAreHiddenBehindOpaqueOnesAndBlendInFront) {
    Camera* cam = MakeCamera({0, 0, -5}, {0, 0, 0}, Color::Black());
    MakeMesh(MeshKind::Box, {0, 0, 0}, {1, 1, 1}, {0, 0, 1, 1}, Shading::Unlit);
    auto* glass = MakeMesh(MeshKind::Quad, {0, 0, 2}, {4, 4, 1}, {1, 0, 0, 0.5f}, Shading::Unlit);
    glass->material().transparent = true;
    const Vector3 centre = cam->WorldToScreenPoint({0, 0, 0});
    const Vector3 beside = cam->WorldToScreenPoint({1.5f, 0, 2});
    Frame img = Shot();
    EXPECT_EQ(Distance(img.At(centre.x, centre.y), {0, 0, 255}), 0) << "behind the box: hidden";
    EXPECT_LT(Distance(img.At(beside.x, beside.y), {128, 0, 0}), 4) << img.At(beside.x, beside.y);
    glass->transform()->setPosition({0, 0, -1});
    img = Shot();
    EXPECT_LT(Distance(img.At(centre.x, centre.y), {128, 0, 128}), 4) << img.At(centre.x, centre.y);
}

TEST_F(ScreenshotTest, FacesTurnedToTheLightAreBrighter) {
    MakeCamera({0, 4, -4}, {0, 0, 0}, Color::Black());
    auto* sun = GameObject::Create("Sun");
    sun->transform()->setRotation(Quat::Euler(90, 0, 0));  // straight down
    sun->AddComponent<Light>();
    RenderSettings::ambientLight = {0.2f, 0.2f, 0.2f, 1.f};
    MakeMesh(MeshKind::Box, {0, 0, 0}, {2, 2, 2}, {1, 1, 1, 1});
    const Frame img = Shot();
    auto* cam = Camera::main();
    const Vector3 topFace = cam->WorldToScreenPoint({0, 1, 0});
    const Vector3 frontFace = cam->WorldToScreenPoint({0, 0, -1});
    const Rgb lit = img.At(topFace.x, topFace.y), side = img.At(frontFace.x, frontFace.y);
    EXPECT_GT(lit.r, 240) << lit;        // ambient + full sun
    EXPECT_NEAR(side.r, 51, 3) << side;  // ambient only: the sun grazes it
}

TEST_F(ScreenshotTest, TransparentRenderersFollowSortingOrderBeforeDistance) {
    MakeCamera({0, 0, -5}, {0, 0, 0}, Color::Black());
    auto* nearGo = GameObject::Create("Near");
    nearGo->transform()->setPosition({0, 0, 0});
    auto* nearSprite = nearGo->AddComponent<SpriteRenderer>();
    nearSprite->color = {1, 0, 0, 1};
    nearSprite->sortingOrder = 1;
    auto* farGo = GameObject::Create("Far");
    farGo->transform()->setPosition({0, 0, 1});
    farGo->transform()->setLocalScale({3, 3, 1});
    auto* farSprite = farGo->AddComponent<SpriteRenderer>();
    farSprite->color = {0, 0, 1, 1};
    farSprite->sortingOrder = 2;
    // Sprites do not write depth, so the higher order covers the nearer sprite.
    EXPECT_EQ(Distance(Shot().At(135, 240), {0, 0, 255}), 0);
    farSprite->sortingOrder = 0;
    EXPECT_EQ(Distance(Shot().At(135, 240), {255, 0, 0}), 0);
}

// Effects on a sorting layer above the UI's draw over it; on the UI's layer they stay under it.
// Lifted effects are still hidden by nearer world geometry.
TEST_F(ScreenshotTest, SortingLayerAboveTheUiDrawsEffectsOverIt) {
    Camera* cam = MakeCamera({0, 0, -5}, {0, 0, 0}, Color::Black());
    auto* spriteGo = GameObject::Create("Sprite");
    spriteGo->transform()->setPosition({-1, 0, 0});
    spriteGo->transform()->setLocalScale({1.5f, 1.5f, 1});
    auto* sprite = spriteGo->AddComponent<SpriteRenderer>();
    sprite->color = {1, 0, 0, 1};
    MakeMesh(MeshKind::Box, {-1, 0.5f, -1}, {0.4f, 0.4f, 0.4f}, {1, 1, 1, 1}, Shading::Unlit);
    auto* fx = GameObject::Create("Puff");
    fx->transform()->setPosition({1, 0, 0});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->Stop(false, true);
    ps->rateOverTime = 0;
    ps->startSpeed = 0.f;
    ps->shapeRadius = 0.f;
    ps->startLifetime = 10.f;
    ps->startColor = {0, 1, 0, 1};
    ps->Emit(1);
    UiDrawList::SetBuilder([](UiDrawList& list) { list.AddQuad({}, {0, 160, 270, 160}, {0, 0, 1, 1}); });

    const Vector3 spriteAt = cam->WorldToScreenPoint({-1, -0.4f, 0});
    const Vector3 boxAt = cam->WorldToScreenPoint({-1, 0.5f, -1.2f});
    const Vector3 puffAt = cam->WorldToScreenPoint({1, 0, 0});
    const Rgb blue{0, 0, 255};
    struct Case {
        int layer;
        Rgb sprite, puff;
    };
    for (const Case& c : {Case{UiDrawList::kSortingLayerID, blue, blue}, Case{1, {255, 0, 0}, {0, 255, 0}},
                          Case{UiDrawList::kSortingLayerID, blue, blue}}) {
        SCOPED_TRACE(c.layer);
        sprite->sortingLayerID = ps->sortingLayerID = c.layer;
        const Frame img = Shot();
        EXPECT_EQ(Distance(img.At(spriteAt.x, spriteAt.y), c.sprite), 0) << img.At(spriteAt.x, spriteAt.y);
        EXPECT_LT(Distance(img.At(puffAt.x, puffAt.y), c.puff), 25) << img.At(puffAt.x, puffAt.y);
        // The box is nearer than the sprite: under the UI itself, it still hides the lifted sprite.
        EXPECT_EQ(Distance(img.At(boxAt.x, boxAt.y), blue), 0) << img.At(boxAt.x, boxAt.y);
    }
}

// Particles thin out as they near the surface behind them instead of ending in a hard line
// where they cut into it.
TEST_F(ScreenshotTest, ParticlesFadeWhereTheyMeetASurface) {
    Camera* cam = MakeCamera({0, 0, -5}, {0, 0, 0}, Color::Black());
    MakeMesh(MeshKind::Box, {0, 0, 1}, {6, 6, 0.2f}, {1, 0, 0, 1}, Shading::Unlit);  // front face at z 0.9
    auto* fx = GameObject::Create("Puff");
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->Stop(false, true);
    ps->rateOverTime = 0;
    ps->startSpeed = 0.f;
    ps->shapeRadius = 0.f;
    ps->startLifetime = 10.f;
    ps->startSize = 1.f;
    ps->startColor = {0, 1, 0, 1};
    struct Case {
        float z;  // of the particle; the surface is at 0.9
        bool green;
    };
    // Behind the wall: hidden (particles test the scene's depth in their own shader).
    for (const Case& c : {Case{-0.8f, true}, Case{0.85f, false}, Case{1.5f, false}}) {
        SCOPED_TRACE(c.z);
        ps->Clear(false);
        fx->transform()->setPosition({0, 0, c.z});
        ps->Emit(1);
        const Frame img = Shot();
        const Vector3 at = cam->WorldToScreenPoint({0, 0, c.z});
        const Rgb px = img.At(at.x, at.y);
        if (c.green)
            EXPECT_GT(px.g, 200) << px;
        else
            EXPECT_GT(px.r, 200) << "0.05 in front of the wall the particle has all but faded: " << px;
    }
}

// A camera for the interface layer draws after the UI draw list: what it sees shows over the panels,
// while the world camera's picture stays under them.
TEST_F(ScreenshotTest, CameraForTheUiLayerDrawsOverTheInterface) {
    constexpr int kUiLayer = 5;
    Camera* world = MakeCamera({0, 0, -5}, {0, 0, 0}, {0.5f, 0.5f, 0.5f, 1});
    world->cullingMask = ~(1u << kUiLayer);
    auto* uiGo = GameObject::Create("UI Camera");
    uiGo->transform()->setPosition({100, 0, -5});
    auto* ui = uiGo->AddComponent<Camera>();
    ui->orthographic = true;
    ui->orthographicSize = 2;
    ui->clearFlags = CameraClearFlags::Depth;
    ui->cullingMask = 1u << kUiLayer;
    ui->depth = 1;
    MeshRenderer* effect = MakeMesh(MeshKind::Box, {100, 0, 0}, {1, 1, 1}, {0, 1, 0, 1}, Shading::Unlit);
    effect->gameObject()->setLayer(kUiLayer);
    // The panel covers the middle of the screen.
    UiDrawList::SetBuilder([](UiDrawList& list) { list.AddQuad({}, {35, 140, 200, 200}, {0, 0, 1, 1}); });
    struct Case {
        bool overUi;
        Rgb centre;
    };
    for (const Case& c : {Case{false, {0, 0, 255}}, Case{true, {0, 255, 0}}, Case{false, {0, 0, 255}}}) {
        SCOPED_TRACE(c.overUi);
        ui->drawOverUi = c.overUi;
        const Frame img = Shot();
        EXPECT_EQ(Distance(img.At(135, 240), c.centre), 0) << img.At(135, 240);
        // Outside the panel and the effect: the world camera's background, never cleared away.
        EXPECT_EQ(Distance(img.At(10, 10), {128, 128, 128}), 0) << img.At(10, 10);
    }
}

TEST_F(ScreenshotTest, UiCommandsDrawBySortingOrderWithClippingAndTheGreyMaterial) {
    MakeCamera({0, 0, -5}, {0, 0, 0}, Color::Black());
    Texture2D tex(2, 2, {0, 1, 0, 1});  // pure green
    UiDrawList::SetBuilder([&](UiDrawList& list) {
        UiDrawState top;
        top.sortingOrder = 5;
        list.AddQuad(top, {0, 0, 270, 100}, {1, 0, 0, 1});  // added first, drawn last
        list.AddQuad({}, {0, 0, 270, 100}, {0, 0, 1, 1});
        UiDrawState clipped;
        clipped.clipEnabled = true;
        clipped.clipRect = {0, 200, 135, 100};
        list.AddQuad(clipped, {0, 200, 270, 100}, {1, 1, 1, 1});
        UiDrawState grey;
        grey.texture = &tex;
        grey.effect = UiEffect::Grayscale;
        list.AddQuad(grey, {0, 350, 270, 100}, {1, 1, 1, 1});
    });
    const Frame img = Shot();
    EXPECT_EQ(Distance(img.At(135, 50), {255, 0, 0}), 0);
    EXPECT_EQ(Distance(img.At(60, 250), {255, 255, 255}), 0);
    EXPECT_EQ(Distance(img.At(200, 250), {0, 0, 0}), 0);  // outside the clip rectangle
    const Rgb g = img.At(135, 400);
    EXPECT_EQ(g.r, g.g);
    EXPECT_EQ(g.g, g.b);
    EXPECT_NEAR(g.r, 150, 2);  // the luminance of pure green
}

// The UI toolkit fills the draw list through its builder: a panel with text over the scene.
TEST_F(ScreenshotTest, UiPanelWithTextFromTheToolkitDrawsOverTheScene) {
    MakeCamera({0, 0, -5}, {0, 0, 0}, {0.2f, 0.4f, 0.8f, 1.f});
    MakeMesh(MeshKind::Box, {0, 0, 0}, {3, 3, 3}, {1, 0, 0, 1}, Shading::Unlit);
    auto ui = InstallUi(eng());
    ui->feedFromInput = false;
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* panelGo = GameObject::Create("Panel", canvas->transform());
    auto* panel = panelGo->AddComponent<RectTransform>();
    panel->sizeDelta = {200, 100};
    panelGo->AddComponent<Image>()->color = {0.1f, 0.1f, 0.1f, 1.f};
    auto* labelGo = GameObject::Create("Label", panelGo->transform());
    auto* label = labelGo->AddComponent<RectTransform>();
    label->sizeDelta = {200, 100};
    auto* text = labelGo->AddComponent<Text>();
    text->text = "<color=#FFFF00FF>GO</color> 42";
    text->fontSize = 40;
    text->alignment = TextAnchor::MiddleCenter;

    const Frame img = Shot();
    EXPECT_TRUE(render_->Screenshot((std::filesystem::path(PM_BINARY_DIR) / "render-ui.png").string()));
    // The panel covers the centre of the red box; its corner is panel grey.
    EXPECT_LT(Distance(img.At(135 - 95, 240 - 45), {26, 26, 26}), 6);
    int yellow = 0, white = 0;
    for (int y = 200; y < 280; ++y)
        for (int x = 40; x < 230; ++x) {
            const Rgb c = img.At(static_cast<float>(x), static_cast<float>(y));
            if (c.r > 200 && c.g > 200 && c.b < 60) ++yellow;
            if (c.r > 200 && c.g > 200 && c.b > 200) ++white;
        }
    EXPECT_GT(yellow, 30);  // the rich-text colour
    EXPECT_GT(white, 30);
    EXPECT_LT(Distance(img.At(10, 470), {51, 102, 204}), 6);  // the sky around stays
    eng().RemoveSystem(ui.get());
}

TEST(RenderSystemHeadlessTest, NullBackendDrawsNothingButComponentsRun) {
    engine::Engine eng;
    RenderSystem rs(eng, RenderOptions{true, 540, 960, "x"});
    EXPECT_FALSE(rs.drawing());
    auto* ps = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
    ps->rateOverTime = 60;
    eng.RunFrames(30);
    EXPECT_GT(ps->particleCount(), 10);
    EXPECT_FALSE(rs.Screenshot((std::filesystem::temp_directory_path() / "never.png").string()));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::temp_directory_path() / "never.png"));
}
