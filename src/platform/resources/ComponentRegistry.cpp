#include "platform/resources/ComponentRegistry.h"

#include <map>

#include "platform/core/Component.h"

namespace engine {

namespace {
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Table() {
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> table;
    return table;
}
}  // namespace

void ComponentRegistry::Register(std::string typeName, Factory factory) {
    Table()[std::move(typeName)] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) {
    auto it = Table().find(typeName);
    return it == Table().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view typeName) {
    return Table().find(typeName) != Table().end();
}

std::vector<std::string> ComponentRegistry::TypeNames() {
    std::vector<std::string> names;
    for (const auto& [name, f] : Table()) names.push_back(name);
    return names;
}

void RegisterCoreComponents() {
    // The Transform is part of every object and is never created by name.
}

}  // namespace engine
