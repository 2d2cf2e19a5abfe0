/*
 * Keeps a process-wide table of named reflect functions and runs the same function for three
 * purposes. Dump lets it write fields into an empty object, Apply lets it read fields from the
 * given JSON, and Invoke passes a request that also carries the answer back. The Reflector's mode
 * decides which of these happens.
 */
#include "platform/resources/NamedRoots.h"

#include <map>

#include "platform/core/Reflector.h"

namespace engine {

namespace {
// Built on first use, so roots can register during static initialisation; std::less<> lets find
// take a string_view.
std::map<std::string, NamedRoots::ReflectFn, std::less<>>& Table() {
    static std::map<std::string, NamedRoots::ReflectFn, std::less<>> t;
    return t;
}
}  // namespace

void NamedRoots::Register(std::string name, ReflectFn fn) {
    // A name registered twice keeps the later function.
    Table()[std::move(name)] = std::move(fn);
}

void NamedRoots::Unregister(std::string_view name) {
    if (auto it = Table().find(name); it != Table().end()) Table().erase(it);
}

bool NamedRoots::Has(std::string_view name) {
    return Table().find(name) != Table().end();
}

std::vector<std::string> NamedRoots::Names() {
    std::vector<std::string> n;
    for (const auto& [k, v] : Table()) n.push_back(k);
    return n;
}

std::optional<nlohmann::json> NamedRoots::Dump(std::string_view name) {
    auto it = Table().find(name);
    if (it == Table().end()) return std::nullopt;
    nlohmann::json j = nlohmann::json::object();
    Reflector r(j, Reflector::Mode::Write, nullptr, std::string(name));
    it->second(r);
    return j;
}

bool NamedRoots::Apply(std::string_view name, const nlohmann::json& fields) {
    auto it = Table().find(name);
    if (it == Table().end()) return false;
    Reflector r(fields, nullptr, std::string(name));
    it->second(r);
    // Errors are counted while fields are read, so false can still mean that some were set.
    return r.errors() == 0;
}

std::optional<nlohmann::json> NamedRoots::Invoke(std::string_view name, const std::string& method,
                                                 const nlohmann::json& args) {
    auto it = Table().find(name);
    if (it == Table().end()) return std::nullopt;
    nlohmann::json request = {{"method", method}, {"args", args}};
    Reflector r(request, Reflector::Mode::Invoke, nullptr, std::string(name));
    it->second(r);
    // The reflect function marks a match by setting "found" in the request. A match without a
    // "result" returns JSON null, which differs from none.
    if (!request.value("found", false)) return std::nullopt;
    return request["result"];
}

}  // namespace engine
