#pragma once
// A bus handler: something callable with (const Args&...) plus an identity, so a receiver
// can unsubscribe with a freshly built handler for the same object and method.
//
// Identity rules:
// - object + member function: equal when both the object and the method are the same;
// - free function: equal when it is the same function;
// - callable with a token: equal when the token is the same (the receiver's own address,
//   usually), whatever the callable;
// - callable without a token: equal only to copies of itself.
//
// Copying a handler never allocates for the first three kinds, so the bus can take a
// copy of each handler before calling it (a handler may add or remove handlers).
#include <array>
#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

template <typename... Args>
class EventHandler {
    static_assert(sizeof...(Args) <= 2, "bus handlers take at most two arguments");
    static_assert((std::is_same_v<Args, std::decay_t<Args>> && ...),
                  "handler argument types are plain value types; handlers receive them by const reference");

public:
    // Bound to an object and one of its methods (the method may take its arguments by value or by
    // const reference, and may live in a base class of the object).
    template <typename Object, typename Method>
    requires std::is_member_function_pointer_v<Method> && std::invocable<Method, Object*, const Args&...>
    EventHandler(Object* object, Method method)
        : invoker_(&InvokeMember<Object, Method>),
          kind_(Kind::Member),
          object_(const_cast<void*>(static_cast<const void*>(object))) {
        static_assert(sizeof(Method) <= kMethodBytes, "unexpected member function pointer size");
        std::memcpy(method_.data(), &method, sizeof(Method));
    }

    // A free function (or a captureless lambda converted to one).
    template <typename R, typename... P>
    requires std::invocable<R (*)(P...), const Args&...> EventHandler(R (*function)(P...))
        : invoker_(&InvokeFunction<R (*)(P...)>), kind_(Kind::Function) {
        static_assert(sizeof(function) <= kMethodBytes);
        std::memcpy(method_.data(), &function, sizeof(function));
    }

    // Any callable, identified by the token: building a handler with the same token removes it.
    template <typename F>
    requires std::invocable<F&, const Args&...> EventHandler(const void* token, F callable)
        : invoker_(&InvokeState<F>),
          kind_(Kind::Token),
          object_(const_cast<void*>(token)),
          state_(std::make_shared<F>(std::move(callable))) {}

    // Any callable; only copies of this handler compare equal to it.
    template <typename F>
    requires(std::invocable<F&, const Args&...> && !std::is_pointer_v<std::decay_t<F>> &&
             !std::is_same_v<std::decay_t<F>, EventHandler>) explicit EventHandler(F callable)
        : invoker_(&InvokeState<F>), kind_(Kind::Unique), state_(std::make_shared<F>(std::move(callable))) {
        object_ = state_.get();
    }

    void operator()(const Args&... args) const { invoker_(*this, args...); }

    friend bool operator==(const EventHandler& a, const EventHandler& b) {
        if (a.kind_ != b.kind_ || a.object_ != b.object_) return false;
        switch (a.kind_) {
            case Kind::Member:
                return a.invoker_ == b.invoker_ && a.method_ == b.method_;
            case Kind::Function:
                return a.method_ == b.method_;
            case Kind::Token:
            case Kind::Unique:
                return true;
        }
        return false;
    }

private:
    enum class Kind : unsigned char { Member, Function, Token, Unique };
    static constexpr std::size_t kMethodBytes = 2 * sizeof(void*);
    using Invoker = void (*)(const EventHandler&, const Args&...);

    template <typename Object, typename Method>
    static void InvokeMember(const EventHandler& self, const Args&... args) {
        Method method;
        std::memcpy(&method, self.method_.data(), sizeof(Method));
        std::invoke(method, static_cast<Object*>(self.object_), args...);
    }

    template <typename Function>
    static void InvokeFunction(const EventHandler& self, const Args&... args) {
        Function function;
        std::memcpy(&function, self.method_.data(), sizeof(Function));
        function(args...);
    }

    template <typename F>
    static void InvokeState(const EventHandler& self, const Args&... args) {
        std::invoke(*static_cast<F*>(self.state_.get()), args...);
    }

    Invoker invoker_;
    Kind kind_;
    void* object_ = nullptr;
    std::array<unsigned char, kMethodBytes> method_{};
    std::shared_ptr<void> state_;
};

// Argument types follow the method's or function's parameters: EventHandler(this, &Hud::OnAim)
// is an EventHandler<bool> when OnAim takes a bool or a const bool&.
template <typename Object, typename Class, typename R, typename... P>
EventHandler(Object*, R (Class::*)(P...)) -> EventHandler<std::decay_t<P>...>;
template <typename Object, typename Class, typename R, typename... P>
EventHandler(Object*, R (Class::*)(P...) const) -> EventHandler<std::decay_t<P>...>;
template <typename R, typename... P>
EventHandler(R (*)(P...)) -> EventHandler<std::decay_t<P>...>;
