// A whole scene from one buffer, as a hostile content folder could hold it: loading never
// crashes, never hangs, and a load either builds roots or fails with errors that name a file.
//
// The buffer is cut at every line "@@": the first piece is the scene file, the others are the
// files it may include and place, each held both as scene fN.json and as prefab fN
// (N = 1, 2, ...), all in memory.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneFiles.h"
#include "engine/scene/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        rr::Log::SetPrintLevel(rr::LogLevel::Error);
        new rr::Engine();  // the world the built objects belong to, for the whole run
        return true;
    }();
    (void)ready;

    std::vector<std::string_view> pieces;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (size_t cut; (cut = rest.find("\n@@\n")) != std::string_view::npos && pieces.size() < 8;) {
        pieces.push_back(rest.substr(0, cut));
        rest.remove_prefix(cut + 4);
    }
    pieces.push_back(rest);
    auto files = std::make_shared<rr::MemorySceneFiles>();
    files->scenes["scene.json"] = pieces[0];
    for (size_t i = 1; i < pieces.size(); ++i) {
        files->scenes["f" + std::to_string(i) + ".json"] = pieces[i];
        files->prefabs["f" + std::to_string(i)] = pieces[i];
    }

    std::vector<std::string> errors;
    std::vector<rr::GameObject*> roots = rr::LoadSceneFrom(files, "scene.json", &errors);
    if (!roots.empty() && !errors.empty()) std::abort();  // built and failed at once
    // Every error names its file; past the cap one line says the rest are left out.
    for (const std::string& e : errors)
        if (e.find(".json") == std::string::npos && e.rfind("too many errors", 0) != 0) std::abort();
    for (rr::GameObject* r : roots) delete r;
    rr::Log::Clear();
    return 0;
}
