#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

// The persistent key-value store of the player's progress: one SQLite table in
// WAL mode. Every setter is one committed transaction, durable when it returns;
// a Batch groups the writes of one save point into a single transaction.
//
// Values are typed. A key holds an int, a float or a string, whichever was set
// last; a getter returns its default when the key is missing or holds another
// type (GetInt on a float key gives the default, never a conversion). HasKey and
// DeleteKey ignore the type.
//
// A file that is not a usable database is logged and renamed to
// "<file>.corrupt-YYYYMMDD-HHMMSS" (never deleted), and a fresh store is created.
// Not thread-safe: use it from the main thread.
class KeyValueStore {
public:
    // Groups writes into one transaction: committed when the outermost Batch
    // leaves its scope normally, rolled back when it leaves by an exception, so a
    // save point is stored whole or not at all. Batches may nest.
    class Batch {
    public:
        explicit Batch(KeyValueStore& store = KeyValueStore::Instance());
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // Ends this batch now; true when its writes are stored (or will be with the
        // enclosing batch).
        bool Commit();
        void Rollback();

    private:
        bool End(bool keep);

        KeyValueStore* store_;
        unsigned generation_;
        int uncaughtAtStart_;
        bool active_;
    };

    // The type a key holds now; None when it is missing.
    enum class ValueType { None, Int, Float, String };

    KeyValueStore();
    explicit KeyValueStore(const std::string& path);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // The process-wide store, opened on DataFolder::Path() + "prefs.db" at its first
    // use unless Open chose another file before.
    static KeyValueStore& Instance();

    // Closes the current file, then opens (or creates) this one. A file that cannot be
    // written (a read-only or missing folder, a full disk) is read as it stands into memory,
    // where this run's writes go, and that is logged once. False when not even that works;
    // the store is then closed and every getter gives defaults.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const;
    // Open, but this run's writes stay in memory (see Open).
    bool IsInMemoryOnly() const;
    const std::string& FilePath() const;

    // Setters return false (and log) when the value could not be stored.
    bool SetInt(std::string_view key, int value);
    int GetInt(std::string_view key, int defaultValue = 0);
    // NaN is refused: the store could not give it back.
    bool SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float defaultValue = 0.f);
    bool SetString(std::string_view key, std::string_view value);
    std::string GetString(std::string_view key, std::string_view defaultValue = "");
    bool HasKey(std::string_view key);
    ValueType TypeOf(std::string_view key);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    // Every key with its value (a JSON integer, float or string, as the key holds it), in key
    // order: the whole saved game as text, for a replay to start from.
    nlohmann::json Entries();
    // Replaces every key by those of `entries` (the form Entries gives) in one transaction;
    // false when a value could not be stored or is not an integer, float or string.
    bool ReplaceAll(const nlohmann::json& entries);
    // Moves the write-ahead log into the main file. Every commit is already durable; this
    // keeps the log short and leaves one self-contained file when the app goes away.
    bool Flush();
    // Moves on with every write, delete, open, close and rolled-back batch: whoever keeps values
    // read from the store in memory reads them again when this has moved.
    std::uint64_t changes() const { return changes_; }

private:
    struct Impl;
    struct DefaultFileTag {};
    explicit KeyValueStore(DefaultFileTag);
    Impl& Ready();

    std::unique_ptr<Impl> impl_;
    unsigned generation_ = 0;  // changes on every Open, so a Batch never ends on another file
    bool openDefaultOnUse_ = false;
    std::uint64_t changes_ = 0;
};

}  // namespace engine
