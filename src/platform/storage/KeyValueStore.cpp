/*
 * Keeps typed values by key in one SQLite table. Reads and writes first pass through Ready(),
 * which opens the default file on first use, and then run statements that Impl prepared while
 * opening. Opening falls back in stages: the file itself, a fresh file once an unusable one is
 * moved aside, then a copy in memory. Batches are nested savepoints that share a depth counter,
 * and a generation number tells a batch that its store was closed and opened again in the
 * meantime.
 */
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/FileSync.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <limits>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "platform/storage/DataFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// FULL syncs the log on every commit, so a write survives a power cut as well as
// a crash; a commit costs one fsync (see bench/StorageBench.cpp).
constexpr const char* kSetupSql =
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";
// Asked before the setup SQL runs, because afterwards the table exists in any case and a foreign
// one could not be told apart.
constexpr const char* kHasTableSql = "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'";
// The value column has no declared type, so SQLite keeps each value's own
// storage class (INTEGER, REAL, TEXT): that is the value's type.
constexpr const char* kSetSql =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kGetSql = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM prefs";
constexpr const char* kAllSql = "SELECT key, value FROM prefs ORDER BY key";
// How long SQLite keeps retrying a locked database before the call fails as busy.
constexpr int kBusyTimeoutMs = 5000;

// Unusable means that the content is damaged or foreign, so Open moves the file aside. Failed
// covers other errors, such as a missing permission or a lock, and leaves the file where it is.
enum class OpenResult { Ok, Unusable, Failed };

struct OpenError {
    OpenResult result = OpenResult::Ok;
    std::string reason;
};

// A prepared statement that is reset (and its bindings cleared) after each use.
class Statement {
public:
    Statement() = default;
    // A copy would finalize the same handle a second time.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { Reset(); }

    // Destroys the statement, whereas Done only rewinds it. Finalizing null does nothing, so
    // repeated calls are harmless.
    void Reset() {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }

    // The persistent flag tells SQLite that the statement will be kept and reused. After an error
    // stmt_ is null.
    int Prepare(sqlite3* db, const char* sql) {
        Reset();
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
    }
    // Binds the key as parameter 1; a write then binds its value as parameter 2. The reset comes
    // first because SQLite refuses new bindings on a statement in the middle of a run.
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view only has to live through this call.
    sqlite3_stmt* Use(std::string_view key) {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        sqlite3_bind_text(stmt_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        return stmt_;
    }
    // Works after a failed Prepare too, since sqlite3_reset accepts null; EnableWal and
    // CheckIntegrity call it before they look at the result code.
    sqlite3_stmt* UseWithoutKey() {
        sqlite3_reset(stmt_);
        return stmt_;
    }
    // A SELECT left standing on its row would keep its read transaction open, so every use has to
    // end here.
    void Done() { sqlite3_reset(stmt_); }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// A file path as the path of an SQLite "file:" URI.
std::string UriPath(const std::string& path) {
    std::string uri;
    for (const char c : path) {
        // These three have a meaning in a URI: a raw "?" would start the parameters. "a?b" becomes
        // "a%3Fb".
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri;
}

// Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
// 0xff is 11, SQLITE_CORRUPT.
bool IsUnusableCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Tries the base name, then base-1, base-2 and so on. The "-wal" name is tested as well, because
// MoveAside renames the log to it and a rename would replace an older log kept there.
std::string AsideName(const std::string& path) {
    const std::string base = path + ".corrupt-" + Timestamp();
    std::string name = base;
    std::error_code error;
    for (int n = 1; fs::exists(name, error) || fs::exists(name + "-wal", error); ++n) {
        name = base + "-" + std::to_string(n);
    }
    return name;
}

// Renames the file and its log files; nothing is deleted, so the old data can
// still be recovered by hand.
bool MoveAside(const std::string& path, std::string& aside) {
    aside = AsideName(path);
    std::error_code error;
    // The main file goes first: if this fails, the logs are still beside it and nothing has
    // changed.
    fs::rename(path, aside, error);
    if (error) {
        spdlog::error("KeyValueStore: cannot move {} aside: {}", path, error.message());
        return false;
    }
    // The log can hold commits that have not reached the main file, so it must travel with it
    // under the matching name. A log that cannot be moved does not fail the call.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (fs::exists(path + suffix, error)) fs::rename(path + suffix, aside + suffix, error);
    }
    return true;
}

}  // namespace

// The connection and everything tied to its lifetime. A null db means the store is closed, and
// each operation checks for that before using a statement.
struct KeyValueStore::Impl {
    sqlite3* db = nullptr;
    std::string path;
    Statement set, get, remove, removeAll;
    // Number of open savepoints; at 0 a write commits by itself.
    int batchDepth = 0;
    bool inMemory = false;        // writes of this run are not stored on disk
    bool inMemoryCopied = false;  // the saved file was read into memory

