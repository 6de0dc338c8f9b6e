/*
 * Reads scenes/build.json once, in the constructor, into two parallel lists of names and files,
 * and answers lookups from those lists afterwards. A problem with the document as a whole leaves
 * both lists empty, while a bad entry is skipped and the rest are kept; either way the message
 * goes to errors_ and to the log. Begin turns a listed name into a SceneFileBuild for that scene's
 * file.
 */
#include "engine/scene/FileSceneSource.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/ContentDir.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneFiles.h"
#include "engine/scene/SceneLoader.h"

namespace rr {

FileSceneSource::FileSceneSource(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {
    const auto scenes = contentDir_ / "scenes";
    const auto file = scenes / "build.json";
    auto fail = [&](const std::string& what) {
        errors_.push_back(file.string() + ": " + what);
        Log::Error(errors_.back());
    };
    std::string why;
    auto text = ReadContentFile(file, &why);
    if (!text) {
        fail(why);
        return;
    }
    nlohmann::json doc;
    try {
        if (!ParseJsonCapped(*text, SceneFiles::kMaxValueDepth, doc)) {
            fail("values are nested more than " + std::to_string(SceneFiles::kMaxValueDepth) + " deep");
            return;
        }
    } catch (const nlohmann::json::exception& e) {  // a syntax error, or a number out of range
        fail(e.what());
        return;
    }
    // doc.end() stands for both a document that is not an object and a missing key, so one test
    // covers the two before list is dereferenced.
    auto list = doc.is_object() ? doc.find("scenes") : doc.end();
    if (list == doc.end() || !list->is_array()) {
        fail("expected {\"scenes\": [{\"name\", \"file\"}, ...]}");
        return;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& e = (*list)[i];
        const std::string at = "scenes[" + std::to_string(i) + "]: ";
        auto name = e.is_object() ? e.find("name") : e.end();
        auto path = e.is_object() ? e.find("file") : e.end();
        if (name == e.end() || path == e.end() || !name->is_string() || !path->is_string()) {
            fail(at + "expected {\"name\": ..., \"file\": ...}");
            continue;
        }
        const std::string n = name->get<std::string>(), f = path->get<std::string>();
        // The first listing keeps the name. A skipped entry takes no place, so in a list A, A, B
        // scene B ends up at index 1.
        if (std::find(names_.begin(), names_.end(), n) != names_.end()) {
            fail(at + "scene \"" + n + "\" is listed twice");
            continue;
        }
        if (!ContentPath(scenes, f, &why)) {
            fail(at + "file \"" + f + "\": " + why);
            continue;
        }
        // Both lists grow together, since FileOf uses a name's position in names_ as the index
        // into files_.
        names_.push_back(n);
        files_.push_back(f);
    }
}

bool FileSceneSource::Has(const std::string& name) const {
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

std::string FileSceneSource::FileOf(const std::string& name) const {
    auto it = std::find(names_.begin(), names_.end(), name);
    return it == names_.end() ? std::string() : files_[static_cast<size_t>(it - names_.begin())];
}

std::unique_ptr<SceneBuild> FileSceneSource::Begin(const std::string& name) {
    if (!Has(name)) return nullptr;
    return std::make_unique<SceneFileBuild>(contentDir_, FileOf(name));
}

}  // namespace rr
