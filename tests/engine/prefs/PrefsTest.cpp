// The preferences store against real SQLite files in a fresh temporary folder per test, with the
// sqlite3 tool and forked processes standing in for "another copy of the game" and "the app was
// killed".
#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

extern char** environ;

namespace rr::test {
namespace {

namespace fs = std::filesystem;

struct ToolResult {
    int status = -1;  ///< exit status, -1 when it did not exit normally
    std::string out;  ///< standard output
};

// Runs the sqlite3 tool on `db` with each argument as one command. No shell: the arguments are
// passed as they are.
ToolResult Sqlite(const std::string& db, std::vector<std::string> commands) {
    std::vector<std::string> args{"sqlite3", "-batch", db};
    args.insert(args.end(), commands.begin(), commands.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    pid_t pid = -1;
    int err = posix_spawnp(&pid, "sqlite3", &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(fds[1]);
    ToolResult r;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) r.out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    if (err != 0) return r;
    int ws = 0;
    waitpid(pid, &ws, 0);
    r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : -1;
    while (!r.out.empty() && r.out.back() == '\n') r.out.pop_back();
    return r;
}

void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "rr-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        db = (dir / "prefs.db").string();
    }
    void TearDown() override {
        prefs.Close();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    int ErrorsDuring(const std::function<void()>& f) {
        int before = Log::ErrorCount();
        f();
        return Log::ErrorCount() - before;
    }

    fs::path dir;
    std::string db;
    Prefs prefs;
};

TEST_F(PrefsTest, AnAbsentKeyReadsAsTheDefaultOfEachCall) {
    ASSERT_TRUE(prefs.Open(db));
    // The menu reads "graphics" with 1 and the drive with 0; neither default may stick.
    EXPECT_EQ(prefs.GetInt("graphics", 1), 1);
    EXPECT_EQ(prefs.GetInt("graphics"), 0);
    EXPECT_EQ(prefs.GetInt("graphics", 1), 1);
    EXPECT_FALSE(prefs.HasKey("graphics"));
    prefs.SetInt("graphics", 2);
    EXPECT_EQ(prefs.GetInt("graphics", 1), 2);
    EXPECT_EQ(prefs.GetInt("graphics"), 2);
    // A stored 0 is a value, not an absence.
    prefs.SetInt("setting", 0);
    EXPECT_TRUE(prefs.HasKey("setting"));
    EXPECT_EQ(prefs.GetInt("setting", 7), 0);
}

TEST_F(PrefsTest, ValuesSurviveARestartLetterForLetter) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"BusTotalCoins", 250},
        {"lockFrom", INT_MAX},
        {"LockFrom", INT_MIN},  // keys are case-sensitive: a different key
        {"Star12", -1},
        {"Star1", 3},  // a family prefix of Star12, not the same key
        {"it's", 11},
        {"'); DELETE FROM prefs; --", 5},
        {"r\xC3\xADksh\xC4\x81", 9},
        {"", 4},
    };
    ASSERT_TRUE(prefs.Open(db));
    for (auto& [k, v] : cases) prefs.SetInt(k, v);
    prefs.SetInt("BusTotalCoins", 240);  // overwritten in place, one row per key
    prefs.Close();

    Prefs again;
    ASSERT_TRUE(again.Open(db));
    for (auto& [k, v] : cases) EXPECT_EQ(again.GetInt(k, 12345), k == "BusTotalCoins" ? 240 : v) << "key " << k;
    EXPECT_EQ(Sqlite(db, {"select count(*) from prefs"}).out, std::to_string(cases.size()));
}

TEST_F(PrefsTest, TheSqliteToolReadsWhatTheGameWrote) {
    ASSERT_TRUE(prefs.Open(db));
    prefs.SetInt("SelectedTask", 12);
    prefs.SetInt("SelectedTask", 13);
    // Read while the game still has the store open, so the value must be committed, not just cached.
    EXPECT_EQ(Sqlite(db, {"select value from prefs where key='SelectedTask'"}).out, "13");
    EXPECT_EQ(Sqlite(db, {"pragma journal_mode"}).out, "wal");
}

