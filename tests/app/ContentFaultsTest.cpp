// Content that is wrong is refused where it is loaded, with its file, record and field
// named; a headless run that met such content exits with code 3.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "battle/ActorModelCheck.h"
#include "data/DataLoadError.h"
#include "data/GameDataLoader.h"
#include "data/GameDataManager.h"
#include "platform/core/ContentFaults.h"
#include "platform/core/Engine.h"
#include "platform/core/Settings.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneLoader.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Gives each test a content directory of its own and clears the recorded faults on both sides of
// it, since that record is shared by the whole process.
class ContentFaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep runs side by side from sharing a directory.
        dir_ = fs::temp_directory_path() / ("pm-content-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Creates the parent as well; Write opens files but makes no directories.
        fs::create_directories(dir_ / "Scenes");
        ContentFaults::Reset();
    }
    void TearDown() override {
        ContentFaults::Reset();
        // One case sets this to a number, which would otherwise stay for later tests.
        Settings::Set("layers", nullptr);
        // With an error code, a failed cleanup does not throw out of the teardown.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // loader opens the file.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }

    // The first fault that `load` reports, or the text of the data error it throws.
    static std::string FaultOf(const std::function<void()>& load) {
        try {
            load();
        } catch (const DataLoadError& e) {
            return e.what();
        }
        // Reached only when nothing was thrown; the caller resets the record first, so the fault
        // belongs to this load.
        return ContentFaults::First();
    }

    fs::path dir_;
};

}  // namespace

TEST_F(ContentFaultsTest, EachFaultIsRefusedAtLoadWithItsFileRecordAndField) {
    const std::string weapon = R"([{"ID":"1001","SlotLimit":[-1]}])";
    // The text stops after the object's name, with its brackets still open.
    Write("Scenes/Truncated.scene", R"({"objects":[{"name":"Gate")");
    Write("Scenes/List.scene", "[1,2]");
    Write("Scenes/Number.scene", R"({"objects":7})");
    Write("Scenes/Component.scene", R"({"objects":[{"name":"Gate","components":[5]}]})");
    struct Case {
        const char* name;
        std::function<void()> load;
        // Each of these must occur somewhere in the message; their order is not checked.
        std::vector<std::string> says;
    };
    const Case cases[] = {
        {"a weapon slot of -1",
         [&] { GameDataLoader::LoadWeapons(weapon); },
         {"Datas/Weapons", "record 0 (\"1001\")", "SlotLimit -1 is no weapon slot"}},
        {"a truncated scene",
         [] { SceneLoader::Build(*Scene::Current(), "Truncated"); },
         {"Truncated.scene", "malformed JSON"}},
        {"a scene that is a list",
         [] { SceneLoader::Build(*Scene::Current(), "List"); },
         {"List.scene", "the top level must be an object", "array"}},
        {"objects as a number",
         [] { SceneLoader::Build(*Scene::Current(), "Number"); },
         {"Number.scene", "field \"objects\" must be a list", "number"}},
        {"a component as a number",
         [] { SceneLoader::Build(*Scene::Current(), "Component"); },
         {"Component.scene", "'Gate' components[0] must be an object with a \"type\"", "got 5"}},
        {"layers as a number",
         [] {
             Settings::Set("layers", 5);
             Settings::ApplyLayers();
         },
         {"settings", "field \"layers\" must be a list of layer names", "number"}},
        {"an actor whose model is missing",
         [] { ActorModelCheck::Check("299", "Avatars/NoSuchModel"); },
         {"Avatars/NoSuchModel.prefab", "actor 299", "the enemy model is missing"}},
    };
    // The root is shared state: it points at the temporary directory during the cases and is put
    // back after them.
    const std::string assets = Resources::Root();
    Resources::SetRoot(dir_.string());
    Engine eng{EngineOptions{}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a case that reports nothing could pass on the fault of the one before.
        ContentFaults::Reset();
        const std::string said = FaultOf(c.load);
        // EXPECT rather than ASSERT lets a failed case go on to the next and to the restoring
        // lines below.
        for (const std::string& part : c.says) EXPECT_NE(said.find(part), std::string::npos) << said;
    }
    Resources::SetRoot(assets);
    GameDataManager::ClearLoadedTables();
}

TEST_F(ContentFaultsTest, AHeadlessRunThatMetBrokenContentExitsWithCodeThree) {
    fs::create_directories(dir_ / "config/pellmark");
    Write("config/pellmark/settings.json", R"({"layers": 5})");
    // The variable is set for this one command, so the child reads the settings written above and
    // not the user's own.
    const std::string run = "XDG_CONFIG_HOME=" + (dir_ / "config").string() + " " + PM_BINARY_DIR +
                            "/pellmark --headless --frames 5 --data-dir " + (dir_ / "data").string() +
                            " --log-level off";
    const int status = std::system(run.c_str());
    // The result of system() is a wait status, not the exit code: on Linux an exit with 3 arrives
    // as 768. The code can be read only after a normal exit, so a run ended by a signal stops
    // here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
}
