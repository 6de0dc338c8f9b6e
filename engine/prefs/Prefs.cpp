#include "engine/prefs/Prefs.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace rr {
namespace {

// WITHOUT ROWID: the key is the only way rows are ever found. The CHECK keeps values a hand
// edit with the sqlite3 tool might store (text, fractions, huge numbers) out of the table, so
// every row reads back as the 32-bit integer the game wrote.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value INTEGER NOT NULL CHECK (typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647)"
    ") WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, value FROM prefs";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kDataVersion = "PRAGMA data_version";

// Long enough for another process to finish a write (one fsync on slow phone storage), short
// enough that a stuck one is reported instead of freezing the game.
constexpr int kBusyTimeoutMs = 3000;

// Files SQLite keeps beside the database; they belong to it and move with it.
constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

std::string inQuotes(std::string_view s) { return "'" + std::string(s) + "'"; }

bool exists(const std::string& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// Runs a statement that may return rows and collects their first column as text.
int run(sqlite3* db, const char* sql, std::vector<std::string>* rows = nullptr) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        if (rows) {
            const unsigned char* t = sqlite3_column_text(st, 0);
            rows->emplace_back(t ? reinterpret_cast<const char*>(t) : "");
        }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// A file in the way is moved, never overwritten: two stores found corrupt in the same second
// must both survive for whoever looks into what went wrong. Returns 0 or an errno.
int renameNoReplace(const std::string& from, const std::string& to) {
#if defined(__GLIBC__) && defined(RENAME_NOREPLACE)
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;  // EINVAL: the file system cannot do it
#endif
    if (exists(to)) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// Only a file SQLite itself calls damaged or not a database is moved aside. A full disk, an I/O
// error, a read-only file or folder and a lock held by another program say nothing about what
// is in the file, and moving a good save aside for them would make it look lost.
bool damaged(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// True when the file, or the folder it is to be made in, refuses writing. SQLite does not always
// keep the system's error for a side file it could not make (the WAL beside the store).
bool refusesWriting(const std::string& path) {
    auto refuses = [](const char* p) {
        return ::access(p, W_OK) != 0 && (errno == EROFS || errno == EACCES || errno == EPERM);
    };
    const fs::path folder = fs::path(path).parent_path();
    return refuses(folder.empty() ? "." : folder.c_str()) || refuses(path.c_str());
}

// Why nothing can be saved, in words for the player (the log gets SQLite's own message).
std::string reasonFor(int rc, int err, const std::string& path) {
    const int primary = rc & 0xff;
    if (primary == SQLITE_FULL || err == ENOSPC || err == EDQUOT) return "the disk is full";
    // Before the system's error: a lock that will not be granted also reads as EACCES.
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return "another program is using the save file";
    if (primary == SQLITE_READONLY || err == EROFS || err == EACCES || err == EPERM || refusesWriting(path))
        return "the save file or its folder is read-only";
    if (damaged(rc)) return "the save file is damaged and cannot be moved aside";
    if (primary == SQLITE_CANTOPEN) return "the save file cannot be opened";
    return std::string("the storage reports an error (") + sqlite3_errstr(rc) + ")";
}

// A path as an SQLite URI file name: the characters a URI gives meaning to are escaped.
std::string uriFile(const std::string& path) {
    std::string out = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}

// Every row of the store at `path` that can be read without writing anything beside it: first
// as a reader that sees the latest commits (its WAL included), then, when even that needs a
// file the folder or the lock will not allow, the main file as it lies. Stops at the first row
// that will not read.
std::vector<std::pair<std::string, int>> readWhatWeCan(const std::string& path) {
    std::vector<std::pair<std::string, int>> rows;
    for (const char* how : {"?mode=ro", "?immutable=1"}) {
        sqlite3* db = nullptr;
        const std::string uri = uriFile(path) + how;
        int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        sqlite3_stmt* st = nullptr;
        if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, kSelectAll, -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            rows.clear();
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                auto* k = static_cast<const char*>(sqlite3_column_blob(st, 0));
                rows.emplace_back(std::string(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(st, 0))),
                                  sqlite3_column_int(st, 1));
            }
        }
        sqlite3_finalize(st);
        sqlite3_close_v2(db);
        if (rc == SQLITE_DONE) break;
    }
    return rows;
}

}  // namespace

Prefs::~Prefs() { Close(); }

