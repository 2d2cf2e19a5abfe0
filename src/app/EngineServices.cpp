/*
 * Builds the engine's systems in a fixed sequence and owns them through the private Systems
 * struct. The order of installation is also the order in which systems run within a phase, so
 * moving a line in the constructor changes which system sees whose results in the same frame.
 * Launch URLs, haptics and the screenshot key are set up only for a windowed run. Screenshots and
 * pixel reads are passed on to the render system.
 */
#include "app/EngineServices.h"

#include "app/ScreenshotKey.h"

#include <spdlog/spdlog.h>

#include "platform/animation/AnimationModule.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioModule.h"
#include "platform/core/Engine.h"
#include "platform/input/InputModule.h"
#include "platform/navigation/NavMeshSystem.h"
#include "platform/navigation/NavigationModule.h"
#include "platform/net/NetSystem.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderModule.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/services/Device.h"
#include "platform/services/Haptics.h"
#include "platform/services/HouseAdSystem.h"
#include "platform/tween/TweenModule.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiModule.h"
#include "platform/ui/UiSystem.h"

using namespace engine;

// Members are destroyed in reverse order, so audio, render and UI go before animation and physics,
// and input goes last. The systems held by value are given to the engine by address; that address
// stays fixed because the struct lives on the heap behind systems_.
struct EngineServices::Systems {
    std::unique_ptr<InputSystem> input;
    NetSystem net;
    HouseAdSystem ads;
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<NavMeshSystem> navigation;
    std::unique_ptr<AnimationSystem> animation;
    std::unique_ptr<TweenSystem> tweens;
    std::unique_ptr<UiSystem> ui;
    std::unique_ptr<RenderSystem> render;
    std::unique_ptr<AudioSystem> audio;
    ScreenshotKey screenshotKey;
};

void EngineServices::RegisterComponents() {
    RegisterPhysicsComponents();
    RegisterNavigationComponents();
    RegisterAnimationComponents();
    RegisterTweenComponents();
    RegisterUiComponents();
    RegisterRenderComponents();
    RegisterAudioComponents();
    // World sprites use the UI toolkit's sprite recipes ("<path>.sprite").
    SpriteRenderer::SetSpriteLoader([](std::string_view path) -> std::shared_ptr<const Texture2D> {
        // Without a sprite the loader returns null. Otherwise the caller gets shared ownership of
        // the texture and need not keep the sprite itself.
        auto sprite = Resources::Load<Sprite>(path);
        return sprite ? sprite->sharedTexture() : nullptr;
    });
}

EngineServices::EngineServices(Engine& engine, const GameOptions& o) : systems_(std::make_unique<Systems>()) {
    // Set before anything is installed, because InstallInput already takes it.
    windowed_ = !o.headless;
    Systems& s = *systems_;
    // Within each phase the systems run in the order added here.
    s.input = InstallInput(engine, windowed_);
    engine.AddSystem(&s.net);
    engine.AddSystem(&s.ads);  // advert notifications arrive with the network's, at the frame start
    s.physics = PhysicsWorld::Install(engine);
    s.navigation = NavMeshSystem::Install(engine);  // agents move before animation samples
    s.animation = AnimationSystem::Install(engine);
    s.tweens = TweenSystem::Install(engine);
    s.ui = InstallUi(engine);  // fills the draw list the renderer draws last
    s.render =
        InstallRender(engine, RenderOptions{.headless = o.headless, .width = o.width, .height = o.height});
    s.audio = InstallAudio(engine, AudioOptions{.headless = o.headless});
    if (windowed_) engine.AddSystem(&s.screenshotKey);
    if (windowed_) {
        Device::SetLaunchUrls(true);
        Haptics::OpenDevice();
    }
}

EngineServices::~EngineServices() {
    // This runs before systems_ is released, so the key is taken out of the engine while it still
    // exists. The engine may already be gone, hence the test for null.
    if (Engine* e = Engine::Current()) e->RemoveSystem(&systems_->screenshotKey);
    // Pairs with OpenDevice in the constructor, under the same condition.
    if (windowed_) Haptics::CloseDevice();
}

bool EngineServices::Screenshot(const std::string& path) const {
    // A missing render system and a shot the renderer turns down end in the same logged error.
    if (!systems_->render || !systems_->render->Screenshot(path)) {
        spdlog::error("screenshot {}: nothing was drawn (headless runs have no renderer)", path);
        return false;
    }
    return true;
}

bool EngineServices::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
    return systems_->render && systems_->render->ReadPixels(rgba, width, height);
}