TEST_F(PrefsTest, ReadsFollowWritesOfAnotherProcess) {
    ASSERT_TRUE(prefs.Open(db));
    prefs.SetInt("Score", 1);
    EXPECT_EQ(prefs.GetInt("Coins", -1), -1);  // absent, and now the cache is warm

    ASSERT_EQ(Sqlite(db, {"insert into prefs values('Coins', 7)"}).status, 0);
    EXPECT_EQ(prefs.GetInt("Coins", -1), 7);
    ASSERT_EQ(Sqlite(db, {"update prefs set value = 8 where key = 'Coins'"}).status, 0);
    EXPECT_EQ(prefs.GetInt("Coins"), 8);

    // An outside write followed by one of our own: ours must not hide theirs.
    ASSERT_EQ(Sqlite(db, {"update prefs set value = 9 where key = 'Coins'"}).status, 0);
    prefs.SetInt("Score", 2);
    EXPECT_EQ(prefs.GetInt("Coins"), 9);
    EXPECT_EQ(prefs.GetInt("Score"), 2);

    ASSERT_EQ(Sqlite(db, {"delete from prefs"}).status, 0);
    EXPECT_FALSE(prefs.HasKey("Coins"));
    EXPECT_EQ(prefs.GetInt("Score", 5), 5);
}