bool Prefs::Open(const std::string& path) {
    Close();
    movedAside_.clear();
    if (path.empty()) {
        Log::Error("prefs: no file given for the store");
        return false;
    }
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0 && !ec)
        Log::Info("prefs: " + inQuotes(path) + " is empty (0 bytes); it becomes an empty store");

    Failure f;
    Attempt a = TryOpen(path, f);
    if (a == Attempt::Damaged && exists(path) && MoveAside(path, f.log)) a = TryOpen(path, f);
    if (a != Attempt::Ok) return OpenInMemory(path, f);
    path_ = path;
    warnedClosed_ = false;
    Log::Info("prefs: store at " + inQuotes(path) + ", " + std::to_string(cache_.size()) + " keys");
    return true;
}

bool Prefs::OpenInMemory(const std::string& path, const Failure& f) {
    const auto rows = readWhatWeCan(path);
    std::string why;
    bool ok = sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK;
    if (ok) sqlite3_extended_result_codes(db_, 1);
    ok = ok && run(db_, kCreateTable) == SQLITE_OK && Prepare(why);
    for (size_t i = 0; ok && i < rows.size(); ++i) {
        sqlite3_bind_text(upsert_, 1, rows[i].first.data(), static_cast<int>(rows[i].first.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, rows[i].second);
        ok = sqlite3_step(upsert_) == SQLITE_DONE;
        sqlite3_reset(upsert_);
    }
    ok = ok && LoadCache(why);
    if (!ok) {
        Log::Error("prefs: cannot open a store at " + inQuotes(path) + " (" + f.log + ") nor one in memory");
        Close();
        return false;
    }
    // The game plays on with what it had, and the file stays exactly as it was for the next start.
    path_ = path;
    cannotSave_ = f.reason;
    warnedClosed_ = false;
    Log::Error("prefs: cannot save to " + inQuotes(path) + " (" + f.log + "): " + f.reason +
               "; playing on an in-memory copy of its " + std::to_string(cache_.size()) +
               " keys, and nothing is saved until the game starts again");
    return true;
}

Prefs::Attempt Prefs::TryOpen(const std::string& path, Failure& f) {
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    auto fail = [&](int code, std::string what) {
        f.log = std::move(what);
        f.reason = reasonFor(code, db_ ? sqlite3_system_errno(db_) : 0, path);
        Discard();
        return damaged(code) ? Attempt::Damaged : Attempt::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    // quick_check first: it reads every page, so garbage, truncation and a directory in the
    // file's place all show up here rather than half way through the game.
    std::vector<std::string> rows;
    if ((rc = run(db_, "PRAGMA quick_check", &rows)) != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));
    if (rows.size() != 1 || rows[0] != "ok")
        return fail(SQLITE_CORRUPT, "integrity check failed: " + (rows.empty() ? std::string("no answer") : rows[0]));
    // SQLite opens a file it may not write for reading only, without a word; every save would
    // then fail.
    if (sqlite3_db_readonly(db_, "main") == 1) return fail(SQLITE_READONLY, "the file is read-only");

    rows.clear();
    if ((rc = run(db_, "PRAGMA journal_mode=WAL", &rows)) != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));
    // Some file systems cannot share the WAL index; the rollback journal is still durable.
    // An in-memory store (a scene dump's) has no file to journal: nothing to warn about.
    if ((rows.empty() || rows[0] != "wal") && path != ":memory:")
        Log::Warning("prefs: " + inQuotes(path) + " keeps a " + (rows.empty() ? "?" : rows[0]) +
                     " journal instead of WAL");
    if ((rc = run(db_, "PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));
    if ((rc = run(db_, kCreateTable)) != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));

    std::string why;
    if (!Prepare(why) || !LoadCache(why)) {
        // A table called prefs with some other layout is not a store at all, whatever SQLite
        // calls it; anything else (a full disk while reading) is the storage's fault.
        rc = sqlite3_extended_errcode(db_);
        return fail((rc & 0xff) == SQLITE_ERROR ? SQLITE_NOTADB : rc, why);
    }
    return Attempt::Ok;
}

bool Prefs::Prepare(std::string& why) {
    for (auto [sql, st] : {std::pair{kSelectAll, &get_all_}, std::pair{kUpsert, &upsert_},
                           std::pair{kDeleteAll, &delete_all_}, std::pair{kDataVersion, &data_version_}}) {
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, st, nullptr) != SQLITE_OK) {
            why = sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

bool Prefs::LoadCache(std::string& why) {
    // The version is read before the rows: a write landing in between makes the next read
    // reload once more, which is harmless, where the other order could miss it for good.
    int rc = sqlite3_step(data_version_);
    if (rc == SQLITE_ROW) dataVersion_ = sqlite3_column_int64(data_version_, 0);
    sqlite3_reset(data_version_);
    if (rc != SQLITE_ROW) {
        why = sqlite3_errmsg(db_);
        return false;
    }
    // Filled aside and swapped in whole: a reload that fails half way keeps the values the game
    // already had, rather than letting it read zeros and write them back (a coin balance lost).
    Cache fresh;
    while ((rc = sqlite3_step(get_all_)) == SQLITE_ROW) {
        auto* k = static_cast<const char*>(sqlite3_column_blob(get_all_, 0));
        std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(get_all_, 0)));
        fresh[std::move(key)] = sqlite3_column_int(get_all_, 1);
    }
    sqlite3_reset(get_all_);
    if (rc != SQLITE_DONE) {
        why = sqlite3_errmsg(db_);
        dataVersion_ = -1;  // try again on the next read
        return false;
    }
    cache_.swap(fresh);
    return true;
}

void Prefs::Refresh() {
    int rc = sqlite3_step(data_version_);
    int64_t v = rc == SQLITE_ROW ? sqlite3_column_int64(data_version_, 0) : dataVersion_;
    sqlite3_reset(data_version_);
    if (rc != SQLITE_ROW) {
        Log::Warning(std::string("prefs: cannot tell whether the store changed: ") + sqlite3_errmsg(db_));
        return;
    }
    if (v == dataVersion_) return;
    std::string why;
    if (!LoadCache(why)) Log::Warning("prefs: cannot reload the store: " + why);
}

const Prefs::Cache::value_type* Prefs::Find(std::string_view key) {
    if (!db_) return nullptr;
    Refresh();
    auto it = cache_.find(key);
    return it == cache_.end() ? nullptr : &*it;
}

int Prefs::GetInt(std::string_view key, int def) {
    const auto* kv = Find(key);
    return kv ? kv->second : def;
}

bool Prefs::HasKey(std::string_view key) { return Find(key) != nullptr; }

bool Prefs::Refused(const std::string& lost) {
    if (!db_) {
        if (!warnedClosed_) Log::Error("prefs: the store is not open; " + lost);
        warnedClosed_ = true;
        return true;
    }
    return batchSpoiled_;  // said once when the write failed; the rest of the batch goes with it
}

void Prefs::SetInt(std::string_view key, int value) {
    if (Refused(inQuotes(key) + " and later writes are lost")) return;
    // Outside a batch the statement is its own transaction, synced to storage before step returns.
    // An empty view may carry no pointer at all, which SQLite would store as NULL.
    sqlite3_bind_text(upsert_, 1, key.data() ? key.data() : "", static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, value);
    int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (rc != SQLITE_DONE) {
        // The cache follows the database, so a failed write is not pretended to have happened.
        Log::Error("prefs: could not save " + inQuotes(key) + " = " + std::to_string(value) + ": " +
                   sqlite3_errmsg(db_) + (batchDepth_ > 0 ? "; nothing of its batch is saved" : ""));
        batchSpoiled_ = batchDepth_ > 0;
        return;
    }
    auto it = cache_.find(key);
    if (it != cache_.end())
        it->second = value;
    else
        cache_.emplace(std::string(key), value);
}

void Prefs::DeleteAll() {
    if (Refused("nothing to clear")) return;
    int rc = sqlite3_step(delete_all_);
    sqlite3_reset(delete_all_);
    if (rc != SQLITE_DONE) {
        Log::Error(std::string("prefs: could not clear the store: ") + sqlite3_errmsg(db_));
        batchSpoiled_ = batchDepth_ > 0;
        return;
    }
    cache_.clear();
}

bool Prefs::Exec(const char* sql, const char* what) {
    if (int rc = run(db_, sql); rc != SQLITE_OK) {
        Log::Error(std::string("prefs: cannot ") + what + ": " + sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

bool Prefs::Batch(const std::function<void()>& writes) {
    if (!db_) {
        writes();  // reads give their defaults and every write is refused, as outside a batch
        return false;
    }
    const bool outer = batchDepth_ == 0;
    // IMMEDIATE takes the write lock up front: what the batch reads cannot change under it
    // before it writes, and no other copy of the game can slip a write in between.
    if (!Exec(outer ? "BEGIN IMMEDIATE" : "SAVEPOINT batch", "start a batch")) return false;
    if (outer) {
        batchSpoiled_ = false;
        Refresh();  // another copy may have written since the last read
    }
    const Cache before = cache_;
    const int64_t versionBefore = dataVersion_;
    const uint64_t opened = opened_;
    auto undo = [&] {
        if (opened_ != opened) return;  // closed or reopened inside: that ended the transaction
        // SQLite ends the whole transaction by itself on some failures (a full disk, an I/O
        // error); then there is nothing left to roll back.
        if (!sqlite3_get_autocommit(db_)) {
            if (outer)
                Exec("ROLLBACK", "roll back a batch");
            else
                Exec("ROLLBACK TO batch; RELEASE batch", "roll back a batch");
        }
        cache_ = before;
        dataVersion_ = versionBefore;
    };
    ++batchDepth_;
    try {
        writes();
    } catch (...) {
        if (opened_ == opened) --batchDepth_;
        undo();
        throw;
    }
    if (opened_ != opened) return false;
    --batchDepth_;
    if (!outer) {
        // A spoiled inner batch is rolled back with the outer one, which has already failed.
        return !batchSpoiled_ && Exec("RELEASE batch", "end a batch");
    }
    if (batchSpoiled_ || sqlite3_get_autocommit(db_) || !Exec("COMMIT", "save a batch")) {
        undo();
        batchSpoiled_ = false;
        return false;
    }
    return true;
}

int Prefs::Add(std::string_view key, int delta) {
    Batch([&] {
        const int64_t sum = int64_t{GetInt(key)} + delta;
        SetInt(key, static_cast<int>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX)));
    });
    return GetInt(key);
}

bool Prefs::MakeDurable() {
    if (!db_) return false;
    if (!cannotSave_.empty()) {
        Log::Warning("prefs: the saved keys stay in memory only (" + cannotSave_ + "); a kill now loses them");
        return false;
    }
    // Writes happen between frames and the background arrives between frames: no batch is open
    // here. Another program reading the file holds this up at most as long as a write would wait;
    // what it still keeps from being copied stays in the log, synced, and is no less durable.
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    if (rc != SQLITE_BUSY) Log::Warning(std::string("prefs: cannot fold the journal into the file: ") + sqlite3_errmsg(db_));
    return false;
}

void Prefs::Close() {
    for (sqlite3_stmt** st : {&get_all_, &upsert_, &delete_all_, &data_version_}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);  // the last connection folds the WAL back into the file
    db_ = nullptr;
    ++opened_;
    batchDepth_ = 0;
    batchSpoiled_ = false;
    cache_.clear();
    dataVersion_ = -1;
    path_.clear();
    cannotSave_.clear();
}

void Prefs::Discard() {
    // A bad file is closed as it is: no checkpoint, so its WAL (if any) moves aside with it
    // untouched instead of being written into a file we already know is broken.
    if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Close();
}

bool Prefs::MoveAside(const std::string& path, const std::string& why) {
    const std::string base = path + ".corrupt-" + utcStamp();
    std::string aside;
    for (int n = 0;; ++n) {
        std::string candidate = n == 0 ? base : base + "-" + std::to_string(n);
        bool taken = exists(candidate);
        for (const char* s : kSidecars) taken = taken || exists(candidate + s);
        if (taken) continue;
        int err = renameNoReplace(path, candidate);
        if (err == EEXIST) continue;
        if (err != 0) {
            Log::Error("prefs: " + inQuotes(path) + " is not a usable database (" + why + ") and cannot be moved aside: " +
                       std::strerror(err));
            return false;
        }
        aside = candidate;
        break;
    }
    // A stale WAL left beside the fresh file would be replayed into it, so a sidecar that will
    // not move stops the fresh start.
    for (const char* s : kSidecars) {
        if (!exists(path + s)) continue;
        if (int err = renameNoReplace(path + s, aside + s); err != 0) {
            Log::Error("prefs: moved " + inQuotes(path) + " aside to " + inQuotes(aside) + " but not its " + s +
                       " file: " + std::strerror(err));
            return false;
        }
    }
    Log::Error("prefs: " + inQuotes(path) + " is not a usable database (" + why + "); moved it aside to " +
               inQuotes(aside) + " and started a fresh store");
    movedAside_ = aside;
    return true;
}

std::string Prefs::DefaultPath(const std::string& appFolder, const std::string& chosen) {
    auto env = [](const char* name) -> std::string {
        const char* v = std::getenv(name);
        return v ? v : "";
    };
    fs::path p;
    if (!chosen.empty()) {
        p = chosen;
    } else if (std::string xdg = env("XDG_DATA_HOME"); !xdg.empty() && fs::path(xdg).is_absolute()) {
        p = fs::path(xdg) / appFolder / "prefs.db";  // a relative XDG_DATA_HOME is invalid and ignored
    } else {
        std::string home = env("HOME");
        if (home.empty())
            if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
        if (home.empty()) {
            Log::Warning("prefs: no home folder; keeping the store in the current folder");
            return "prefs.db";
        }
        p = fs::path(home) / ".local" / "share" / appFolder / "prefs.db";
    }
    if (fs::path parent = p.parent_path(); !parent.empty()) {
        std::error_code ec;
        fs::create_directories(parent, ec);
        if (ec) Log::Warning("prefs: cannot create " + inQuotes(parent.string()) + ": " + ec.message());
    }
    return p.string();
}

}  // namespace rr
