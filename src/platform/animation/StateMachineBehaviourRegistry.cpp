#include "platform/animation/StateMachineBehaviourRegistry.h"

#include <map>

#include "platform/animation/StateMachineBehaviour.h"

namespace engine {

namespace {
std::map<std::string, StateMachineBehaviourRegistry::Factory, std::less<>>& Table() {
    static std::map<std::string, StateMachineBehaviourRegistry::Factory, std::less<>> table;
    return table;
}
}  // namespace

void StateMachineBehaviourRegistry::Register(std::string typeName, Factory factory) {
    Table()[std::move(typeName)] = std::move(factory);
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviourRegistry::Create(std::string_view typeName) {
    auto it = Table().find(typeName);
    return it == Table().end() ? nullptr : it->second();
}

}  // namespace engine