TEST_F(PrefsTest, AWriteWaitsForAnotherProcessHoldingTheStore) {
    ASSERT_TRUE(prefs.Open(db));
    prefs.SetInt("RateUs", 0);
    const std::string held = (dir / "held").string();
    // The tool takes the write lock, says so, keeps it for half a second, then commits its own row.
    std::thread tool([&] {
        Sqlite(db, {"begin immediate;", "insert into prefs values('Coins', 100);", ".shell touch '" + held + "'",
                    ".shell sleep 0.5", "commit;"});
    });
    for (int i = 0; i < 500 && !fs::exists(held); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(fs::exists(held));
    EXPECT_EQ(prefs.GetInt("RateUs", 5), 0);  // reading is never blocked by a writer
    EXPECT_EQ(ErrorsDuring([&] { prefs.SetInt("RateUs", 1); }), 0);
    tool.join();
    EXPECT_EQ(prefs.GetInt("RateUs"), 1);
    EXPECT_EQ(prefs.GetInt("Coins"), 100);
    EXPECT_EQ(Sqlite(db, {"select value from prefs where key='RateUs'"}).out, "1");
}

TEST_F(PrefsTest, AStoreLockedByAnotherProcessIsKeptAndPlayedInMemory) {
    ASSERT_TRUE(prefs.Open(db));
    prefs.SetInt("lockFrom", 4);
    prefs.Close();
    const std::string held = (dir / "held").string(), release = (dir / "release").string();
    // Exclusive locking mode keeps even readers out, here until we say so: longer than Open waits.
    std::thread tool([&] {
        Sqlite(db, {"pragma locking_mode=exclusive;", "begin exclusive;", "insert into prefs values('Coins', 1);",
                    "commit;", ".shell touch '" + held + "'",
                    ".shell while [ ! -e '" + release + "' ]; do sleep 0.05; done"});
    });
    for (int i = 0; i < 500 && !fs::exists(held); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(fs::exists(held));
    ASSERT_TRUE(prefs.Open(db));
    EXPECT_TRUE(prefs.movedAsidePath().empty());
    EXPECT_EQ(prefs.cannotSaveWhy(), "another program is using the save file");
    EXPECT_EQ(prefs.GetInt("lockFrom"), 4);  // what the file held before the other program took it
    prefs.SetInt("lockFrom", 9);             // the game plays on; the file does not hear of it
    EXPECT_EQ(prefs.GetInt("lockFrom"), 9);
    prefs.Close();
    WriteFile(release, "");
    tool.join();
    for (auto& e : fs::directory_iterator(dir)) EXPECT_EQ(e.path().string().find(".corrupt-"), std::string::npos);
    ASSERT_TRUE(prefs.Open(db));
    EXPECT_TRUE(prefs.cannotSaveWhy().empty());
    EXPECT_EQ(prefs.GetInt("lockFrom"), 4);
    EXPECT_EQ(prefs.GetInt("Coins"), 1);
}

TEST_F(PrefsTest, AWriteSurvivesTheProcessBeingKilledRightAfter) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        Prefs child;
        if (!child.Open(db)) _exit(2);
        child.SetInt("BusTotalCoins", 4242);
        raise(SIGKILL);
        _exit(3);
    }
    int ws = 0;
    ASSERT_EQ(waitpid(pid, &ws, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(ws) && WTERMSIG(ws) == SIGKILL) << "child status " << ws;
    // Killed, not closed: the value is only in the WAL, which the next open must replay.
    EXPECT_GT(fs::file_size(db + "-wal"), 0u);
    ASSERT_TRUE(prefs.Open(db));
    EXPECT_EQ(prefs.GetInt("BusTotalCoins"), 4242);
    EXPECT_TRUE(prefs.movedAsidePath().empty());
}

struct BadFile {
    const char* name;
    std::function<void(const std::string& db)> make;
    bool movedAside;
};

// A real store with enough rows to span many pages, cut short.
void TruncatedStore(const std::string& db) {
    {
        Prefs p;
        ASSERT_TRUE(p.Open(db));
        for (int i = 0; i < 600; ++i) p.SetInt("a rather long key for filling pages number " + std::to_string(i), i);
    }
    ASSERT_FALSE(fs::exists(db + "-wal"));
    fs::resize_file(db, fs::file_size(db) / 3);
}

TEST_F(PrefsTest, AnUnusableFileIsMovedAsideAndAFreshStoreStarts) {
    const std::string garbage(6000, '\x5a');
    const std::vector<BadFile> cases = {
        {"garbage bytes", [&](const std::string& p) { WriteFile(p, garbage); }, true},
        {"garbage with a stale WAL",
         [&](const std::string& p) {
             WriteFile(p, garbage);
             WriteFile(p + "-wal", "not a wal");
         },
         true},
        {"a truncated store", TruncatedStore, true},
        {"a table of another layout",
         [](const std::string& p) { ASSERT_EQ(Sqlite(p, {"create table prefs(name text, score real)"}).status, 0); },
         true},
        {"an empty file", [](const std::string& p) { WriteFile(p, ""); }, false},
    };
    int emptyNoted = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (dir / (std::string(c.name) + ".db")).string();
        c.make(path);
        bool opened = false;
        int errors = ErrorsDuring([&] { opened = prefs.Open(path); });
        ASSERT_TRUE(opened);
        const std::string aside = prefs.movedAsidePath();
        if (c.movedAside) {
            EXPECT_EQ(errors, 1);
            ASSERT_EQ(aside.rfind(path + ".corrupt-", 0), 0u) << aside;
            EXPECT_TRUE(fs::exists(aside));
            // One error line that names both files, so a player's log says where the old store went.
            EXPECT_TRUE(std::any_of(Log::Lines().begin(), Log::Lines().end(), [&](const std::string& l) {
                return l.starts_with("error: ") && l.find(path) != std::string::npos &&
                       l.find(aside) != std::string::npos;
            }));
        } else {
            EXPECT_EQ(errors, 0);
            EXPECT_TRUE(aside.empty());
            emptyNoted += std::count_if(Log::Lines().begin(), Log::Lines().end(), [&](const std::string& l) {
                return l.starts_with("info: ") && l.find(path) != std::string::npos &&
                       l.find("is empty (0 bytes)") != std::string::npos;
            });
        }
        EXPECT_TRUE(prefs.cannotSaveWhy().empty());
        EXPECT_FALSE(prefs.HasKey("lockFrom"));
        prefs.SetInt("lockFrom", 3);
        EXPECT_EQ(prefs.GetInt("lockFrom"), 3);
        prefs.Close();
        EXPECT_EQ(Sqlite(path, {"select value from prefs where key='lockFrom'"}).out, "3");
    }
    // What was moved aside is the old file itself, untouched, its WAL beside it.
    const std::string withWal = (dir / "garbage with a stale WAL.db").string();
    std::vector<std::string> moved;
    for (auto& e : fs::directory_iterator(dir)) moved.push_back(e.path().string());
    auto asideOf = [&](const std::string& path, const char* suffix) -> std::optional<std::string> {
        for (auto& m : moved)
            if (m.starts_with(path + ".corrupt-") && m.ends_with(suffix))
                return m;
        return std::nullopt;
    };
    EXPECT_EQ(emptyNoted, 1);  // a 0-byte file is an empty store, and the log says so
    auto main = asideOf(withWal, "Z");
    auto wal = asideOf(withWal, "Z-wal");
    ASSERT_TRUE(main && wal);
    EXPECT_EQ(ReadFile(*main), garbage);
    EXPECT_EQ(ReadFile(*wal), "not a wal");
}

