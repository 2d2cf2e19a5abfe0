#pragma once
// Raises a bus event from JSON arguments (the driver's `event` command). Each
// argument is converted to the type the event's handlers take, so `event
// EventSwitchWeapon 3` reaches a handler of std::string as "3". A folder whose
// events carry records teaches their signature once from its module:
//   EventTriggers::Register<bool, MessageBoxModel>();   // needs from_json for each type
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "common/EventController.h"
#include "common/EventDispatcher.h"

class EventTriggers {
public:
    using TriggerFn = std::function<void(std::string_view eventType, const nlohmann::json& args)>;

    template <typename... A>
    static void Register() {
        Table()[EventController::SignatureName({&typeid(A)...})] = [](std::string_view eventType,
                                                                      const nlohmann::json& args) {
            Raise<A...>(eventType, args, std::index_sequence_for<A...>{});
        };
    }

    // Raises the event with `args` (a JSON array) in the handlers' types. With no
    // handler the event is still raised (observers count it) and reaches no one.
    // Throws std::runtime_error when the arguments do not fit.
    static void Trigger(std::string_view eventType, const nlohmann::json& args);

private:
    static std::map<std::string, TriggerFn, std::less<>>& Table();

    template <typename T>
    static T Arg(const nlohmann::json& v) {
        if constexpr (std::is_same_v<T, std::string>) {
            if (v.is_number()) return v.dump();  // ids written bare: 3 for "3"
        }
        return v.get<T>();
    }

    template <typename... A, std::size_t... I>
    static void Raise(std::string_view eventType, const nlohmann::json& args, std::index_sequence<I...>) {
        if (args.size() != sizeof...(A))
            throw std::runtime_error(std::string(eventType) + " takes " +
                                     EventController::SignatureName({&typeid(A)...}));
        EventDispatcher::TriggerEvent<A...>(eventType, Arg<A>(args[I])...);
    }
};
