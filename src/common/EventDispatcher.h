#pragma once
// The process-wide event bus. Senders raise a named event; every handler subscribed under that
// name runs synchronously, in subscription order, before TriggerEvent returns.
//
//   EventDispatcher::AddEventListener(Texts::EventOnAim, this, &CrossHair::OnAim);
//   EventDispatcher::TriggerEvent(Texts::EventOnAim, true);
//   EventDispatcher::RemoveEventListener(Texts::EventOnAim, this, &CrossHair::OnAim);
#include <string_view>

#include "common/EventController.h"

class EventDispatcher {
public:
    template <typename... Args>
    static void AddEventListener(std::string_view eventType, const EventHandler<Args...>& handler) {
        Controller().AddEventListener(eventType, handler);
    }
    template <typename... Args>
    static void SetEventListener(std::string_view eventType, const EventHandler<Args...>& handler) {
        Controller().SetEventListener(eventType, handler);
    }
    template <typename... Args>
    static void RemoveEventListener(std::string_view eventType, const EventHandler<Args...>& handler) {
        Controller().RemoveEventListener(eventType, handler);
    }

    // Object-and-method shorthands; the handler's argument types follow the method's parameters.
    template <typename Object, typename Method>
    static void AddEventListener(std::string_view eventType, Object* object, Method method) {
        AddEventListener(eventType, EventHandler(object, method));
    }
    template <typename Object, typename Method>
    static void SetEventListener(std::string_view eventType, Object* object, Method method) {
        SetEventListener(eventType, EventHandler(object, method));
    }
    template <typename Object, typename Method>
    static void RemoveEventListener(std::string_view eventType, Object* object, Method method) {
        RemoveEventListener(eventType, EventHandler(object, method));
    }

    template <typename... A>
    static void TriggerEvent(std::string_view eventType, const A&... args) {
        Controller().TriggerEvent(eventType, args...);
    }

    // Created on first use and kept for the whole run, so receivers torn down late can still
    // unsubscribe.
    static EventController& Controller();
};