TEST_F(PrefsTest, MovingAsideNeverReplacesAnEarlierCorruptFile) {
    std::vector<std::string> asides;
    for (int i = 0; i < 3; ++i) {
        WriteFile(db, "broken store number " + std::to_string(i) + std::string(600, '#'));
        ASSERT_TRUE(prefs.Open(db));
        asides.push_back(prefs.movedAsidePath());
        prefs.Close();
    }
    // Same second, three distinct names, each still holding its own broken file.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ReadFile(asides[i]).rfind("broken store number " + std::to_string(i), 0), 0u) << asides[i];
        for (int j = 0; j < i; ++j) EXPECT_NE(asides[i], asides[j]);
    }
}

TEST_F(PrefsTest, AStoreThatIsNotOpenGivesDefaultsAndComplainsOnce) {
    Prefs none;
    EXPECT_FALSE(none.isOpen());
    EXPECT_EQ(none.GetInt("graphics", 1), 1);
    EXPECT_FALSE(none.HasKey("graphics"));
    EXPECT_EQ(ErrorsDuring([&] {
                  none.SetInt("Coins", 100);
                  none.SetInt("Score", 100);
                  none.DeleteAll();
              }),
              1);
    EXPECT_EQ(none.GetInt("Coins"), 0);
    EXPECT_FALSE(none.Open(""));
    EXPECT_FALSE(none.isOpen());
}

