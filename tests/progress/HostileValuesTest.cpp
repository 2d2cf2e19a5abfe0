// Saved games a corrupted phone or a long evening of play could leave behind: each is
// loaded, played (credits, spending, a level up) and saved back, and what is stored
// afterwards is a value the game could have reached, with the broken original kept
// as its raw text.
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "ProgressTestSupport.h"
#include "common/BoundedCount.h"
#include "common/MathUtils.h"
#include "common/PlayerState.h"
#include "platform/core/WallClock.h"
#include "progress/IdleEarnings.h"
#include "progress/PlayerDataStore.h"
#include "progress/StoredValues.h"

using engine::KeyValueStore;

namespace {

// Both ends of int, 2147483647 and -2147483648. The cases feed them in as stored values and as
// credits, so a plain int addition on top of them would overflow, which is undefined in C++.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// Puts `depth` copies of `open` before `inner` and as many of `close` after it: Nested(2, '[',
// ']', "1") gives [[1]]. The result is well-formed JSON, so it is the depth that a reader has to
// refuse and not the syntax.
std::string Nested(int depth, char open, char close, const std::string& inner) {
    return std::string(static_cast<std::size_t>(depth), open) + inner +
           std::string(static_cast<std::size_t>(depth), close);
}

// The object form of the same nesting: DeepObject(2) gives {"a":{"a":1}}. The opening part is five
// characters long and needs a loop, while the closing braces are one repeated character that
// append can fill in.
std::string DeepObject(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "{\"a\":";
    text += "1";
    text.append(static_cast<std::size_t>(depth), '}');
    return text;
}

}  // namespace

class HostileValuesTest : public ProgressTest {
protected:
    // Gives the clock back before the shared tear-down. googletest also runs this after a failed
    // assertion, so a time set by one test does not reach the next test in the process.
    void TearDown() override {
        engine::WallClock::Release();
        ProgressTest::TearDown();
    }

    // Loads, plays a little and saves back, as one session of the game would.
    void LoadPlayAndSave() {
        // From here on the loaded values are pushed against both bounds. Coins get kMax twice,
        // once directly and once as a level's drop.
        PlayerDataStore::Load(menu_->player, *store_);
        menu_->AddCoin(kMax);
        menu_->AddLevelCacheCoin(kMax, true);
        // A credit of kMin takes the diamonds down to 0, and the kMax after it lifts them from
        // there to the top, so one session visits both ends of the count.
        menu_->AddDiamond(kMin);
        menu_->AddLevelCacheDiamond(kMax);
        menu_->player.currentLevel = BoundedCount::Add("currentLevel", menu_->player.currentLevel, 1);
        // operator[] makes the entry with 0 when the save had none, so the count becomes 1. In the
        // case that stores 2147483647 under "1" it has to stay there.
        int& wins = menu_->player.PrefabBreakTimesDic["1"];
        wins = BoundedCount::Add("PrefabBreakTimes 1", wins, 1);
        // A failed ASSERT leaves this helper only. The calling loop goes on to its own checks and
        // the next case.
        ASSERT_TRUE(PlayerDataStore::Save(menu_->player, *store_));
    }
};

