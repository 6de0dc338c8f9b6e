// A whole scene from one buffer, as a hostile content folder could hold it: loading never
// crashes, never hangs, and a load either builds roots or fails with errors that name a file.
//
// The buffer is cut at every line "@@": the first piece is the scene file, the others are the
// files it may include and place, each written both as scenes/fN.json and prefabs/fN.json
// (N = 1, 2, ...). They live in a folder in memory (/dev/shm when there is one), made fresh for
// every input, because the loader reads its files by path like the game does.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneLoader.h"

namespace fs = std::filesystem;

namespace {

// Kept for the whole run and removed at exit: never destroyed, so the exit handler that
// removes the folder can still read its name.
const fs::path& Folder() {
    static const fs::path* dir = [] {
        const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        auto* d = new fs::path(base / ("rr-scene-fuzz-" + std::to_string(getpid())));
        fs::create_directories(*d / "scenes");
        fs::create_directories(*d / "prefabs");
        rr::Log::SetPrintLevel(rr::LogLevel::Error);
        new rr::Engine();  // the world the built objects belong to, for the whole run
        std::atexit([] {
            std::error_code e;
            fs::remove_all(Folder(), e);
        });
        return d;
    }();
    return *dir;
}

void Write(const fs::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& dir = Folder();
    for (const char* sub : {"scenes", "prefabs"})
        for (const auto& e : fs::directory_iterator(dir / sub)) fs::remove(e.path());

    std::vector<std::string_view> pieces;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (size_t cut; (cut = rest.find("\n@@\n")) != std::string_view::npos && pieces.size() < 8;) {
        pieces.push_back(rest.substr(0, cut));
        rest.remove_prefix(cut + 4);
    }
    pieces.push_back(rest);
    Write(dir / "scenes" / "scene.json", pieces[0]);
    for (size_t i = 1; i < pieces.size(); ++i) {
        Write(dir / "scenes" / ("f" + std::to_string(i) + ".json"), pieces[i]);
        Write(dir / "prefabs" / ("f" + std::to_string(i) + ".json"), pieces[i]);
    }

    std::vector<std::string> errors;
    std::vector<rr::GameObject*> roots = rr::LoadSceneFile(dir, "scene.json", &errors);
    if (!roots.empty() && !errors.empty()) std::abort();  // built and failed at once
    // Every error names its file; past the cap one line says the rest are left out.
    for (const std::string& e : errors)
        if (e.find(".json") == std::string::npos && e.rfind("too many errors", 0) != 0) std::abort();
    for (rr::GameObject* r : roots) delete r;
    rr::Log::Clear();
    return 0;
}