// Root writes through any mode bits, so for root a read-only file or folder is an immutable one.
bool SetReadOnly(const fs::path& p, bool on) {
    if (geteuid() != 0) {
        const bool folder = fs::is_directory(p);
        std::error_code ec;
        const fs::perms mode = folder ? fs::perms(on ? 0555 : 0755) : fs::perms(on ? 0444 : 0644);
        fs::permissions(p, mode, ec);
        return !ec;
    }
    const int fd = open(p.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    close(fd);
    return ok;
}

TEST_F(PrefsTest, TroubleThatIsNotTheFilesKeepsTheSaveAndPlaysOnInMemory) {
    struct Case {
        const char* name;
        fs::path readOnly;     // made read-only after the save is written (empty: none)
        std::string store;     // where the store is opened
        int keys;              // how many of the save's keys the copy in memory has
        const char* reason;    // what the player is told; empty: only that it is not empty
    };
    const fs::path ro = dir / "ro";
    fs::create_directories(ro / "folder");
    const std::string roFile = (ro / "file.db").string(), roFolderFile = (ro / "folder" / "prefs.db").string();
    for (const std::string& path : {roFile, roFolderFile}) {
        Prefs p;
        ASSERT_TRUE(p.Open(path));
        p.SetInt("BusTotalCoins", 240);
        p.SetInt("lockFrom", 5);
    }
    fs::create_directory(dir / "a directory.db");
    WriteFile(dir / "plain", "x");
    const std::vector<Case> cases = {
        {"a read-only file", roFile, roFile, 2, "the save file or its folder is read-only"},
        {"a read-only folder", ro / "folder", roFolderFile, 2, "the save file or its folder is read-only"},
        {"a directory in its place", {}, (dir / "a directory.db").string(), 0, ""},
        {"a folder that is a file", {}, (dir / "plain" / "prefs.db").string(), 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.readOnly.empty() && !SetReadOnly(c.readOnly, true)) {
            ADD_FAILURE() << "cannot make " << c.readOnly << " read-only here";
            continue;
        }
        bool opened = false;
        EXPECT_EQ(ErrorsDuring([&] { opened = prefs.Open(c.store); }), 1);
        ASSERT_TRUE(opened);
        EXPECT_TRUE(prefs.movedAsidePath().empty());
        EXPECT_FALSE(prefs.cannotSaveWhy().empty());
        if (*c.reason) {
            EXPECT_EQ(prefs.cannotSaveWhy(), c.reason);
        }
        EXPECT_EQ(prefs.GetInt("BusTotalCoins", -1), c.keys ? 240 : -1);
        // Play goes on: writes, batches and adds land in memory without a word more.
        EXPECT_EQ(ErrorsDuring([&] {
                      prefs.SetInt("lockFrom", 6);
                      EXPECT_TRUE(prefs.Batch([&] { EXPECT_EQ(prefs.Add("BusTotalCoins", 100), c.keys ? 340 : 100); }));
                  }),
                  0);
        EXPECT_EQ(prefs.GetInt("lockFrom"), 6);
        prefs.Close();
        if (!c.readOnly.empty()) {
            ASSERT_TRUE(SetReadOnly(c.readOnly, false));
        }
    }
    // The saves are as they were, and nothing was moved aside or left beside them.
    for (const std::string& path : {roFile, roFolderFile}) {
        ASSERT_TRUE(prefs.Open(path));
        EXPECT_TRUE(prefs.cannotSaveWhy().empty());
        EXPECT_EQ(prefs.GetInt("BusTotalCoins"), 240);
        EXPECT_EQ(prefs.GetInt("lockFrom"), 5);
        prefs.Close();
    }
    for (auto& e : fs::recursive_directory_iterator(dir))
        EXPECT_EQ(e.path().string().find(".corrupt-"), std::string::npos) << e.path();
    EXPECT_TRUE(fs::is_directory(dir / "a directory.db"));
    EXPECT_EQ(ReadFile(dir / "plain"), "x");
}

TEST_F(PrefsTest, ReopeningElsewhereForgetsTheFirstStore) {
    ASSERT_TRUE(prefs.Open(db));
    prefs.SetInt("SelectedBus", 3);
    const std::string other = (dir / "sub" / "other.db").string();  // folders are made as needed
    ASSERT_TRUE(prefs.Open(other));
    EXPECT_EQ(prefs.path(), other);
    EXPECT_FALSE(prefs.HasKey("SelectedBus"));
    ASSERT_TRUE(prefs.Open(db));
    EXPECT_EQ(prefs.GetInt("SelectedBus"), 3);
}

TEST_F(PrefsTest, DeleteAllEmptiesTheStoreForGood) {
    ASSERT_TRUE(prefs.Open(db));
    prefs.SetInt("Star0", 3);
    prefs.SetInt("lockFrom", 1);
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("Star0"));
    EXPECT_EQ(Sqlite(db, {"select count(*) from prefs"}).out, "0");
    prefs.SetInt("Star0", 1);  // and the store goes on working
    prefs.Close();
    ASSERT_TRUE(prefs.Open(db));
    EXPECT_EQ(prefs.GetInt("Star0"), 1);
    EXPECT_FALSE(prefs.HasKey("lockFrom"));
}