    ~Impl() { CloseDb(); }

    // Finalizes the statements before closing their connection. It is harmless on a closed store
    // and leaves path alone, so later messages can still name the file.
    void CloseDb() {
        for (Statement* statement : {&set, &get, &remove, &removeAll}) statement->Reset();
        sqlite3_close_v2(db);
        db = nullptr;
        batchDepth = 0;
        inMemory = inMemoryCopied = false;
    }

    // After a failed open SQLite still hands out a connection that holds the message, except when
    // it could not allocate one.
    std::string ErrorText() const { return db != nullptr ? sqlite3_errmsg(db) : "out of memory"; }

    // The message belongs to the connection, so it is copied into the error before CloseDb runs.
    OpenError Fail(int rc, std::string step) {
        OpenError error{IsUnusableCode(rc) ? OpenResult::Unusable : OpenResult::Failed,
                        std::move(step) + ": " + ErrorText()};
        CloseDb();
        return error;
    }

    OpenError TryOpen(const std::string& file) {
        // NOMUTEX turns off SQLite's own locking of the connection, so two threads must not use
        // the store at the same time.
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, "open");
        sqlite3_extended_result_codes(db, 1);
        // Set before the first query, so that the checks also wait for another process holding the
        // lock.
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        // Checks only read, so a file that is not ours is moved aside unchanged.
        if (OpenError error = CheckIntegrity(); error.result != OpenResult::Ok) return error;
        if (OpenError error = CheckExistingTable(); error.result != OpenResult::Ok) return error;
        if (OpenError error = EnableWal(); error.result != OpenResult::Ok) return error;
        // Comes after the checks, as it is free to write: it creates the table in a new file and
        // changes nothing in one that has it.
        rc = sqlite3_exec(db, kSetupSql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, "set up");
        return PrepareAll();
    }

