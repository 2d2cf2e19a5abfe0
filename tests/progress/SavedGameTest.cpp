/*
 * Follows the saved game through its states: absent, complete, odd but readable, made with other
 * tables, unreadable, and written under a foreign locale. The tests mostly put raw text into the
 * store, run PlayerDataStore::Load or the narrower UserData::LoadUserData, and then inspect the
 * state, often saving again to see what is stored. menu_->player and PlayerState::Current() are
 * the same object, so both spellings read the same fields, while tutorial progress sits apart in
 * UserData::GuideInfoDic. The fixture restores the static configuration, but a test that loads the
 * data tables or changes the locale has to undo that itself.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale>

#include "ProgressTestSupport.h"
#include "common/MathUtils.h"
#include "common/PlayerState.h"
#include "data/GameDataLoader.h"
#include "data/GameDataManager.h"
#include "progress/PlayerDataStore.h"
#include "progress/StoredValues.h"

using engine::KeyValueStore;

namespace {

// Runs `work` in a child process (a second run of the game) and returns its exit code.
int InChildProcess(const std::function<int()>& work) {
    // The child starts with a copy of this process's memory, and what it changes there never comes
    // back. Only files and the exit code cross over, which is what makes it stand for a separate
    // run.
    const pid_t pid = ::fork();
    // _exit ends the child without running static destructors or flushing output buffers copied
    // from the parent, and keeps it from carrying on with the remaining tests. Only the low eight
    // bits of the result get through.
    if (pid == 0) ::_exit(work());
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal gives -1, so a crash cannot be taken for the 0 of success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Builds a tutorial record where only the id, the predecessor and the state vary. The id goes into
// both the record and its embedded step data, just as the stored JSON carries it twice. A `preId`
// of 0 means that the step has no predecessor.
GuideInfo Guide(int id, int preId, GuideState state) {
    GuideStaticData step{id,
                         preId,
                         GuideEvent::StartPlay,
                         GuideEvent::EnterFire,
                         "UIPrefab/Guide/GuideStep2",
                         GuideObject::PlayCtrlPanel,
                         std::nullopt};
    return GuideInfo{id, state, step};
}

}  // namespace

class SavedGameTest : public ProgressTest {};

TEST_F(SavedGameTest, AFreshInstallStartsFromTheDefaults) {
    // With nothing stored, the load starts the earning cycle at the current time. That cannot be
    // compared exactly, so it is bracketed between this reading and one taken after the load.
    const double before = MathUtils::GetCurrentTimeSecond();
    PlayerDataStore::Load(menu_->player, *store_);
    EXPECT_EQ(menu_->player.currentLevel, 1);
    EXPECT_EQ(menu_->player.Coin, 0);
    EXPECT_EQ(menu_->player.Diamond, 0);
    EXPECT_EQ(menu_->player.CurrentAvatarId, "101");
    EXPECT_TRUE(menu_->player.IsRandomScene);
    EXPECT_EQ(menu_->player.CurrentSceneName, "Scenes_01");
    EXPECT_EQ(menu_->player.CurrentSuperFireId, "SF_01");
    EXPECT_TRUE(menu_->player.EnableVoice);
    EXPECT_TRUE(menu_->player.EnableShake);
    EXPECT_FALSE(menu_->player.IsGDPRAgreed);
    EXPECT_EQ(menu_->player.UnlockedAvatarIds, std::vector<std::string>{"101"});
    EXPECT_EQ(menu_->player.UnlockedSceneIds, std::vector<std::string>{"Scenes_01"});
    EXPECT_EQ(menu_->player.UnlockedSuperFireIds, std::vector<std::string>{"SF_01"});
    EXPECT_TRUE(menu_->player.PrefabBreakTimesDic.empty());
    EXPECT_TRUE(menu_->player.CollectionRewardedIndexsDic.empty());

    EXPECT_EQ(PlayerState::Current().SlotOwnedList, std::vector<int>{1});
    EXPECT_EQ(PlayerState::Current().CurrentSelectedSlotId, 1);
    EXPECT_EQ(PlayerState::Current().WeaponOwnedList,
              (std::vector<std::string>{"1022", "1001", "1012", "1052", "1081"}));
    EXPECT_EQ(PlayerState::Current().SlotWeaponIdDic, GameDataManager::DefaultWeaponBySlot);
    EXPECT_TRUE(PlayerState::Current().WeaponLevelDic.empty());
    // The level map is empty, yet asking for a level is allowed: a weapon without an entry is at
    // level 0.
    EXPECT_EQ(UserData::GetWeaponLevel("1001"), 0);
    EXPECT_FALSE(PlayerState::Current().IsAUTOFire);
    EXPECT_EQ(PlayerState::Current().GrandTotalEarning, 0);
    EXPECT_GE(PlayerState::Current().LastEarningCycleTime, before);
    EXPECT_LE(PlayerState::Current().LastEarningCycleTime, MathUtils::GetCurrentTimeSecond());
    // Every step of the table gets a record. Those without a predecessor (PreId below 1) start
    // Active, the others Deactive until their turn comes.
    ASSERT_EQ(UserData::GuideInfoDic.size(), StaticDatas::GuideStaticDatas.size());
    for (const auto& [id, info] : UserData::GuideInfoDic) {
        EXPECT_EQ(info.GuideState, info.StaticData.PreId < 1 ? GuideState::Active : GuideState::Deactive)
            << id;
    }
    EXPECT_EQ(UserData::GuideInfoDic.at(101).GuideState, GuideState::Active);
}

TEST_F(SavedGameTest, EveryKeyComesBackInTheNextRunOfTheGame) {
    const std::string file = File("prefs.db");
    // Closes the fixture's store before the fork, so the child does not inherit an open handle and
    // the two processes use the file one after the other.
    store_.reset();
    const int code = InChildProcess([&] {
        KeyValueStore store(file);
        GameMenu menu;
        // Loading first fills in the defaults, which the changes below rely on: at(101) throws if
        // the tutorial map is still empty, and slot 1 is replaced among the default slot weapons.
        PlayerDataStore::Load(menu.player, store);
        menu.player.currentLevel = 17;
        menu.player.Diamond = 340;
        menu.player.Coin = 12345;
        menu.player.IsRandomScene = false;
        menu.player.CurrentSceneName = "Scenes_03";
        menu.player.CurrentSuperFireId = "SF_02";
        menu.player.EnableVoice = false;
        menu.player.EnableShake = false;
        menu.player.IsGDPRAgreed = true;
        menu.player.UnlockedAvatarIds = {"101", "207"};
        menu.player.UnlockedSceneIds = {"Scenes_01", "Scenes_03"};
        menu.player.UnlockedSuperFireIds = {"SF_01", "SF_02", "SF_05"};
        menu.player.PrefabBreakTimesDic = {{"12", 3}, {"BOSS_2", 1}};
        menu.player.CollectionRewardedIndexsDic = {{"C_01", {0, 2}}};
        PlayerState::Current().CurrentSelectedSlotId = 2;
        // This needs 14 significant digits. A float holds about 7, so the value comes back only if
        // it is stored and read at double precision.
        PlayerState::Current().LastEarningCycleTime = 63810123456.789;
        PlayerState::Current().GrandTotalEarning = 420;
        PlayerState::Current().HasChangedAUTOFire = true;
        PlayerState::Current().IsAUTOFire = true;
        PlayerState::Current().IsNewRateShown = true;
        PlayerState::Current().NewRatePanelShowTimes = 2;
        PlayerState::Current().SlotOwnedList = {1, 0, 2};
        PlayerState::Current().WeaponOwnedList = {"1022", "1001", "1003"};
        PlayerState::Current().SlotWeaponIdDic[1] = "1003";
        PlayerState::Current().WeaponLevelDic = {{"1001", 3}, {"1003", 1}};
        UserData::GuideInfoDic.at(101).GuideState = GuideState::Finished;
        return PlayerDataStore::Save(menu.player, store) ? 0 : 1;
    });
    ASSERT_EQ(code, 0);

    KeyValueStore store(file);
    // The default is set to the opposite of the saved choice, so the true expected for IsAUTOFire
    // below has to come from the saved game.
    StaticDatas::DefaultAUTOFire = false;
    PlayerDataStore::Load(menu_->player, store);
    EXPECT_EQ(menu_->player.currentLevel, 17);
    EXPECT_EQ(menu_->player.Diamond, 340);
    EXPECT_EQ(menu_->player.Coin, 12345);
    EXPECT_FALSE(menu_->player.IsRandomScene);
    EXPECT_EQ(menu_->player.CurrentSceneName, "Scenes_03");
    EXPECT_EQ(menu_->player.CurrentSuperFireId, "SF_02");
    EXPECT_FALSE(menu_->player.EnableVoice);
    EXPECT_FALSE(menu_->player.EnableShake);
    EXPECT_TRUE(menu_->player.IsGDPRAgreed);
    EXPECT_EQ(menu_->player.UnlockedAvatarIds, (std::vector<std::string>{"101", "207"}));
    EXPECT_EQ(menu_->player.UnlockedSceneIds, (std::vector<std::string>{"Scenes_01", "Scenes_03"}));
    EXPECT_EQ(menu_->player.UnlockedSuperFireIds, (std::vector<std::string>{"SF_01", "SF_02", "SF_05"}));
    EXPECT_EQ(menu_->player.PrefabBreakTimesDic, (std::map<std::string, int>{{"12", 3}, {"BOSS_2", 1}}));
    // Reads through at(), so a missing entry shows up as an exception and is not silently created
    // as an empty list.
    EXPECT_EQ(menu_->player.CollectionRewardedIndexsDic.at("C_01"), (std::vector<int>{0, 2}));
    EXPECT_EQ(PlayerState::Current().CurrentSelectedSlotId, 2);
    EXPECT_DOUBLE_EQ(PlayerState::Current().LastEarningCycleTime, 63810123456.789);
    EXPECT_EQ(PlayerState::Current().GrandTotalEarning, 420);
    EXPECT_TRUE(PlayerState::Current().HasChangedAUTOFire);
    EXPECT_TRUE(PlayerState::Current().IsAUTOFire);
    EXPECT_TRUE(PlayerState::Current().IsNewRateShown);
    EXPECT_EQ(PlayerState::Current().NewRatePanelShowTimes, 2);
    EXPECT_EQ(PlayerState::Current().SlotOwnedList, (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(PlayerState::Current().WeaponOwnedList, (std::vector<std::string>{"1022", "1001", "1003"}));
    EXPECT_EQ(PlayerState::Current().SlotWeaponIdDic.at(1), "1003");
    EXPECT_EQ(UserData::GetWeaponLevel("1001"), 3);
    EXPECT_EQ(UserData::GuideInfoDic.at(101).GuideState, GuideState::Finished);
    EXPECT_EQ(UserData::GuideInfoDic.at(102).GuideState, GuideState::Active);

    // The stored shapes, as another reader of the store sees them.
    EXPECT_EQ(store.GetString(Texts::UnlockedSceneIds), "Scenes_01\nScenes_03");
    // Parsed before comparing, so key order and spacing do not matter here. The child changed slot
    // 1 alone, yet all five slots are written.
    EXPECT_EQ(nlohmann::json::parse(store.GetString(Texts::PPKey_SlotWeaponIdDic)),
              nlohmann::json::parse(R"({"0":"1022","1":"1003","2":"1012","3":"1052","4":"1081"})"));
    // This text and the next two are compared exactly: compact JSON without spaces, and a time in
    // plain digits without an exponent.
    EXPECT_EQ(store.GetString(Texts::PPKey_SlotOwnedList), "[1,0,2]");
    EXPECT_EQ(store.GetString(Texts::PPKey_WeaponLevelDic), R"({"1001":3,"1003":1})");
    EXPECT_EQ(store.GetString(Texts::PPKey_LastEarningCycleTime), "63810123456.789");
    EXPECT_EQ(store.GetString(Texts::CurrentAvatarId), "101");
    // States and events are stored as numbers, Finished being 3 here. Renumbering those enums
    // would change the meaning of saved games that already exist.
    EXPECT_EQ(
        nlohmann::json::parse(store.GetString(Texts::PPKey_GuideInfoDic))["101"],
        nlohmann::json::parse(R"({"Id":101,"GuideState":3,"StaticData":{"Id":101,"PreId":0,"TriggerEvent":1,
                  "CompleteEvent":2,"GuidePrefabPath":"UIPrefab/Guide/GuideStep1","GuideObject":1,"CloseIds":[101]}})"));
}

TEST_F(SavedGameTest, StoredSelectionsAndListsReadBackByTheirRules) {
    struct Case {
        int storedSlot;
        int loadedSlot;
    };
    // Slots 0 and 2 are kept, while 3 and 4 lie past the accepted range and come back as 1, the
    // default selection.
    for (const Case c : {Case{4, 1}, Case{3, 1}, Case{2, 2}, Case{0, 0}}) {
        store_->SetInt(Texts::PPKey_CurrentSelectedSlotId, c.storedSlot);
        UserData::LoadUserData(PlayerState::Current(), *store_);
        EXPECT_EQ(PlayerState::Current().CurrentSelectedSlotId, c.loadedSlot) << c.storedSlot;
    }
    // Repeats dropped (first occurrences in order); an empty list falls back to the default.
    store_->SetString(Texts::UnlockedSceneIds, "Scenes_03\nScenes_01\nScenes_03");
    store_->SetString(Texts::UnlockedSuperFireIds, "");
    store_->SetString(Texts::PPKey_SlotOwnedList, "[]");
    PlayerDataStore::Load(menu_->player, *store_);
    EXPECT_EQ(menu_->player.UnlockedSceneIds, (std::vector<std::string>{"Scenes_03", "Scenes_01"}));
    EXPECT_EQ(menu_->player.UnlockedSuperFireIds, std::vector<std::string>{"SF_01"});
    EXPECT_EQ(PlayerState::Current().SlotOwnedList, std::vector<int>{1});
    // An empty list is never written: the stored one stays.
    menu_->player.UnlockedSceneIds.clear();
    // The save still succeeds: skipping an empty list is not an error.
    ASSERT_TRUE(PlayerDataStore::Save(menu_->player, *store_));
    // The repeated Scenes_03 is still in the text, which shows that the save left the key
    // untouched and did not write back the shortened list from the load.
    EXPECT_EQ(store_->GetString(Texts::UnlockedSceneIds), "Scenes_03\nScenes_01\nScenes_03");
}

TEST_F(SavedGameTest, AutomaticFireFollowsTheConfigurationUntilThePlayerToggles) {
    PlayerDataStore::Load(menu_->player, *store_);
    // This save is made before the player has touched the setting, so HasChangedAUTOFire is false.
    // The value stored with it must not win over a later change of the default.
    ASSERT_TRUE(PlayerDataStore::Save(menu_->player, *store_));
    StaticDatas::DefaultAUTOFire = true;
    UserData::LoadUserData(PlayerState::Current(), *store_);
    EXPECT_TRUE(PlayerState::Current().IsAUTOFire);

    PlayerState::Current().IsAUTOFire = false;
    // The flag is what makes the saved choice count. With it set, the load keeps false although
    // the configured default is true.
    PlayerState::Current().HasChangedAUTOFire = true;
    ASSERT_TRUE(PlayerDataStore::Save(menu_->player, *store_));
    StaticDatas::DefaultAUTOFire = true;
    UserData::LoadUserData(PlayerState::Current(), *store_);
    EXPECT_FALSE(PlayerState::Current().IsAUTOFire);
}

TEST_F(SavedGameTest, ReloadedTutorialStepsWaitForTheirPredecessorAgain) {
    struct Case {
        GuideState preState;
        GuideState stored;
        GuideState loaded;
    };
    // A step that was under way goes back to Active if its predecessor is Finished and to Deactive
    // if not. WaitFinished does not count as Finished, for the step or for its predecessor. A step
    // already Finished stays so, even behind a predecessor that is Deactive.
    const Case cases[] = {
        {GuideState::Finished, GuideState::Guiding, GuideState::Active},
        {GuideState::Active, GuideState::Guiding, GuideState::Deactive},
        {GuideState::WaitFinished, GuideState::WaitFinished, GuideState::Deactive},
        {GuideState::Deactive, GuideState::Finished, GuideState::Finished},
    };
    for (const Case& c : cases) {
        // Step 101 has no predecessor and 102 waits for 101, so the state given to 101 decides
        // what becomes of 102.
        std::map<int, GuideInfo> infos{{101, Guide(101, 0, c.preState)}, {102, Guide(102, 101, c.stored)}};
        store_->SetString(Texts::PPKey_GuideInfoDic, IntKeyMap::ToJson(infos).dump());
        UserData::LoadUserData(PlayerState::Current(), *store_);
        EXPECT_EQ(UserData::GuideInfoDic.at(102).GuideState, c.loaded) << static_cast<int>(c.stored);
        // The stored copy of each step is what comes back, not the built-in table.
        EXPECT_EQ(UserData::GuideInfoDic.at(102).StaticData.GuidePrefabPath, "UIPrefab/Guide/GuideStep2");
        EXPECT_EQ(UserData::GuideInfoDic.size(), 2u);
    }
    // A step without a predecessor waits for nothing; one whose predecessor is gone waits.
    std::map<int, GuideInfo> orphans{{101, Guide(101, 0, GuideState::Guiding)},
                                     {103, Guide(103, 102, GuideState::Active)}};
    // Called directly on a map, which it changes in place. 101 has nothing to wait for and drops
    // from Guiding to Active, while 103 names step 102, which is not in the map, and so falls back
    // to Deactive.
    UserData::NormaliseGuideInfos(orphans);
    EXPECT_EQ(orphans.at(101).GuideState, GuideState::Active);
    EXPECT_EQ(orphans.at(103).GuideState, GuideState::Deactive);
}

TEST_F(SavedGameTest, IdsTheTablesNoLongerHaveAreDroppedOnLoad) {
    // A saved game from a build with other tables: every unknown id goes, the rest stays.
    GameDataLoader::LoadAll();
    // Read after the tables are loaded, so this is an id they know and it has to survive next to
    // the made-up 9999.
    const std::string weapon = GameDataManager::DefaultWeaponBySlot.at(1);
    store_->SetString(Texts::UnlockedSceneIds, "Scenes_02\nScenes_99\nScenes_01");
    store_->SetString(Texts::UnlockedSuperFireIds, "SF_77\nSF_02");
    // Two plain strings in braces become a JSON array. nlohmann builds an object only when every
    // element is itself a pair starting with a string.
    store_->SetString(Texts::PPKey_WeaponOwnedList, nlohmann::json({weapon, "9999"}).dump());
    store_->SetString(Texts::PPKey_SlotWeaponIdDic, R"({"1":"9998"})");
    store_->SetString(Texts::CurrentSceneName, "Scenes_99");
    store_->SetString(Texts::CurrentSuperFireId, "SF_77");
    std::map<int, GuideInfo> guides{{101, Guide(101, 0, GuideState::Finished)},
                                    {999, Guide(999, 101, GuideState::Active)}};
    store_->SetString(Texts::PPKey_GuideInfoDic, IntKeyMap::ToJson(guides).dump());
    PlayerDataStore::Load(menu_->player, *store_);
    EXPECT_EQ(menu_->player.UnlockedSceneIds, (std::vector<std::string>{"Scenes_02", "Scenes_01"}));
    EXPECT_EQ(menu_->player.UnlockedSuperFireIds, (std::vector<std::string>{"SF_02"}));
    // For a single choice there is no shorter list to fall back on, so the unknown id is replaced
    // by the table's default and not just dropped.
    EXPECT_EQ(menu_->player.CurrentSceneName, GameDataManager::DefaultSceneId)
        << "an unknown choice takes the default";
    EXPECT_EQ(menu_->player.CurrentSuperFireId, GameDataManager::DefaultSuperFireId);
    EXPECT_EQ(PlayerState::Current().WeaponOwnedList, std::vector<std::string>{weapon});
    EXPECT_EQ(PlayerState::Current().SlotWeaponIdDic.at(1), weapon)
        << "an unknown slot weapon falls back to the slot's default";
    // The record of a tutorial step the table does not have is ignored: nothing can trigger it.
    EXPECT_EQ(UserData::GuideInfoDic.count(999), 0u);
    // The known step keeps its progress although the stored map also held an unknown one: records
    // are judged one by one.
    EXPECT_EQ(UserData::GuideInfoDic.at(101).GuideState, GuideState::Finished);

    // Found by StoredValuesFuzz: a list of unknown weapons only left the player owning none
    // for the run, and the next start gave the starting weapons.
    store_->SetString(Texts::PPKey_WeaponOwnedList, R"(["9999","9998"])");
    // Dropping both unknown ids would leave an empty list, so the fallback to the starting weapons
    // has to come after the filtering and not only when the key is missing.
    PlayerDataStore::Load(menu_->player, *store_);
    // A copy, because the next load rewrites WeaponOwnedList and a reference would compare the
    // list with itself.
    const std::vector<std::string> starting = PlayerState::Current().WeaponOwnedList;
    EXPECT_FALSE(starting.empty());
    store_->DeleteKey(Texts::PPKey_WeaponOwnedList);
    PlayerDataStore::Load(menu_->player, *store_);
    EXPECT_EQ(PlayerState::Current().WeaponOwnedList, starting) << "the same as a fresh install's";
    // The tables are shared by the whole process and the fixture's tear-down does not clear them.
    // Left loaded, they would make later tests drop ids that are not in them.
    GameDataManager::ClearLoadedTables();
}

TEST_F(SavedGameTest, AnUnreadableValueIsKeptAsideAndTheDefaultUsed) {
    struct Case {
        std::string_view key;
        std::function<void(KeyValueStore&)> store;
        std::string backup;
    };
    // The values fail in different ways: JSON cut short, JSON of the wrong member type, a map key
    // that is not a number, and a time with a decimal comma. The total stored as the text "12" is
    // of the wrong stored type and is set aside too, not converted.
    const Case cases[] = {
        {Texts::PPKey_SlotOwnedList, [](KeyValueStore& s) { s.SetString(Texts::PPKey_SlotOwnedList, "[1,"); },
         "[1,"},
        {Texts::PPKey_WeaponLevelDic,
         [](KeyValueStore& s) { s.SetString(Texts::PPKey_WeaponLevelDic, R"({"1001":"three"})"); },
         R"({"1001":"three"})"},
        {Texts::PPKey_SlotWeaponIdDic,
         [](KeyValueStore& s) { s.SetString(Texts::PPKey_SlotWeaponIdDic, R"({"zero":"1022"})"); },
         R"({"zero":"1022"})"},
        {Texts::PPKey_GuideInfoDic,
         [](KeyValueStore& s) {
             // This parses as JSON but makes no usable tutorial record: the state is 9 and the
             // step data is absent.
             s.SetString(Texts::PPKey_GuideInfoDic, R"({"101":{"Id":101,"GuideState":9}})");
         },
         R"({"101":{"Id":101,"GuideState":9}})"},
        {Texts::PPKey_LastEarningCycleTime,
         [](KeyValueStore& s) { s.SetString(Texts::PPKey_LastEarningCycleTime, "63810123456,5"); },
         "63810123456,5"},
        // Found by StoredValuesFuzz: an infinite float was saved back as the text "inf".
        {Texts::PPKey_LastEarningCycleTime,
         [](KeyValueStore& s) {
             // Stored as a float and not as text. A number has no raw text to keep, so the backup
             // holds its printed form, "inf".
             s.SetFloat(Texts::PPKey_LastEarningCycleTime, std::numeric_limits<float>::infinity());
         },
         "inf"},
        {Texts::PPKey_GrandTotalEarning,
         [](KeyValueStore& s) { s.SetString(Texts::PPKey_GrandTotalEarning, "12"); }, "12"},
        {Texts::PrefabBreakTimes, [](KeyValueStore& s) { s.SetString(Texts::PrefabBreakTimes, "{not json"); },
         "{not json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key));
        // Removes earlier backups as well. The earning time appears in two cases, and the backup
        // of the first must not stand in for that of the second.
        store_->DeleteAll();
        c.store(*store_);
        PlayerDataStore::Load(menu_->player, *store_);
        // The backup is made by the load itself, before any save. Saving overwrites the key, so
        // the raw text has to be set aside by then.
        EXPECT_EQ(store_->GetString(StoredValues::BackupKey(c.key)), c.backup);
        EXPECT_TRUE(std::isfinite(PlayerState::Current().LastEarningCycleTime));
        ASSERT_TRUE(PlayerDataStore::Save(menu_->player, *store_));
        // The next save repairs the key; the backup stays for the player's sake.
        EXPECT_TRUE(store_->HasKey(c.key));
        EXPECT_EQ(store_->GetString(StoredValues::BackupKey(c.key)), c.backup);
    }
    // Both lines look at the state after the last case, whose store held only the broken break
    // counts.
    EXPECT_EQ(PlayerState::Current().GrandTotalEarning, 0);
    EXPECT_TRUE(menu_->player.PrefabBreakTimesDic.empty());
}

// Decimal texts are written and read with "." under a locale whose separator is ",", both
// for the C library and for C++ streams.
TEST_F(SavedGameTest, DecimalTextsUseAPointWhateverTheLocale) {
    // The locale is built inside the test's own folder, so nothing is installed on the machine and
    // the tear-down deletes it.
    const std::string locales = File("locales");
    std::filesystem::create_directories(locales);
    const std::string make = "localedef -i de_DE -f UTF-8 " + locales + "/de_DE.UTF-8 >/dev/null 2>&1";
    // localedef may be missing. The C library half is then left out, and the C++ half below still
    // runs with its own comma.
    const bool haveLocale = std::system(make.c_str()) == 0;
    // Tells the C library where to look for the new locale, so it has to be set before setlocale
    // is called.
    if (haveLocale) ::setenv("LOCPATH", locales.c_str(), 1);
    const char* cLocale = haveLocale ? std::setlocale(LC_ALL, "de_DE.UTF-8") : nullptr;
    // Copied into a string at once, because a later setlocale may overwrite what localeconv
    // returned.
    const std::string cPoint = cLocale != nullptr ? std::localeconv()->decimal_point : "";
    // A facet that changes only the decimal separator, so C++ streams print 0.5 as 0,5 without
    // needing an installed locale.
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The new locale takes ownership of the facet and deletes it. A locale combined with a facet
    // of one's own has no name, so making it global leaves the C locale chosen above in place.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new Comma));

    PlayerState::Current().LastEarningCycleTime = 63810123456.25;
    PlayerDataStore::Load(menu_->player, *store_);
    // Set after the load, which replaces the time in memory. The fraction .25 is exact in binary,
    // so the stored text can be compared digit by digit.
    PlayerState::Current().LastEarningCycleTime = 63810123456.25;
    ASSERT_TRUE(PlayerDataStore::Save(menu_->player, *store_));
    const std::string stored = store_->GetString(Texts::PPKey_LastEarningCycleTime);
    // A locale-bound parser would stop at the point and read 1, so 1.5e10 comes back only if the
    // point is understood. It also shows that a text with an exponent is accepted.
    store_->SetString(Texts::PPKey_LastEarningCycleTime, "1.5e+10");
    UserData::LoadUserData(PlayerState::Current(), *store_);
    const double parsed = PlayerState::Current().LastEarningCycleTime;

    // Both locales go back to normal before the results, held in local variables, are compared, so
    // failure messages are printed in the usual form.
    std::locale::global(previous);
    std::setlocale(LC_ALL, "C");
    ::unsetenv("LOCPATH");
    if (haveLocale) {
        // Confirms that the built locale really uses a comma; without that, the C library half
        // would prove nothing.
        EXPECT_EQ(cPoint, ",");
    }
    EXPECT_EQ(stored, "63810123456.25");
    EXPECT_DOUBLE_EQ(parsed, 1.5e10);
    // The shortest text that reads back as the same double, not the longer expansion
    // 0.1000000000000000055.
    EXPECT_EQ(StoredValues::FormatDecimal(0.1), "0.1");
    // The whole text has to be a finite number: "0,5" is refused and not read as 0 up to the
    // comma, and "nan" is refused although strtod would take it.
    EXPECT_FALSE(StoredValues::ParseDecimal("0,5"));
    EXPECT_FALSE(StoredValues::ParseDecimal(""));
    EXPECT_FALSE(StoredValues::ParseDecimal("nan"));
}
