// The automation driver's scripts read and set the data holders' fields by path.
#include <gtest/gtest.h>

#include <sstream>

#include "data/DataModule.h"
#include "ui/MenuModule.h"
#include "data/GameDataLoader.h"
#include "data/GameDataManager.h"
#include "data/StaticDatas.h"
#include "platform/automation/ScriptRunner.h"
#include "support/EngineFixture.h"

// Runs short scripts against the loaded tables and checks both the runner's return code and the
// C++ fields behind the paths. SetUp registers the modules so that the root names resolve, then
// fills the tables. Each Run uses a fresh runner, but all of them write to out_, which is printed
// when a script fails. TearDown restores the configuration and empties the tables, because these
// holders are static and outlive the fixture.
class ScriptAccessTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterDataModule();
        RegisterMenuModule();
        // LoadAll leaves filled tables as they are, so clearing first is what makes it read them
        // again.
        GameDataManager::ClearLoadedTables();
        GameDataLoader::LoadAll();
    }
    void TearDown() override {
        StaticDatas::ResetToDefaults();
        GameDataManager::ClearLoadedTables();
        EngineFixture::TearDown();
    }

    int Run(const std::string& script) {
        engine::ScriptRunner runner(eng(), out_);
        return runner.RunText(script, "test");
    }

    std::ostringstream out_;
};

TEST_F(ScriptAccessTest, FieldsAreReachableByPath) {
    // Lines run in order and a set takes effect at once, so the expect after it already sees 7.
    // Indexes start at 0; [5] is the last of the six anchors.
    const int rc = Run(R"(expect StaticDatas.LevelAirDropProb == 0.65
expect StaticDatas.AirDropAnchorIds[5] == "215"
set StaticDatas.MaxHealth 7
expect StaticDatas.MaxHealth == 7
expect GameDataManager.SuperFireIds[3] == "SF_05"
expect GameDataManager.SceneBGs.size == 18
expect GameDataManager.WeaponInfos["1001"].ID == "1001"
expect GameDataManager.DefaultWeaponBySlot.size == 5
expect GameDataManager.BossInfos.size >= 41
)");
    EXPECT_EQ(rc, 0) << out_.str();
    EXPECT_EQ(StaticDatas::MaxHealth, 7);
    // MaxHealth is still 7 from the script above, because a new runner does not reset the data.
    EXPECT_NE(Run("expect StaticDatas.MaxHealth == 3\n"), 0) << "a false expectation fails the run";
}

TEST_F(ScriptAccessTest, WeaponRecordsAreWrittenInPlace) {
    // The address is taken before the script runs. If the write replaced the record, slot lists
    // holding the old one would keep the old Attack.
    const WeaponInfo* shared = GameDataManager::WeaponInfos.at("1001").get();
    const int rc = Run(R"(set GameDataManager.WeaponInfos["1001"].Attack 99
expect GameDataManager.WeaponInfos["1001"].Attack == 99
)");
    EXPECT_EQ(rc, 0) << out_.str();
    EXPECT_EQ(GameDataManager::WeaponInfos.at("1001").get(), shared);
    EXPECT_DOUBLE_EQ(shared->Attack, 99.0);
    const auto& slot1 = GameDataManager::WeaponDicBySlot.at(1);
    // Compares addresses, not ids, since an equal copy in the slot list would not see later
    // writes.
    EXPECT_NE(std::find_if(slot1.begin(), slot1.end(), [&](const auto& w) { return w.get() == shared; }),
              slot1.end())
        << "the slot list still holds the shared record";
}
