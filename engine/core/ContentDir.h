#pragma once
// Where the game's content lives, and the one safe way to turn a name written in a content file
// into a file path: a scene or prefab file can never reach outside its own folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rr {

/// The content folder: the one SetContentDir chose, else the source tree's content/.
std::string ContentDir();
/// Chooses the content folder (the app passes $RICKSHAW_CONTENT); empty goes back to the
/// source tree's.
void SetContentDir(std::string dir);

/// `relative` below `base`, or nullopt with the reason in `why`. Rejects empty and absolute
/// paths, backslashes, "." and ".." segments, and anything that lands outside `base` once
/// symbolic links are followed.
std::optional<std::filesystem::path> ContentPath(const std::filesystem::path& base, std::string_view relative,
                                                 std::string* why);

/// Reads a whole text file of at most `maxBytes`; nullopt with the reason in `why` otherwise.
std::optional<std::string> ReadContentFile(const std::filesystem::path& file, std::string* why,
                                           size_t maxBytes = 64u << 20);

}  // namespace rr
