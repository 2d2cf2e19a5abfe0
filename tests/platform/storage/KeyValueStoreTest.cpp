/*
 * Checks the key-value store within one process: typed values, defaults, deletion, closing and
 * reopening, and batches that are saved or dropped as a whole. Each test starts with a store open
 * on a file in a temporary folder. To learn what has reached the file, a test reads through a
 * second store or closes and reopens the first. Reads that find nothing of the wanted type give
 * the caller's default, and refused writes return false.
 */
#include "platform/storage/KeyValueStore.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/storage/DataFolder.h"
#include "support/TempFolder.h"

using engine::KeyValueStore;

namespace {

class KeyValueStoreTest : public testing::Test {
protected:
    TempFolder temp_;
    // Declared after temp_, so the folder is there before the store opens and the store is
    // destroyed before the folder object.
    KeyValueStore store_{temp_.File("prefs.db")};
};

TEST_F(KeyValueStoreTest, EachTypeReadsBackOnlyAsItself) {
    ASSERT_TRUE(store_.IsOpen());
    ASSERT_TRUE(store_.SetInt("int", -42));
    ASSERT_TRUE(store_.SetFloat("float", 2.5f));
    ASSERT_TRUE(store_.SetString("string", "12"));

    EXPECT_EQ(store_.GetInt("int", 7), -42);
    // The defaults differ from what a conversion would give: -42 would turn into -42.f or the text
    // "-42", so 7 and "d" prove that none took place.
    EXPECT_EQ(store_.GetFloat("int", 7.f), 7.f);
    EXPECT_EQ(store_.GetString("int", "d"), "d");

    EXPECT_EQ(store_.GetFloat("float", 7.f), 2.5f);
    EXPECT_EQ(store_.GetInt("float", 7), 7);
    EXPECT_EQ(store_.GetString("float", "d"), "d");

    // A numeric-looking text stays text.
    EXPECT_EQ(store_.GetString("string", "d"), "12");
    EXPECT_EQ(store_.GetInt("string", 7), 7);
    EXPECT_EQ(store_.GetFloat("string", 7.f), 7.f);
}

TEST_F(KeyValueStoreTest, MissingKeysGiveDefaults) {
    EXPECT_FALSE(store_.HasKey("absent"));
    EXPECT_EQ(store_.GetInt("absent"), 0);
    EXPECT_EQ(store_.GetFloat("absent"), 0.f);
    EXPECT_EQ(store_.GetString("absent"), "");
    EXPECT_EQ(store_.GetInt("absent", 1), 1);
    EXPECT_EQ(store_.GetString("absent", "Scenes_01"), "Scenes_01");
}

TEST_F(KeyValueStoreTest, SettingAnotherTypeReplacesValueAndType) {
    ASSERT_TRUE(store_.SetInt("key", 5));
    ASSERT_TRUE(store_.SetString("key", "five"));
    // A key holds one value whatever its type, so the text has pushed out the 5 and an int read
    // falls back to the default.
    EXPECT_EQ(store_.GetInt("key", -1), -1);
    EXPECT_EQ(store_.GetString("key"), "five");
}

TEST_F(KeyValueStoreTest, ValuesSurviveExactly) {
    // The bytes up to the end of the euro sign number 6 + 5 + 1 + 10 + 3 = 25. The length of 26
    // also takes in the literal's closing nul, so the text has one zero byte inside and one at its
    // end.
    const std::string text("line1\nline2\0after nul \xE2\x82\xAC", 26);
    ASSERT_TRUE(store_.SetString("text", text));
    ASSERT_TRUE(store_.SetString("", "empty key"));
    ASSERT_TRUE(store_.SetInt("min", std::numeric_limits<int>::min()));
    // This lies below the smallest normal float, about 1.18e-38, and would come back as 0 if such
    // values were flushed.
    ASSERT_TRUE(store_.SetFloat("tiny", 1e-38f));
    ASSERT_TRUE(store_.SetFloat("inf", std::numeric_limits<float>::infinity()));
    // A third has no exact decimal form, so rounding through a short text would show.
    ASSERT_TRUE(store_.SetFloat("third", 1.f / 3.f));
    // Reopening makes the reads below come from the file.
    store_.Close();
    ASSERT_TRUE(store_.Open(temp_.File("prefs.db")));

    EXPECT_EQ(store_.GetString("text"), text);
    EXPECT_EQ(store_.GetString(""), "empty key");
    EXPECT_EQ(store_.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store_.GetFloat("tiny"), 1e-38f);
    EXPECT_EQ(store_.GetFloat("inf"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(store_.GetFloat("third"), 1.f / 3.f);
}

TEST_F(KeyValueStoreTest, NanIsRefusedAndKeepsThePreviousValue) {
    ASSERT_TRUE(store_.SetFloat("rate", 1.5f));
    // SQLite stores a NaN as NULL, which could not be read back as a float. The refusal must leave
    // the old value untouched.
    EXPECT_FALSE(store_.SetFloat("rate", std::nanf("")));
    EXPECT_EQ(store_.GetFloat("rate"), 1.5f);
}

TEST_F(KeyValueStoreTest, DeleteKeyAndDeleteAll) {
    store_.SetInt("a", 1);
    store_.SetFloat("b", 2.f);
    store_.SetString("c", "3");
    EXPECT_TRUE(store_.DeleteKey("a"));
    // True means that the key is absent afterwards, not that it was there before.
    EXPECT_TRUE(store_.DeleteKey("never there"));
    EXPECT_FALSE(store_.HasKey("a"));
    EXPECT_TRUE(store_.HasKey("b"));
    EXPECT_EQ(store_.GetInt("a", 9), 9);

    EXPECT_TRUE(store_.DeleteAll());
    EXPECT_FALSE(store_.HasKey("b"));
    EXPECT_FALSE(store_.HasKey("c"));
    // The store stays usable after being emptied.
    EXPECT_TRUE(store_.SetInt("a", 4));
    EXPECT_EQ(store_.GetInt("a"), 4);
}

TEST_F(KeyValueStoreTest, ClosedStoreGivesDefaultsAndRefusesWrites) {
    store_.Close();
    EXPECT_FALSE(store_.SetInt("a", 1));
    EXPECT_EQ(store_.GetInt("a", 3), 3);
    EXPECT_FALSE(store_.HasKey("a"));
    EXPECT_FALSE(store_.DeleteAll());
    // A batch may be made on a closed store, but it has nothing to commit and says so.
    KeyValueStore::Batch batch(store_);
    EXPECT_FALSE(batch.Commit());
}

// The game still runs on a store it cannot create: progress stays in memory, nothing appears
// on disk.
TEST_F(KeyValueStoreTest, UnopenableFileGivesAStoreInMemoryAndNothingMoved) {
    KeyValueStore other;
    // Open reports success although the folder is missing, so a caller who needs to know whether
    // progress is saved has to ask IsInMemoryOnly.
    EXPECT_TRUE(other.Open(temp_.File("no/such/folder/prefs.db")));
    EXPECT_TRUE(other.IsInMemoryOnly());
    EXPECT_TRUE(other.SetInt("CurrentLevel", 4));
    EXPECT_EQ(other.GetInt("CurrentLevel"), 4);
    EXPECT_FALSE(std::filesystem::exists(temp_.File("no")));
    EXPECT_FALSE(other.Open(""));
    // The store was open in memory until now, so a failed Open does not leave the earlier one in
    // use.
    EXPECT_FALSE(other.IsOpen());
}

TEST_F(KeyValueStoreTest, BatchCommitsOnScopeExit) {
    {
        KeyValueStore::Batch batch(store_);
        store_.SetInt("Level", 3);
        store_.SetString("Scene", "Scenes_02");
        // The batch's own writes are visible before it commits.
        EXPECT_EQ(store_.GetInt("Level"), 3);
    }
    // Commit was not called: leaving the scope normally was enough for a second store to find the
    // values in the file.
    KeyValueStore reader(temp_.File("prefs.db"));
    EXPECT_EQ(reader.GetInt("Level"), 3);
    EXPECT_EQ(reader.GetString("Scene"), "Scenes_02");
}

TEST_F(KeyValueStoreTest, BatchLeftByExceptionOrRollbackKeepsTheOldSave) {
    store_.SetInt("Coin", 10);
    try {
        KeyValueStore::Batch batch(store_);
        store_.SetInt("Coin", 20);
        store_.SetInt("Diamond", 5);
        // Leaving the scope by an exception undoes the batch, whereas leaving it normally would
        // commit it.
        throw std::runtime_error("save interrupted");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(store_.GetInt("Coin"), 10);
    EXPECT_FALSE(store_.HasKey("Diamond"));

    KeyValueStore::Batch batch(store_);
    store_.DeleteAll();
    batch.Rollback();
    // The rollback also brings back what DeleteAll removed within the batch.
    EXPECT_EQ(store_.GetInt("Coin"), 10);
}

TEST_F(KeyValueStoreTest, NestedBatchesCommitWithTheOutermost) {
    {
        KeyValueStore::Batch outer(store_);
        store_.SetInt("outer", 1);
        {
            KeyValueStore::Batch inner(store_);
            store_.SetInt("inner", 2);
            // True here means only that the outer batch has taken over the write; it reaches the
            // file when that one commits.
            EXPECT_TRUE(inner.Commit());
        }
        {
            KeyValueStore::Batch dropped(store_);
            store_.SetInt("dropped", 3);
            // Rolling back an inner batch drops its own writes and leaves those of the outer batch
            // and of the inner one before it pending.
            dropped.Rollback();
        }
        // A separate store sees only committed data, so it shows that the committed inner batch
        // did not save the outer one early.
        KeyValueStore reader(temp_.File("prefs.db"));
        EXPECT_FALSE(reader.HasKey("outer"));
    }
    KeyValueStore reader(temp_.File("prefs.db"));
    EXPECT_EQ(reader.GetInt("outer"), 1);
    EXPECT_EQ(reader.GetInt("inner"), 2);
    EXPECT_FALSE(reader.HasKey("dropped"));
}

TEST_F(KeyValueStoreTest, BatchOutlivingItsFileDoesNotTouchTheNextOne) {
    // Held by pointer so that the test can end the batch after its file has been replaced.
    auto batch = std::make_unique<KeyValueStore::Batch>(store_);
    store_.SetInt("lost", 1);
    // Opening another file abandons the open batch, so "lost" never reaches the first one.
    ASSERT_TRUE(store_.Open(temp_.File("second.db")));
    store_.SetInt("kept", 2);
    EXPECT_FALSE(batch->Commit());
    // The destructor must be as harmless as the failed Commit: "kept" was written outside this
    // batch and has to stay in the second file.
    batch.reset();
    EXPECT_EQ(store_.GetInt("kept"), 2);
    ASSERT_TRUE(store_.Open(temp_.File("prefs.db")));
    EXPECT_FALSE(store_.HasKey("lost"));
}

TEST_F(KeyValueStoreTest, InstanceOpensPrefsInTheDataFolderOnFirstUse) {
    // Set before Instance is called, because the first use decides which file is opened.
    engine::DataFolder::SetOverride(temp_.Dir() + "data");
    KeyValueStore& instance = KeyValueStore::Instance();
    EXPECT_TRUE(instance.SetString("lastUpdateConfigDate", "12/23/2026"));
    EXPECT_EQ(instance.FilePath(), temp_.Dir() + "data/prefs.db");
    EXPECT_TRUE(std::filesystem::exists(temp_.Dir() + "data/prefs.db"));
    EXPECT_EQ(&instance, &KeyValueStore::Instance());
    // The instance outlives this test, so it must let go of the file in the temporary folder.
    instance.Close();
    engine::DataFolder::SetOverride("");
}

}  // namespace
