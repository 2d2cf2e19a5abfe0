// Settings files: any bytes in the user's settings file either merge over the shipped
// defaults or are ignored with a line, and every reader of the settings (the layer
// table, the ad network, the bot's skill, the held wall clock) takes whatever was
// merged without a crash, an undefined conversion or a value it cannot use.
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "bot/BotSkill.h"
#include "platform/core/Layers.h"
#include "platform/core/Settings.h"
#include "platform/core/WallClock.h"
#include "platform/resources/Resources.h"
#include "platform/services/HouseAdSettings.h"

namespace {

const std::string& UserFile() {
    static const std::string path = [] {
        const auto dir =
            std::filesystem::temp_directory_path() / ("pm_fuzz_settings_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return (dir / "settings.json").string();
    }();
    return path;
}

void CheckFinite(float value) {
    if (!std::isfinite(value)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QuietLogs();
    {
        std::ofstream out(UserFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Settings::Clear();
    engine::Settings::MergeFile(engine::Resources::Root() + "/settings.json");
    engine::Settings::MergeFile(UserFile());

    engine::Layers::Reset();
    engine::Settings::ApplyLayers();
    for (int layer = 0; layer < engine::Layers::kCount; ++layer)
        if (const std::string name = engine::Layers::LayerToName(layer); !name.empty())
            if (engine::Layers::NameToLayer(name) < 0) std::abort();

    const engine::HouseAdSettings ads = engine::HouseAdSettings::FromSettings();
    for (float value :
         {ads.fillRate, ads.loadLatency, ads.showFailureRate, ads.playbackFailureRate, ads.videoSeconds,
          ads.interstitialSeconds, ads.skipAfterSeconds, ads.closeAfterSeconds})
        CheckFinite(value);
    const BotSkill skill = BotSkill::FromSettings();
    for (float value : {skill.reactionTime, skill.aimError, skill.aimGain, skill.maxDragPerFrame})
        CheckFinite(value);

    const double clockStart = engine::Settings::GetNumber("bot.clockStart", 0);
    if (clockStart > 0) {
        engine::WallClock::Set(clockStart);
        (void)engine::WallClock::LocalDate();
        engine::WallClock::Release();
    }
    return 0;
}
