// Automation value paths against a live game: the roots every module registers, the
// shipped tables loaded and a battle gate placed in a scene. Each line of the input is
// "r PATH" (read), "d PATH" (dump), "w PATH VALUE" (write a literal) or "c PATH ARGS"
// (call a method): each works or reports its error, never crashes, and reads leave the
// game as it was.
#include <sstream>

#include "FuzzSupport.h"
#include "app/EngineServices.h"
#include "app/GameModule.h"
#include "data/GameDataLoader.h"
#include "data/GameDataManager.h"
#include "data/StaticDatas.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/automation/ValuePath.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"

namespace {

engine::Engine& Game() {
    static engine::Engine* eng = [] {
        EngineServices::RegisterComponents();
        RegisterGameComponents();
        GameDataLoader::LoadAll();
        auto* e = new engine::Engine();
        if (auto prefab = engine::Resources::LoadPrefab("ScenePrefabs/DefenseGate"))
            engine::Instantiate(*prefab);
        return e;
    }();
    return *eng;
}

void RunLine(const std::string& line) {
    if (line.size() < 3 || line[1] != ' ') return;
    const std::string rest = line.substr(2);
    const std::size_t space = rest.find(' ');
    const std::string path = rest.substr(0, space);
    const std::string argument = space == std::string::npos ? "" : rest.substr(space + 1);
    try {
        switch (line[0]) {
            case 'r':
                (void)engine::ValuePath::Read(path);
                break;
            case 'd':
                (void)engine::ValuePath::Dump(path);
                break;
            case 'w':
                engine::ValuePath::Write(path, engine::ScriptRunner::ParseLiteral(argument));
                break;
            case 'c': {
                nlohmann::json args = nlohmann::json::array();
                for (const std::string& word : engine::ScriptRunner::Tokenize(argument))
                    args.push_back(engine::ScriptRunner::ParseLiteral(word));
                (void)engine::ValuePath::Call(path, args);
                break;
            }
            default:
                break;
        }
    } catch (const std::exception&) {
    } catch (const engine::ScriptError&) {  // a literal the driver refuses
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QuietLogs();
    engine::Engine& eng = Game();
    std::istringstream lines{std::string(AsText(data, size))};
    bool tablesChanged = false;
    for (std::string line; std::getline(lines, line);) {
        const bool changes = !line.empty() && (line[0] == 'w' || line[0] == 'c');
        tablesChanged = tablesChanged || (changes && line.find("GameDataManager") != std::string::npos);
        RunLine(line);
    }
    eng.Frame();
    // Writes and calls may change the tunables and tables; the next input starts afresh.
    StaticDatas::ResetToDefaults();
    if (tablesChanged) {
        GameDataManager::ClearLoadedTables();
        GameDataLoader::LoadAll();
    }
    return 0;
}