TEST_F(HostileValuesTest, AHostileSavedValueIsLoadedPlayedAndSavedBackInRange) {
    // The large texts are built once, outside the table, and the lambdas capture them by
    // reference, so they have to outlive `cases`.
    const std::string deepList = Nested(100'000, '[', ']', "\"1001\"");
    const std::string deepObject = DeepObject(100'000);
    // 1 << 20 is 1,048,576 characters in a single, otherwise valid, list entry.
    const std::string hugeId = "[\"" + std::string(1 << 20, 'x') + "\"]";
    struct Case {
        const char* name;
        std::function<void(KeyValueStore&)> store;
        std::string_view backupOf;  // the key whose raw text must be kept, if any
        std::string backup;
    };
    const Case cases[] = {
        {"a list nested 100,000 deep",
         [&](KeyValueStore& s) { s.SetString(Texts::PPKey_WeaponOwnedList, deepList); },
         Texts::PPKey_WeaponOwnedList, deepList},
        {"an object nested 100,000 deep",
         [&](KeyValueStore& s) { s.SetString(Texts::PrefabBreakTimes, deepObject); }, Texts::PrefabBreakTimes,
         deepObject},
        {"nested just past the limit",
         [&](KeyValueStore& s) { s.SetString(Texts::PPKey_SlotOwnedList, Nested(65, '[', ']', "1")); },
         Texts::PPKey_SlotOwnedList, Nested(65, '[', ']', "1")},
        {"a right shape spelt its own way is kept as written",
         [](KeyValueStore& s) { s.SetString(Texts::PPKey_WeaponLevelDic, "{ \"1001\" : \"three\" }"); },
         Texts::PPKey_WeaponLevelDic, "{ \"1001\" : \"three\" }"},
        {"coins and diamonds at the largest int",
         [](KeyValueStore& s) {
             s.SetInt(Texts::PPKey_CoinCount, kMax);
             s.SetInt(Texts::DiamondCount, kMax);
         },
         {},
         {}},
        {"coins, diamonds and level at the least int",
         [](KeyValueStore& s) {
             // Three values are broken at once, but a case names one backup key, so only the
             // coins' raw text is compared. The lower bounds of all three are checked after the
             // second load.
             s.SetInt(Texts::PPKey_CoinCount, kMin);
             s.SetInt(Texts::DiamondCount, kMin);
             s.SetInt(Texts::CurrentLevel, kMin);
         },
         Texts::PPKey_CoinCount, std::to_string(kMin)},
        {"the level at the largest int",
         [](KeyValueStore& s) { s.SetInt(Texts::CurrentLevel, kMax); },
         {},
         {}},
        {"win counts at both ends",
         [](KeyValueStore& s) {
             // "1" is the entry LoadPlayAndSave adds a win to, here already at the top. "2" is
             // left alone by the play and has to come back as 0 or more.
             s.SetString(Texts::PrefabBreakTimes, R"({"1":2147483647,"2":-2147483648})");
         },
         {},
         {}},
        {"a time that is not a number",
         [](KeyValueStore& s) { s.SetString(Texts::PPKey_LastEarningCycleTime, "NaN"); },
         Texts::PPKey_LastEarningCycleTime, "NaN"},
        {"a time stored as a not-a-number float",
         [](KeyValueStore& s) {
             s.SetFloat(Texts::PPKey_LastEarningCycleTime, std::numeric_limits<float>::quiet_NaN());
         },
         {},
         {}},
        {"an id of a megabyte",
         [&](KeyValueStore& s) { s.SetString(Texts::PPKey_WeaponOwnedList, hugeId); },
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the store, backups included, and the weapon and slot state in memory, so a case
        // cannot pass on what the one before it left.
        store_->DeleteAll();
        ResetUserData();
        c.store(*store_);
        LoadPlayAndSave();
        // Compared after the save, so the raw text has to survive the write that replaces the
        // broken value. Cases with no key here make no claim about a backup.
        if (!c.backupOf.empty()) {
            EXPECT_EQ(store_->GetString(StoredValues::BackupKey(c.backupOf)), c.backup);
        }

        // The second load reads what the save has just written, so the checks below judge the
        // stored values and not those the session held in memory.
        PlayerDataStore::Load(menu_->player, *store_);
        EXPECT_GE(menu_->player.currentLevel, 1);
        EXPECT_GE(menu_->player.Coin, 0);
        EXPECT_GE(menu_->player.Diamond, 0);
        for (const auto& [name, wins] : menu_->player.PrefabBreakTimesDic) {
            EXPECT_GE(wins, 0) << name;
        }
        EXPECT_TRUE(std::isfinite(PlayerState::Current().LastEarningCycleTime));
        EXPECT_FALSE(PlayerState::Current().WeaponOwnedList.empty());
    }
}

TEST_F(HostileValuesTest, CurrenciesAndCountersStopAtTheirBounds) {
    struct Case {
        int value;
        std::int64_t delta;
        int expected;
    };
    // Results stay within 0 and kMax: 3 - 5 gives 0, and kMin + kMax is -1, so 0 as well. The
    // INT64 rows matter most: 7 + INT64_MAX does not fit in 64 bits, so adding first and clamping
    // afterwards would not be enough to get kMax.
    const Case cases[] = {
        {kMax - 1, 5, kMax},  {kMax, 1, kMax},   {kMax, kMax, kMax},   {3, -5, 0},
        {0, kMin, 0},         {kMin, 1, 0},      {kMin, kMax, 0},      {10, -10, 0},
        {7, INT64_MAX, kMax}, {7, INT64_MIN, 0}, {kMax, -1, kMax - 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BoundedCount::Add("count", c.value, c.delta), c.expected) << c.value << " " << c.delta;
    }
    menu_->player.Coin = kMax - 10;
    menu_->AddCoin(100);
    EXPECT_EQ(menu_->player.Coin, kMax);
    menu_->player.Coin = 50;
    menu_->AddCoin(-80);
    EXPECT_EQ(menu_->player.Coin, 0);
    menu_->player.Diamond = kMax;
    menu_->AddDiamond(kMax);
    EXPECT_EQ(menu_->player.Diamond, kMax);
    // kMax - kMax lands exactly on 0, and the further -1 has to be absorbed there.
    menu_->AddDiamond(-kMax);
    menu_->AddDiamond(-1);
    EXPECT_EQ(menu_->player.Diamond, 0);
}

TEST_F(HostileValuesTest, LevelDerivedValuesStopAtTheLargestInt) {
    menu_->player.currentLevel = kMax;
    // Half of the largest int, 1073741823, already leaves the int range when it is tripled, so any
    // real level factor needs wider arithmetic and a bound at the end.
    StaticDatas::EarningCoinPerCycle = kMax / 2;
    StaticDatas::EarningMaxCycle = kMax / 2;
    EXPECT_EQ(IdleEarnings::CoinPerCycle(kMax), kMax);
    EXPECT_EQ(IdleEarnings::MaxCoin(kMax), kMax);
    // Found by ConfigUseFuzz: cycles times coins a cycle passed the 64-bit range.
    double last = 0;
    int bank = kMax;
    // The bank is full before the accrual, so a result other than kMax means that the sum wrapped
    // or that coins were lost.
    IdleEarnings::Accrue(1e12, kMax, last, bank);
    EXPECT_EQ(bank, kMax);
    StaticDatas::BaseEnemyDropCoin = 1000;
    StaticDatas::EnemyDropCoinFactor = 0.5f;
    EXPECT_EQ(GameDataManager::GetBaseEnemyDropCoinCount(), kMax);
    // kMax times kMax is about 4.6e18, which fits in 64 bits but not in an int. A negative product
    // goes to 0, as a negative sum does in Add.
    EXPECT_EQ(BoundedCount::Mul(kMax, kMax), kMax);
    EXPECT_EQ(BoundedCount::Mul(kMax, -2), 0);
    // NaN is neither below nor above any bound, so plain comparisons would let it through to the
    // int conversion, which is undefined for it. It has to be mapped to 0 explicitly.
    EXPECT_EQ(BoundedCount::Clamp(std::nan("")), 0);
    EXPECT_EQ(BoundedCount::Clamp(1e300), kMax);
}

TEST_F(HostileValuesTest, AClockMovedFarOutNeitherOverflowsNorPays) {
    StaticDatas::ResetToDefaults();
    engine::WallClock::Set(1'800'000'000);
    // The last accrual time is taken from the clock just set, so no idle time has passed and the
    // bank must stay at 0 for as long as the jumps are refused.
    double last = MathUtils::GetCurrentTimeSecond();
    int bank = 0;
    // Two values are finite but far outside the calendar and two are near the end of double's
    // range, each in both directions. Set and Advance report the refusal by returning false.
    for (double moved : {-1e12, 1e12, -1e300, 1e300}) {
        EXPECT_FALSE(engine::WallClock::Set(moved)) << moved;
        EXPECT_FALSE(engine::WallClock::Advance(moved)) << moved;
        IdleEarnings::Accrue(MathUtils::GetCurrentTimeSecond(), 30, last, bank);
        EXPECT_EQ(bank, 0) << moved;
    }
    // The far ends of the calendar itself still give a time in 64-bit ticks.
    engine::WallClock::Set(engine::WallClock::kEarliest);
    EXPECT_GE(MathUtils::GetCurrentTimeSecond(), -86400.0);
    IdleEarnings::Accrue(MathUtils::GetCurrentTimeSecond(), 30, last, bank);
    EXPECT_EQ(bank, 0);
    engine::WallClock::Set(engine::WallClock::kLatest);
    EXPECT_LT(MathUtils::GetCurrentTimeSecond(), 3.2e11);
}
