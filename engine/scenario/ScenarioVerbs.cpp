/*
 * Holds one process-wide table of scenario verbs with their handlers and checks, the text reader
 * and the teleport hooks. Lookups return pointers or references into that table, not copies, so
 * they reflect later changes.
 */
#include "engine/scenario/ScenarioVerbs.h"

#include <map>

namespace rr {

namespace {

struct Plugged {
    ScenarioVerbs::Handler run;
    ScenarioVerbs::Check check;
};

// Function-local, so a layer may add its verbs from a static initialiser in any file.
struct VerbTable {
    std::map<std::string, Plugged, std::less<>> verbs;
    ScenarioVerbs::TextReader text;
    std::vector<ScenarioVerbs::TeleportHook> teleport;
};

VerbTable& table() {
    static VerbTable t;
    return t;
}

}  // namespace

// Adding a verb again replaces both parts, so an empty check drops the earlier one.
void ScenarioVerbs::Add(const std::string& verb, Handler run, Check check) {
    table().verbs[verb] = Plugged{std::move(run), std::move(check)};
}

void ScenarioVerbs::Remove(const std::string& verb) { table().verbs.erase(verb); }

// Null for an unknown verb and for an empty handler alike. The pointer holds until the verb is
// removed, even while other verbs are added.
const ScenarioVerbs::Handler* ScenarioVerbs::Find(const std::string& verb) {
    auto it = table().verbs.find(verb);
    return it == table().verbs.end() || !it->second.run ? nullptr : &it->second.run;
}

const ScenarioVerbs::Check* ScenarioVerbs::FindCheck(const std::string& verb) {
    auto it = table().verbs.find(verb);
    return it == table().verbs.end() || !it->second.check ? nullptr : &it->second.check;
}

void ScenarioVerbs::SetTextReader(TextReader reader) { table().text = std::move(reader); }

const ScenarioVerbs::TextReader& ScenarioVerbs::textReader() { return table().text; }

// Hooks pile up in the order added, duplicates included.
void ScenarioVerbs::AddTeleportHook(TeleportHook hook) { table().teleport.push_back(std::move(hook)); }

const std::vector<ScenarioVerbs::TeleportHook>& ScenarioVerbs::teleportHooks() { return table().teleport; }

void ScenarioVerbs::ClearTeleportHooks() { table().teleport.clear(); }

}  // namespace rr