    // A file that cannot be opened for writing (read-only folder, full disk) is read as it
    // stands and copied into memory, where this run's writes then go.
    OpenError OpenInMemoryCopy(const std::string& file) {
        sqlite3* source = nullptr;
        std::error_code error;
        if (fs::exists(file, error)) source = OpenReadOnly(file);
        int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_close_v2(source);
            return Fail(rc, "memory copy");
        }
        bool copied = false;
        if (source != nullptr) {
            // A step of -1 copies all pages in one go. The backup must be finished before its
            // source is closed; finishing null, after a failed init, does nothing.
            sqlite3_backup* backup = sqlite3_backup_init(db, "main", source, "main");
            copied = backup != nullptr && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
            sqlite3_backup_finish(backup);
            sqlite3_close_v2(source);
        }
        inMemory = true;
        inMemoryCopied = copied;
        // Must follow the copy, which replaces the whole content of the memory database. With
        // nothing copied it creates an empty table.
        rc = sqlite3_exec(db, kSetupSql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, "set up");
        return PrepareAll();
    }

    // Read-only, first as a normal reader (which sees a write-ahead log), then as an immutable
    // file for folders where even the reader's shared-memory file cannot be made.
    static sqlite3* OpenReadOnly(const std::string& file) {
        for (const std::string& uri :
             {"file:" + UriPath(file) + "?mode=ro", "file:" + UriPath(file) + "?immutable=1"}) {
            sqlite3* ro = nullptr;
            const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
            // Opening alone does not read the file, so a query proves that it is readable and has
            // the table. A failed attempt still leaves a handle to close.
            if (sqlite3_open_v2(uri.c_str(), &ro, flags, nullptr) == SQLITE_OK &&
                sqlite3_exec(ro, "SELECT count(*) FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK) {
                return ro;
            }
            sqlite3_close_v2(ro);
        }
        return nullptr;
    }

    // Passes a file without the table, such as a new one. Otherwise it compiles the store's
    // statements against the table found, which tests its columns without changing a row.
    OpenError CheckExistingTable() {
        Statement query;
        int rc = query.Prepare(db, kHasTableSql);
        if (rc == SQLITE_OK) rc = sqlite3_step(query.UseWithoutKey());
        if (rc == SQLITE_DONE) return {};
        if (rc != SQLITE_ROW) return Fail(rc, "schema");
        // PrepareAll may close the connection, so this statement is released first.
        query.Reset();
        return PrepareAll();
    }

    OpenError EnableWal() {
        Statement pragma;
        int rc = pragma.Prepare(db, "PRAGMA journal_mode=WAL");
        sqlite3_stmt* stmt = pragma.UseWithoutKey();
        if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
        if (rc != SQLITE_ROW) return Fail(rc, "journal mode");
        const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        if (mode == nullptr || std::string_view(mode) != "wal") {
            spdlog::warn("KeyValueStore: {} runs without a write-ahead log", path);
        }
        return {};
    }

    OpenError CheckIntegrity() {
        Statement check;
        int rc = check.Prepare(db, "PRAGMA quick_check(1)");
        sqlite3_stmt* stmt = check.UseWithoutKey();
        if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
        if (rc != SQLITE_ROW) return Fail(rc, "integrity check");
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        if (verdict != nullptr && std::string_view(verdict) == "ok") return {};
        // The verdict text lives in the statement, so it is copied before the statement is
        // released.
        OpenError error{OpenResult::Unusable, "integrity check: " + std::string(verdict ? verdict : "?")};
        check.Reset();
        CloseDb();
        return error;
    }

    // A "prefs" table of another shape fails here: the file is not ours.
    OpenError PrepareAll() {
        // Compiling checks names and constraints: the upsert, for instance, needs a unique key
        // column. TryOpen may get here twice for one file; Prepare drops the earlier statement
        // each time.
        const std::pair<Statement*, const char*> all[] = {
            {&set, kSetSql}, {&get, kGetSql}, {&remove, kDeleteSql}, {&removeAll, kDeleteAllSql}};
        for (const auto& [statement, sql] : all) {
            const int rc = statement->Prepare(db, sql);
            if (rc == SQLITE_OK) continue;
            OpenError error{OpenResult::Unusable, std::string("unexpected schema: ") + ErrorText()};
            CloseDb();
            return error;
        }
        return {};
    }

    // Runs a statement that returns no rows and rewinds it whatever the outcome. Inside a batch
    // the sync waits for the outermost commit, as nothing is committed yet.
    bool Step(sqlite3_stmt* stmt, Statement& statement, std::string_view key, const char* what) {
        const int rc = sqlite3_step(stmt);
        statement.Done();
        if (rc == SQLITE_DONE) {
            if (batchDepth == 0) FileSync::Changed();  // committed on its own
            return true;
        }
        spdlog::warn("KeyValueStore: {} \"{}\" failed in {}: {}", what, key, path, ErrorText());
        return false;
    }

    template <typename Bind>
    bool Write(std::string_view key, Bind bind) {
        if (db == nullptr) {
            spdlog::warn("KeyValueStore: \"{}\" not stored, the store is not open", key);
            return false;
        }
        sqlite3_stmt* stmt = set.Use(key);
        // The callback binds parameter 2 with the SQLite function for its type, and that choice
        // decides the type stored.
        bind(stmt);
        return Step(stmt, set, key, "write of");
    }

    // Runs `read` on the value when the key exists and holds `type`.
    template <typename Reader>
    bool Read(std::string_view key, int type, Reader read) {
        if (db == nullptr) return false;
        sqlite3_stmt* stmt = get.Use(key);
        const int rc = sqlite3_step(stmt);
        // Types must match exactly: an integer stored under the key is not found by GetFloat,
        // which then returns its default.
        const bool found = rc == SQLITE_ROW && sqlite3_column_type(stmt, 0) == type;
        if (found) read(stmt);
        // A missing key ends with SQLITE_DONE and is no error, so only other codes are logged.
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            spdlog::warn("KeyValueStore: read of \"{}\" failed in {}: {}", key, path, ErrorText());
        }
        get.Done();
        return found;
    }

    bool Exec(const char* sql) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
        spdlog::warn("KeyValueStore: \"{}\" failed in {}: {}", sql, path, ErrorText());
        return false;
    }
};

