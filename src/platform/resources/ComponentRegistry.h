#pragma once
// Component types by their serialized name, so prefabs can create them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FactoryRegistry.h"

namespace engine {

class Component;

class ComponentRegistry {
public:
    using Factory = FactoryRegistry<Component>::Factory;

    template <class T>
    static void Register() {
        Register(std::string(T::kTypeName), [] { return std::make_unique<T>(); });
    }
    static void Register(std::string typeName, Factory factory);
    static std::unique_ptr<Component> Create(std::string_view typeName);
    static bool Has(std::string_view typeName);
    static std::vector<std::string> TypeNames();
};

// Registers the component types of the core engine (idempotent).
void RegisterCoreComponents();

}  // namespace engine
