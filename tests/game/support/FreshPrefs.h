#pragma once
// A saved-state database of one test's own in the temporary folder, removed afterwards: every
// game test starts from a first run, and tests running side by side never share a store.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/prefs/Prefs.h"

namespace rr::game::test {

class FreshPrefs {
public:
    /// Opens the game's store on a new database whose name starts with `tag`.
    bool Open(const std::string& tag) {
        static int serial = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("rr-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(++serial) + ".db");
        Remove();
        return Prefs::Get().Open(path_.string());
    }
    /// Closes the store and deletes the database with the files SQLite keeps beside it.
    void Close() {
        Prefs::Get().Close();
        Remove();
    }
    const std::filesystem::path& path() const { return path_; }

private:
    void Remove() {
        std::error_code ec;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path_.string() + suffix, ec);
    }
    std::filesystem::path path_;
};

}  // namespace rr::game::test