KeyValueStore::KeyValueStore() : impl_(std::make_unique<Impl>()) {}

KeyValueStore::KeyValueStore(const std::string& path) : KeyValueStore() {
    Open(path);
}

// Only notes that the default file is wanted; Ready opens it later, so creating the store touches
// no disk.
KeyValueStore::KeyValueStore(DefaultFileTag) : KeyValueStore() {
    openDefaultOnUse_ = true;
}

KeyValueStore::~KeyValueStore() = default;

KeyValueStore& KeyValueStore::Instance() {
    static KeyValueStore store{DefaultFileTag{}};
    return store;
}

// Returns true for the memory fallback as well; IsInMemoryOnly tells the two apart. False means
// that the store stays closed.
bool KeyValueStore::Open(const std::string& path) {
    Close();
    // Cleared before anything can fail, so Ready makes a single attempt at the default file and an
    // explicit Open replaces it.
    openDefaultOnUse_ = false;
    // Batches begun before this point no longer match and will leave the new connection alone.
    ++generation_;
    ++changes_;
    if (path.empty()) {
        spdlog::error("KeyValueStore: no file given");
        return false;
    }
    impl_->path = path;
    OpenError error = impl_->TryOpen(path);
    std::string aside;
    // A file that cannot be moved aside is not overwritten: the error stays Unusable and the
    // memory copy is tried next.
    if (error.result == OpenResult::Unusable && MoveAside(path, aside)) {
        spdlog::error("KeyValueStore: {} is not a usable store ({}); kept it as {} and started a fresh one",
                      path, error.reason, aside);
        error = impl_->TryOpen(path);
    }
    if (error.result == OpenResult::Ok) return true;
    // Kept because the next attempt replaces error, while the log should tell why the file itself
    // failed.
    const std::string reason = error.reason;
    error = impl_->OpenInMemoryCopy(path);
    if (error.result == OpenResult::Ok) {
        impl_->path = path;
        spdlog::error("KeyValueStore: cannot write {} ({}); {} changes of this run are kept in memory only",
                      path, reason,
                      impl_->inMemoryCopied ? "the saved game was read, and" : "no saved game was read;");
        return true;
    }
    spdlog::error("KeyValueStore: cannot open {} ({})", path, reason);
    return false;
}

// An open batch is lost: closing the connection rolls its transaction back, and the batch later
// sees a null db or a new generation.
void KeyValueStore::Close() {
    if (impl_->batchDepth > 0) spdlog::warn("KeyValueStore: closing {} inside a batch", impl_->path);
    impl_->CloseDb();
    ++changes_;
}

// Does not go through Ready, so it is false for the default store until its first use.
bool KeyValueStore::IsOpen() const {
    return impl_->db != nullptr;
}

bool KeyValueStore::IsInMemoryOnly() const {
    return impl_->db != nullptr && impl_->inMemory;
}

const std::string& KeyValueStore::FilePath() const {
    return impl_->path;
}

// The entry point for reads, writes and batches. The result may still be closed, so callers check
// db or use Write and Read, which do.
KeyValueStore::Impl& KeyValueStore::Ready() {
    if (openDefaultOnUse_) Open(DataFolder::Path() + "prefs.db");
    return *impl_;
}

bool KeyValueStore::SetInt(std::string_view key, int value) {
    ++changes_;
    return Ready().Write(key, [value](sqlite3_stmt* stmt) { sqlite3_bind_int(stmt, 2, value); });
}