TEST_F(PrefsTest, ABatchIsSavedWholeOrNotAtAll) {
    ASSERT_TRUE(prefs.Open(db));
    prefs.SetInt("BusTotalCoins", 500);
    // A purchase: inside the batch the game reads its own writes, the file shows none of them.
    EXPECT_TRUE(prefs.Batch([&] {
        prefs.SetInt("UnlockCarIndex2", 1);
        prefs.SetInt("BusTotalCoins", prefs.GetInt("BusTotalCoins") - 300);
        EXPECT_EQ(prefs.GetInt("BusTotalCoins"), 200);
        EXPECT_EQ(Sqlite(db, {"select group_concat(key || '=' || value) from prefs"}).out, "BusTotalCoins=500");
    }));
    EXPECT_EQ(Sqlite(db, {"select group_concat(key || '=' || value) from prefs order by key"}).out,
              "BusTotalCoins=200,UnlockCarIndex2=1");

    // A write the database refuses half way (here a trigger the tool puts in) spoils the batch:
    // the write before it is undone in the file and in the cache, the one after is not tried.
    ASSERT_EQ(Sqlite(db, {"create trigger full before insert on prefs when new.key = 'Coins' "
                          "begin select raise(abort, 'no room'); end"})
                  .status,
              0);
    bool saved = true;
    EXPECT_EQ(ErrorsDuring([&] {
                  saved = prefs.Batch([&] {
                      prefs.SetInt("BusTotalCoins", 260);
                      prefs.SetInt("Coins", 60);
                      prefs.SetInt("Score", 10);
                  });
              }),
              1);
    EXPECT_FALSE(saved);
    EXPECT_EQ(prefs.GetInt("BusTotalCoins"), 200);
    EXPECT_FALSE(prefs.HasKey("Score"));
    prefs.SetInt("Score", 10);  // and the store goes on working
    EXPECT_EQ(Sqlite(db, {"select value from prefs where key in ('BusTotalCoins', 'Score') order by key"}).out,
              "200\n10");
}

TEST_F(PrefsTest, AnExceptionUndoesItsOwnBatchOnly) {
    ASSERT_TRUE(prefs.Open(db));
    struct Thrown {};
    EXPECT_THROW(prefs.Batch([&] {
        prefs.SetInt("Star3", 2);
        throw Thrown{};
    }),
                 Thrown);
    EXPECT_FALSE(prefs.HasKey("Star3"));

    // Nested: the inner batch is undone when it throws; the outer one catches and goes on.
    EXPECT_TRUE(prefs.Batch([&] {
        prefs.SetInt("Coins", 10);
        EXPECT_TRUE(prefs.Batch([&] { prefs.SetInt("Score", 5); }));
        try {
            prefs.Batch([&] {
                prefs.SetInt("Coins", 99);
                prefs.SetInt("lockFrom", 4);
                throw Thrown{};
            });
        } catch (const Thrown&) {
        }
        EXPECT_EQ(prefs.GetInt("Coins"), 10);
        EXPECT_FALSE(prefs.HasKey("lockFrom"));
    }));
    prefs.Close();
    ASSERT_TRUE(prefs.Open(db));
    EXPECT_EQ(prefs.GetInt("Coins"), 10);
    EXPECT_EQ(prefs.GetInt("Score"), 5);
    EXPECT_FALSE(prefs.HasKey("lockFrom"));
    EXPECT_FALSE(prefs.HasKey("Star3"));
}

TEST_F(PrefsTest, AKillInsideABatchLeavesTheValuesBeforeIt) {
    {
        Prefs p;
        ASSERT_TRUE(p.Open(db));
        p.SetInt("BusTotalCoins", 500);
    }
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        Prefs child;
        if (!child.Open(db)) _exit(2);
        child.Batch([&] {
            child.SetInt("UnlockCarIndex1", 1);
            child.SetInt("BusTotalCoins", 100);
            raise(SIGKILL);  // paid and unlocked, but not yet committed
        });
        _exit(3);
    }
    int ws = 0;
    ASSERT_EQ(waitpid(pid, &ws, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(ws) && WTERMSIG(ws) == SIGKILL) << "child status " << ws;
    ASSERT_TRUE(prefs.Open(db));
    EXPECT_EQ(prefs.GetInt("BusTotalCoins"), 500);
    EXPECT_FALSE(prefs.HasKey("UnlockCarIndex1"));
}

