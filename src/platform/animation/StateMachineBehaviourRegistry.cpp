/*
 * Forwards registration and creation of state behaviours to one shared factory table.
 */
#include "platform/animation/StateMachineBehaviourRegistry.h"

#include "platform/animation/StateMachineBehaviour.h"

namespace engine {

namespace {
// Built on first use, so registering from another file's static initialiser does not depend on
// initialisation order.
FactoryRegistry<StateMachineBehaviour>& Table() {
    static FactoryRegistry<StateMachineBehaviour> table;
    return table;
}
}  // namespace

void StateMachineBehaviourRegistry::Register(std::string typeName, Factory factory) {
    Table().Register(std::move(typeName), std::move(factory));
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviourRegistry::Create(std::string_view typeName) {
    return Table().Create(typeName);
}

}  // namespace engine
