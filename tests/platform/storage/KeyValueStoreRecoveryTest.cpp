/*
 * Checks that a file which is not a usable store is set aside unchanged and replaced by a fresh
 * one that works. Three makers each put a different kind of bad file at the store's path and
 * return its bytes, and the parameterised test compares the copy set aside with them. Two more
 * tests cover a second corruption at the same path and a file of zero length, which is not treated
 * as corrupt.
 */
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/storage/DataFolder.h"
#include "platform/storage/KeyValueStore.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using engine::DataFolder;
using engine::KeyValueStore;
namespace fs = std::filesystem;

namespace {

// Searching with rfind from position 0 matches only at the start of the name. Write-ahead log
// files are skipped so that each damaged database counts once. The result has no fixed order, as
// directory iteration gives none.
std::vector<std::string> AsideFiles(const TempFolder& temp) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(temp.Dir())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("prefs.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos) {
            found.push_back(entry.path().string());
        }
    }
    return found;
}

void RunSql(const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// A real store with enough keys to span many pages, then its pages overwritten.
std::string DamagedStore(const std::string& file) {
    {
        // The batch is declared after the store and so ends first: it commits, then the store
        // goes, and only then are the bytes read. One batch also makes the 2000 writes a single
        // commit.
        KeyValueStore store(file);
        KeyValueStore::Batch batch(store);
        for (int i = 0; i < 2000; ++i) store.SetString("key" + std::to_string(i), std::string(40, 'v'));
    }
    std::string bytes = *DataFolder::ReadAllText(file);
    // The first 4096 bytes, with the SQLite header, stay whole, so the file still looks like a
    // database at its start. Beyond them every seventh byte is overwritten.
    for (std::size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xA5);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    return bytes;
}

// The file is sound SQLite, but its table was not made by the store, so it is the content that
// does not fit.
std::string ForeignDatabase(const std::string& file) {
    RunSql(file, "CREATE TABLE prefs (name TEXT, score INTEGER); INSERT INTO prefs VALUES ('x', 1);");
    return *DataFolder::ReadAllText(file);
}

std::string NotADatabase(const std::string& file) {
    const std::string text = "{\"CurrentLevel\": 3} this is not a database";
    std::ofstream(file, std::ios::binary) << text;
    return text;
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
// The maker returns the bytes now in the file.
struct BadFileCase {
    const char* name;
    std::string (*make)(const std::string& file);
};

// GoogleTest finds this through the argument's namespace and prints the name instead of the raw
// bytes of the struct.
void PrintTo(const BadFileCase& c, std::ostream* out) {
    *out << c.name;
}

class KeyValueStoreRecoveryTest : public testing::TestWithParam<BadFileCase> {
protected:
    TempFolder temp_;
    std::string file_ = temp_.File("prefs.db");
};

TEST_P(KeyValueStoreRecoveryTest, BadFileIsKeptAsideAndAFreshStoreStarts) {
    // The bytes are taken before the store opens, since opening moves the file away.
    const std::string original = GetParam().make(file_);
    LogCapture log;
    KeyValueStore store(file_);

    ASSERT_TRUE(store.IsOpen());
    const auto aside = AsideFiles(temp_);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(DataFolder::ReadAllText(aside[0]), original);
    EXPECT_TRUE(log.Contains("not a usable store"));
    EXPECT_TRUE(log.Contains(aside[0]));

    // DamagedStore did write key1, so this shows that the fresh store starts without the old keys.
    EXPECT_FALSE(store.HasKey("key1"));
    EXPECT_TRUE(store.SetInt("CurrentLevel", 1));
    store.Close();
    // A second store on the same path reads the value back, so the fresh store is on disk and not
    // just in memory.
    EXPECT_EQ(KeyValueStore(file_).GetInt("CurrentLevel"), 1);
}

INSTANTIATE_TEST_SUITE_P(BadFiles, KeyValueStoreRecoveryTest,
                         testing::Values(BadFileCase{"NotADatabase", NotADatabase},
                                         BadFileCase{"DamagedPages", DamagedStore},
                                         BadFileCase{"ForeignTable", ForeignDatabase}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeyValueStoreRecovery, RepeatedCorruptionNeverOverwritesAnEarlierCopy) {
    TempFolder temp;
    const std::string file = temp.File("prefs.db");
    NotADatabase(file);
    // Opening is enough to set the bad file aside. The fresh store left at the path is then
    // spoiled in its turn.
    KeyValueStore(file).Close();
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "second broken file";
    KeyValueStore(file).Close();

    const auto aside = AsideFiles(temp);
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents{*DataFolder::ReadAllText(aside[0]), *DataFolder::ReadAllText(aside[1])};
    // Sorting makes up for the unknown order of the files: 's' comes before '{', so the second
    // file's text lands at index 0.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents[1], "{\"CurrentLevel\": 3} this is not a database");
    EXPECT_EQ(contents[0], "second broken file");
}

TEST(KeyValueStoreRecovery, EmptyFileIsAnEmptyStoreNotACorruptOne) {
    TempFolder temp;
    const std::string file = temp.File("prefs.db");
    std::ofstream(file, std::ios::binary).flush();
    KeyValueStore store(file);
    EXPECT_TRUE(store.IsOpen());
    EXPECT_TRUE(AsideFiles(temp).empty());
    EXPECT_TRUE(store.SetInt("a", 1));
}

}  // namespace
