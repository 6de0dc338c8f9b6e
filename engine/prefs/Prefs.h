#pragma once
// The preferences store: named 32-bit integers kept in a small SQLite database, one row per key.
// Everything the game remembers between scene loads and between runs lives here.
//
// Every write is its own committed transaction (WAL journal, synchronous FULL), so a value
// written just before the app is killed, or the phone loses power, is there on the next start.
// Writes that belong together (a purchase: the unlock and the payment) go in one Batch, and a
// counter that grows goes through Add, so neither a kill nor a second copy of the game on the
// same file can leave half of one or lose an increment.
// Reads come from an in-memory copy of the table, refreshed whenever another process (the
// sqlite3 tool, a second copy of the game, a test) has committed a change.
//
// Main thread only, like the rest of the game.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace rr {

/// Named 32-bit integers that survive scene loads and app restarts.
class Prefs {
public:
    /// Shorthand for the running Engine's store. Tools and tests may make their own instances besides it.
    static Prefs& Get() { return *current_; }

    /// A store that is not open yet: reads give their defaults, writes are refused.
    Prefs() = default;
    /// Closes the database.
    ~Prefs();
    /// One store, one connection: not copyable.
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    /// Opens (creating if needed) the database at `path`. A file SQLite finds damaged or not a
    /// database is moved aside (renamed, never deleted) with a clear error log line, and a fresh
    /// one is started. Any other trouble (a full disk, an I/O error, a read-only file or folder,
    /// a lock held longer than Open waits) leaves the file alone: the store then runs on an
    /// in-memory copy of what it could read and cannotSaveWhy() says why. Returns false only
    /// when the path is empty or not even that copy can be made.
    bool Open(const std::string& path);
    /// Closes the database; the store then behaves as never opened.
    void Close();
    /// True while a database is open.
    bool isOpen() const { return db_ != nullptr; }
    /// The database file, or empty when not open.
    const std::string& path() const { return path_; }
    /// Where the last corrupt or unusable file was moved by Open, or empty when none was.
    const std::string& movedAsidePath() const { return movedAside_; }
    /// Why writes stay in memory and never reach the file ("the disk is full"), or empty while
    /// they are saved.
    const std::string& cannotSaveWhy() const { return cannotSave_; }

    /// The stored value, or `def` when the key is absent (the default belongs to the call).
    int GetInt(std::string_view key, int def = 0);
    /// Stores the value at once, committed before returning.
    void SetInt(std::string_view key, int value);
    /// True when the key has a stored value.
    bool HasKey(std::string_view key);
    /// Removes every key. The game never calls this; scenarios and tests do ("prefs clear").
    void DeleteAll();

    /// Runs `writes` as one transaction under the write lock: every write inside is saved with
    /// the others or not at all, and the cache rolls back with it. A batch inside a batch is
    /// undone alone when it throws; the exception goes on. A write that fails spoils the whole
    /// outer batch. Returns true when it was saved.
    bool Batch(const std::function<void()>& writes);
    /// Adds `delta` to the stored value (absent counts as 0, the sum stays within 32 bits) as a
    /// read and a write under one write lock, so two copies of the game never lose an increment.
    /// Returns the value stored afterwards.
    int Add(std::string_view key, int delta);
    /// Before the app may be killed unseen (it went to the background): copies the write-ahead
    /// log into the database file and empties it, so the file alone holds every saved key (each
    /// write was already synced when made; a backup or copy of the file alone now has them too).
    /// False, with a log line, when keys stay in memory only (cannotSaveWhy) or the copy failed.
    bool MakeDurable();

    /// Where the store lives unless told otherwise: `chosen` if not empty (the app passes
    /// $RICKSHAW_PREFS), else $XDG_DATA_HOME/<appFolder>/prefs.db, else
    /// ~/.local/share/<appFolder>/prefs.db (folders created). On Android the app will pass
    /// SDL's pref path instead.
    static std::string DefaultPath(const std::string& appFolder, const std::string& chosen = {});

private:
    friend class Engine;
    static inline Prefs* current_ = nullptr;
    // Lets the cache be searched with a string_view without building a std::string per read.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    using Cache = std::unordered_map<std::string, int, KeyHash, std::equal_to<>>;

    enum class Attempt { Ok, Damaged, Failed };
    struct Failure {
        std::string log;     // SQLite's own words
        std::string reason;  // the player's
    };
    Attempt TryOpen(const std::string& path, Failure& f);
    bool OpenInMemory(const std::string& path, const Failure& f);
    bool Prepare(std::string& why);
    bool LoadCache(std::string& why);
    void Refresh();
    void Discard();
    bool MoveAside(const std::string& path, const std::string& why);
    bool Exec(const char* sql, const char* what);
    bool Refused(const std::string& lost);
    const Cache::value_type* Find(std::string_view key);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_all_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_all_ = nullptr;
    sqlite3_stmt* data_version_ = nullptr;
    int64_t dataVersion_ = -1;
    Cache cache_;
    std::string path_;
    std::string movedAside_;
    std::string cannotSave_;
    bool warnedClosed_ = false;
    int batchDepth_ = 0;       // batches open on the stack
    bool batchSpoiled_ = false;  // a write in the open batch failed: it ends in a rollback
    uint64_t opened_ = 0;      // counts Open and Close, so a batch notices the store changed under it
};

}  // namespace rr