// The default stands when the key is missing, holds another type or cannot be read.
int KeyValueStore::GetInt(std::string_view key, int defaultValue) {
    int value = defaultValue;
    Ready().Read(key, SQLITE_INTEGER,
                 [&value](sqlite3_stmt* stmt) { value = static_cast<int>(sqlite3_column_int64(stmt, 0)); });
    return value;
}

bool KeyValueStore::SetFloat(std::string_view key, float value) {
    // SQLite stores a NaN as NULL, which would read back as no value at all.
    if (std::isnan(value)) {
        spdlog::warn("KeyValueStore: NaN for \"{}\" not stored", key);
        return false;
    }
    ++changes_;
    return Ready().Write(key, [value](sqlite3_stmt* stmt) { sqlite3_bind_double(stmt, 2, value); });
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) {
    float value = defaultValue;
    Ready().Read(key, SQLITE_FLOAT, [&value](sqlite3_stmt* stmt) {
        // Another writer may have stored a double beyond float range; it reads as infinite.
        const double stored = sqlite3_column_double(stmt, 0);
        constexpr double kMax = std::numeric_limits<float>::max();
        // Converting an out-of-range double to float is undefined in C++, so both ends are handled
        // first: 1e300 reads as infinity, -1e300 as minus infinity.
        value = stored > kMax    ? std::numeric_limits<float>::infinity()
                : stored < -kMax ? -std::numeric_limits<float>::infinity()
                                 : static_cast<float>(stored);
    });
    return value;
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    ++changes_;
    return Ready().Write(key, [value](sqlite3_stmt* stmt) {
        // The length is passed because a view need not end in a zero byte.
        sqlite3_bind_text(stmt, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) {
    std::string value(defaultValue);
    Ready().Read(key, SQLITE_TEXT, [&value](sqlite3_stmt* stmt) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // Taking the byte count from SQLite keeps zero bytes inside the text, where a plain C
        // string would stop.
        value.assign(text != nullptr ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
    });
    return value;
}

// True for a value of any type, even one for which TypeOf answers None.
bool KeyValueStore::HasKey(std::string_view key) {
    Impl& impl = Ready();
    if (impl.db == nullptr) return false;
    sqlite3_stmt* stmt = impl.get.Use(key);
    const bool found = sqlite3_step(stmt) == SQLITE_ROW;
    impl.get.Done();
    return found;
}

// None stands for a missing key, a closed store and a type the store does not use, such as a blob.
KeyValueStore::ValueType KeyValueStore::TypeOf(std::string_view key) {
    Impl& impl = Ready();
    if (impl.db == nullptr) return ValueType::None;
    sqlite3_stmt* stmt = impl.get.Use(key);
    ValueType type = ValueType::None;
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        switch (sqlite3_column_type(stmt, 0)) {
            case SQLITE_INTEGER:
                type = ValueType::Int;
                break;
            case SQLITE_FLOAT:
                type = ValueType::Float;
                break;
            case SQLITE_TEXT:
                type = ValueType::String;
                break;
            default:
                type = ValueType::None;
                break;
        }
    }
    impl.get.Done();
    return type;
}

// Moves the log into the main file and cuts the log to zero length. SQLite cannot do this inside
// the connection's own transaction, hence the refusal during a batch; a memory store has no file
// to flush to.
bool KeyValueStore::Flush() {
    Impl& impl = Ready();
    if (impl.db == nullptr || impl.batchDepth > 0 || impl.inMemory) return false;
    return impl.Exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

// True also when the key was not there, since the statement completes either way.
bool KeyValueStore::DeleteKey(std::string_view key) {
    Impl& impl = Ready();
    if (impl.db == nullptr) return false;
    ++changes_;
    return impl.Step(impl.remove.Use(key), impl.remove, key, "delete of");
}

bool KeyValueStore::DeleteAll() {
    Impl& impl = Ready();
    if (impl.db == nullptr) return false;
    ++changes_;
    // The "*" stands in for a key in the log message only.
    return impl.Step(impl.removeAll.UseWithoutKey(), impl.removeAll, "*", "delete of");
}

// A JSON object of the stored values, empty when the store is closed. Numbers keep the full 64-bit
// width of SQLite.
nlohmann::json KeyValueStore::Entries() {
    nlohmann::json out = nlohmann::json::object();
    Impl& impl = Ready();
    if (impl.db == nullptr) return out;
    // A statement of its own, finalized on return, so the scan does not disturb the prepared ones.
    Statement all;
    if (all.Prepare(impl.db, kAllSql) != SQLITE_OK) return out;
    sqlite3_stmt* stmt = all.UseWithoutKey();
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const std::string key(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                              static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        switch (sqlite3_column_type(stmt, 1)) {
            case SQLITE_INTEGER:
                out[key] = sqlite3_column_int64(stmt, 1);
                break;
            case SQLITE_FLOAT:
                out[key] = sqlite3_column_double(stmt, 1);
                break;
            case SQLITE_TEXT:
                out[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)),
                                       static_cast<std::size_t>(sqlite3_column_bytes(stmt, 1)));
                break;
            default:
                break;  // the store never writes other types
        }
    }
    return out;
}

// All or nothing: the deletion and the new values share one batch, so a value that is refused (a
// bool, null, array, object or NaN) brings the old entries back.
bool KeyValueStore::ReplaceAll(const nlohmann::json& entries) {
    if (!entries.is_object()) return false;
    Batch batch(*this);
    bool ok = DeleteAll();
    // The setter stands left of "&& ok", so later entries are still tried, and their failures
    // logged, after one has failed.
    for (const auto& [key, value] : entries.items()) {
        if (value.is_number_integer())
            ok = SetInt(key, value.get<int>()) && ok;
        else if (value.is_number_float())
            ok = SetFloat(key, value.get<float>()) && ok;
        else if (value.is_string())
            ok = SetString(key, value.get<std::string>()) && ok;
        else
            ok = false;
    }
    if (!ok) batch.Rollback();
    // After a rollback ok is false and Commit is not called. A commit that fails also gives false.
    return ok && batch.Commit();
}

// Remembers the number of exceptions in flight, so the destructor can tell a normal exit from
// unwinding. If the savepoint cannot be made the batch stays inactive, and writes commit one by
// one.
KeyValueStore::Batch::Batch(KeyValueStore& store)
    : store_(&store), generation_(0), uncaughtAtStart_(std::uncaught_exceptions()), active_(false) {
    Impl& impl = store.Ready();
    // Read after Ready, which may open the default file and so raise the number.
    generation_ = store.generation_;
    // Nested batches use the same name. SQLite takes the newest savepoint of that name, so batches
    // must end in reverse order of their start.
    if (impl.db == nullptr || !impl.Exec("SAVEPOINT batch")) return;
    ++impl.batchDepth;
    active_ = true;
}

// Commits when the scope ends normally and rolls back when a new exception is leaving it. After
// Commit or Rollback it does nothing.
KeyValueStore::Batch::~Batch() {
    End(std::uncaught_exceptions() == uncaughtAtStart_);
}

bool KeyValueStore::Batch::Commit() {
    return End(true);
}

void KeyValueStore::Batch::Rollback() {
    End(false);
}

// Returns true only for a commit that succeeded. For an inner batch that merely merges its writes
// into the outer one, which can still undo them.
bool KeyValueStore::Batch::End(bool keep) {
    if (!active_) return false;
    // Cleared first, so a second call, such as the one from the destructor, has no effect.
    active_ = false;
    Impl& impl = *store_->impl_;
    // Closing or reopening the store already rolled this transaction back.
    if (store_->generation_ != generation_ || impl.db == nullptr) return false;
    --impl.batchDepth;
    if (keep && impl.Exec("RELEASE batch")) {
        if (impl.batchDepth == 0) FileSync::Changed();  // the outermost batch committed
        return true;
    }
    // A commit that failed (disk full, another process holding the lock) is
    // undone, so the store never keeps half of a save.
    ++store_->changes_;
    // ROLLBACK TO undoes the writes but leaves the savepoint open; the RELEASE after it removes
    // the savepoint and, at the outermost level, ends the transaction.
    impl.Exec("ROLLBACK TO batch");
    impl.Exec("RELEASE batch");
    return false;
}

}  // namespace engine