TEST_F(PrefsTest, AddNeverLosesAnIncrementOfAnotherCopy) {
    ASSERT_TRUE(prefs.Open(db));
    Prefs other;
    ASSERT_TRUE(other.Open(db));
    // Both caches are warm with 0 before either adds: a read-then-write would end at 7 or 5.
    EXPECT_EQ(prefs.GetInt("Coins"), 0);
    EXPECT_EQ(other.GetInt("Coins"), 0);
    EXPECT_EQ(other.Add("Coins", 5), 5);
    EXPECT_EQ(prefs.Add("Coins", 7), 12);
    EXPECT_EQ(other.GetInt("Coins"), 12);
    // The sum stays a 32-bit value instead of wrapping round to a debt.
    prefs.SetInt("Score", INT_MAX - 1);
    EXPECT_EQ(prefs.Add("Score", 10), INT_MAX);
    EXPECT_EQ(prefs.Add("Score", INT_MIN), -1);

    // Two processes adding at once, each its own connection, as two copies of the game would.
    constexpr int kAdds = 150;
    std::vector<pid_t> kids;
    for (int k = 0; k < 2; ++k) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const int errors = Log::ErrorCount();
            Prefs p;
            if (!p.Open(db)) _exit(2);
            for (int i = 0; i < kAdds; ++i) p.Add("BusTotalCoins", 1);
            _exit(Log::ErrorCount() == errors ? 0 : 4);
        }
        kids.push_back(pid);
    }
    for (pid_t pid : kids) {
        int ws = 0;
        ASSERT_EQ(waitpid(pid, &ws, 0), pid);
        EXPECT_TRUE(WIFEXITED(ws) && WEXITSTATUS(ws) == 0) << "child status " << ws;
    }
    EXPECT_EQ(prefs.GetInt("BusTotalCoins"), 2 * kAdds);
}

TEST_F(PrefsTest, DefaultPathIsTheChosenFileElseUnderTheDataHome) {
    using Var = std::optional<std::string>;  // nullopt: unset
    struct Env {
        std::string chosen;
        Var xdg, home;
        std::string expected;
    };
    const std::string d = dir.string();
    const std::vector<Env> cases = {
        {d + "/own/dir/p.db", d + "/xdg", d + "/home", d + "/own/dir/p.db"},
        {"", d + "/xdg", d + "/home", d + "/xdg/rickshaw-road/prefs.db"},  // nothing chosen
        {"", std::nullopt, d + "/home", d + "/home/.local/share/rickshaw-road/prefs.db"},
        {"", "relative/xdg", d + "/home", d + "/home/.local/share/rickshaw-road/prefs.db"},
    };
    const char* names[] = {"XDG_DATA_HOME", "HOME"};
    auto set = [&](int i, const Var& v) {
        if (v)
            setenv(names[i], v->c_str(), 1);
        else
            unsetenv(names[i]);
    };
    std::vector<Var> saved;
    for (const char* n : names) saved.push_back(std::getenv(n) ? Var(std::getenv(n)) : std::nullopt);

    for (const auto& c : cases) {
        set(0, c.xdg);
        set(1, c.home);
        std::string got = Prefs::DefaultPath("rickshaw-road", c.chosen);
        EXPECT_EQ(got, c.expected);
        EXPECT_TRUE(fs::is_directory(fs::path(got).parent_path())) << got;
    }
    for (int i = 0; i < 2; ++i) set(i, saved[i]);
}

}  // namespace
}  // namespace rr::test
