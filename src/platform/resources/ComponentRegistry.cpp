#include "platform/resources/ComponentRegistry.h"

#include "platform/core/Component.h"
#include "platform/core/FactoryRegistry.h"

namespace engine {

namespace {
FactoryRegistry<Component>& Table() {
    static FactoryRegistry<Component> table;
    return table;
}
}  // namespace

void ComponentRegistry::Register(std::string typeName, Factory factory) {
    Table().Register(std::move(typeName), std::move(factory));
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) {
    return Table().Create(typeName);
}

bool ComponentRegistry::Has(std::string_view typeName) {
    return Table().Has(typeName);
}

std::vector<std::string> ComponentRegistry::TypeNames() {
    return Table().Names();
}

void RegisterCoreComponents() {
    // The Transform is part of every object and is never created by name.
}

}  // namespace engine
