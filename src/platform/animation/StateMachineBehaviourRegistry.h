#pragma once
// State behaviour types by the name a controller uses for them. The game
// registers its own (e.g. a sound-playing one) at start-up.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/FactoryRegistry.h"

namespace engine {

class StateMachineBehaviour;

class StateMachineBehaviourRegistry {
public:
    using Factory = FactoryRegistry<StateMachineBehaviour>::Factory;

    // T needs `static constexpr std::string_view kTypeName`.
    template <class T>
    static void Register() {
        Register(std::string(T::kTypeName), [] { return std::make_unique<T>(); });
    }
    static void Register(std::string typeName, Factory factory);
    // None for an unknown name.
    static std::unique_ptr<StateMachineBehaviour> Create(std::string_view typeName);
};

}  // namespace engine
