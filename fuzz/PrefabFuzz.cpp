// Prefab and scene text: parsing either succeeds or throws; a parsed prefab is
// instantiated into a live scene and destroyed again without a crash or a leak.
#include "FuzzSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Prefab.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QuietLogs();
    // One engine for the whole run, as the game has; each input leaves it empty.
    static engine::Engine* eng = new engine::Engine();
    std::shared_ptr<engine::Prefab> prefab;
    try {
        prefab = engine::Prefab::Parse(std::string(AsText(data, size)), "fuzz");
    } catch (const std::exception&) {
        return 0;
    }
    try {
        if (engine::GameObject* go = engine::Instantiate(*prefab)) engine::Object::DestroyImmediate(go);
    } catch (const std::exception&) {
    }
    eng->Frame();
    return 0;
}
