#pragma once
// The table behind the event bus: event name -> handlers in registration order.
// All handlers under one name share one signature; mixing kinds raises EventException.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/EventException.h"
#include "common/EventHandler.h"

class EventController {
public:
    template <typename... Args>
    void AddEventListener(std::string_view eventType, const EventHandler<Args...>& handler) {
        ListFor<Args...>(eventType, false).handlers.push_back(handler);
    }

    template <typename... Args>
    void SetEventListener(std::string_view eventType, const EventHandler<Args...>& handler) {
        ListFor<Args...>(eventType, true).handlers.push_back(handler);
    }

    template <typename... Args>
    void RemoveEventListener(std::string_view eventType, const EventHandler<Args...>& handler) {
        auto& handlers = ListFor<Args...>(eventType, false).handlers;
        auto it = std::find(handlers.begin(), handlers.end(), handler);
        if (it != handlers.end()) handlers.erase(it);
    }

    // Calls every handler under the name in registration order. The length is read again before
    // each call, so handlers added meanwhile run in this trigger and a removal shifts the rest.
    // A C++ string literal or string_view argument is passed as std::string.
    template <typename... A>
    void TriggerEvent(std::string_view eventType, const A&... args) {
        if (m_raiseObserver) m_raiseObserver(eventType);
        Dispatch<EventArg<A>...>(eventType, ToEventArg(args)...);
    }

    // Sees the name of every raised event, handled or not (the driver counts them).
    using RaiseObserver = std::function<void(std::string_view eventType)>;
    void SetRaiseObserver(RaiseObserver observer) { m_raiseObserver = std::move(observer); }
    // The handler signature under the name ("void(int)"), or empty when it has no handler.
    std::string SignatureOf(std::string_view eventType) const;

    // True when the name has a handler list, even an empty one.
    bool HasEvent(std::string_view eventType) const {
        return m_listeners.find(eventType) != m_listeners.end();
    }
    std::size_t ListenerCount(std::string_view eventType) const;

    // Names kept across a table reset; the game never uses it.
    std::vector<std::string> m_permanentEvents;

    // A readable signature such as "void(int)" or "void(bool, std::string)".
    static std::string SignatureName(std::initializer_list<const std::type_info*> arguments);

private:
    struct ListenerList {
        explicit ListenerList(const void* signatureTag) : signature(signatureTag) {}
        virtual ~ListenerList() = default;
        virtual std::size_t Count() const = 0;
        virtual std::string Signature() const = 0;
        const void* signature;
    };

    template <typename... Args>
    struct SignatureTag {
        static constexpr char id = 0;
        static std::string Name() { return SignatureName({&typeid(Args)...}); }
    };

    template <typename... Args>
    struct TypedList final : ListenerList {
        TypedList() : ListenerList(&SignatureTag<Args...>::id) {}
        std::size_t Count() const override { return handlers.size(); }
        std::string Signature() const override { return SignatureTag<Args...>::Name(); }
        std::vector<EventHandler<Args...>> handlers;
    };

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    template <typename T>
    static constexpr bool kIsText =
        std::is_same_v<T, const char*> || std::is_same_v<T, char*> || std::is_same_v<T, std::string_view>;
    template <typename A>
    using EventArg = std::conditional_t<kIsText<std::decay_t<A>>, std::string, std::decay_t<A>>;

    template <typename A>
    static decltype(auto) ToEventArg(const A& arg) {
        if constexpr (kIsText<std::decay_t<A>>) {
            return std::string(arg);
        } else {
            return (arg);
        }
    }

    // The name's list for handlers of this signature, after the kind check. An empty list of
    // another signature is replaced (only a list holding handlers fixes the name's kind).
    template <typename... Args>
    TypedList<Args...>& ListFor(std::string_view eventType, bool clear) {
        std::shared_ptr<ListenerList>& slot = Slot(eventType);
        const void* tag = &SignatureTag<Args...>::id;
        if (slot && slot->signature != tag) {
            if (slot->Count() > 0)
                ThrowInconsistent(eventType, slot->Signature(), SignatureTag<Args...>::Name());
            slot.reset();
        }
        if (!slot) slot = std::make_shared<TypedList<Args...>>();
        auto& list = static_cast<TypedList<Args...>&>(*slot);
        if (clear) list.handlers.clear();
        return list;
    }

    template <typename... Args>
    void Dispatch(std::string_view eventType, const Args&... args) {
        auto it = m_listeners.find(eventType);
        if (it == m_listeners.end()) return;
        // Held for the whole loop: a handler may replace the name's list or grow the table.
        std::shared_ptr<ListenerList> held = it->second;
        if (held->Count() == 0) return;
        if (held->signature != &SignatureTag<Args...>::id) ThrowTriggerMismatch(eventType);
        auto& handlers = static_cast<TypedList<Args...>&>(*held).handlers;
        for (std::size_t i = 0; i < handlers.size(); ++i) {
            // A copy, because the call may add or remove handlers and so move the vector.
            const EventHandler<Args...> handler = handlers[i];
            try {
                handler(args...);
            } catch (...) {
                LogHandlerError(eventType);
            }
        }
    }

    std::shared_ptr<ListenerList>& Slot(std::string_view eventType);
    [[noreturn]] static void ThrowInconsistent(std::string_view eventType, const std::string& current,
                                               const std::string& added);
    [[noreturn]] static void ThrowTriggerMismatch(std::string_view eventType);
    // Logs the exception being handled; called from inside a catch block.
    static void LogHandlerError(std::string_view eventType);

    std::unordered_map<std::string, std::shared_ptr<ListenerList>, NameHash, std::equal_to<>> m_listeners;
    RaiseObserver m_raiseObserver;
};
